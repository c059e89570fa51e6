// The steered searches of the panchang's limb ends and of the new moons
// against plain searches made here straight on the Swiss Ephemeris library:
// its own sidereal Sun and Moon, probed every half hour and halved to a
// second, as the panchang defines an end; and its own conjunctions.
#include "engine/timing/change_search.h"
#include "engine/timing/limb_ends.h"
#include "engine/timing/lunar_calendar.h"
#include "engine/timing/panchang.h"

#include "tests/support/library_sun_moon.h"
#include "tests/support/real_ephemeris.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using namespace std::chrono;
using velari::testing::realEphemeris;

namespace {

using LibraryLongitudes = velari::test::LibrarySunMoon;

// The library's longitudes at an instant, its Julian day made by the library
// from the instant's UTC calendar fields.
LibraryLongitudes libraryLongitudes(Instant t)
{
    const CivilDateTime c = civilUtcOf(t);
    const double hour = c.hour + c.minute / 60.0 + c.second / 3600.0 + c.millisecond / 3'600'000.0;
    return velari::test::librarySunMoon(swe_julday(c.year, c.month, c.day, hour, SE_GREG_CAL));
}

double elongationOfLongitudes(const LibraryLongitudes& x)
{
    return std::fmod(x.moon - x.sun + 720.0, 360.0);
}

struct LimbRule {
    const char* name;
    const LimbArc& arc;
    std::function<int(const LibraryLongitudes&)> index;
};

// The limbs as almanacs define them.
const std::vector<LimbRule>& limbRules()
{
    static const std::vector<LimbRule> all {
        { "tithi", tithiArc(),
            [](const auto& x) { return int(std::floor(elongationOfLongitudes(x) / 12)); } },
        { "nakshatra", nakshatraArc(),
            [](const auto& x) { return int(std::floor(x.moon * 27 / 360)); } },
        { "yoga", yogaArc(),
            [](const auto& x) {
                return int(std::floor(std::fmod(x.sun + x.moon, 360) * 27 / 360));
            } },
        { "karana", karanaArc(),
            [](const auto& x) { return int(std::floor(elongationOfLongitudes(x) / 6)); } },
    };
    return all;
}

// The first half-hour probe within 48 hours whose limb differs from the
// start's, its bracket halved while wider than a second; the later end.
std::optional<Instant> plainLimbEnd(Instant start, const LimbRule& limb)
{
    const int v0 = limb.index(libraryLongitudes(start));
    for (int k = 1; k <= 96; ++k) {
        Instant hi = start + k * 30min;
        if (limb.index(libraryLongitudes(hi)) == v0) continue;
        Instant lo = hi - 30min;
        while (hi - lo > 1s) {
            const Instant mid = lo + (hi - lo) / 2;
            (limb.index(libraryLongitudes(mid)) == v0 ? lo : hi) = mid;
        }
        return hi;
    }
    return std::nullopt;
}

// Starts through every phase of the Moon and every hour of the day.
std::vector<Instant> phaseStarts()
{
    std::vector<Instant> all;
    const Instant first = sys_days(2023y / 1 / 1) + 3h + 17min + 29s + 123ms;
    for (int i = 0; i < 40; ++i)
        all.push_back(first + i * (73h + 13min + 7s));
    return all;
}

std::string limbTrace(Instant t, const char* what)
{
    return toIso8601Utc(t) + " " + what;
}

} // namespace

// The first guess of the arc's motion only chooses which probes are read:
// a guess three times too fast or too slow gives the same ends.
TEST(LimbEnd, GivesTheHalfHourProbesEndHalvedToASecond)
{
    for (const Instant start : phaseStarts()) {
        for (const LimbRule& limb : limbRules()) {
            SCOPED_TRACE(limbTrace(start, limb.name));
            const std::optional<Instant> reference = plainLimbEnd(start, limb);
            ASSERT_TRUE(reference.has_value());
            const double mean = arcDegPerDay(limb.arc, 0.9856, 13.1764);
            for (const double guess : { mean, mean * 3, mean / 3 }) {
                EphemerisScan scan(realEphemeris(), DefaultCalculationFlags);
                SunMoonSamples samples(scan);
                EXPECT_EQ(limbEnd(start, limb.arc, guess, samples), reference) << guess;
            }
        }
    }
}

TEST(LimbEnd, ADayPanchangsEndsAreThePlainSearchsFromItsSunrise)
{
    const PanchangCalculator calculator(realEphemeris());
    const GeographicLocation places[] = { { 28.6139, 77.2090, 216 }, { 40.7128, -74.0060, 10 },
        { 60.1699, 24.9384, 10 }, { -33.8688, 151.2093, 20 } };
    for (const GeographicLocation& place : places) {
        for (int i = 0; i < 8; ++i) {
            const CivilDate date = addDays({ 2025, 1, 3 }, i * 47);
            const Panchang p = calculator.calculateForDate(date, place, DefaultCalculationFlags);
            const std::optional<Instant>* ends[]
                = { &p.tithiEnd, &p.nakshatraEnd, &p.yogaEnd, &p.karanaEnd };
            for (std::size_t l = 0; l < limbRules().size(); ++l) {
                SCOPED_TRACE(limbTrace(p.sunrise, limbRules()[l].name));
                EXPECT_EQ(*ends[l], plainLimbEnd(p.sunrise, limbRules()[l]));
            }
        }
    }
}

// Each month of three years begins at the library's conjunction, found to
// the minute: the elongation has dropped back through zero at the start and
// not a minute before it. The month of an instant inside it is the same.
TEST(LunarMonths, BeginWithinAMinuteAfterTheLibrarysConjunction)
{
    const Instant from = sys_days(2024y / 1 / 1);
    const auto months
        = lunarMonths(realEphemeris(), DefaultCalculationFlags, from, from + 3 * 365 * 24h);
    ASSERT_GE(months.size(), 37U);
    for (const LunarMonth& month : months) {
        SCOPED_TRACE(toIso8601Utc(month.start));
        EXPECT_LT(elongationOfLongitudes(libraryLongitudes(month.start)), 180.0);
        EXPECT_GE(elongationOfLongitudes(libraryLongitudes(month.start - 1min)), 180.0);
        const LunarMonth at
            = lunarMonthAt(realEphemeris(), DefaultCalculationFlags, month.start + 36h);
        // Its own brackets: the same conjunctions, each to its minute.
        EXPECT_LE(abs(at.start - month.start), 1min);
        EXPECT_LE(abs(at.end - month.end), 1min);
        EXPECT_EQ(at.monthIndex, month.monthIndex);
        EXPECT_EQ(at.isAdhika, month.isAdhika);
    }
}

// The steered halving against the plain one over a quantity that changes
// once, for estimates on, near and far from the change.
TEST(ChangeSearch, TheSteeredHalvingEndsWhereThePlainOneDoes)
{
    const Instant lo = sys_days(2025y / 1 / 1);
    const Instant hi = lo + 30min;
    for (const milliseconds at : std::vector<milliseconds> {
             1ms, 917ms, 7min + 3s + 1ms, 15min, 29min + 59s + 999ms, 30min }) {
        const Instant change = lo + at;
        int reads = 0;
        const auto changed = [&](Instant t) { return ++reads, t >= change; };
        const Instant plain = bisectChange(lo, hi, 1s, changed);
        for (const milliseconds off :
            std::vector<milliseconds> { 0ms, 1ms, -1ms, 400ms, -3s, 10min, -40min, 2h }) {
            SCOPED_TRACE(
                std::to_string(at.count()) + " ms, estimate off by " + std::to_string(off.count()));
            reads = 0;
            EXPECT_EQ(bisectChangeNear(lo, hi, 1s, change + off, changed), plain);
            // An estimate on the change reads the last bracket alone.
            if (off == 0ms) {
                EXPECT_LE(reads, 2);
            }
            // Readings made before, true ones on either side of the change,
            // spare those of the last bracket they tell; a misleading
            // estimate still ends where the plain halving does.
            const ChangeReading known[] = { { change - 1ms, false }, { change, true },
                { lo + 1ms, lo + 1ms >= change }, { hi - 1ms, hi - 1ms >= change } };
            reads = 0;
            EXPECT_EQ(bisectChangeNear(lo, hi, 1s, change + off, changed, known), plain);
            if (off == 0ms) {
                EXPECT_EQ(reads, 0);
            }
        }
    }
}

TEST(ChangeSearch, SecantStepsFindASmoothCrossing)
{
    const Instant origin = sys_days(2025y / 6 / 1);
    const Instant root = origin + 5h + 17min + 3s + 250ms;
    // A slightly curved arc, as the Moon's elongation is over a day.
    const auto gap = [&](Instant t) {
        const double days = duration<double, std::ratio<86400>>(t - root).count();
        return 12.2 * days + 0.4 * days * days;
    };
    int reads = 0;
    const Instant estimate = secantCrossing(origin, gap(origin), origin + 24h, gap(origin + 24h),
        [&](Instant t) { return ++reads, gap(t); }, { origin, origin + 24h, 1s, 6 });
    EXPECT_LE(abs(estimate - root), 5ms);
    EXPECT_LE(reads, 3);
}
