/*
 * Checks the prose built from a chart and its insights: the opening lines, the varga summaries,
 * the life area ratings and the report narrator's summary and reading. The charts are put together
 * by hand from longitudes and houses, so the expected sentences can be worked out without an
 * ephemeris. Some tests fill a ChartInsights themselves to control which lines appear, while the
 * narrator tests pass a birth, a chart and a fixed moment and leave the insights to the code under
 * test. English, Hindi and bilingual output are compared with one another, so that each language
 * half is shown to stand alone.
 */
#include "engine/interpretation/narrative.h"

#include "engine/interpretation/narrative_report.h"
#include "engine/interpretation/theme_tables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartPlanet;

namespace {

// Splits at each newline and keeps empty lines: "a\n" gives "a" and "", and an empty text gives
// one empty line. A stray newline in the prose therefore changes the line count the tests assert.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The test is <= because a text ending in a newline leaves from equal to the size; substr
    // accepts that position and yields the last, empty line.
    while (from <= text.size()) {
        const auto end = text.find('\n', from);
        lines.push_back(
            text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

// Lagna 1° Aries; the seven planets at 1°-2° Aries and Rahu at 1.5° Aries, so
// Ketu stands at 1.5° Libra. By the Parashari rules every body but Ketu falls
// in the first Navamsha and Dashamsha of Aries (house 1), Ketu in Libra's
// own first parts (house 7 of both).
VedicChart earlyAriesChart()
{
    // A Navamsha part is 3°20' wide and a Dashamsha part 3°, so the furthest body, Saturn at 1.8°,
    // is still in the first of each. Moving a body past 3° would change the expected D10 houses.
    VedicChart chart = velari::test::chartWith(1.0,
        { { Planet::sun, 1.1 }, { Planet::moon, 1.2 }, { Planet::mercury, 1.3 },
            { Planet::venus, 1.4 }, { Planet::mars, 1.6 }, { Planet::jupiter, 1.7 },
            { Planet::saturn, 1.8 } },
        1.5);
    return chart;
}

// Houses 1, 2, 4, 6, 8 and 11 only.
VedicChart quietNarrativeChart()
{
    VedicChart chart = velari::test::chartWith(0.0, {}, 200.0);
    // This replaces the whole planet list, leaving just these seven entries. The houses are given
    // by hand and must agree with the longitudes, counted in whole signs from Aries: 160° is in
    // the 6th sign, so house 6.
    chart.planets = { chartPlanet(Planet::sun, 10.0, 1), chartPlanet(Planet::moon, 45.0, 2),
        chartPlanet(Planet::mars, 100.0, 4), chartPlanet(Planet::mercury, 160.0, 6),
        chartPlanet(Planet::jupiter, 220.0, 8), chartPlanet(Planet::venus, 310.0, 11),
        chartPlanet(Planet::saturn, 315.0, 11) };
    return chart;
}

// Sets only the two language pairs and leaves the plain title and basis empty, so a line that
// shows "Career" must have read the pair.
LifeAreaInsight careerArea()
{
    LifeAreaInsight area;
    area.titlePair = { "Career", "करियर" };
    area.basisPair = { "10th house and its lord", "दशम भाव और उसका स्वामी" };
    return area;
}

const CivilDateTime NarrativeBirth { 1990, 5, 15, 10, 30, 0, 0 };
const CivilDateTime NarrativeNow { 2025, 6, 1, 12, 0, 0, 0 };

} // namespace

TEST(RashiWithSanskrit, NamesEachSignAndLeavesOtherTextAlone)
{
    EXPECT_EQ(rashiWithSanskrit("Aries"), "Aries (Mesha)");
    EXPECT_EQ(rashiWithSanskrit("Leo"), "Leo (Simha)");
    EXPECT_EQ(rashiWithSanskrit("Pisces"), "Pisces (Meena)");
    EXPECT_EQ(rashiWithSanskrit("—"), "—");
}

// A nakshatra is 13°20' wide and a pada 3°20'. Neither has an exact binary value, so a plain
// division can land just under a whole number and pick the part before; the cases sit on or close
// to such edges.
TEST(NarrativeNakshatra, BoundariesFallOnTheRightSide)
{
    struct Case {
        double lon;
        const char* nakshatra;
        int pada;
    };
    // 3.34° is just past the first pada, and 13.3334° just past the first nakshatra. 45° is 5°
    // into Rohini, which opened at 40°, and so in its second pada.
    const Case cases[] = { { 0.0, "Ashwini", 1 }, { 3.34, "Ashwini", 2 }, { 13.3334, "Bharani", 1 },
        { 359.99, "Revati", 4 }, { 45.0, "Rohini", 2 },
        // Exact multiples of 10°: 40° opens Rohini, 20° is Bharani's third pada.
        { 40.0, "Rohini", 1 }, { 20.0, "Bharani", 3 }, { 39.9999, "Krittika", 4 },
        { 120.0, "Magha", 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(nakshatraOfLongitude(c.lon), c.nakshatra);
        EXPECT_EQ(padaOfLongitudeDeg(c.lon), c.pada);
    }
}

// The insights hold a life area and nothing else. The dasha, yoga and transit lines must then drop
// out altogether, leaving no blank lines behind.
TEST(ChartOpeningLines, WithoutYogasTransitsOrDashaItHasThreeLines)
{
    ChartInsights insights;
    insights.lifeAreas = { careerArea() };
    const auto lines
        = linesOf(chartOpeningLines(quietNarrativeChart(), insights, InterpretationLocale::en));
    // Asserted rather than expected, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0],
        "Your Lagna is Aries — this colours how you meet the world and pursue your path.");
    // The Moon at 45° is in Taurus, in Rohini (40° to 53°20'), second pada
    // (43°20' to 46°40').
    EXPECT_EQ(
        lines[1], "Moon in Taurus (Rohini, Pada 2) shapes your mind, habits, and emotional needs.");
    EXPECT_EQ(lines[2], "Life theme now: Career — 10th house and its lord");
}

TEST(ChartOpeningLines, AllSixLinesInTheirOrder)
{
    ChartInsights insights;
    // Only the pair is filled; the plain summary stays empty, so the line must come from the
    // pair's English half.
    insights.dashaSummaryPair = { "Running dasha: Jupiter Maha.", "चल रही दशा: गुरु महादशा।" };
    // The two empty strings leave the plain texts of the yoga unset; the words after the dash come
    // from the pair at the end.
    insights.yogas = { { { "Gajakesari Yoga", "Raj", "", {} }, "", "", {},
        { "Jupiter in a kendra from the Moon", "चंद्र से केंद्र में गुरु" } } };
    // The first number, 12, is the house from the Lagna and the one the line must show; 11 is the
    // house from the Moon, in Taurus.
    insights.transitRows = { { Planet::saturn, "Pisces", 12, 11, "", "" } };
    insights.lifeAreas = { careerArea() };
    const auto lines
        = linesOf(chartOpeningLines(quietNarrativeChart(), insights, InterpretationLocale::en));
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[2], "Running dasha: Jupiter Maha.");
    EXPECT_EQ(lines[3], "Notable yoga: Gajakesari Yoga — Jupiter in a kendra from the Moon");
    EXPECT_EQ(lines[4], "Current sky: Saturn transiting house 12 from your Lagna.");
}

TEST(ChartOpeningLines, EachHalfOfABilingualStoryReadsItsOwnLanguageOfEachInsight)
{
    ChartInsights insights; // as read in English: only the pairs hold Hindi
    insights.dashaSummary = "Running dasha: Jupiter Maha.";
    insights.dashaSummaryPair = { "Running dasha: Jupiter Maha.", "चल रही दशा: गुरु महादशा।" };
    insights.yogas = { { { "Gajakesari Yoga", "Raj", "", {} }, "Jupiter in a kendra", "", {},
        { "Jupiter in a kendra", "केंद्र में गुरु" } } };
    insights.lifeAreas = { careerArea() };
    const std::string story
        = chartOpeningLines(quietNarrativeChart(), insights, InterpretationLocale::bilingual);
    const std::string english
        = chartOpeningLines(quietNarrativeChart(), insights, InterpretationLocale::en);
    const std::string hindi
        = chartOpeningLines(quietNarrativeChart(), insights, InterpretationLocale::hi);
    // The bilingual story is the full English text, a blank line, then the full Hindi text, with
    // no mixing line by line.
    EXPECT_EQ(story, english + "\n\n" + hindi);
    EXPECT_NE(english.find("Running dasha: Jupiter Maha."), std::string::npos) << english;
    // The dash in front ties the match to the text that follows the yoga's name.
    EXPECT_NE(english.find(" — Jupiter in a kendra"), std::string::npos) << english;
    EXPECT_NE(hindi.find("चल रही दशा: गुरु महादशा।"), std::string::npos) << hindi;
    EXPECT_NE(hindi.find(" — केंद्र में गुरु"), std::string::npos) << hindi;
    EXPECT_NE(hindi.find("करियर — दशम भाव और उसका स्वामी"), std::string::npos) << hindi;
    // The plain fields hold English that names Jupiter, so finding the word here would mean the
    // Hindi half had read them in place of the pairs.
    EXPECT_EQ(hindi.find("Jupiter"), std::string::npos) << hindi;
}

TEST(VargaSummaries, HousesOfTheNavamshaAndDashamshaWithTheirNotes)
{
    const auto summaries = vargaSummaries(earlyAriesChart());
    ASSERT_EQ(summaries.size(), 2U);
    EXPECT_EQ(summaries[0].varga, VargaType::d9);
    EXPECT_EQ(summaries[0].title, "Navamsha (D9) — Marriage");
    // The names come in reading order with Rahu last, although earlyAriesChart lists Mercury and
    // Venus before Mars.
    const std::string all = "Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn, Rahu";
    // The D9 summary covers houses 1, 5 and 7, and a house without planets still gets its line.
    EXPECT_EQ(summaries[0].lines,
        (std::vector<std::string> {
            "House 1 (" + all + "): D9 lagna shows inner self in partnership.",
            "House 5 (No grahas): D9 5th house links romance and progeny.",
            "House 7 (Ketu): D9 7th house is primary for spouse nature." }));
    EXPECT_EQ(summaries[1].title, "Dashamsha (D10) — Career");
    // Ketu stands in house 7 here too, but the D10 summary covers houses 1, 6 and 10, so Ketu is
    // not named.
    EXPECT_EQ(summaries[1].lines,
        (std::vector<std::string> {
            "House 1 (" + all + "): D10 lagna defines professional identity.",
            "House 6 (No grahas): D10 6th house shows service and competition at work.",
            "House 10 (No grahas): D10 10th house is core for career status." }));
}

TEST(DoshaNameForReading, DropsTheLagnaMarkOfTheManglikName)
{
    EXPECT_EQ(doshaNameForReading("Manglik (Kuja Dosha) — Lagna"), "Manglik (Kuja Dosha)");
    // Only the mark after the dash is cut; a Lagna in brackets stays part of the name.
    EXPECT_EQ(doshaNameForReading("Manglik (Lagna)"), "Manglik (Lagna)");
    EXPECT_EQ(doshaNameForReading("Kaal Sarp Yoga"), "Kaal Sarp Yoga");
}

TEST(LifeAreaRating, FollowsTheTone)
{
    EXPECT_EQ(lifeAreaRating(LifeAreaTone::strong), 4);
    EXPECT_EQ(lifeAreaRating(LifeAreaTone::moderate), 2);
    EXPECT_EQ(lifeAreaRating(LifeAreaTone::weak), 1);
}

TEST(ReportNarrator, RatingsComeFromTheScoresInEveryLanguage)
{
    const ReportNarrator narrator;
    // The expected tones come from one English run of the engine. The Hindi summary must give the
    // same ratings, which it could not do if they were read from the wording.
    const auto areas = InsightsEngine()
                           .analyse(NarrativeBirth, quietNarrativeChart(), InterpretationLocale::en,
                               NarrativeNow)
                           .lifeAreas;
    for (const auto locale : { InterpretationLocale::en, InterpretationLocale::hi }) {
        SCOPED_TRACE(static_cast<int>(locale));
        const auto summary = narrator.executiveSummary(
            NarrativeBirth, quietNarrativeChart(), NarrativeNow, locale);
        ASSERT_EQ(summary.lifeAreaRows.size(), areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i)
            EXPECT_EQ(summary.lifeAreaRows[i].rating, lifeAreaRating(areas[i].tone))
                << areas[i].title;
    }
    // Hindi texts hold no English key words, yet a strong area still rates 4.
    const auto hindi = narrator.executiveSummary(
        NarrativeBirth, quietNarrativeChart(), NarrativeNow, InterpretationLocale::hi);
    // This needs at least one strong area in quietNarrativeChart, so a change to that fixture can
    // fail the check with the narrator untouched.
    EXPECT_TRUE(std::any_of(hindi.lifeAreaRows.begin(), hindi.lifeAreaRows.end(),
        [](const LifeAreaRating& row) { return row.rating == 4; }));
}

TEST(ReportNarrator, ExecutiveSummaryOpeningAndPlacementLines)
{
    const ReportNarrator narrator;
    // The Sade Sati text and the transit headline are handed in by the caller and placed in the
    // summary, not worked out from the chart.
    const auto summary = narrator.executiveSummary(NarrativeBirth, quietNarrativeChart(),
        NarrativeNow, InterpretationLocale::en,
        BilingualText { "Sade Sati: peak (active).", "साढ़े साती: मध्य चरण (सक्रिय)।" },
        { BilingualText { "Saturn in Pisces", "शनि मीन राशि में" } });
    // The comparison stops at the opening bracket, since the lords after it depend on the birth
    // and the moment.
    EXPECT_EQ(summary.opening.en.rfind("Namaste. Your Lagna (ascendant Rashi) is Aries (Mesha), "
                                       "defining vitality and life direction. Chandra in Taurus "
                                       "(Vrishabha) (Rohini, Pada 2) shapes emotions and "
                                       "instincts. The running Vimshottari dasha sequence (",
                  0),
        0U)
        << summary.opening.en;
    // The Sade Sati text brings its own full stop, while the transit headline has none and gets
    // one added.
    EXPECT_NE(summary.summary.en.find(" Sade Sati: peak (active). Key transit: Saturn in Pisces."),
        std::string::npos);
    ASSERT_EQ(summary.placementLines.size(), 7U);
    const std::string theme = houseTheme(1, InterpretationLocale::en);
    EXPECT_EQ(summary.placementLines[0].en.rfind("Sun: ", 0), 0U);
    // Only the first sentence of the house theme is used: it is cut at the first full stop, and a
    // theme without one would be taken whole.
    EXPECT_NE(
        summary.placementLines[0].en.find(". Rashi Aries colours expression; Bhava 1 activates "
            + theme.substr(0, theme.find('.')) + ". "),
        std::string::npos);
}

// The phase text, not the flag, decides whether a Sade Sati line follows the dosha line. With the
// flag false and no phase the reading ends at the dosha; with the flag false and the phase "none"
// it ends with "Not active".
TEST(ReportNarrator, ChartReadingAlwaysHasTheDoshaLine)
{
    const ReportNarrator narrator;
    const auto without
        = narrator.chartReading(NarrativeBirth, quietNarrativeChart(), NarrativeNow, false);
    ASSERT_LE(without.size(), 5U);
    // The fixture's Lagna is at exactly 0°, hence 0°00′.
    EXPECT_EQ(without.front().en,
        "Lagna (Rashi): Aries 0°00′ (Mesha) - your core temperament and life direction.");
    EXPECT_EQ(without[1].en,
        "Chandra: Taurus (Vrishabha) | Rohini (Pada 2) - mind and emotional patterns.");
    EXPECT_EQ(without.back().en.rfind("Dosha: ", 0), 0U);

    const auto active = narrator.chartReading(
        NarrativeBirth, quietNarrativeChart(), NarrativeNow, true, "peak (over Moon sign)");
    EXPECT_EQ(active.back().en,
        "Sade Sati: Active (peak (over Moon sign)) - Saturn transit over Moon sign.");
    const auto idle
        = narrator.chartReading(NarrativeBirth, quietNarrativeChart(), NarrativeNow, false, "none");
    EXPECT_EQ(idle.back().en, "Sade Sati: Not active (none phase).");
    EXPECT_LE(active.size(), 6U);
}

TEST(ReportNarrator, TheYogaLineReadsByTheYogasNature)
{
    const ReportNarrator narrator;
    // Finds the yoga line by its opening in either language, so it does not depend on the line's
    // position. Without such a line it returns empty texts, which fail the checks on how the line
    // starts. The line is returned as a copy because the list it belongs to ends with the loop.
    const auto yogaLine = [&](const VedicChart& chart, InterpretationLocale locale) {
        for (const BilingualText& line :
            narrator.chartReading(NarrativeBirth, chart, NarrativeNow, false, {}, locale))
            if (line.en.starts_with("Yoga: ") || line.hi.starts_with("योग: ")) return line;
        return BilingualText {};
    };
    // A Moon alone in the 2nd house: Kemadruma, a Daridra yoga, is the only one.
    VedicChart lonely = velari::test::chartWith(0.0, {}, 200.0);
    lonely.planets = { chartPlanet(Planet::moon, 45.0, 2) };
    const BilingualText affliction = yogaLine(lonely, InterpretationLocale::bilingual);
    EXPECT_TRUE(affliction.en.starts_with("Yoga: Kemadruma Yoga - an affliction")) << affliction.en;
    EXPECT_EQ(affliction.en.find("supporting"), std::string::npos);
    EXPECT_TRUE(affliction.hi.starts_with("योग: केमद्रुम योग — यह एक दरिद्र योग है")) << affliction.hi;
    EXPECT_EQ(affliction.hi.find("सहायक"), std::string::npos);

    // Jupiter with the Moon: Gajakesari, a Raj yoga, comes first and supports.
    VedicChart gaja = lonely;
    // 50° is in Taurus like the Moon's 45°, so the two share a sign and house 2. Gaja is a copy,
    // and lonely keeps its single planet.
    gaja.planets.push_back(chartPlanet(Planet::jupiter, 50.0, 2));
    const BilingualText support = yogaLine(gaja, InterpretationLocale::bilingual);
    EXPECT_TRUE(support.en.starts_with("Yoga: Gajakesari Yoga - ")) << support.en;
    EXPECT_NE(support.en.find("supporting"), std::string::npos);
    EXPECT_NE(support.hi.find("सहायक"), std::string::npos);
}

// The bilingual report gives each reading as its English and its Hindi, each
// written from the insights in that language alone: the English half is the
// English report's text and the Hindi half the Hindi report's.
TEST(ReportNarrator, BilingualHalvesAreTheOneLanguageTexts)
{
    const ReportNarrator narrator;
    const auto in = [&](InterpretationLocale locale) {
        return narrator.executiveSummary(
            NarrativeBirth, quietNarrativeChart(), NarrativeNow, locale);
    };
    // The three runs differ in locale alone, so any difference between the halves comes from the
    // language handling.
    const auto both = in(InterpretationLocale::bilingual);
    const auto english = in(InterpretationLocale::en);
    const auto hindi = in(InterpretationLocale::hi);
    EXPECT_EQ(both.summary.en, english.summary.en);
    EXPECT_EQ(both.summary.hi, hindi.summary.hi);
    ASSERT_EQ(both.placementLines.size(), english.placementLines.size());
    // Each half is compared with its own report by index, so the planets must also come in the
    // same order in all three.
    for (std::size_t i = 0; i < both.placementLines.size(); ++i) {
        EXPECT_EQ(both.placementLines[i].en, english.placementLines[i].en);
        EXPECT_EQ(both.placementLines[i].hi, hindi.placementLines[i].hi);
        // No English sentence is left inside the Hindi half.
        EXPECT_EQ(both.placementLines[i].hi.find("Nakshatra:"), std::string::npos);
    }
    ASSERT_EQ(both.lifeAreaRows.size(), hindi.lifeAreaRows.size());
    for (std::size_t i = 0; i < both.lifeAreaRows.size(); ++i)
        EXPECT_EQ(both.lifeAreaRows[i].text.hi, hindi.lifeAreaRows[i].text.hi);
}
