/*
 * Tests the Lal Kitab reading of one year, from its small text helpers up to the call through
 * Jyotish. The engine takes a natal chart, an annual chart wrapped in a VarshaphalYear, and the
 * year number, and returns the Muntha theme, the Varshesh line, the slow-planet transits and a
 * summary in two languages. Most cases start from the two fixture charts and change one thing,
 * such as the lord, the Muntha house or a longitude. The last test needs the ephemeris files, as
 * it calculates real charts.
 */
#include "engine/lal_kitab/lal_kitab_year.h"

#include "engine/jyotish.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "tests/engine/strength/chart_fixture.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;
using velari::engine::testing::Sign;
using enum Sign;

namespace {

// A natal chart with a Cancer Lagna.
VedicChart natalChart()
{
    // 100° lies in Cancer (90° to 120°). With the planets in the Lagna's own sign, this chart
    // differs clearly from the annual one, so a reading taken from the wrong chart shows up in the
    // house numbers.
    ChartBuilder b(100.0);
    for (Planet p : ClassicalPlanets)
        b.inSign(p, cancer);
    return b.build();
}

// An annual chart with a Leo Lagna (130°): the Sun at 125° is in house 1,
// Jupiter in Sagittarius the 5th, Saturn in Aquarius the 7th, Rahu in Taurus
// the 10th and Ketu in Scorpio the 4th.
VarshaphalYear varshaYear(std::string lagnaLord = "Sun", int munthaHouse = 3)
{
    ChartBuilder b(130.0);
    b.planet(Planet::sun, 125.0)
        .inSign(Planet::moon, aries)
        .inSign(Planet::mars, gemini)
        .inSign(Planet::mercury, leo)
        .inSign(Planet::jupiter, sagittarius)
        .inSign(Planet::venus, cancer)
        .inSign(Planet::saturn, aquarius)
        .rahu(45.0);
    VarshaphalYear year;
    year.year = 2024;
    year.annualChart = b.build();
    year.munthaHouse = munthaHouse;
    year.lagnaLord = std::move(lagnaLord);
    return year;
}

// Builds the expected transit line from the same theme and excerpt functions that are tested
// elsewhere, so the engine test checks the planet, the house and the joining of the parts, not the
// prose of the theme.
std::string line(std::string_view planet, int house)
{
    return "Transiting " + std::string(planet) + " in LK house " + std::to_string(house) + ": "
        + lalKitabThemeExcerpt(lalKitabHouseTheme(planet, house));
}

} // namespace

TEST(LalKitabYearTheme, ClampsTheMunthaHouse)
{
    // House numbers are clamped, not wrapped: 13 reads as 12, where wrapping round the wheel would
    // give 1.
    EXPECT_EQ(lalKitabYearTheme(0), lalKitabYearTheme(1));
    EXPECT_EQ(lalKitabYearTheme(13), lalKitabYearTheme(12));
    EXPECT_EQ(lalKitabYearTheme(7),
        "Marriage, partnerships, and public dealings intensify. Contracts need careful reading.");
}

TEST(LalKitabThemeExcerpt, CutsAfterTheLimitInCharactersNotBytes)
{
    // Exactly 160 characters is still within the default limit and comes back unchanged; one more
    // character brings the cut and the ellipsis.
    const std::string exact(160, 'a');
    EXPECT_EQ(lalKitabThemeExcerpt(exact), exact);
    EXPECT_EQ(lalKitabThemeExcerpt(exact + "b"), exact + "…");
    // A dash is three bytes but one character.
    const std::string dashed = std::string(158, 'a') + "—b";
    // 158 letters, the dash and the b make 160 characters but 162 bytes, so a limit counted in
    // bytes would cut this text.
    EXPECT_EQ(lalKitabThemeExcerpt(dashed), dashed);
    EXPECT_EQ(lalKitabThemeExcerpt(dashed + "c"), dashed + "…");
    // The ellipsis comes on top of the limit: four characters are kept and the result has five.
    EXPECT_EQ(lalKitabThemeExcerpt("abc—d", 4), "abc—…");
}

TEST(VarsheshLine, NamesTheLordAndItsHouse)
{
    EXPECT_EQ(varsheshLine("Mars", 4),
        "Varshesh Mars activates Lal Kitab house 4 this year — honour the house themes and follow "
        "planet-specific Lal Kitab remedies for Mars.");
}

TEST(LalKitabYearEngine, ReadsTheAnnualChartFromItsOwnLagna)
{
    const auto reading = LalKitabYearEngine().read(natalChart(), varshaYear(), 2024);
    EXPECT_EQ(reading.munthaHouse, 3);
    EXPECT_EQ(reading.varshesh, "Sun");
    EXPECT_EQ(reading.yearTheme, lalKitabYearTheme(3));
    // The Sun at 125° shares Leo with the annual Lagna at 130°, which gives house 1.
    EXPECT_EQ(reading.varsheshLine, varsheshLine("Sun", 1));

    ASSERT_EQ(reading.transits.size(), 4u);
    // Houses are counted from the annual Lagna. Jupiter in Sagittarius is the 5th from Leo;
    // counted from the natal Cancer Lagna it would be the 6th, and the natal Jupiter itself stands
    // in the 1st.
    const std::array<std::pair<std::string_view, int>, 4> expected { { { "Jupiter", 5 },
        { "Saturn", 7 }, { "Rahu", 10 }, { "Ketu", 4 } } };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [planet, house] = expected[i];
        EXPECT_EQ(reading.transits[i].planet, planet);
        EXPECT_EQ(reading.transits[i].house, house);
        // The expected sign is looked up from the house number alone, not from the sign the planet
        // was placed in.
        EXPECT_EQ(reading.transits[i].sign, lalKitabHouseSign(house));
        EXPECT_EQ(reading.transits[i].line, line(planet, house));
    }
    // Shows that this theme is longer than the excerpt limit, so the engine's line really passes
    // through the cut.
    EXPECT_TRUE(reading.transits[0].line.ends_with("…"));

    // The summary draws on both charts: the Lagna it names is the natal one, while the Varshesh
    // house is counted in the annual chart.
    EXPECT_EQ(reading.summary,
        "Lal Kitab year 2024 for Cancer lagna: Muntha sits in house 3. Varshesh Sun rules the "
        "annual tone from LK house 1. Slow planets in the varsha chart colour finances, karma, and "
        "sudden events — follow remedies consistently.");
    EXPECT_EQ(reading.summaryHi,
        "लाल किताब वर्ष 2024, कर्क लग्न: मुंथा तीसरे भाव में है। वर्षेश सूर्य लाल किताब के पहले "
        "भाव से वर्ष का स्वर तय करता है। वर्ष कुंडली के धीमे ग्रह धन, कर्म और अचानक घटनाओं पर असर "
        "डालते हैं — उपाय नियम से करते रहें।");
}

TEST(LalKitabYearEngine, TransitsAlwaysEndWithTheNodes)
{
    auto year = varshaYear();
    ChartBuilder b(130.0);
    // Jupiter and Saturn are left out of this chart. Their rows must disappear rather than stay as
    // blanks, which moves Rahu up to index 0.
    b.planet(Planet::sun, 125.0).rahu(45.0);
    year.annualChart = b.build();
    const auto reading = LalKitabYearEngine().read(natalChart(), year, 2024);
    ASSERT_EQ(reading.transits.size(), 2u);
    EXPECT_EQ(reading.transits[0].planet, "Rahu");
    EXPECT_EQ(reading.transits[1].planet, "Ketu");
}

TEST(LalKitabYearEngine, AnUnknownOrMissingVarsheshIsNotAvailable)
{
    for (const std::string lord : { "", "Rahu", "Jupiter" }) {
        SCOPED_TRACE(lord);
        auto year = varshaYear(lord);
        // The fixture chart does contain Jupiter, so this case needs a chart of its own in which
        // the named lord has no position.
        if (lord == "Jupiter") { // a lord the annual chart lacks
            ChartBuilder b(130.0);
            b.planet(Planet::sun, 125.0).rahu(45.0);
            year.annualChart = b.build();
        }
        const auto reading = LalKitabYearEngine().read(natalChart(), year, 2024);
        // The name is passed through as given even when the lord cannot be placed; the line and
        // the summaries carry the news that it is not available.
        EXPECT_EQ(reading.varshesh, lord);
        EXPECT_TRUE(reading.varsheshLine.starts_with("Varshesh not available"));
        // Guards against a quiet default: a lord without a position must not be reported as
        // sitting in house 1.
        EXPECT_EQ(reading.varsheshLine.find("house 1"), std::string::npos);
        EXPECT_NE(reading.summary.find("The Varshesh is not available for this year."),
            std::string::npos);
        EXPECT_EQ(reading.summary.find("LK house"), std::string::npos);
        EXPECT_NE(reading.summaryHi.find("इस वर्ष का वर्षेश उपलब्ध नहीं है।"), std::string::npos);
        EXPECT_EQ(reading.summaryHi.find("वर्षेश सूर्य"), std::string::npos);
    }
    // Rahu does stand in this annual chart, at 45°, yet it is refused as Varshesh; being placed in
    // the chart is not enough for a node.
    EXPECT_EQ(LalKitabYearEngine().read(natalChart(), varshaYear("Rahu"), 2024).varsheshLine,
        "Varshesh not available: the annual Lagna lord (Rahu) is not found in the varsha chart.");
}

TEST(LalKitabYearEngine, MunthaHouseOutsideTheWheelReadsTheNearestTheme)
{
    const auto low = LalKitabYearEngine().read(natalChart(), varshaYear("Sun", 0), 2024);
    EXPECT_EQ(low.yearTheme, lalKitabYearTheme(1));
    const auto high = LalKitabYearEngine().read(natalChart(), varshaYear("Sun", 13), 2024);
    EXPECT_EQ(high.yearTheme, lalKitabYearTheme(12));
}

TEST(LalKitabYearEngine, RefusesChartPointsThatAreNotNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto natal = natalChart();
    natal.houses.ascendant = nan;
    EXPECT_THROW((void)LalKitabYearEngine().read(natal, varshaYear(), 2024), CalculationException);
    auto year = varshaYear();
    // The longitude is overwritten after the chart is built, so this one value is the only bad
    // input and the exception must come from reading it.
    year.annualChart.rahu.position.longitude = nan;
    EXPECT_THROW((void)LalKitabYearEngine().read(natalChart(), year, 2024), CalculationException);
}

TEST(JyotishLalKitab, WaitsForTheStartAndReadsTheYearsVarshaphal)
{
    Jyotish jyotish;
    const GeographicLocation delhi { 28.6139, 77.209 };
    // These two calls must come before initialize on the same object, because they check the
    // refusal that initialize lifts.
    EXPECT_THROW((void)jyotish.lalKitab(natalChart()), JyotishException);
    EXPECT_THROW((void)jyotish.lalKitabYear(delhi, natalChart(), 2024), JyotishException);

    jyotish.initialize(velari::test::testAssetsPath("ephe"));
    const VedicChart natal = jyotish.calculateVedicChart(
        instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 }), DefaultCalculationFlags, delhi, 330, {});
    // Jyotish must add nothing of its own: its results are compared whole with those of the
    // engines called directly, the year's reading being fed the varshaphal for the same place,
    // chart and year.
    EXPECT_EQ(jyotish.lalKitab(natal), LalKitabEngine().analyse(natal));
    const auto reading = jyotish.lalKitabYear(delhi, natal, 2024);
    EXPECT_EQ(
        reading, LalKitabYearEngine().read(natal, jyotish.varshaphal(delhi, natal, 2024), 2024));
    EXPECT_EQ(reading.transits.size(), 4u);
}
