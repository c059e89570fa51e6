/*
 * Checks how a chart is scored for eight life areas and how the engine gathers the readings into
 * one result. Yogas, occupied houses and doshas move an area's score, the score gives a tone, and
 * the tone selects the text. analyse adds the dasha, placement and transit rows to this, and
 * rejects an impossible birth date or house number. Most tests start from one quiet chart and
 * change a single thing, so a difference in score can be traced to that change. The last test ties
 * the language pairs to the display texts.
 */
#include "engine/interpretation/insights_engine.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/timing/gochar_analyzer.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "engine/interpretation/interpretation_tables.h"

#include <string>

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartPlanet;

namespace {

// Planets in houses 1, 2, 4, 6, 8 and 11 only: no house bonus for any area.
VedicChart noBonusChart()
{
    VedicChart chart = velari::test::chartWith(0.0, {});
    // Tests address these planets by index: 0 Sun, 1 Moon, 2 Mars, 3 Mercury, 4 Jupiter, 5 Venus,
    // 6 Saturn. Reordering the list would silently change which planet they move or remove.
    chart.planets = { chartPlanet(Planet::sun, 10.0, 1), chartPlanet(Planet::moon, 40.0, 2),
        chartPlanet(Planet::mars, 100.0, 4), chartPlanet(Planet::mercury, 160.0, 6),
        chartPlanet(Planet::jupiter, 220.0, 8), chartPlanet(Planet::venus, 310.0, 11),
        chartPlanet(Planet::saturn, 315.0, 11) };
    return chart;
}

// Works on a copy, so the caller's chart is unchanged. Only the house moves; the longitude, and
// with it the sign, stays as it was.
VedicChart withPlanetIn(VedicChart chart, std::size_t index, int house)
{
    chart.planets[index].house = house;
    return chart;
}

// The texts are left empty because scoring depends on the category and the areas.
YogaInsight yogaRow(std::string category, std::vector<LifeArea> areas)
{
    return { { "Some Yoga", std::move(category), "", {} }, "", "", std::move(areas) };
}

DoshaInsight doshaRow(std::string name)
{
    return { { std::move(name), true, "moderate", "", {} }, "", "", {}, "" };
}

// Goes through the real builder, unlike yogaRow, so the life areas come from the yoga table and
// not from the test.
std::vector<YogaInsight> rowsOf(std::initializer_list<const char*> names, const char* category)
{
    std::vector<YogaResult> results;
    for (const char* name : names)
        results.push_back({ name, category, "", {} });
    return YogaInsightBuilder().rows(results, InterpretationLocale::en);
}

// Indexes by the enum value, which is right only while the table is in enum order; the next test
// checks that.
const LifeAreaTextRow& textsOf(LifeArea area)
{
    return LifeAreaTexts[enumIndex(area)];
}

} // namespace

TEST(LifeAreaTexts, EightAreasInOrderWithBothLanguages)
{
    for (std::size_t i = 0; i < LifeAreaTexts.size(); ++i) {
        const auto& row = LifeAreaTexts[i];
        EXPECT_EQ(row.area, enumValues<LifeArea>()[i]);
        for (const auto* pair :
            { &row.title, &row.basis, &row.strong, &row.moderate, &row.weak, &row.guidance }) {
            EXPECT_FALSE(pair->en.empty());
            EXPECT_FALSE(pair->hi.empty());
        }
    }
}

TEST(LifeAreaScore, QuietChartScoresZeroEverywhere)
{
    const auto areas = lifeAreaInsights(noBonusChart(), {}, {}, InterpretationLocale::en);
    ASSERT_EQ(areas.size(), 8u);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(areas[i].area, enumValues<LifeArea>()[i]);
        // Zero is the neutral score and reads as moderate; the text is then the moderate sentence
        // followed by the area's guidance.
        EXPECT_EQ(areas[i].score, 0);
        EXPECT_EQ(areas[i].tone, LifeAreaTone::moderate);
        EXPECT_EQ(areas[i].text,
            std::string(textsOf(areas[i].area).moderate.en) + "\n\n"
                + std::string(textsOf(areas[i].area).guidance.en));
    }
}

TEST(LifeAreaScore, YogasHousesAndDoshasMoveTheScore)
{
    const VedicChart chart = withPlanetIn(noBonusChart(), 0, 10); // the Sun in the 10th
    // One point for the yoga and one for the Sun in the 10th make 2.
    const std::vector career { yogaRow("Raj", { LifeArea::career }) };
    EXPECT_EQ(lifeAreaScore(chart, LifeArea::career, career, {}), 2);
    EXPECT_EQ(lifeAreaTone(2), LifeAreaTone::strong);

    // A yoga with two areas gives each a full point: career still has 1 + 1, while finance has the
    // yoga alone.
    const std::vector both { yogaRow("Raj", { LifeArea::career, LifeArea::finance }) };
    EXPECT_EQ(lifeAreaScore(chart, LifeArea::career, both, {}), 2);
    EXPECT_EQ(lifeAreaScore(chart, LifeArea::finance, both, {}), 1);

    const VedicChart quiet = noBonusChart();
    EXPECT_EQ(lifeAreaScore(quiet, LifeArea::marriage, {}, { doshaRow("Manglik (Lagna)") }), -1);
    // Each Manglik result counts by itself, so two references take off two points.
    EXPECT_EQ(lifeAreaScore(quiet, LifeArea::marriage, {},
                  { doshaRow("Manglik (Lagna)"), doshaRow("Manglik (Moon)") }),
        -2);
    EXPECT_EQ(lifeAreaScore(quiet, LifeArea::health, {}, { doshaRow("Grahan Dosha") }), -1);
    EXPECT_EQ(lifeAreaTone(-1), LifeAreaTone::weak);
}

TEST(LifeAreaScore, TravelGainsOnePointForTheThirdOrTwelfthHouse)
{
    const VedicChart third = withPlanetIn(noBonusChart(), 0, 3);
    // Built on the previous chart, so the Sun is in the 3rd and the Moon in the 12th at once. The
    // two houses share one point and do not add up.
    const VedicChart both = withPlanetIn(third, 1, 12);
    EXPECT_EQ(lifeAreaScore(third, LifeArea::travel, {}, {}), 1);
    EXPECT_EQ(lifeAreaScore(both, LifeArea::travel, {}, {}), 1);
}

TEST(LifeAreaScore, AnAfflictionYogaLowersItsAreas)
{
    const auto kemadruma = rowsOf({ "Kemadruma Yoga" }, "Daridra");
    ASSERT_EQ(kemadruma[0].lifeAreas, (std::vector { LifeArea::health, LifeArea::marriage }));
    EXPECT_EQ(lifeAreaScore(noBonusChart(), LifeArea::marriage, kemadruma, {}), -1);
    // The planet in the 7th gives back the point that the Kemadruma Yoga takes: 1 − 1 = 0.
    EXPECT_EQ(
        lifeAreaScore(withPlanetIn(noBonusChart(), 0, 7), LifeArea::marriage, kemadruma, {}), 0);
    EXPECT_EQ(lifeAreaScore(
                  noBonusChart(), LifeArea::health, rowsOf({ "Papa Kartari Yoga" }, "Arishta"), {}),
        -1);
    // Both Kartari yogas bear on health, but with opposite signs: the Papa form lowers it, the
    // Shubha form raises it.
    EXPECT_EQ(lifeAreaScore(
                  noBonusChart(), LifeArea::health, rowsOf({ "Shubha Kartari Yoga" }, "Raj"), {}),
        1);
}

TEST(LifeAreaFacts, LinesStayEnglishAndMarkMissingEntries)
{
    // Saturn has to be moved before Venus is erased, because the erasure shifts Saturn from index
    // 6 to 5. The Sun at index 0 is not affected.
    VedicChart chart = withPlanetIn(noBonusChart(), 6, 7); // Saturn in the 7th
    chart.planets.erase(chart.planets.begin() + 5); // no Venus
    chart.planets[0].dignity = PlanetaryDignity::exalted;
    chart.rahu.position.longitude = 95.0;

    const auto hi = lifeAreaInsights(chart, {}, {}, InterpretationLocale::hi);
    EXPECT_EQ(hi[0].title, "करियर और व्यवसाय");
    // Some areas name the planets in a house and others count them, so an empty house reads "none"
    // in one and "0 planets" in the other. The 11th is empty because Venus was removed and Saturn
    // moved to the 7th.
    EXPECT_EQ(hi[0].facts, (std::vector<std::string> { "10th house: none", "Exalted: Sun" }));
    // A planet the chart does not contain is shown by a dash, so the line keeps its place in the
    // list.
    EXPECT_EQ(hi[1].facts, (std::vector<std::string> { "7th house: Saturn", "Venus: —" }));
    EXPECT_EQ(
        hi[2].facts, (std::vector<std::string> { "6th house: 1 planet", "Debilitated: none" }));
    EXPECT_EQ(
        hi[3].facts, (std::vector<std::string> { "2nd house: 1 planet", "11th house: 0 planets" }));
    // Signs come from the longitude: Mercury at 160° is in Virgo (150° to 180°), Jupiter at 220°
    // in Scorpio (210° to 240°) and Rahu at 95° in Cancer (90° to 120°).
    EXPECT_EQ(hi[4].facts, (std::vector<std::string> { "4th house: 1 planet", "Mercury: Virgo" }));
    EXPECT_EQ(hi[5].facts, (std::vector<std::string> { "5th house: none", "Jupiter: Scorpio" }));
    EXPECT_EQ(hi[7].facts, (std::vector<std::string> { "3rd house: 0 planets", "Rahu: Cancer" }));
    // Saturn in the 7th is not enough to lift marriage out of the moderate tone.
    EXPECT_EQ(hi[1].tone, LifeAreaTone::moderate);
    EXPECT_EQ(hi[1].text,
        std::string(textsOf(LifeArea::marriage).moderate.hi) + "\n\n"
            + std::string(textsOf(LifeArea::marriage).guidance.hi));
}

TEST(RankedLifeAreas, ScoresDecideAndTiesKeepTheAreaOrder)
{
    std::vector<LifeAreaInsight> areas;
    // The scores hold pairs and triples of equal values so that ties are tested: 2 for marriage
    // and finance, 0 for career, education and travel, −1 for health and spirituality.
    const int scores[] = { 0, 2, -1, 2, 0, 1, -1, 0 };
    for (std::size_t i = 0; i < 8; ++i)
        areas.push_back(
            { enumValues<LifeArea>()[i], "", "", {}, "", scores[i], lifeAreaTone(scores[i]) });
    std::vector<LifeArea> strongest;
    for (const auto& a : rankedLifeAreas(areas))
        strongest.push_back(a.area);
    EXPECT_EQ(strongest,
        (std::vector { LifeArea::marriage, LifeArea::finance, LifeArea::children, LifeArea::career,
            LifeArea::education, LifeArea::travel, LifeArea::health, LifeArea::spirituality }));
    // Weakest first is not the strongest-first list reversed, which would begin with spirituality.
    // Ties keep the area order in this direction too.
    EXPECT_EQ(rankedLifeAreas(areas, false).front().area, LifeArea::health);
}

TEST(TransitInsights, OneRowPerTransitAndHousesAreChecked)
{
    // Each entry gives the planet, its sign, its house and its house from the Moon.
    const std::vector<InsightTransit> transits { { Planet::saturn, "Pisces", 11, 3 },
        { Planet::jupiter, "Taurus", 1, 5 } };
    const VedicChart chart = noBonusChart();
    // The rows are the gochar readings: the house line, the house from the
    // Moon and the SAV label of the transit sign.
    const auto rows = transitInsights(transits, InterpretationLocale::en, chart);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "Saturn in Pisces");
    // sav is indexed by sign from 0, so Pisces, the twelfth, is 11. That this equals Saturn's
    // house number here is a coincidence.
    const int piscesPoints = AshtakavargaCalculator().calculateAshtakavarga(chart).sav[11];
    EXPECT_EQ(rows[0].detail,
        gocharHouseLine("Saturn", 11, InterpretationLocale::en) + " From Moon: H3.\n"
            + savStrengthLabel(piscesPoints, InterpretationLocale::en));
    EXPECT_EQ(rows[1].houseFromMoon, 5);
    const auto hindi = transitInsights(transits, InterpretationLocale::hi, chart);
    EXPECT_NE(hindi[0].detail.find("चंद्र से यह गोचर तीसरे भाव में है।"), std::string::npos)
        << hindi[0].detail;
    // The engine passes the transits through unchanged: its rows equal those of the direct call.
    EXPECT_EQ(
        InsightsEngine()
            .analyse({ 1990, 1, 1 }, chart, InterpretationLocale::en, { 2024, 1, 1 }, transits)
            .transitRows,
        rows);

    // A house must lie from 1 to 12. The engine throws for 13 instead of leaving out the row; the
    // cast to void discards a result that is not needed.
    EXPECT_THROW((void)InsightsEngine().analyse({ 1990, 1, 1 }, chart, InterpretationLocale::en,
                     { 2024, 1, 1 }, { { Planet::mars, "Leo", 13, 1 } }),
        CalculationException);
    // The transits are an optional argument, and without them there are no transit rows.
    EXPECT_TRUE(InsightsEngine()
                    .analyse({ 1990, 1, 1 }, chart, InterpretationLocale::en, { 2024, 1, 1 })
                    .transitRows.empty());
}

TEST(InsightsEngine, AChartWithoutAMoonHasNoDashaRows)
{
    VedicChart chart = noBonusChart();
    // Index 1 is the Moon, whose nakshatra the Vimshottari periods start from.
    chart.planets.erase(chart.planets.begin() + 1);
    const auto insights
        = InsightsEngine().analyse({ 1990, 1, 1 }, chart, InterpretationLocale::en, { 2024, 1, 1 });
    EXPECT_TRUE(insights.dashaRows.empty());
    EXPECT_EQ(insights.dashaSummary, "Dasha information unavailable.");
    // The rest of the reading does not depend on the Moon: the six remaining planets have
    // placements and the life areas are still scored.
    EXPECT_EQ(insights.placements.size(), 6u);
    EXPECT_EQ(insights.lifeAreas.size(), 8u);
}

// Moon at 0° Rohini: the Moon's ten years from a birth of 1 March 1875, the
// cycle's 120 years to 1995, then Moon 10, Mars 7 and Rahu's 18 years from
// 2012. Today is in that Rahu mahadasha, not in a period of the first cycle.
TEST(InsightsEngine, ABirthOlderThanOneCycleRunsTodayInTheNextCycle)
{
    // Today is 151 years after the birth, so a timeline that stopped after one cycle of 120 years
    // would have no running period at all.
    const auto insights = InsightsEngine().analyse(
        { 1875, 3, 1, 9, 0 }, noBonusChart(), InterpretationLocale::en, { 2026, 12, 17, 10, 0 });
    ASSERT_FALSE(insights.dashaRows.empty());
    EXPECT_EQ(insights.dashaRows.front().lord, "Rahu");
    EXPECT_EQ(insights.dashaRows.front().start, (CivilDateTime { 2012, 3, 1 }));
    EXPECT_EQ(insights.dashaRows.front().end, (CivilDateTime { 2030, 3, 1 }));
    // Prefix test: the antar that follows in the sentence is left open. The streamed summary shows
    // the whole text on failure.
    EXPECT_EQ(insights.dashaSummary.rfind("Running dasha: Rahu Maha", 0), 0u)
        << insights.dashaSummary;
}

TEST(InsightsEngine, ABirthDateOffTheCalendarIsRejected)
{
    // 30 February is refused with an exception and not carried over into March.
    EXPECT_THROW((void)InsightsEngine().analyse(
                     { 1990, 2, 30 }, noBonusChart(), InterpretationLocale::en, { 2024, 1, 1 }),
        CalculationException);
}

// A pair says in a locale what its row's display text says when the rows are
// read in that locale, and holds both languages whichever locale that is.
TEST(InsightPairs, EachPairResolvesToTheTextReadInItsLocale)
{
    // The Moon in house 2 and Jupiter six houses on: Jupiter in a kendra from
    // the Moon, so the chart has a yoga row.
    const std::vector<InsightTransit> transits { { Planet::saturn, "Pisces", 11, 3 } };
    const InsightsEngine engine;
    // Reads the same chart, dates and transits each time, so two readings can differ through the
    // locale alone.
    const auto read = [&](InterpretationLocale locale) {
        return engine.analyse({ 1990, 1, 1 }, noBonusChart(), locale, { 2024, 1, 1 }, transits);
    };
    const ChartInsights english = read(InterpretationLocale::en);
    // The loops below run over the rows, and an empty list would let them pass without a check.
    // These assertions make sure there is something to compare.
    ASSERT_FALSE(english.yogas.empty());
    ASSERT_FALSE(english.dashaRows.empty());
    ASSERT_EQ(english.transitRows.size(), 1u);
    EXPECT_EQ(english.lifeAreas[0].titlePair, textsOf(LifeArea::career).title.text());
    EXPECT_EQ(english.lifeAreas[0].basisPair, textsOf(LifeArea::career).basis.text());
    // The Hindi half is filled although this reading was made in English.
    EXPECT_EQ(english.dashaSummaryPair.hi.rfind("चल रही दशा: ", 0), 0u);

    for (const InterpretationLocale locale :
        { InterpretationLocale::en, InterpretationLocale::hi, InterpretationLocale::bilingual }) {
        SCOPED_TRACE(enumName(locale));
        const ChartInsights insights = read(locale);
        EXPECT_EQ(insights.dashaSummaryPair, english.dashaSummaryPair);
        EXPECT_EQ(insights.dashaSummaryPair.resolve(locale), insights.dashaSummary);
        // Rows are matched to the English reading by index, so each locale must give the same rows
        // in the same order.
        for (std::size_t i = 0; i < insights.dashaRows.size(); ++i) {
            EXPECT_EQ(insights.dashaRows[i].themePair, english.dashaRows[i].themePair);
            EXPECT_EQ(insights.dashaRows[i].themePair.resolve(locale), insights.dashaRows[i].theme);
        }
        for (std::size_t i = 0; i < insights.yogas.size(); ++i) {
            EXPECT_EQ(insights.yogas[i].conditionPair, english.yogas[i].conditionPair);
            EXPECT_EQ(insights.yogas[i].conditionPair.resolve(locale), insights.yogas[i].condition);
        }
        for (std::size_t i = 0; i < insights.lifeAreas.size(); ++i) {
            const LifeAreaInsight& area = insights.lifeAreas[i];
            EXPECT_EQ(area.titlePair.resolve(locale), area.title);
            EXPECT_EQ(area.basisPair.resolve(locale), area.basis);
        }
        // front() relies on the single transit given above, for which each reading yields one row.
        const TransitInsight& transit = insights.transitRows.front();
        EXPECT_EQ(transit.detailPair, english.transitRows.front().detailPair);
        EXPECT_EQ(transit.detailPair.resolve(locale), transit.detail);
    }
}
