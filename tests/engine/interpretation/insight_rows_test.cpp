/*
 * Checks the builders that turn detected yogas, doshas, dasha periods and planet placements into
 * display rows. Yoga and dosha builders look up a text row by key and fall back to the result's
 * own description when there is none. The dasha builder walks from the running mahadasha down to
 * its sub-periods, and the placement builder composes paragraphs from sign, house, nakshatra and
 * dignity. The small factories below supply results with recognisable texts, so a fallback is easy
 * to tell from a table text.
 */
#include "engine/interpretation/insight_rows.h"

#include "engine/interpretation/interpretation_tables.h"

#include <set>
#include <string>

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartPlanet;

namespace {

// "Own description." appears in a row only when no table text replaced it.
YogaResult yoga(std::string name, std::string category = "Raj")
{
    return { std::move(name), std::move(category), "Own description.", {} };
}

// The severity follows the present flag, so an absent dosha is consistent in both fields.
DoshaResult dosha(std::string name, bool present)
{
    return { std::move(name), present, present ? "moderate" : "none", "Own text.", {} };
}

// The two optional fields at the end stay unset, so the builder has to work out the sub-periods
// from the lord and the dates.
DashaPeriod mahaPeriod(std::string lord, CivilDateTime start, CivilDateTime end)
{
    return { std::move(lord), start, end, DashaLevel::maha, std::nullopt, std::nullopt };
}

} // namespace

TEST(YogaKey, WholeYogaNamesReachTheirOwnRows)
{
    // "Neecha Bhanga Raj Yoga" and "Viparita Raj Yoga" both contain "Raj Yoga" and must still
    // reach their own rows, so the shorter name may not win. "Ithasala Yoga" takes the fallback.
    // In the last case the outer runs of other characters become one underscore each, and those
    // two are then removed, unlike in doshaKey.
    const std::pair<const char*, const char*> cases[] = {
        { "Gajakesari Yoga", "gajakesari" }, { "Budha-Aditya Yoga", "budha_aditya" },
        { "Raj Yoga", "raj_yoga" }, { "Chandra-Mangal Yoga", "chandra_mangal" },
        { "Neecha Bhanga Raj Yoga", "neecha_bhanga" }, { "Viparita Raj Yoga", "viparita_raj" },
        { "Ruchaka Mahapurusha Yoga", "mahapurusha" }, { "Papa Kartari Yoga", "papa_kartari" },
        { "Ithasala Yoga", "ithasala_yoga" },
        { " --Odd Yoga! ", "odd_yoga" }, // one leading and one trailing "_" removed
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(yogaKey(name), key) << name;
}

TEST(YogaTable, HasTwentyFiveUniqueBilingualRows)
{
    std::set<std::string_view> keys;
    for (const auto& row : YogaTable) {
        SCOPED_TRACE(std::string(row.key));
        keys.insert(row.key);
        // areaCount says how many of a row's life areas are in use; a yoga bears on one or two.
        EXPECT_TRUE(row.areaCount == 1 || row.areaCount == 2);
        for (const auto* pair : { &row.condition, &row.effects }) {
            EXPECT_FALSE(pair->en.empty());
            EXPECT_FALSE(pair->hi.empty());
        }
    }
    EXPECT_EQ(keys.size(), YogaTable.size());
}

TEST(YogaInsightBuilder, TableRowsGiveTextsAndAreasUnknownYogasKeepTheirOwnText)
{
    const auto rows = YogaInsightBuilder().rows(
        { yoga("Gajakesari Yoga"), yoga("Ithasala Yoga") }, InterpretationLocale::hi);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].result.name, "Gajakesari Yoga");
    EXPECT_EQ(rows[0].condition, "चंद्र से केंद्र में गुरु बुद्धि और प्रतिष्ठा प्रदान करता है।");
    EXPECT_EQ(rows[0].lifeAreas, (std::vector { LifeArea::career, LifeArea::finance }));
    // A yoga without a row has one text for both fields. It stays in its own language although
    // Hindi was asked for, and with no life areas it cannot be counted for one.
    EXPECT_EQ(rows[1].condition, "Own description.");
    EXPECT_EQ(rows[1].effects, "Own description.");
    EXPECT_TRUE(rows[1].lifeAreas.empty());
}

TEST(DoshaInsightBuilder, KeepsPresentDoshasWithTheirKnowledge)
{
    // One dosha with a table row, one that is absent and one without a row. The absent one is
    // dropped, so the Nadi Dosha moves up to index 1.
    const auto rows = DoshaInsightBuilder().rows(
        { dosha("Manglik (Kuja Dosha) — Lagna", true), dosha("Kaal Sarp Yoga", false),
            dosha("Nadi Dosha", true) },
        InterpretationLocale::en);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].remedies.size(), 3u);
    EXPECT_EQ(rows[0].cancellation,
        "Cancelled if Mars is in own sign, exalted, aspected by Jupiter, or both charts are "
        "Manglik.");
    EXPECT_EQ(rows[1].result.name, "Nadi Dosha");
    // The fallback covers meaning and effects only; remedies and cancellation have no source
    // outside the table and stay empty.
    EXPECT_EQ(rows[1].meaning, "Own text.");
    EXPECT_EQ(rows[1].effects, "Own text.");
    EXPECT_TRUE(rows[1].remedies.empty());
    EXPECT_EQ(rows[1].cancellation, "");
}

TEST(DashaInsightBuilder, RowsAreTheRunningMahaAntarAndPratyantar)
{
    // Jupiter's 16 years: its first antar is Jupiter's own (2 y 1 m 18 d).
    const std::vector mahas { mahaPeriod("Jupiter", { 2000, 1, 1 }, { 2016, 1, 1 }),
        mahaPeriod("Saturn", { 2016, 1, 1 }, { 2035, 1, 1 }) };
    // Two months in, so still in the first pratyantar: Jupiter's share of its own antar is 16/120
    // of 2 y 1 m 18 d, about three and a half months. That is why each of the three rows names
    // Jupiter.
    const CivilDateTime now { 2000, 3, 1 };
    const auto rows = DashaInsightBuilder().dashaRows(now, InterpretationLocale::en, mahas);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].levelLabel, "Maha");
    EXPECT_EQ(rows[1].levelLabel, "Antar");
    EXPECT_EQ(rows[2].levelLabel, "Pratyantar");
    for (const auto& row : rows) {
        EXPECT_EQ(row.lord, "Jupiter");
        // A period includes its start and excludes its end, so at a boundary just one of two
        // neighbouring periods is running.
        EXPECT_LE(row.start, now);
        EXPECT_LT(now, row.end);
        EXPECT_EQ(row.theme, "Wisdom, children, fortune, education, and dharmic growth.");
        EXPECT_EQ(row.areaEffects.size(), 4u);
    }

    std::vector<DashaPeriod> timeline = mahas;
    // Saturn's own antar comes first and lasts 19 × 19 / 120, about three years from 2016, so it
    // still runs in June 2017. The summary names maha and antar but no pratyantar. Note the
    // argument order: periods come first here and last in dashaRows.
    EXPECT_EQ(DashaInsightBuilder().runningDashaSummary(
                  timeline, { 2017, 6, 1 }, InterpretationLocale::hi),
        "चल रही दशा: शनि महादशा में शनि अंतर्दशा। विषय: "
        "अनुशासन, विलंब, कठिन परिश्रम, सेवा और दीर्घकालिक लाभ।");
    // Bilingual: each half in its own language, the theme once in each.
    EXPECT_EQ(DashaInsightBuilder().runningDashaSummary(
                  timeline, { 2017, 6, 1 }, InterpretationLocale::bilingual),
        "Running dasha: Saturn Maha / Saturn Antar. Theme: Discipline, delays, hard work, "
        "service, and long-term gains.\n\nचल रही दशा: शनि महादशा में शनि अंतर्दशा। विषय: "
        "अनुशासन, विलंब, कठिन परिश्रम, सेवा और दीर्घकालिक लाभ।");
}

TEST(DashaInsightBuilder, ForeignLordsAndEmptyTimelinesFallBack)
{
    const std::vector mahas { mahaPeriod("ARI", { 2000, 1, 1 }, { 2010, 1, 1 }) };
    const auto rows
        = DashaInsightBuilder().dashaRows({ 2005, 1, 1 }, InterpretationLocale::en, mahas);
    ASSERT_EQ(rows.size(), 1u); // "ARI" is no Vimshottari lord, so it has no sub-periods
    EXPECT_EQ(rows[0].theme, "General karmic themes of ARI period.");
    EXPECT_TRUE(rows[0].areaEffects.empty());
    // With no antar to name, the summary drops that part along with its slash.
    EXPECT_EQ(
        DashaInsightBuilder().runningDashaSummary(mahas, { 2005, 1, 1 }, InterpretationLocale::en),
        "Running dasha: ARI Maha. Theme: General karmic themes of ARI period.");

    // An empty timeline is no error: there are no rows, and the summary is a fixed sentence in the
    // requested language.
    EXPECT_TRUE(
        DashaInsightBuilder().dashaRows({ 2005, 1, 1 }, InterpretationLocale::en, {}).empty());
    EXPECT_EQ(
        DashaInsightBuilder().runningDashaSummary({}, { 2005, 1, 1 }, InterpretationLocale::hi),
        "दशा की जानकारी उपलब्ध नहीं है।");
    EXPECT_EQ(dashaLevelLabel(mahas[0]), "ARI Maha");
}

TEST(PlacementInsightBuilder, ReadsSignHouseNakshatraAndDignityInPlanetOrder)
{
    // The planets are listed out of order, Venus is left out and a node is added, so the order and
    // the selection of the rows cannot come from the chart's list.
    VedicChart chart = velari::test::chartWith(0.0,
        { { Planet::saturn, 350.0 }, { Planet::mercury, 30.0 }, { Planet::sun, 10.0 },
            { Planet::moon, 100.0 }, { Planet::mars, 200.0 }, { Planet::jupiter, 250.0 },
            { Planet::meanNode, 5.0 } });
    // The index refers to the list above, where the Sun is third. The dignity is set by hand
    // because the text is read from this field.
    chart.planets[2].dignity = PlanetaryDignity::exalted; // the Sun in Aries

    const auto en = PlacementInsightBuilder().rows(chart, InterpretationLocale::en);
    std::vector<Planet> order;
    for (const auto& row : en)
        order.push_back(row.planet);
    EXPECT_EQ(order,
        (std::vector { Planet::sun, Planet::moon, Planet::mars, Planet::mercury, Planet::jupiter,
            Planet::saturn })); // no Venus, no node

    EXPECT_EQ(en[0].signName, "Aries");
    EXPECT_EQ(en[0].house, 1);
    EXPECT_EQ(en[0].heading, "Sun in Aries, house 1");
    // Three paragraphs: placement, nature and advice. The first joins the sign, the house, the
    // nakshatra (10° lies in Ashwini, 0° to 13°20′) and the dignity, in that order.
    EXPECT_EQ(en[0].text,
        "The Sun in Aries adds pioneering courage, speed, and direct action. Personality, physical "
        "body, vitality, and overall life direction (Lagna). Nakshatra: Healing, speed, and new "
        "beginnings. Dignity: Exalted.\n\n"
        "Nature: proud, purposeful, and visibility-seeking. Tends to lead from the front.\n\n"
        "For life: strengthen vitality, father figures, and ethical leadership.");

    // Headings and texts follow the locale, while signName keeps its English form, as Saturn's row
    // shows further down.
    const auto hi = PlacementInsightBuilder().rows(chart, InterpretationLocale::hi);
    EXPECT_EQ(hi[0].heading, "सूर्य मेष राशि में, पहले भाव में");
    // rfind with position 0 can match at the start only, which makes this a prefix test.
    EXPECT_EQ(hi[0].text.rfind("मेष में सूर्य", 0), 0u);
    EXPECT_NE(hi[0].text.find(" भाव के विषय: व्यक्तित्व, शरीर"), std::string::npos);
    EXPECT_NE(hi[0].text.find(" गरिमा: उच्च।"), std::string::npos);
    // 350° is 20° Pisces, in Revati (346°40′ to 360°).
    EXPECT_EQ(hi[5].signName, "Pisces");
    EXPECT_NE(hi[5].text.find("नक्षत्र: पूर्णता, यात्रा और करुणामय देखभाल।"), std::string::npos);
}
