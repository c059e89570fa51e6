/*
 * Checks two dasha systems whose periods are named after zodiac signs instead of planets. In the
 * char cases the ascendant fixes the first sign and the direction, while in the Kalachakra cases
 * both come from the Moon's nakshatra and pada. Each test builds a small chart, asks a calculator
 * for its timeline from a birth date, and picks the mahadashas out of the flat list that also
 * holds the sub-periods. Expected dates are whole calendar years added to the birth date, so a
 * wrong sign length shows up as a wrong year.
 */
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/kalachakra_dasha.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/multi_level_dasha.h"
#include "tests/engine/dasha/dasha_test_support.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::chartWithMoon;

namespace {

std::vector<std::string> firstLordsOf(const std::vector<DashaPeriod>& periods, std::size_t count)
{
    // Stops at the end of a short list, so a timeline with too few periods fails the comparison
    // instead of being read out of range.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count && i < periods.size(); ++i)
        out.push_back(periods[i].lord);
    return out;
}

double moonLongitudeAt(int nakshatra, int pada)
{
    // The nakshatra counts from 0 and the pada from 1. Subtracting 0.5 puts the Moon in the middle
    // of the pada, away from edges where rounding could change the result: nakshatra 0, pada 3
    // gives 2.5 pada spans.
    return nakshatra * NakshatraSpanDeg + (pada - 0.5) * PadaSpanDeg;
}

} // namespace

TEST(CharDasha, TaurusAscendantRunsBackward)
{
    const CharDashaCalculator calc;
    // An ascendant of 45° lies in the second sign, index 1.
    const auto chart = chartWithMoon(10.0, 45.0);
    EXPECT_FALSE(CharDashaCalculator::charDashaForward(chart));
    const auto maha = mahadashas(calc.dashaTimeline(chart, { 1990, 8, 15, 14 }));
    EXPECT_EQ(firstLordsOf(maha, 4), (std::vector<std::string> { "TAU", "ARI", "PIS", "AQU" }));
    // The birth is at 14 hours, yet the period starts at the beginning of that day.
    EXPECT_EQ(maha[0].start, (CivilDateTime { 1990, 8, 15 }));
    EXPECT_EQ(maha[0].end, (CivilDateTime { 2002, 8, 15 }));
}

// One round of the twelve signs from Aries takes 63 years; the round then
// repeats until the timeline reaches 120 years: ARI .. AQU again ends at
// 125 years, so 23 mahadashas.
TEST(CharDasha, AriesAscendantRepeatsTheRoundPastOneHundredTwentyYears)
{
    const CharDashaCalculator calc;
    const auto chart = chartWithMoon(std::nullopt, 3.0);
    EXPECT_TRUE(CharDashaCalculator::charDashaForward(chart));
    const auto all = calc.dashaTimeline(chart, { 1950, 1, 1 });
    const auto maha = mahadashas(all);
    ASSERT_EQ(maha.size(), 23u);
    EXPECT_EQ(firstLordsOf(maha, 3), (std::vector<std::string> { "ARI", "TAU", "GEM" }));
    EXPECT_EQ(maha[11].lord, "PIS");
    EXPECT_EQ(maha[11].end, (CivilDateTime { 2013, 1, 1 }));
    EXPECT_EQ(maha[12].lord, "ARI");
    EXPECT_EQ(maha.back().lord, "AQU");
    EXPECT_EQ(maha.back().end, (CivilDateTime { 2075, 1, 1 }));
    // Three levels: 23 mahadashas, 12 antardashas in each, and 12 pratyantardashas in each of
    // those.
    EXPECT_EQ(all.size(), 23u + 23 * 12 + 23 * 144);
}

TEST(CharDasha, TwelveEqualAntardashasTileAOneYearMahadasha)
{
    const CharDashaCalculator calc;
    // Cancer ascendant (odd index: backward); Cancer's mahadasha lasts one year.
    for (const CivilDateTime birth :
        { CivilDateTime { 2023, 3, 1 }, CivilDateTime { 2024, 1, 1 } }) {
        const auto all = calc.dashaTimeline(chartWithMoon(std::nullopt, 95.0), birth);
        const auto& maha = all.front();
        ASSERT_EQ(maha.lord, "CAN");
        // Both births give a 366-day year, since each span includes 29 February 2024.
        const double yearDays = static_cast<double>(wholeDaysBetween(maha.start, maha.end));
        std::vector<DashaPeriod> antar;
        // Cancer returns in later rounds, so the parent's name alone would also match those
        // antardashas; the date limits keep the first Cancer period's twelve.
        for (const auto& p : all)
            if (p.level == DashaLevel::antar && p.parentLord == "CAN" && p.start >= maha.start
                && p.end <= maha.end)
                antar.push_back(p);
        ASSERT_EQ(antar.size(), 12u);
        EXPECT_EQ(firstLordsOf(antar, 3), (std::vector<std::string> { "CAN", "GEM", "TAU" }));
        EXPECT_EQ(antar.front().start, maha.start);
        EXPECT_EQ(antar.back().end, maha.end);
        for (std::size_t i = 0; i < 12; ++i) {
            if (i > 0) {
                EXPECT_EQ(antar[i].start, antar[i - 1].end);
            }
            // A twelfth of 366 days is 30.5, so whole-day periods cannot be exactly equal; 30 or
            // 31 days both pass.
            EXPECT_LE(
                std::abs(wholeDaysBetween(antar[i].start, antar[i].end) - yearDays / 12.0), 1.0);
        }
    }
}

TEST(KalachakraDasha, StartSignAndDirectionFromNakshatraAndPada)
{
    struct Case {
        int nakshatra;
        int pada;
        int sign;
        bool forward;
    };
    // Nakshatras 11 and 12 sit on either side of the point where the direction flips: pada 2 runs
    // forward in the first and backward in the second.
    const Case cases[] = {
        { 0, 1, 0, true }, // Ashwini pada 1: Aries, savya
        { 0, 3, 6, false }, // Ashwini pada 3: Libra, apasavya
        { 12, 2, 5, false }, // Hasta pada 2: Virgo, apasavya
        { 12, 4, 11, true }, // Hasta pada 4: Pisces, savya
        // From Hasta on, padas 1 and 2 run backward.
        { 20, 1, 2, false },
        { 26, 2, 11, false },
        { 11, 2, 4, true },
        { 11, 3, 10, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nakshatra) + " pada " + std::to_string(c.pada));
        const auto chart = chartWithMoon(moonLongitudeAt(c.nakshatra, c.pada));
        // The result is optional, and an empty one compares unequal, so a missing start fails here
        // without being dereferenced.
        EXPECT_EQ(kalachakraStart(chart), (KalachakraStart { c.sign, c.forward }));
        EXPECT_EQ(kalachakraForward(chart), c.forward);
    }
    EXPECT_FALSE(kalachakraStart(chartWithMoon(std::nullopt)).has_value());
}

TEST(KalachakraDasha, TimelineRunsInTheChartsDirection)
{
    const KalachakraDashaCalculator calc;
    // Ashwini pada 3: LIB, VIR, LEO ... with their years, antardashas backward.
    const auto all = calc.dashaTimeline(chartWithMoon(moonLongitudeAt(0, 3)), { 2000, 1, 1 });
    const auto maha = mahadashas(all);
    EXPECT_EQ(firstLordsOf(maha, 3), (std::vector<std::string> { "LIB", "VIR", "LEO" }));
    EXPECT_EQ(maha[0].end, (CivilDateTime { 2016, 1, 1 }));
    // Sub-periods follow all the mahadashas, so this index is the first antardasha of Libra, which
    // opens with Libra itself.
    EXPECT_EQ(all[maha.size()].lord, "LIB");
    EXPECT_EQ(all[maha.size() + 1].lord, "VIR");
    EXPECT_TRUE(calc.dashaTimeline(chartWithMoon(std::nullopt), { 2000, 1, 1 }).empty());
}

// The twelve signs take 118 years, so one more sign is needed to reach 120:
// from Ashwini pada 1 that is Aries again (7 years), 13 mahadashas.
TEST(KalachakraDasha, RoundRepeatsPastOneHundredTwentyYears)
{
    const KalachakraDashaCalculator calc;
    const auto all = calc.dashaTimeline(chartWithMoon(moonLongitudeAt(0, 1)), { 2000, 1, 1 });
    const auto maha = mahadashas(all);
    ASSERT_EQ(maha.size(), 13u);
    EXPECT_EQ(maha[11].lord, "PIS");
    // 118 years is still short of 120, which forces the thirteenth period.
    EXPECT_EQ(maha[11].end, (CivilDateTime { 2118, 1, 1 }));
    EXPECT_EQ(maha[12].lord, "ARI");
    EXPECT_EQ(maha[12].end, (CivilDateTime { 2125, 1, 1 }));
    EXPECT_EQ(all.size(), 13u + 13 * 12);
    // The total alone would not show which levels are present; this timeline stops at antardashas.
    for (const auto& p : all)
        EXPECT_NE(p.level, DashaLevel::pratyantar);
}
