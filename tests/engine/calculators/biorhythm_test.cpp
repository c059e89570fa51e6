#include "engine/calculators/biorhythm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using namespace velari::engine;

namespace {

constexpr double Tolerance = 1e-9;

struct BiorhythmCase {
    CivilDate birth;
    CivilDate today;
    // The quarter points of the cycles: sin is 0 at whole cycles and +-1 a
    // quarter and three quarters in. NaN: not checked.
    double physical;
    double emotional;
    double intellectual;
};

constexpr double Skip = std::numeric_limits<double>::quiet_NaN();

const BiorhythmCase Cases[] = {
    { { 1990, 5, 15 }, { 1990, 5, 15 }, 0, 0, 0 }, // born today: d = 0
    { { 1990, 5, 15 }, { 1990, 5, 22 }, Skip, 100, Skip }, // d = 7, a quarter of 28
    { { 1990, 5, 15 }, { 1990, 6, 5 }, Skip, -100, Skip }, // d = 21
    { { 1990, 5, 15 }, { 1990, 6, 7 }, 0, Skip, Skip }, // d = 23
    { { 1990, 5, 15 }, { 1990, 6, 17 }, Skip, Skip, 0 }, // d = 33
    // 31 days of January and the leap day of February 2000: d = 63 = 7 + 2 x 28.
    { { 2000, 1, 1 }, { 2000, 3, 4 }, Skip, 100, Skip },
    // Across the March 2026 clock change of North America: still d = 7.
    { { 2026, 3, 1 }, { 2026, 3, 8 }, Skip, 100, Skip },
    // A birth date after today counts days backwards: d = -7.
    { { 1990, 5, 22 }, { 1990, 5, 15 }, Skip, -100, Skip },
};

void expectNear(double actual, double expected)
{
    if (!std::isnan(expected)) {
        EXPECT_NEAR(actual, expected, Tolerance);
    }
}

} // namespace

TEST(BiorhythmCalculator, CyclesCountWholeCalendarDays)
{
    for (const auto& c : Cases) {
        SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-"
            + std::to_string(c.today.day));
        const BiorhythmReading r = BiorhythmCalculator().compute(c.birth, c.today);
        expectNear(r.physical, c.physical);
        expectNear(r.emotional, c.emotional);
        expectNear(r.intellectual, c.intellectual);
    }
}

TEST(BiorhythmCalculator, OnlyThePhysicalCycleReturnsToZeroAfter23Days)
{
    const BiorhythmReading r = BiorhythmCalculator().compute({ 1990, 5, 15 }, { 1990, 6, 7 });
    EXPECT_NEAR(r.physical, 0, Tolerance);
    EXPECT_GT(std::abs(r.emotional), 50); // 100 sin(2 pi 23 / 28) = -90.1
    EXPECT_GT(std::abs(r.intellectual), 50); // 100 sin(2 pi 23 / 33) = -94.6
}

TEST(BiorhythmCalculator, TheSeriesRunsFifteenDaysBackToFourteenAhead)
{
    const CivilDate today { 2024, 3, 1 };
    const BiorhythmReading r = BiorhythmCalculator().compute({ 1990, 5, 15 }, today);
    EXPECT_EQ(r.date, today);
    ASSERT_EQ(r.series.size(), 30u);
    EXPECT_EQ(r.series.front().date, (CivilDate { 2024, 2, 15 })); // across the leap day
    EXPECT_EQ(r.series[15].date, today);
    EXPECT_EQ(r.series.back().date, (CivilDate { 2024, 3, 15 }));
    EXPECT_EQ(r.series[15].physical, r.physical);
    EXPECT_EQ(r.series[15].emotional, r.emotional);
    EXPECT_EQ(r.series[15].intellectual, r.intellectual);
    for (std::size_t i = 1; i < r.series.size(); ++i)
        EXPECT_EQ(daysFromCivil(r.series[i].date) - daysFromCivil(r.series[i - 1].date), 1);
}

TEST(BiorhythmCalculator, RejectsDatesOffTheCalendar)
{
    EXPECT_THROW((void)BiorhythmCalculator().compute({ 1990, 2, 30 }, { 2024, 1, 1 }),
        std::invalid_argument);
    EXPECT_THROW((void)BiorhythmCalculator().compute({ 1990, 2, 1 }, { 2024, 13, 1 }),
        std::invalid_argument);
}
