/*
 * Checks how auspicious time windows are scored, filtered and collected over a range of days. The
 * first tests build one artificial day from a fixed sunrise and pass it straight to
 * `windowsOfDay`, so slot boundaries fall on known minutes and no ephemeris is needed. The later
 * tests call `findWindows` with the real ephemeris and look at the dates covered, the progress
 * reports, the ordering and cancellation. In the blocker and date tests, "now" is set before the
 * first window, so that the dropping of past windows cannot affect the result.
 */
#include "engine/timing/muhurta_finder.h"

#include "tests/support/real_ephemeris.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

using namespace velari::engine;
using namespace std::chrono;

namespace {

const Instant Sunrise = sys_days(2025y / 3 / 10) + 1h; // 10 March 2025 is a Monday

// A synthetic day of the given length with a 12-hour night.
ScannedDay dayOf(const CivilDate& date, int dayMinutes)
{
    const Instant sunset = Sunrise + minutes(dayMinutes);
    // Sunrise is the same instant whatever date is passed, so the date only selects the weekday's
    // rules and labels the windows. The last argument is the next sunrise, which closes the night.
    return { date, Sunrise, dayTimingsFromEvents(date, Sunrise, sunset, sunset + 12h) };
}

// The start is matched exactly as well as the name, because a choghadiya name can recur within a
// day: on a 720-minute Monday, Amrit runs at 0..90 and again at 630..720.
bool hasWindowAt(const std::vector<MuhurtaWindow>& windows, const char* name, Instant start)
{
    return std::ranges::any_of(
        windows, [&](const auto& w) { return w.period.name == name && w.period.start == start; });
}

} // namespace

TEST(MuhurtaFinder, SlotScoreRanksThePeriods)
{
    EXPECT_EQ(slotScore({ "Amrit", "Day Choghadiya" }), 5);
    EXPECT_EQ(slotScore({ "Shubh", "Night Choghadiya" }), 4);
    EXPECT_EQ(slotScore({ "Labh", "Day Choghadiya" }), 3);
    EXPECT_EQ(slotScore({ "Chal", "Day Choghadiya" }), 1);
    EXPECT_EQ(slotScore({ "Jupiter Hora", "Hora" }), 2);
    // Periods behave as half-open: one that starts at the instant another ends does not overlap
    // it, while a single shared minute (59..60) does, in either argument order.
    const DayPeriod a { "a", "x", Sunrise, Sunrise + 1h };
    const DayPeriod touching { "b", "x", Sunrise + 1h, Sunrise + 2h };
    const DayPeriod inside { "c", "x", Sunrise + 59min, Sunrise + 2h };
    EXPECT_FALSE(periodsOverlap(a, touching));
    EXPECT_TRUE(periodsOverlap(a, inside));
    EXPECT_TRUE(periodsOverlap(inside, a));
}

TEST(MuhurtaFinder, BlockersDropOverlappingWindowsButNotTouchingOnes)
{
    // A 720-minute Monday: Rahukaal 90..180 over Kaal, Gulika 450..540 over Chal.
    const auto monday = MuhurtaCalculator::windowsOfDay(
        dayOf({ 2025, 3, 10 }, 720), MuhurtaFinderFilter::choghadiya, Sunrise - 1h);
    EXPECT_TRUE(hasWindowAt(monday, "Amrit", Sunrise)); // ends as Rahukaal starts
    // Starts at the minute Rahukaal ends, so touching a blocker from behind is also allowed.
    EXPECT_TRUE(hasWindowAt(monday, "Shubh", Sunrise + 180min));
    EXPECT_FALSE(hasWindowAt(monday, "Chal", Sunrise + 450min));
    EXPECT_TRUE(hasWindowAt(monday, "Labh", Sunrise + 540min));
    for (const auto& w : monday)
        EXPECT_NE(w.period.kind, "Hora");
    // Thursday: Labh runs 360..450. Rahukaal (the sixth eighth) starts at 450
    // on a 720-minute day, at round(5 x 89.875) = 449 on a 719-minute one.
    const auto fullThursday = MuhurtaCalculator::windowsOfDay(
        dayOf({ 2025, 3, 13 }, 720), MuhurtaFinderFilter::choghadiya, Sunrise - 1h);
    // Labh ends at 450 just as Rahukaal begins, so it is kept; the next case moves that boundary
    // by a minute.
    EXPECT_TRUE(hasWindowAt(fullThursday, "Labh", Sunrise + 360min));
    const auto shortThursday = MuhurtaCalculator::windowsOfDay(
        dayOf({ 2025, 3, 13 }, 719), MuhurtaFinderFilter::choghadiya, Sunrise - 1h);
    EXPECT_FALSE(hasWindowAt(shortThursday, "Labh", Sunrise + 360min));
}

TEST(MuhurtaFinder, PastWindowsAndFiltersAreApplied)
{
    const ScannedDay day = dayOf({ 2025, 3, 10 }, 720);
    // Amrit 0..90: dropped when it ends exactly now, kept a minute before its end.
    EXPECT_FALSE(hasWindowAt(
        MuhurtaCalculator::windowsOfDay(day, MuhurtaFinderFilter::both, Sunrise + 90min), "Amrit",
        Sunrise));
    EXPECT_TRUE(hasWindowAt(
        MuhurtaCalculator::windowsOfDay(day, MuhurtaFinderFilter::both, Sunrise + 89min), "Amrit",
        Sunrise));
    const auto horasOnly
        = MuhurtaCalculator::windowsOfDay(day, MuhurtaFinderFilter::hora, Sunrise - 1h);
    // Without this, an empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(horasOnly.empty());
    for (const auto& w : horasOnly) {
        EXPECT_EQ(w.period.kind, "Hora");
        EXPECT_NE(w.period.name, "Saturn Hora");
        EXPECT_NE(w.period.name, "Mars Hora");
        EXPECT_EQ(w.date, (CivilDate { 2025, 3, 10 }));
    }
}

TEST(MuhurtaFinder, FindWindowsWalksCivilDatesAndClampsTheirNumber)
{
    const MuhurtaCalculator calculator(velari::testing::realEphemeris());
    const GeographicLocation delhi(28.6139, 77.2090);
    const Instant longAgo = sys_days(2000y / 1 / 1);
    // Reduces the windows to distinct dates, so a day that yielded no window would show up as a
    // missing date.
    const auto datesOf = [](const std::vector<MuhurtaWindow>& windows) {
        std::set<CivilDate> dates;
        for (const auto& w : windows)
            dates.insert(w.date);
        return dates;
    };
    // A request for 0 days is raised to 1.
    EXPECT_EQ(datesOf(calculator.findWindows(
                  0, MuhurtaFinderFilter::both, delhi, longAgo, { 2025, 1, 31 })),
        (std::set<CivilDate> { { 2025, 1, 31 } }));
    EXPECT_EQ(datesOf(calculator.findWindows(
                  3, MuhurtaFinderFilter::both, delhi, longAgo, { 2025, 1, 31 })),
        (std::set<CivilDate> { { 2025, 1, 31 }, { 2025, 2, 1 }, { 2025, 2, 2 } }));
    double lastFraction = 0;
    // 61 days are cut to 60: 31 January is day 1, 28 February is day 29 and 31 March is day 60.
    // Progress may repeat a value but must not fall, and has to finish at exactly 1.0.
    const auto windows = calculator.findWindows(61, MuhurtaFinderFilter::both, delhi, longAgo,
        { 2025, 1, 31 }, {}, [&](double f, std::string_view) {
            EXPECT_GE(f, lastFraction);
            lastFraction = f;
        });
    EXPECT_EQ(lastFraction, 1.0);
    const auto dates = datesOf(windows);
    EXPECT_EQ(dates.size(), 60u);
    EXPECT_EQ(*dates.rbegin(), (CivilDate { 2025, 3, 31 }));
    // Equal starts are accepted, as a choghadiya and a hora can both begin at sunrise.
    EXPECT_TRUE(std::ranges::is_sorted(windows, {}, [](const auto& w) { return w.period.start; }));
}

TEST(MuhurtaFinder, AStopRequestCancelsTheScan)
{
    const MuhurtaCalculator calculator(velari::testing::realEphemeris());
    std::stop_source source;
    // The stop is requested before the scan begins, so the outcome does not depend on timing: the
    // call must throw rather than return a partial list.
    source.request_stop();
    EXPECT_THROW(
        (void)calculator.findWindows(30, MuhurtaFinderFilter::both, GeographicLocation(28.6, 77.2),
            sys_days(2025y / 1 / 1), { 2025, 1, 1 }, source.get_token()),
        ScanCancelledException);
}
