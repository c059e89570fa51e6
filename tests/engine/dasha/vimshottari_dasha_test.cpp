#include "engine/dasha/vimshottari_dasha.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "tests/engine/dasha/dasha_test_support.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::chartWithMoon;
using velari::engine::testing::dms;

namespace {

long long dayNumber(const CivilDateTime& d)
{
    return daysFromCivil(d.date());
}

std::vector<DashaPeriod> ofLevel(const std::vector<DashaPeriod>& all, DashaLevel level)
{
    std::vector<DashaPeriod> out;
    for (const auto& p : all)
        if (p.level == level) out.push_back(p);
    return out;
}

} // namespace

TEST(VimshottariBalance, StartingLordAndRemainderFollowTheNakshatra)
{
    const VimshottariDashaCalculator calc;
    struct Case {
        double moon;
        const char* lord;
        YearsMonthsDays balance;
    };
    const Case cases[] = {
        // Moon at 0° Ashwini: Ketu's full seven years.
        { 0.0, "Ketu", { 7, 0, 0 } },
        // 13°20' is the first point of Bharani: Venus with all 20 years.
        { dms(13, 20), "Venus", { 20, 0, 0 } },
        // 10° Aries: three quarters of Ashwini gone, 7 x 1/4 = 1.75 years.
        { 10.0, "Ketu", { 1, 9, 0 } },
        // Magha and Mula begin the cycle again with Ketu.
        { 120.0, "Ketu", { 7, 0, 0 } },
        { 240.0, "Ketu", { 7, 0, 0 } },
        // 20° Taurus: Rohini (Moon) from 10° Taurus, three quarters gone: 2.5 years.
        { 50.0, "Moon", { 2, 6, 0 } },
        // 5° Gemini = 65°: Mrigashira (Mars) 53°20'..66°40', 1°40' = 1/8 left.
        { 65.0, "Mars", { 0, 10, 15 } },
        // 36" before 0° Aries, the last sliver of Revati (Mercury):
        // 17 x 0.01 / 13.3333 years = 4.59 days.
        { dms(359, 59, 24), "Mercury", { 0, 0, 5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moon);
        const auto b = calc.balanceAtBirth(chartWithMoon(c.moon)).value();
        EXPECT_EQ(b.lord, c.lord);
        EXPECT_EQ((YearsMonthsDays { b.years, b.months, b.days }), c.balance);
    }
}

TEST(VimshottariBalance, WithoutMoonThereIsNoBalanceAndTheTimelineIsEmpty)
{
    const VimshottariDashaCalculator calc;
    EXPECT_FALSE(calc.balanceAtBirth(chartWithMoon(std::nullopt)).has_value());
    EXPECT_TRUE(calc.dashaTimeline(chartWithMoon(std::nullopt), { 2000, 1, 1 }).empty());
}

TEST(VimshottariBalance, NonFiniteMoonAndImpossibleBirthDatesAreRefused)
{
    const VimshottariDashaCalculator calc;
    EXPECT_THROW(
        (void)calc.dashaTimeline(chartWithMoon(10.0), { 2023, 2, 30 }), CalculationException);
    EXPECT_THROW(
        (void)calc.dashaTimeline(chartWithMoon(10.0), { 2023, 13, 1 }), CalculationException);
    EXPECT_THROW((void)calc.balanceAtBirth(chartWithMoon(std::numeric_limits<double>::quiet_NaN())),
        CalculationException);
}

// A worked example by the rule of proportion used in the classical texts:
// Moon at 10° Aries, born 15 August 1990 at 14:20. Ketu's balance is
// 1 Y 9 M, so the mahadashas change on 15 May 1992 and then every 15 May
// after their lords' years. Ketu, running at birth, keeps its seven years
// and so began on 15 May 1985.
TEST(VimshottariTimeline, MahadashasOfAWorkedExample)
{
    const VimshottariDashaCalculator calc;
    const auto all = calc.dashaTimeline(chartWithMoon(10.0), { 1990, 8, 15, 14, 20 });
    const auto maha = mahadashas(all);
    ASSERT_EQ(maha.size(), 9u);
    const struct {
        const char* lord;
        int endYear;
    } expected[] = { { "Ketu", 1992 }, { "Venus", 2012 }, { "Sun", 2018 }, { "Moon", 2028 },
        { "Mars", 2035 }, { "Rahu", 2053 }, { "Jupiter", 2069 }, { "Saturn", 2088 },
        { "Mercury", 2105 } };
    EXPECT_EQ(maha[0].start, (CivilDateTime { 1985, 5, 15 }));
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(expected[i].lord);
        EXPECT_EQ(maha[i].lord, expected[i].lord);
        EXPECT_EQ(maha[i].end, (CivilDateTime { expected[i].endYear, 5, 15 }));
        EXPECT_FALSE(maha[i].parentLord.has_value());
        if (i > 0) {
            EXPECT_EQ(maha[i].start, maha[i - 1].end);
        }
    }
}

// The classical antardasha table of the Venus mahadasha (20 years):
// Venus 3 Y 4 M, Sun 1 Y, Moon 1 Y 8 M, Mars 1 Y 2 M, Rahu 3 Y, Jupiter 2 Y 8 M,
// Saturn 3 Y 2 M, Mercury 2 Y 10 M, Ketu 1 Y 2 M. Day-based shares of the
// real mahadasha land within a day of the table's calendar dates.
TEST(VimshottariTimeline, AntardashasMatchTheClassicalTableWithinADay)
{
    const VimshottariDashaCalculator calc;
    const auto all = calc.dashaTimeline(chartWithMoon(10.0), { 1990, 8, 15, 14, 20 });
    std::vector<DashaPeriod> venus;
    for (const auto& p : all)
        if (p.level == DashaLevel::antar && p.mahaLord == "Venus") venus.push_back(p);
    ASSERT_EQ(venus.size(), 9u);
    const struct {
        const char* lord;
        int years;
        int months;
    } table[] = { { "Venus", 3, 4 }, { "Sun", 1, 0 }, { "Moon", 1, 8 }, { "Mars", 1, 2 },
        { "Rahu", 3, 0 }, { "Jupiter", 2, 8 }, { "Saturn", 3, 2 }, { "Mercury", 2, 10 },
        { "Ketu", 1, 2 } };
    int totalMonths = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(table[i].lord);
        totalMonths += table[i].years * 12 + table[i].months;
        const CivilDate published = addYearsMonthsClamped({ 1992, 5, 15 }, 0, totalMonths);
        EXPECT_EQ(venus[i].lord, table[i].lord);
        EXPECT_EQ(venus[i].parentLord, "Venus");
        EXPECT_LE(std::llabs(dayNumber(venus[i].end) - daysFromCivil(published)), 1);
    }
    EXPECT_EQ(venus.front().start, (CivilDateTime { 1992, 5, 15 }));
    EXPECT_EQ(venus.back().end, (CivilDateTime { 2012, 5, 15 }));
}

// The Ketu mahadasha running at the worked example's birth began on 15 May
// 1985 and its antardashas divide all seven years from there, as the
// classical Ketu table gives them: Ketu 4 M 27 D, Venus 1 Y 2 M, Sun 4 M 6 D,
// Moon 7 M, Mars 4 M 27 D, Rahu 1 Y 18 D, Jupiter 11 M 6 D, Saturn
// 1 Y 1 M 9 D, Mercury 11 M 27 D. Saturn's thus begins 4 Y 10 M 24 D after
// 15 May 1985, on 8 April 1990, and runs at the birth in August 1990.
TEST(VimshottariTimeline, TheMahadashaRunningAtBirthKeepsItsFullLength)
{
    const VimshottariDashaCalculator calc;
    const CivilDateTime birth { 1990, 8, 15, 14, 20 };
    const auto all = calc.dashaTimeline(chartWithMoon(10.0), birth);
    const auto maha = mahadashas(all);
    EXPECT_EQ(maha[0].start, (CivilDateTime { 1985, 5, 15 }));
    std::vector<DashaPeriod> ketu;
    for (const auto& p : ofLevel(all, DashaLevel::antar))
        if (p.mahaLord == "Ketu") ketu.push_back(p);
    ASSERT_EQ(ketu.size(), 9u);
    EXPECT_EQ(ketu.front().start, maha[0].start);
    EXPECT_EQ(ketu[7].lord, "Saturn");
    EXPECT_LE(std::llabs(dayNumber(ketu[7].start) - daysFromCivil({ 1990, 4, 8 })), 2);
    // The periods running at birth, at every level, contain the birth.
    const auto running = MultiLevelDashaCalculator::periodAt(ketu, birth);
    EXPECT_EQ(running->lord, "Saturn");
    const auto chain
        = MultiLevelDashaCalculator {}.runningDashaChain(birth, maha, DashaSystemType::vimshottari);
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain[1], *running);
    for (const auto& p : chain)
        EXPECT_TRUE(dashaPeriodContains(p, birth)) << p.lord;
    // The timeline's pratyantardashas are those of the running mahadasha,
    // Saturn's among them.
    const auto pratyantar = ofLevel(all, DashaLevel::pratyantar);
    EXPECT_EQ(MultiLevelDashaCalculator::periodAt(pratyantar, birth), chain[2]);
}

TEST(VimshottariTimeline, HoldsNineMahaEightyOneAntarAndTheRunningMahasPratyantars)
{
    const VimshottariDashaCalculator calc;
    const CivilDateTime birth { 1990, 8, 15, 14, 20 };
    const auto all = calc.dashaTimeline(chartWithMoon(10.0), birth);
    ASSERT_EQ(all.size(), 171u);
    const auto antar = ofLevel(all, DashaLevel::antar);
    const auto pratyantar = ofLevel(all, DashaLevel::pratyantar);
    EXPECT_EQ(antar.size(), 81u);
    ASSERT_EQ(pratyantar.size(), 81u);
    // The order: maha, then antar group by group, then the pratyantars.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(all[i].level, DashaLevel::maha);
    EXPECT_EQ(all[9].lord, "Ketu");
    EXPECT_EQ(all[18].lord, "Venus");
    EXPECT_EQ(all[18].parentLord, "Venus");
    // The pratyantars belong to the Ketu mahadasha running at birth, the
    // first group inside Ketu/Ketu, starting with Ketu.
    for (const auto& p : pratyantar)
        EXPECT_EQ(p.mahaLord, "Ketu");
    EXPECT_EQ(pratyantar[0].lord, "Ketu");
    EXPECT_EQ(pratyantar[0].parentLord, "Ketu");
    EXPECT_EQ(pratyantar[9].lord, "Venus");
    EXPECT_EQ(pratyantar[9].parentLord, "Venus");
    EXPECT_EQ(pratyantar[80].end, all[0].end);
}

TEST(VimshottariTimeline, SubPeriodsTileEveryMahadasha)
{
    const VimshottariDashaCalculator calc;
    for (double moon : { 0.0, 10.0, 77.7, 200.01, 333.3 }) {
        SCOPED_TRACE(moon);
        const auto all = calc.dashaTimeline(chartWithMoon(moon), { 2001, 3, 31, 23, 59 });
        const auto maha = mahadashas(all);
        const auto antar = ofLevel(all, DashaLevel::antar);
        for (std::size_t m = 0; m < 9; ++m) {
            EXPECT_EQ(antar[m * 9].start, maha[m].start);
            EXPECT_EQ(antar[m * 9 + 8].end, maha[m].end);
            for (std::size_t k = 1; k < 9; ++k)
                EXPECT_EQ(antar[m * 9 + k].start, antar[m * 9 + k - 1].end);
            // Each share within a day of lord's years / 120 of the mahadasha.
            const double days
                = static_cast<double>(dayNumber(maha[m].end) - dayNumber(maha[m].start));
            for (std::size_t k = 0; k < 9; ++k) {
                const auto& a = antar[m * 9 + k];
                int years = 0;
                for (const auto& l : VimshottariLords)
                    if (l.lord == a.lord) years = l.years;
                EXPECT_LE(
                    std::fabs((dayNumber(a.end) - dayNumber(a.start)) - years / 120.0 * days), 1.0);
            }
        }
    }
}

TEST(VimshottariTimeline, FirstMahadashaFollowsTheCalendar)
{
    const VimshottariDashaCalculator calc;
    // Moon at 0° Ashwini: Ketu ends exactly seven calendar years after the birth date.
    auto maha = mahadashas(calc.dashaTimeline(chartWithMoon(0.0), { 2000, 2, 29, 9, 15 }));
    // The whole of Ketu is left, so it starts on the birth date itself.
    EXPECT_EQ(maha[0].start, (CivilDateTime { 2000, 2, 29 }));
    EXPECT_EQ(maha[0].end, (CivilDateTime { 2007, 2, 28 }));
    // The clamped day is kept by the later boundaries.
    EXPECT_EQ(maha[1].end, (CivilDateTime { 2027, 2, 28 }));

    // Birth on 31 January with a balance of 1 M 3 D: one calendar month gives
    // the last of February, then three days.
    const double leftYears = (1.0 + 3.2 / 30.0) / 12.0;
    const double moon = NakshatraSpanDeg * (1.0 - leftYears / 7.0);
    const auto balance = calc.balanceAtBirth(chartWithMoon(moon)).value();
    EXPECT_EQ((YearsMonthsDays { balance.years, balance.months, balance.days }),
        (YearsMonthsDays { 0, 1, 3 }));
    maha = mahadashas(calc.dashaTimeline(chartWithMoon(moon), { 2023, 1, 31 }));
    EXPECT_EQ(maha[0].end, (CivilDateTime { 2023, 3, 3 }));

    // A birth at 00:00 with the Moon at the first point of a nakshatra lies
    // inside the first mahadasha (the start belongs to it).
    const CivilDateTime midnight { 2010, 6, 1, 0, 0 };
    maha = mahadashas(calc.dashaTimeline(chartWithMoon(dms(53, 20)), midnight));
    EXPECT_EQ(maha[0].lord, "Mars");
    EXPECT_EQ(maha[0].start, midnight);
    EXPECT_TRUE(dashaPeriodContains(maha[0], midnight));
}

// A birth of 1 March 1875 with the Moon at 0° Aries: Ketu's seven years
// from birth, the cycle's 120 years ending on 1 March 1995. Today lies in
// the second cycle: Ketu 1995-2002, Venus 2002-2022, then the Sun's six
// years 2022-2028, with the Sun's Ketu antardasha (4.65 to 5.0 of its six
// years) running in December 2026.
TEST(VimshottariTimeline, ABirthOlderThanOneCycleRunsTodayInTheSecondCycle)
{
    const VimshottariDashaCalculator calc;
    const CivilDateTime birth { 1875, 3, 1, 9, 0 };
    const CivilDateTime today { 2026, 12, 17, 10, 0 };
    const auto chart = chartWithMoon(0.0);

    const auto firstCycle = calc.mahadashaList(chart, birth);
    ASSERT_EQ(firstCycle.size(), 9u);
    EXPECT_EQ(firstCycle.back().end, (CivilDateTime { 1995, 3, 1 }));

    const auto mahas = calc.mahadashaList(chart, birth, today);
    ASSERT_EQ(mahas.size(), 18u); // whole cycles
    for (std::size_t i = 9; i < mahas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mahas[i].lord, VimshottariLords[i % 9].lord);
        EXPECT_EQ(mahas[i].start, mahas[i - 1].end);
        EXPECT_EQ(mahas[i].end, addCalendarYears(mahas[i].start, VimshottariLords[i % 9].years));
    }
    EXPECT_EQ(mahas[9].start, (CivilDateTime { 1995, 3, 1 }));

    const MultiLevelDashaCalculator levels;
    for (const auto& listed : { firstCycle, mahas }) {
        const auto chain = levels.runningDashaChain(today, listed, DashaSystemType::vimshottari);
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain[0].lord, "Sun");
        EXPECT_EQ(chain[0].start, (CivilDateTime { 2022, 3, 1 }));
        EXPECT_EQ(chain[0].end, (CivilDateTime { 2028, 3, 1 }));
        EXPECT_EQ(chain[1].lord, "Ketu");
    }
    // A "through" inside the first cycle lists the nine alone.
    EXPECT_EQ(calc.mahadashaList(chart, birth, CivilDateTime { 1990, 1, 1 }), firstCycle);
}
