#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/multi_level_dasha.h"
#include "tests/engine/dasha/dasha_test_support.h"

#include <cmath>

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
    for (const auto& p : all)
        n += p.level == level;
    return n;
}

} // namespace

TEST(YoginiDasha, AshwiniStartsWithBhramariForFourYears)
{
    const YoginiDashaCalculator calc;
    const auto chart = chartWithMoon(0.0);
    EXPECT_EQ(calc.balanceAtBirth(chart), (DashaBalance { "Bhramari", 4, 0, 0, 4.0 }));
    EXPECT_EQ(balanceText(calc.balanceAtBirth(chartWithMoon(NakshatraSpanDeg * 3.0 / 8.0)).value()),
        "Bhr 2 Y 6 M");
    const auto maha = mahadashas(calc.dashaTimeline(chart, { 2000, 1, 1, 6 }));
    EXPECT_EQ(maha[0].lord, "Bhramari");
    EXPECT_EQ(days(maha[0]), 1461);
    EXPECT_EQ(maha[1].lord, "Bhadrika");
    EXPECT_EQ(maha[1].end, (CivilDateTime { 2009, 1, 1 }));
}

// The yogini running at birth keeps its full years: with a quarter of
// Ashwini gone, 3 of Bhramari's 4 years are left (1095.75 days, 1096
// rounded), so Bhramari began one year before birth and its antardashas
// divide all four years from there.
TEST(YoginiDasha, TheYoginiRunningAtBirthKeepsItsFullLength)
{
    const YoginiDashaCalculator calc;
    const CivilDateTime birth { 2001, 3, 1, 8 };
    const auto all = calc.dashaTimeline(chartWithMoon(NakshatraSpanDeg / 4), birth);
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha[0].end, (CivilDateTime { 2004, 3, 1 }));
    EXPECT_EQ(maha[0].start, (CivilDateTime { 2000, 3, 1 }));
    EXPECT_EQ(all[maha.size()].start, maha[0].start); // Bhramari/Bhramari
    EXPECT_EQ(all[maha.size()].lord, "Bhramari");
    // One year in: Bhramari/Bhramari (4 x 4/36 years) and Bhramari/Bhadrika
    // (4 x 5/36) have ended at 00:00 of the birth date, when Bhramari/Ulka began.
    const MultiLevelDashaCalculator engine;
    const auto chain = engine.runningDashaChain(birth, maha, DashaSystemType::yogini);
    ASSERT_EQ(chain.size(), 5u);
    for (const auto& p : chain)
        EXPECT_TRUE(dashaPeriodContains(p, birth)) << p.lord;
    EXPECT_EQ(chain[1].lord, "Ulka");
    EXPECT_EQ(chain[1].start, (CivilDateTime { 2001, 3, 1 }));
    // Still 8 + 64 + 512 periods per cycle: the ones before birth stay.
    EXPECT_EQ(countOf(all, DashaLevel::antar), maha.size() * 8);
}

TEST(YoginiDasha, StartingYoginiOfTheFirstNakshatras)
{
    const YoginiDashaCalculator calc;
    const char* expected[] = { "Bhramari", "Bhadrika", "Ulka", "Siddha", "Sankata", "Mangala" };
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(calc.balanceAtBirth(chartWithMoon(n * NakshatraSpanDeg + 1.0)).value().lord,
            expected[n]);
    }
}

TEST(YoginiDasha, NothingLeftOfSankataGivesAnEmptyFirstPeriod)
{
    const YoginiDashaCalculator calc;
    // Half an arc-second before the end of Mrigashira (66°40').
    const auto all = calc.dashaTimeline(chartWithMoon(dms(66, 39, 59.5)), { 1985, 7, 4, 22 });
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha[0].lord, "Sankata");
    // Sankata ran its eight years out on the birth date.
    EXPECT_EQ(maha[0].start, (CivilDateTime { 1977, 7, 4 }));
    EXPECT_EQ(maha[0].end, (CivilDateTime { 1985, 7, 4 }));
    EXPECT_EQ(maha[1].lord, "Mangala");
    EXPECT_EQ(maha[1].start, (CivilDateTime { 1985, 7, 4 }));
    // The running mahadasha on the birth day is Mangala, not the empty one.
    const MultiLevelDashaCalculator engine;
    EXPECT_EQ(MultiLevelDashaCalculator::periodAt(maha, { 1985, 7, 4, 22 })->lord, "Mangala");
    EXPECT_EQ(
        engine.runningDashaChain({ 1985, 7, 4, 22 }, maha, DashaSystemType::yogini).size(), 5u);
}

// The cycle of 36 years repeats until the timeline reaches 120 years from
// the birth date. From 0° Ashwini the cycle runs Bhramari 4 .. Dhanya 3,
// ending at 36, 72 and 108 years; then Bhramari (112), Bhadrika (117) and
// Ulka (123): 27 mahadashas.
TEST(YoginiDasha, CycleRepeatsToCoverOneHundredTwentyYears)
{
    const YoginiDashaCalculator calc;
    const CivilDateTime birth { 2000, 1, 1, 6 };
    const auto all = calc.dashaTimeline(chartWithMoon(0.0), birth);
    EXPECT_EQ(countOf(all, DashaLevel::maha), 27u);
    EXPECT_EQ(countOf(all, DashaLevel::antar), 27u * 8);
    EXPECT_EQ(countOf(all, DashaLevel::pratyantar), 27u * 64);
    EXPECT_EQ(all.size(), 27u + 216 + 1728);
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha.back().lord, "Ulka");
    EXPECT_EQ(maha.back().end, (CivilDateTime { 2123, 1, 1 }));
    EXPECT_EQ(maha[maha.size() - 2].end, (CivilDateTime { 2117, 1, 1 }));

    EXPECT_EQ(calc.dashaTimeline(chartWithMoon(0.0), birth, true, false).size(), 27u + 216);
    EXPECT_EQ(calc.dashaTimeline(chartWithMoon(0.0), birth, false).size(), 27u);
    EXPECT_TRUE(calc.dashaTimeline(chartWithMoon(std::nullopt), birth).empty());
    EXPECT_FALSE(calc.balanceAtBirth(chartWithMoon(std::nullopt)).has_value());

    // Whatever the Moon, the last mahadasha is the first to reach 120 years.
    for (double moon = 0.5; moon < 360.0; moon += 17.3) {
        SCOPED_TRACE(moon);
        const auto m = calc.dashaTimeline(chartWithMoon(moon), birth, false);
        EXPECT_GE(m.back().end, (CivilDateTime { 2120, 1, 1 }));
        EXPECT_LT(m[m.size() - 2].end, (CivilDateTime { 2120, 1, 1 }));
        // An adult's running yogini is a real one, not the fallback.
        EXPECT_TRUE(dashaPeriodContains(
            *MultiLevelDashaCalculator::periodAt(m, { 2075, 6, 1 }), { 2075, 6, 1 }));
    }
}

TEST(AshtottariDasha, ExcludedNakshatrasGiveNoTimeline)
{
    const AshtottariDashaCalculator calc;
    for (int n : { 7, 8, 19 }) { // Pushya, Ashlesha, Purva Ashadha
        SCOPED_TRACE(n);
        const auto chart = chartWithMoon(n * NakshatraSpanDeg + 5.0);
        EXPECT_FALSE(calc.ashtottariApplies(chart));
        EXPECT_TRUE(calc.dashaTimeline(chart, { 2000, 1, 1 }).empty());
        EXPECT_FALSE(calc.balanceAtBirth(chart).has_value());
    }
    EXPECT_FALSE(calc.ashtottariApplies(chartWithMoon(std::nullopt)));
    EXPECT_FALSE(calc.balanceAtBirth(chartWithMoon(std::nullopt)).has_value());
}

// The classical groups counted from Ardra (Brihat Parashara Hora Shastra):
// Sun Ardra..Ashlesha, Moon Magha..Uttara Phalguni, Mars Hasta..Vishakha,
// Mercury Anuradha..Mula, Saturn Purva Ashadha..Shravana, Jupiter
// Dhanishta..Purva Bhadrapada, Rahu Uttara Bhadrapada..Bharani, Venus
// Krittika..Mrigashira.
TEST(AshtottariDasha, TheMoonsNakshatraGroupGivesTheLord)
{
    const AshtottariDashaCalculator calc;
    const char* lords[27] = { "Rahu", "Rahu", "Venus", "Venus", "Venus", "Sun", "Sun", nullptr,
        nullptr, "Moon", "Moon", "Moon", "Mars", "Mars", "Mars", "Mars", "Mercury", "Mercury",
        "Mercury", nullptr, "Saturn", "Saturn", "Jupiter", "Jupiter", "Jupiter", "Rahu", "Rahu" };
    for (int n = 0; n < 27; ++n) {
        SCOPED_TRACE(n);
        const auto chart = chartWithMoon((n + 0.5) * NakshatraSpanDeg);
        if (lords[n] == nullptr) {
            EXPECT_FALSE(calc.ashtottariApplies(chart));
            continue;
        }
        EXPECT_TRUE(calc.ashtottariApplies(chart));
        EXPECT_EQ(calc.balanceAtBirth(chart).value().lord, lords[n]);
    }
}

// The balance is the part of the whole group's arc still to cross.
TEST(AshtottariDasha, BalanceRunsOverTheWholeGroup)
{
    const AshtottariDashaCalculator calc;
    const struct {
        double moon;
        const char* lord;
        double years;
    } cases[] = {
        // First point of Hasta, the first of Mars's four: all 8 years.
        { 12 * NakshatraSpanDeg, "Mars", 8.0 },
        // An arc-second before the end of Vishakha, its last: almost nothing.
        { 16 * NakshatraSpanDeg - dms(0, 0, 1), "Mars", 8.0 / (4 * 48000.0) },
        // Rahu's group runs through 0°: Uttara Bhadrapada, Revati, Ashwini, Bharani.
        { 25 * NakshatraSpanDeg, "Rahu", 12.0 },
        { 0.0, "Rahu", 6.0 },
        { 2 * NakshatraSpanDeg - dms(0, 0, 1), "Rahu", 12.0 / (4 * 48000.0) },
        // Half of Magha, the first of the Moon's three: 15 x (1 - 0.5/3).
        { 9.5 * NakshatraSpanDeg, "Moon", 12.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moon);
        const auto balance = calc.balanceAtBirth(chartWithMoon(c.moon)).value();
        EXPECT_EQ(balance.lord, c.lord);
        EXPECT_NEAR(balance.remainingYears, c.years, 1e-9);
    }
    const auto full = calc.balanceAtBirth(chartWithMoon(12 * NakshatraSpanDeg)).value();
    EXPECT_EQ(
        (YearsMonthsDays { full.years, full.months, full.days }), (YearsMonthsDays { 8, 0, 0 }));
}

// Moon at 0° Ashwini, born 1 January 2000: half of Rahu's group is crossed,
// 6 of its 12 years are left (2191.5 days, 2192 rounded), so Rahu began
// twelve years before its end on 1 January 2006; Venus, Sun, Moon ... follow.
TEST(AshtottariDasha, FullTimelineOfTheClassicalCycle)
{
    const AshtottariDashaCalculator calc;
    const CivilDateTime birth { 2000, 1, 1, 6 };
    const auto all = calc.dashaTimeline(chartWithMoon(0.0), birth);
    EXPECT_EQ(all.size(), 8u + 64 + 512);
    EXPECT_EQ(countOf(all, DashaLevel::antar), 64u);
    const auto maha = mahadashas(all);
    const struct {
        const char* lord;
        int endYear;
    } expected[] = { { "Rahu", 2006 }, { "Venus", 2027 }, { "Sun", 2033 }, { "Moon", 2048 },
        { "Mars", 2056 }, { "Mercury", 2073 }, { "Saturn", 2083 }, { "Jupiter", 2102 } };
    EXPECT_EQ(maha[0].start, (CivilDateTime { 1994, 1, 1 }));
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(expected[i].lord);
        EXPECT_EQ(maha[i].lord, expected[i].lord);
        EXPECT_EQ(maha[i].end, (CivilDateTime { expected[i].endYear, 1, 1 }));
    }
    // Rahu's antardashas divide all of its twelve years from 1994, starting
    // with Rahu and following the cycle, each its years / 108 of the whole.
    const double rahuDays = static_cast<double>(days(maha[0]));
    std::vector<DashaPeriod> rahu;
    for (const auto& p : all)
        if (p.level == DashaLevel::antar && p.parentLord == "Rahu") rahu.push_back(p);
    ASSERT_EQ(rahu.size(), 8u);
    const char* order[]
        = { "Rahu", "Venus", "Sun", "Moon", "Mars", "Mercury", "Saturn", "Jupiter" };
    const int years[] = { 12, 21, 6, 15, 8, 17, 10, 19 };
    EXPECT_EQ(rahu.front().start, maha[0].start);
    EXPECT_EQ(rahu.back().end, maha[0].end);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(rahu[i].lord, order[i]);
        EXPECT_LE(std::fabs(days(rahu[i]) - years[i] / 108.0 * rahuDays), 1.0) << order[i];
    }
}

// Moon at 3°20' Ashwini: 9/16 of Rahu's group crossed, 5 Y 3 M left of 12,
// so birth falls 6 Y 9 M into Rahu: past its antardashas Rahu (1 Y 4 M),
// Venus (2 Y 4 M), Sun (8 M) and Moon (1 Y 8 M), inside Mars (10 M 20 D).
TEST(AshtottariDasha, RunningChainAtBirthContainsTheBirth)
{
    const AshtottariDashaCalculator calc;
    const CivilDateTime birth { 2000, 1, 1, 6 };
    const auto maha = mahadashas(calc.dashaTimeline(chartWithMoon(NakshatraSpanDeg / 4), birth));
    EXPECT_LT(maha[0].start, birth);
    const MultiLevelDashaCalculator engine;
    const auto chain = engine.runningDashaChain(birth, maha, DashaSystemType::ashtottari);
    ASSERT_EQ(chain.size(), 5u);
    for (const auto& p : chain)
        EXPECT_TRUE(dashaPeriodContains(p, birth)) << p.lord;
    EXPECT_EQ(chain[0].lord, "Rahu");
    EXPECT_EQ(chain[1].lord, "Mars");
}
