/*
 * Checks how the chart of a question is judged. Most tests build a small chart by hand with
 * chartOf and pass it to prashnaVerdict, prashnaVerdictFactors or judgePrashnaChart, to compare
 * the verdict, the facts counted for it and the notes. The last two run PrashnaCalculator on a
 * real ephemeris, to show that the caller's sidereal mode and clock offset reach the chart and
 * what is derived from it.
 */
#include "engine/timing/prashna.h"

#include "engine/common/math_util.h"
#include "engine/upagraha/upagraha.h"

#include "tests/support/chart_fixture.h"
#include "tests/support/real_ephemeris.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::test::chartPlanet;

namespace {

// These must match the engine's sentences character for character, dashes included.
constexpr const char* Favourable = "Favourable — indicators support a positive outcome.";
constexpr const char* Mixed = "Mixed — outcome depends on effort and timing.";
constexpr const char* Unfavourable = "Unfavourable — significant obstacles indicated.";
constexpr const char* MoonInKendra = "Moon in kendra — matter develops actively.";

// A chart with the ascendant in `ascSign` and planets placed by house.
struct Placement {
    Planet planet;
    int house;
    bool retrograde = false;
};

// House h lies h - 1 signs after the ascendant's sign. With ascSign 4 and house 9, (4 + 9 - 1) *
// 30 + 15 = 375, which wraps to 15, the middle of Aries. Planets keep the order of `placements`,
// so a test can reach the first one as planets[0].
VedicChart chartOf(int ascSign, std::initializer_list<Placement> placements)
{
    VedicChart chart;
    chart.houses.ascendant = ascSign * 30.0 + 10.0;
    for (const Placement& p : placements) {
        const double longitude = fposMod((ascSign + p.house - 1) * 30.0 + 15.0, 360.0);
        chart.planets.push_back(chartPlanet(p.planet, longitude, p.house, p.retrograde));
    }
    return chart;
}

// Looks for one exact note and ignores the others the chart may produce.
bool hasNote(const PrashnaResult& result, const std::string& note)
{
    return std::find(result.notes.begin(), result.notes.end(), note) != result.notes.end();
}

} // namespace

TEST(Prashna, VerdictCountsMoonHouseRetrogressionAndBeneficsInKendras)
{
    struct Case {
        const char* name;
        VedicChart chart;
        const char* verdict;
        PrashnaOutcome outcome;
    };
    // The Moon in a kendra or trine adds 1, its retrogression takes 1 away, and each of Jupiter,
    // Venus and Mercury in a kendra adds 1. In these rows a sum of 2 is favourable, 1 mixed and 0
    // unfavourable; a chart without a Moon starts from 0.
    const Case cases[] = {
        // Moon in a trine but no kendra: 1.
        { "Moon 5th", chartOf(0, { { Planet::moon, 5 }, { Planet::jupiter, 6 } }), Mixed,
            PrashnaOutcome::mixed },
        // 0 - 1 + 2 = 1.
        { "retrograde Moon 2nd, two benefics in kendras",
            chartOf(0, { { Planet::moon, 2, true }, { Planet::jupiter, 4 }, { Planet::venus, 7 } }),
            Mixed, PrashnaOutcome::mixed },
        // 1 + 1 = 2.
        { "Moon 10th, Mercury 1st", chartOf(0, { { Planet::moon, 10 }, { Planet::mercury, 1 } }),
            Favourable, PrashnaOutcome::favourable },
        { "Moon 12th alone", chartOf(0, { { Planet::moon, 12 } }), Unfavourable,
            PrashnaOutcome::unfavourable },
        { "no Moon, one benefic", chartOf(0, { { Planet::venus, 1 } }), Mixed,
            PrashnaOutcome::mixed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prashnaVerdict(c.chart), c.verdict);
        const PrashnaResult judged = judgePrashnaChart(c.chart);
        EXPECT_EQ(judged.verdict, c.verdict);
        // The outcome is a value of its own: nothing reads it back from the sentence.
        EXPECT_EQ(judged.outcome, c.outcome);
    }
}

// Each fact the verdict counts is named, so the screen can say why.
TEST(Prashna, VerdictFactorsNameWhatWasCounted)
{
    struct Case {
        const char* name;
        VedicChart chart;
        std::vector<std::string> factors;
    };
    const Case cases[] = {
        { "Moon 5th, Jupiter 6th", chartOf(0, { { Planet::moon, 5 }, { Planet::jupiter, 6 } }),
            { "Moon in house 5 (a kendra or trine) — supports the matter.",
                "No natural benefic (Jupiter, Venus, Mercury) in a kendra." } },
        { "retrograde Moon 2nd, Jupiter 4th, Venus 7th",
            chartOf(0, { { Planet::moon, 2, true }, { Planet::jupiter, 4 }, { Planet::venus, 7 } }),
            { "Moon in house 2 (no kendra or trine) — gives no support.",
                "Moon retrograde — counts against.",
                "Jupiter in kendra (house 4) — supports the matter.",
                "Venus in kendra (house 7) — supports the matter." } },
        { "no Moon, Mercury 10th", chartOf(0, { { Planet::mercury, 10 } }),
            { "Mercury in kendra (house 10) — supports the matter." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so order matters: the Moon's house, its retrogression, then
        // the benefics. The second case reads 0 - 1 + 1 + 1 = 1, the same sum that gives a mixed
        // verdict above.
        EXPECT_EQ(prashnaVerdictFactors(c.chart), c.factors);
    }
}

TEST(Prashna, MoonNotesFollowHouseRetrogressionAndCombustion)
{
    const PrashnaResult fifth = judgePrashnaChart(chartOf(0, { { Planet::moon, 5 } }));
    // The 5th house, a trine, counts in the verdict but produces no note. Its sign index is 0 + 5
    // - 1 = 4, Leo.
    EXPECT_TRUE(fifth.notes.empty());
    EXPECT_EQ(fifth.moonHouse, 5);
    EXPECT_EQ(fifth.moonSign, "Leo");

    VedicChart chart = chartOf(0, { { Planet::moon, 10, true } });
    chart.planets[0].isCombust = true;
    const PrashnaResult tenth = judgePrashnaChart(chart);
    const std::vector<std::string> expected { "Retrograde Moon — delays or reconsideration.",
        "Combust Moon — unclear outcome.", MoonInKendra };
    EXPECT_EQ(tenth.notes, expected);
}

TEST(Prashna, LagnaLordDignityGivesStrengthNotes)
{
    // Leo rising: the Sun rules the Lagna.
    VedicChart exalted = chartOf(4, { { Planet::sun, 9 } });
    // The dignity is set by hand, so the note is tested apart from the code that works out
    // dignities.
    exalted.planets[0].dignity = PlanetaryDignity::exalted;
    EXPECT_EQ(signLordOf(exalted), Planet::sun);
    const PrashnaResult strong = judgePrashnaChart(exalted);
    EXPECT_EQ(strong.lagnaSign, "Leo");
    EXPECT_TRUE(hasNote(strong, "Strong Lagna lord — favourable for querent."));

    VedicChart debilitated = chartOf(4, { { Planet::sun, 3 } });
    debilitated.planets[0].dignity = PlanetaryDignity::debilitated;
    EXPECT_TRUE(
        hasNote(judgePrashnaChart(debilitated), "Weak Lagna lord — obstacles for querent."));

    // Pisces rising: Jupiter rules; a Jupiter absent from the chart adds nothing.
    EXPECT_EQ(signLordOf(chartOf(11, {})), Planet::jupiter);
    EXPECT_TRUE(judgePrashnaChart(chartOf(11, {})).notes.empty());
}

TEST(Prashna, ChartWithoutMoonHasNoMoonFacts)
{
    // Mercury is also the lord of the rising Gemini; in Sagittarius, where it is neither exalted
    // nor debilitated, it adds no strength note.
    const PrashnaResult result = judgePrashnaChart(chartOf(2, { { Planet::mercury, 7 } }));
    EXPECT_EQ(result.moonSign, "—");
    // House 0 lies outside 1 to 12, so it cannot be taken for a real house.
    EXPECT_EQ(result.moonHouse, 0);
    EXPECT_TRUE(result.notes.empty());
    EXPECT_EQ(result.verdict, Mixed); // 0 + Mercury in the 7th
}

// The chart of the question is cast in the caller's sidereal mode: its Moon
// matches the library's own sidereal Moon.
TEST(Prashna, QuestionChartUsesTheCallersSiderealMode)
{
    const PrashnaCalculator calculator(velari::testing::realEphemeris());
    const GeographicLocation delhi(28.6139, 77.2090);
    const Instant asked = instantFromCivilUtc({ 2024, 3, 15, 6, 45, 0, 0 });
    // The two modes place the Moon more than a degree apart, far beyond the 0.01 arc-second
    // tolerance, so a calculator that ignored the flag would fail at least one of them.
    for (SiderealMode mode : { SiderealMode::lahiri, SiderealMode::raman }) {
        SCOPED_TRACE(std::string(label(mode)));
        CalculationFlags flags;
        flags.ayanamsa = mode;
        const PrashnaResult result = calculator.judge(delhi, asked, OffsetClock::fixed(330), flags);

        // The library keeps its sidereal mode as state between calls, so it has to be set for each
        // mode before swe_calc_ut reads it.
        swe_set_sid_mode(swissEphNumber(mode), 0, 0);
        double xx[6];
        char err[256];
        // 06:45 UTC is 6.75 as a decimal hour.
        const double jd = swe_julday(2024, 3, 15, 6.75, SE_GREG_CAL);
        ASSERT_GE(swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
        const ChartPlanet* moon = result.chart.planetEntry(Planet::moon);
        ASSERT_NE(moon, nullptr);
        EXPECT_LT(velari::testing::arcSecondsBetween(moon->longitude(), xx[0]), 0.01);
        EXPECT_EQ(result.moonSign, SignNames[static_cast<int>(xx[0] / 30.0)]);
        EXPECT_EQ(result.lagnaSign, result.chart.ascendantSign());
    }
}

// At 01:30 on Tuesday 25 March 2025 in Delhi it is still Monday in UTC: the
// question's Gulika follows the place's Tuesday, on which it rises with the
// ascendant (Monday's rule would put it six signs on).
TEST(Prashna, GulikaFollowsThePlacesWeekday)
{
    const PrashnaCalculator calculator(velari::testing::realEphemeris());
    const GeographicLocation delhi(28.6139, 77.2090);
    // 01:30 at +330 minutes is 20:00 UTC on Monday 24 March.
    const Instant asked = instantFromCivilAtOffset({ 2025, 3, 25, 1, 30, 0, 0 }, 330);
    const PrashnaResult result
        = calculator.judge(delhi, asked, OffsetClock::fixed(330), DefaultCalculationFlags);
    // calculateUpagrahas receives only the chart, so the offset has to travel in it for the local
    // weekday to be found.
    EXPECT_EQ(result.chart.utcOffsetMinutes, 330);
    const UpagrahaMap upagrahas = calculateUpagrahas(result.chart);
    const auto gulika = std::ranges::find_if(
        upagrahas, [](const auto& entry) { return entry.first == "Gulika"; });
    ASSERT_NE(gulika, upagrahas.end());
    EXPECT_NEAR(gulika->second.longitude, fposMod(result.chart.houses.ascendant, 360.0), 1e-9);
}
