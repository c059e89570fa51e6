#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/multi_level_dasha.h"
#include "tests/engine/dasha/dasha_test_support.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::chartWithMoon;
using velari::engine::testing::dms;

namespace {

long long days(const DashaPeriod& p)
{
    return daysFromCivil(p.end.date()) - daysFromCivil(p.start.date());
}

std::size_t countOf(const std::vector<DashaPeriod>& all, DashaLevel level)
{
    std::size_t n = 0;
    for (const auto& p : all) n += p.level == level;
    return n;
}

} // namespace

TEST(YoginiDasha, AshwiniStartsWithBhramariForFourYears)
{
    const YoginiDashaCalculator calc;
    const auto chart = chartWithMoon(0.0);
    EXPECT_EQ(calc.balanceAtBirth(chart), (DashaBalance {"Bhramari", 4, 0, 0, 4.0}));
    EXPECT_EQ(balanceText(calc.balanceAtBirth(chartWithMoon(NakshatraSpanDeg * 3.0 / 8.0))),
        "Bhr 2 Y 6 M");
    const auto maha = mahadashas(calc.dashaTimeline(chart, {2000, 1, 1, 6}));
    EXPECT_EQ(maha[0].lord, "Bhramari");
    EXPECT_EQ(days(maha[0]), 1461);
    EXPECT_EQ(maha[1].lord, "Bhadrika");
    EXPECT_EQ(maha[1].end, (CivilDateTime {2009, 1, 1}));
}

TEST(YoginiDasha, StartingYoginiOfTheFirstNakshatras)
{
    const YoginiDashaCalculator calc;
    const char* expected[] = {"Bhramari", "Bhadrika", "Ulka", "Siddha", "Sankata", "Mangala"};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(calc.balanceAtBirth(chartWithMoon(n * NakshatraSpanDeg + 1.0)).lord, expected[n]);
    }
}

TEST(YoginiDasha, NothingLeftOfSankataGivesAnEmptyFirstPeriod)
{
    const YoginiDashaCalculator calc;
    // Half an arc-second before the end of Mrigashira (66°40').
    const auto all = calc.dashaTimeline(chartWithMoon(dms(66, 39, 59.5)), {1985, 7, 4, 22});
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha[0].lord, "Sankata");
    EXPECT_EQ(maha[0].start, maha[0].end);
    EXPECT_EQ(maha[1].lord, "Mangala");
    EXPECT_EQ(maha[1].start, (CivilDateTime {1985, 7, 4}));
    // The running mahadasha on the birth day is Mangala, not the empty one.
    const MultiLevelDashaCalculator engine;
    EXPECT_EQ(MultiLevelDashaCalculator::periodAt(maha, {1985, 7, 4, 22})->lord, "Mangala");
    EXPECT_EQ(engine.runningDashaChain({1985, 7, 4, 22}, maha, DashaSystemType::yogini).size(), 5u);
}

// The cycle of 36 years repeats until the timeline reaches 120 years from
// the birth date. From 0° Ashwini the cycle runs Bhramari 4 .. Dhanya 3,
// ending at 36, 72 and 108 years; then Bhramari (112), Bhadrika (117) and
// Ulka (123): 27 mahadashas.
TEST(YoginiDasha, CycleRepeatsToCoverOneHundredTwentyYears)
{
    const YoginiDashaCalculator calc;
    const CivilDateTime birth {2000, 1, 1, 6};
    const auto all = calc.dashaTimeline(chartWithMoon(0.0), birth);
    EXPECT_EQ(countOf(all, DashaLevel::maha), 27u);
    EXPECT_EQ(countOf(all, DashaLevel::antar), 27u * 8);
    EXPECT_EQ(countOf(all, DashaLevel::pratyantar), 27u * 64);
    EXPECT_EQ(all.size(), 27u + 216 + 1728);
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha.back().lord, "Ulka");
    EXPECT_EQ(maha.back().end, (CivilDateTime {2123, 1, 1}));
    EXPECT_EQ(maha[maha.size() - 2].end, (CivilDateTime {2117, 1, 1}));

    EXPECT_EQ(calc.dashaTimeline(chartWithMoon(0.0), birth, true, false).size(), 27u + 216);
    EXPECT_EQ(calc.dashaTimeline(chartWithMoon(0.0), birth, false).size(), 27u);
    EXPECT_TRUE(calc.dashaTimeline(chartWithMoon(std::nullopt), birth).empty());
    EXPECT_EQ(calc.balanceAtBirth(chartWithMoon(std::nullopt)).lord, "—");

    // Whatever the Moon, the last mahadasha is the first to reach 120 years.
    for (double moon = 0.5; moon < 360.0; moon += 17.3) {
        SCOPED_TRACE(moon);
        const auto m = calc.dashaTimeline(chartWithMoon(moon), birth, false);
        EXPECT_GE(m.back().end, (CivilDateTime {2120, 1, 1}));
        EXPECT_LT(m[m.size() - 2].end, (CivilDateTime {2120, 1, 1}));
        // An adult's running yogini is a real one, not the fallback.
        EXPECT_TRUE(dashaPeriodContains(
            *MultiLevelDashaCalculator::periodAt(m, {2075, 6, 1}), {2075, 6, 1}));
    }
}

TEST(AshtottariDasha, ExcludedNakshatrasGiveNoTimeline)
{
    const AshtottariDashaCalculator calc;
    for (int n : {7, 8, 19}) { // Pushya, Ashlesha, Purva Ashadha
        SCOPED_TRACE(n);
        const auto chart = chartWithMoon(n * NakshatraSpanDeg + 5.0);
        EXPECT_FALSE(calc.ashtottariApplies(chart));
        EXPECT_TRUE(calc.dashaTimeline(chart, {2000, 1, 1}).empty());
        EXPECT_EQ(calc.balanceAtBirth(chart), (DashaBalance {"N/A", 0, 0, 0, 0.0}));
    }
    EXPECT_FALSE(calc.ashtottariApplies(chartWithMoon(std::nullopt)));
    EXPECT_EQ(calc.balanceAtBirth(chartWithMoon(std::nullopt)).lord, "N/A");
}

TEST(AshtottariDasha, StartingLordAndFullTimeline)
{
    const AshtottariDashaCalculator calc;
    const struct { int nakshatra; const char* lord; } cases[] = {
        {0, "Sun"}, {1, "Moon"}, {9, "Moon"}, {18, "Mars"}, {20, "Saturn"}, {26, "Mars"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nakshatra);
        EXPECT_EQ(calc.balanceAtBirth(chartWithMoon(c.nakshatra * NakshatraSpanDeg)).lord, c.lord);
    }
    // Half of Bharani gone: 5 of the Moon's 10 years, 1826.25 days rounded.
    const auto all = calc.dashaTimeline(chartWithMoon(NakshatraSpanDeg * 1.5), {1970, 3, 10, 12});
    EXPECT_EQ(all.size(), 8u + 64 + 512);
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha[0].lord, "Moon");
    EXPECT_EQ(days(maha[0]), 1826);
    EXPECT_EQ(maha[1].lord, "Mars");
    EXPECT_EQ(maha[7].lord, "Sun");
    EXPECT_EQ(all[8].lord, "Moon");
    EXPECT_EQ(all[8].parentLord, "Moon");
    EXPECT_EQ(all[15].lord, "Sun"); // the eighth antardasha of Moon
    EXPECT_EQ(all[15].end, maha[0].end);
}
