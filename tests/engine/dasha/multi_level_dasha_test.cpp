#include "engine/dasha/multi_level_dasha.h"

#include "engine/common/time.h"
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/kalachakra_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"
#include "tests/engine/dasha/dasha_test_support.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::chartWithMoon;

namespace {

DashaPeriod maha(const char* lord, CivilDateTime start, CivilDateTime end)
{
    return { lord, start, end, DashaLevel::maha, std::nullopt, std::nullopt };
}

std::vector<std::string> lordsOf(const std::vector<DashaPeriod>& periods)
{
    std::vector<std::string> out;
    for (const auto& p : periods)
        out.push_back(p.lord);
    return out;
}

// Checks that `children` cover `parent` with no gap and no overlap.
void expectTiles(const DashaPeriod& parent, const std::vector<DashaPeriod>& children)
{
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front().start, parent.start);
    EXPECT_EQ(children.back().end, parent.end);
    for (std::size_t i = 1; i < children.size(); ++i)
        EXPECT_EQ(children[i].start, children[i - 1].end);
    for (const auto& c : children)
        EXPECT_LE(c.start, c.end);
}

} // namespace

TEST(MultiLevelDasha, SubPeriodsTileTheirParentAtEveryLevel)
{
    const MultiLevelDashaCalculator engine;
    const struct {
        DashaSystemType system;
        const char* lord;
    } cases[] = { { DashaSystemType::vimshottari, "Saturn" }, { DashaSystemType::yogini, "Ulka" },
        { DashaSystemType::ashtottari, "Rahu" }, { DashaSystemType::char_, "SCO" },
        { DashaSystemType::kalachakra, "CAP" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lord);
        DashaPeriod period = maha(c.lord, { 1987, 11, 3 }, { 2006, 11, 3 });
        // Walk down the middle child of each level to praana.
        for (int level = 1; level < 5; ++level) {
            const auto children = engine.subPeriods(period, c.system);
            expectTiles(period, children);
            EXPECT_EQ(children.front().lord, period.lord);
            EXPECT_EQ(static_cast<int>(children.front().level), level);
            EXPECT_EQ(children.front().parentLord, period.lord);
            EXPECT_EQ(children.front().mahaLord, c.lord);
            period = children[children.size() / 2];
        }
        EXPECT_EQ(period.level, DashaLevel::praana);
        EXPECT_TRUE(engine.subPeriods(period, c.system).empty());
    }
}

// Sub-period boundaries are the parent's start plus round(cumulative share x
// days). A 100-day Vimshottari period: cumulative years 7, 27, 33, 43, 50,
// 68, 84, 103, 120 of 120 give 5.83, 22.5, 27.5, 35.83, 41.67, 56.67, 70, 85.83
// and 100 days.
TEST(MultiLevelDasha, BoundariesAreRoundedCumulativeShares)
{
    const MultiLevelDashaCalculator engine;
    const DashaPeriod ketu { "Ketu", { 2000, 1, 1 }, { 2000, 4, 10 }, DashaLevel::antar, "Ketu",
        "Ketu" };
    const auto children = engine.subPeriods(ketu, DashaSystemType::vimshottari);
    const int expected[] = { 6, 23, 28, 36, 42, 57, 70, 86, 100 };
    ASSERT_EQ(children.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(children[i].lord);
        EXPECT_EQ(wholeDaysBetween(ketu.start, children[i].end), expected[i]);
        EXPECT_EQ(children[i].level, DashaLevel::pratyantar);
        EXPECT_EQ(children[i].mahaLord, "Ketu");
    }
    EXPECT_EQ(lordsOf(children),
        (std::vector<std::string> {
            "Ketu", "Venus", "Sun", "Moon", "Mars", "Rahu", "Jupiter", "Saturn", "Mercury" }));
}

TEST(MultiLevelDasha, SignDirectionComesFromTheSystemsFlag)
{
    const MultiLevelDashaCalculator engine;
    const auto leo = maha("LEO", { 2000, 1, 1 }, { 2004, 1, 1 });
    EXPECT_EQ(lordsOf(engine.subPeriods(leo, DashaSystemType::char_, false)),
        (std::vector<std::string> {
            "LEO", "CAN", "GEM", "TAU", "ARI", "PIS", "AQU", "CAP", "SAG", "SCO", "LIB", "VIR" }));
    // The Char flag does not steer Kalachakra and the other way round.
    EXPECT_EQ(engine.subPeriods(leo, DashaSystemType::kalachakra, false, true)[1].lord, "VIR");
    EXPECT_EQ(engine.subPeriods(leo, DashaSystemType::char_, true, false)[1].lord, "VIR");
    EXPECT_EQ(engine.subPeriods(leo, DashaSystemType::kalachakra, true, false)[1].lord, "CAN");
}

TEST(MultiLevelDasha, ALordOutsideTheSystemHasNoSubPeriods)
{
    const MultiLevelDashaCalculator engine;
    EXPECT_TRUE(
        engine.subPeriods(maha("LEO", { 2000, 1, 1 }, { 2004, 1, 1 }), DashaSystemType::vimshottari)
            .empty());
    EXPECT_TRUE(
        engine.subPeriods(maha("Ketu", { 2000, 1, 1 }, { 2004, 1, 1 }), DashaSystemType::ashtottari)
            .empty());
    EXPECT_TRUE(
        engine.subPeriods(maha("Mars", { 2000, 1, 1 }, { 2004, 1, 1 }), DashaSystemType::char_)
            .empty());
    EXPECT_TRUE(engine.runningDashaChain({ 2001, 1, 1 }, {}, DashaSystemType::vimshottari).empty());
    EXPECT_FALSE(MultiLevelDashaCalculator::periodAt({}, { 2001, 1, 1 }).has_value());
}

TEST(MultiLevelDasha, RunningChainHasFiveNestedLevelsContainingTheDate)
{
    const MultiLevelDashaCalculator engine;
    const VimshottariDashaCalculator vimshottari;
    const CivilDateTime birth { 1990, 8, 15, 14, 20 };
    const auto mahas = mahadashas(vimshottari.dashaTimeline(chartWithMoon(10.0), birth));
    for (const CivilDateTime date :
        { CivilDateTime { 1990, 8, 15, 14, 20 }, CivilDateTime { 2026, 12, 15, 9 },
            CivilDateTime { 2012, 5, 15 }, CivilDateTime { 2105, 5, 14, 23, 59 } }) {
        SCOPED_TRACE(toIso8601(date));
        const auto chain = engine.runningDashaChain(date, mahas, DashaSystemType::vimshottari);
        ASSERT_EQ(chain.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(static_cast<std::size_t>(chain[i].level), i);
            EXPECT_TRUE(dashaPeriodContains(chain[i], date));
            if (i > 0) {
                EXPECT_EQ(chain[i].parentLord, chain[i - 1].lord);
            }
        }
    }
    // 15 May 2012 00:00 begins the Sun mahadasha, Sun/Sun (110 days) and
    // Sun/Sun/Sun (round(6/120 x 110) = 6 days). Sookshma and praana are cut
    // in minutes: Sun's sookshma round(6/120 x 8640) = 432 minutes and its
    // Sun praana round(6/120 x 432) = 22 minutes, so midnight lies in Sun's.
    const auto chain
        = engine.runningDashaChain({ 2012, 5, 15 }, mahas, DashaSystemType::vimshottari);
    EXPECT_EQ(lordsOf(chain), (std::vector<std::string> { "Sun", "Sun", "Sun", "Sun", "Sun" }));
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain[3].end, (CivilDateTime { 2012, 5, 15, 7, 12 }));
    EXPECT_EQ(chain[4].end, (CivilDateTime { 2012, 5, 15, 0, 22 }));
}

// Before the first mahadasha no period runs; after the nine, the cycle goes
// on: Ketu 7, Venus 20, Sun 6, Moon 10, Mars 7, Rahu 18, Jupiter 16, then
// Saturn 19 years from the end of the first cycle holds 2200.
TEST(MultiLevelDasha, NoPeriodRunsBeforeTheTimelineAndTheCycleGoesOnAfterIt)
{
    const MultiLevelDashaCalculator engine;
    const VimshottariDashaCalculator vimshottari;
    const auto mahas = mahadashas(vimshottari.dashaTimeline(chartWithMoon(10.0), { 1990, 8, 15 }));
    ASSERT_EQ(mahas.size(), 9u);
    EXPECT_TRUE(
        engine.runningDashaChain({ 1900, 1, 1 }, mahas, DashaSystemType::vimshottari).empty());
    EXPECT_FALSE(MultiLevelDashaCalculator::periodAt(mahas, { 1900, 1, 1 }));
    EXPECT_FALSE(MultiLevelDashaCalculator::periodAt(mahas, { 2200, 1, 1 }));

    const auto chain
        = engine.runningDashaChain({ 2200, 1, 1 }, mahas, DashaSystemType::vimshottari);
    ASSERT_EQ(chain.size(), 5u);
    const CivilDateTime cycleEnd = mahas.back().end;
    EXPECT_EQ(chain[0].lord, "Saturn");
    EXPECT_EQ(chain[0].start, addCalendarYears(cycleEnd, 7 + 20 + 6 + 10 + 7 + 18 + 16));
    EXPECT_EQ(chain[0].end, addCalendarYears(chain[0].start, 19));
    for (const auto& period : chain)
        EXPECT_TRUE(dashaPeriodContains(period, { 2200, 1, 1 })) << period.lord;
}

TEST(MultiLevelDasha, PraanasOfAShortSookshmaTileItInWholeMinutes)
{
    const MultiLevelDashaCalculator engine;
    // A three-day sookshma (4320 minutes): every praana has hours of its own.
    const DashaPeriod sookshma { "Sun", { 2020, 6, 1 }, { 2020, 6, 4 }, DashaLevel::sookshma, "Sun",
        "Sun" };
    const auto praanas = engine.subPeriods(sookshma, DashaSystemType::vimshottari);
    expectTiles(sookshma, praanas);
    ASSERT_EQ(praanas.size(), 9u);
    long long cumulative = 0;
    for (const auto& p : praanas) {
        EXPECT_LT(p.start, p.end) << p.lord;
        const auto lord = std::find_if(VimshottariLords.begin(), VimshottariLords.end(),
            [&p](const DashaLord& l) { return l.lord == p.lord; });
        ASSERT_NE(lord, VimshottariLords.end());
        cumulative += lord->years;
        // Each boundary is the share of the 4320 minutes, rounded to the minute.
        const double share = static_cast<double>(cumulative) * 4320.0 / 120.0;
        const auto minutes = (millisSinceEpoch(instantFromCivilUtc(p.end))
                                 - millisSinceEpoch(instantFromCivilUtc(sookshma.start)))
            / 60'000;
        EXPECT_LE(std::abs(static_cast<double>(minutes) - share), 0.5) << p.lord;
    }
    // Sun 216 minutes, then the Moon's 360: the second begins at 03:36.
    EXPECT_EQ(praanas[0].end, (CivilDateTime { 2020, 6, 1, 3, 36 }));
    EXPECT_EQ(praanas[1].end, (CivilDateTime { 2020, 6, 1, 9, 36 }));
    // Each moment of the sookshma falls in exactly one praana.
    for (int hour = 0; hour < 72; hour += 5) {
        const CivilDateTime at { 2020, 6, 1 + hour / 24, hour % 24, 30 };
        int holders = 0;
        for (const auto& p : praanas)
            holders += dashaPeriodContains(p, at);
        EXPECT_EQ(holders, 1) << hour;
    }
}

TEST(MultiLevelDasha, SignSystemsUseTheChartsOwnDirection)
{
    const MultiLevelDashaCalculator engine;
    const KalachakraDashaCalculator kalachakra;
    const CharDashaCalculator charDasha;
    // Hasta pada 1 runs backward (apasavya), whatever its pada number says.
    const auto chart = chartWithMoon(12 * NakshatraSpanDeg + 1.0, 45.0);
    const auto kMaha = mahadashas(kalachakra.dashaTimeline(chart, { 2000, 1, 1 }));
    // Virgo's 9 years from 2000 split into twelfths of 9 months, backward.
    const auto kChain = engine.runningDashaChain({ 2001, 1, 1 }, kMaha, DashaSystemType::kalachakra,
        CharDashaCalculator::charDashaForward(chart), kalachakraForward(chart));
    EXPECT_EQ(kChain[0].lord, "VIR");
    EXPECT_EQ(kChain[1].lord, "LEO");
    const auto cMaha = mahadashas(charDasha.dashaTimeline(chart, { 2000, 1, 1 }));
    const auto cChain = engine.runningDashaChain({ 2000, 1, 1 }, cMaha, DashaSystemType::char_,
        CharDashaCalculator::charDashaForward(chart), kalachakraForward(chart));
    // Taurus ascendant, backward: the birth day's sookshma TAU lasts about 3
    // days and its praana TAU a twelfth of that, about 6 hours, from 00:00.
    EXPECT_EQ(lordsOf(cChain), (std::vector<std::string> { "TAU", "TAU", "TAU", "TAU", "TAU" }));

    // An adult's Yogini chain lies inside the repeated cycles.
    const YoginiDashaCalculator yogini;
    const auto yMaha = yogini.dashaTimeline(chartWithMoon(200.0), { 1950, 1, 1 }, false);
    const auto yChain = engine.runningDashaChain({ 2030, 3, 3 }, yMaha, DashaSystemType::yogini);
    ASSERT_EQ(yChain.size(), 5u);
    EXPECT_TRUE(dashaPeriodContains(yChain[0], { 2030, 3, 3 }));
}
