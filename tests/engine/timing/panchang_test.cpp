/*
 * Checks the calendar functions in three groups. Plain functions that turn Sun and Moon
 * longitudes, or a month index, into names are tested mostly at the edges of their divisions.
 * PanchangCalculator then runs on a real ephemeris for dates whose lunar month is known. The last
 * tests cover two time helpers: findNextChange, which probes a function of time and narrows down
 * where its value changes, and nearestMinute.
 */
#include "engine/timing/panchang.h"

#include "engine/ephemeris/jyotish_exception.h"

#include "tests/support/real_ephemeris.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

using namespace velari::engine;
using namespace std::chrono;

namespace {

// `elongationDeg` is how far the Moon is ahead of the Sun; `number` restarts in the waning half,
// so 180.0 gives 1, not 16.
struct TithiCase {
    double elongationDeg;
    int number;
    bool isShukla;
    const char* name;
    const char* karana;
};

// Sun at 100 degrees so that the Moon wraps past 360 for most cases.
constexpr double SunDeg = 100.0;

// A tithi spans 12 degrees and a karana 6. At 48.0 the tithi is 48 / 12 + 1 = 5, and karana 8,
// counted from 0, is Bava because karanas 1 to 56 repeat a cycle of seven. Karana 0 and karanas 57
// to 59, from 342 degrees on, are the fixed ones.
constexpr TithiCase TithiCases[] = {
    { 0.0, 1, true, "Pratipada", "Kimstughna" },
    { 6.0, 1, true, "Pratipada", "Bava" },
    { 48.0, 5, true, "Panchami", "Bava" },
    { 179.9, 15, true, "Purnima", "Bava" },
    { 180.0, 1, false, "Pratipada", "Balava" },
    { 342.0, 14, false, "Chaturdashi", "Shakuni" },
    { 348.0, 15, false, "Amavasya", "Chatushpada" },
    { 354.0, 15, false, "Amavasya", "Naga" },
    { 359.9, 15, false, "Amavasya", "Naga" },
};

} // namespace

TEST(Panchang, TithiAndKaranaFollowTheElongation)
{
    for (const auto& c : TithiCases) {
        SCOPED_TRACE(c.elongationDeg);
        const Tithi t = tithiFromLongitudes(SunDeg, std::fmod(SunDeg + c.elongationDeg, 360.0));
        EXPECT_EQ(t.number, c.number);
        EXPECT_EQ(t.isShukla, c.isShukla);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(karanaName(SunDeg, std::fmod(SunDeg + c.elongationDeg, 360.0)), c.karana);
    }
    EXPECT_EQ(pakshaTithiLabel({ 11, false, "Ekadashi" }), "Krishna Ekadashi");
    EXPECT_EQ(pakshaTithiLabel(tithiFromLongitudes(SunDeg, SunDeg + 179.0)), "Shukla Purnima");
    // The Moon one degree behind the Sun must count as an elongation of 359, not -1.
    EXPECT_EQ(pakshaTithiLabel(tithiFromLongitudes(SunDeg, SunDeg - 1.0)), "Krishna Amavasya");
}

TEST(Panchang, MovableKaranasNeverYieldTheFixedOnes)
{
    for (int c = 1; c <= 56; ++c) {
        // The extra degree keeps each probe off the karana edges: c = 56 gives 337, still short of
        // 342, where Shakuni begins.
        const std::string name = karanaName(0.0, c * 6.0 + 1.0);
        EXPECT_TRUE(
            name != "Kimstughna" && name != "Shakuni" && name != "Chatushpada" && name != "Naga")
            << c;
    }
    EXPECT_EQ(karanaName(0.0, 56 * 6.0 + 1.0), "Vishti"); // the eighth cycle ends on Vishti
}

TEST(Panchang, YogaAndNakshatraComeFromTheLongitudes)
{
    EXPECT_EQ(yogaName(0.0, 0.0), "Vishkambha");
    EXPECT_EQ(yogaName(200.0, 160.0), "Vishkambha"); // the sum wraps at 360
    // Each of the 27 yogas spans about 13.33 degrees of the sum: 353 / 13.33 is 26.5, the last
    // yoga, and 20 / 13.33 is 1.5, the second.
    EXPECT_EQ(yogaName(180.0, 173.0), "Vaidhriti");
    EXPECT_EQ(yogaName(10.0, 10.0), "Priti");
    EXPECT_EQ(hinduMonthName(359.0), "Phalguna");
    EXPECT_EQ(hinduMonthName(0.0), "Chaitra");
    EXPECT_EQ(hinduMonthName(185.0), "Ashwin");
    // The nakshatra index counts from 0 but the pada from 1; 13.3 is just under the first
    // nakshatra's end at 13.33, so in its fourth quarter.
    EXPECT_EQ(nakshatraIndexOfLongitude(13.3), 0);
    EXPECT_EQ(padaOfLongitude(13.3), 4);
    EXPECT_EQ(nakshatraIndexOfLongitude(359.9), 26);
    EXPECT_EQ(padaOfLongitude(359.9), 4);
}

// Two months to each season, Chaitra and Vaishakha Vasanta to Magha and
// Phalguna Shishira.
TEST(Panchang, RituFollowsTheLunarMonth)
{
    const char* seasons[] = { "Vasanta (Spring)", "Grishma (Summer)", "Varsha (Monsoon)",
        "Sharad (Autumn)", "Hemanta (Pre-winter)", "Shishira (Winter)" };
    const char* seasonsHi[] = { "वसंत", "ग्रीष्म", "वर्षा", "शरद", "हेमंत", "शिशिर" };
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(rituOfMonth(m), seasons[m / 2]) << m;
        EXPECT_EQ(rituOfMonthHi(m), seasonsHi[m / 2]) << m;
    }
    EXPECT_EQ(lunarMonthLabel(4, true), "Adhika Shravana");
    EXPECT_EQ(lunarMonthLabelHi(4, true), "अधिक श्रावण");
    EXPECT_EQ(lunarMonthLabel(8, false), "Margashirsha");
}

// The panchang names the amanta month of its moment, as Indian calendars do
// for New Delhi: Holi 2025 in Phalguna, Janmashtami 2025 in Shravana, the new
// year's eve and day of 2024 in Phalguna and Chaitra, an Adhika Shravana in
// 2023, and 16 December 2026 in Margashirsha (Hemanta).
TEST(Panchang, TheMonthIsTheLunarMonthOfTheMoment)
{
    const PanchangCalculator calculator(velari::testing::realEphemeris());
    const GeographicLocation delhi(28.6139, 77.2090, 216);
    struct MonthCase {
        CivilDate date;
        const char* month;
        const char* monthHi;
        const char* ritu;
    };
    // 8 and 9 April 2024 are adjacent dates on either side of a month change. The Adhika Shravana
    // row shows that a leap month has the season of the month it is named after.
    const MonthCase cases[] = {
        { { 2025, 3, 14 }, "Phalguna", "फाल्गुन", "Shishira (Winter)" },
        { { 2025, 8, 16 }, "Shravana", "श्रावण", "Varsha (Monsoon)" },
        { { 2024, 4, 8 }, "Phalguna", "फाल्गुन", "Shishira (Winter)" },
        { { 2024, 4, 9 }, "Chaitra", "चैत्र", "Vasanta (Spring)" },
        { { 2023, 8, 1 }, "Adhika Shravana", "अधिक श्रावण", "Varsha (Monsoon)" },
        { { 2026, 12, 16 }, "Margashirsha", "मार्गशीर्ष", "Hemanta (Pre-winter)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-"
            + std::to_string(c.date.day));
        const Panchang p = calculator.calculateForDate(c.date, delhi, DefaultCalculationFlags);
        EXPECT_EQ(p.hinduMonth, c.month);
        EXPECT_EQ(p.hinduMonthHi, c.monthHi);
        EXPECT_EQ(p.ritu, c.ritu);
    }
}

TEST(Panchang, WeekdayIsThatOfTheCivilDate)
{
    EXPECT_EQ(weekdayName({ 2025, 3, 16 }), "Sunday");
    EXPECT_EQ(weekdayName({ 2024, 4, 8 }), "Monday");
    EXPECT_EQ(weekdayName({ 2000, 1, 1 }), "Saturday");
}

TEST(Panchang, NonFiniteLongitudesAreRefused)
{
    // Converting NaN or infinity to an integer index is undefined in C++, so such input has to end
    // in an exception before any name is looked up.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW((void)tithiFromLongitudes(nan, 0.0), CalculationException);
    EXPECT_THROW(
        (void)yogaName(0.0, std::numeric_limits<double>::infinity()), CalculationException);
    EXPECT_THROW((void)hinduMonthName(nan), CalculationException);
}

TEST(FindNextChange, ConstantFunctionGivesNoneAfterAllProbes)
{
    int calls = 0;
    const Instant start = sys_days(2025y / 1 / 1);
    // The comma operator counts the call, then returns the constant 7. 96 probes over 48 hours
    // make a step of 30 minutes.
    const auto result = findNextChange(start, [&](Instant) { return ++calls, 7; });
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(calls, 97); // the start and 96 probes, the last at 48 hours
}

TEST(FindNextChange, ReturnsTheChangeWithinOneSecondAfterIt)
{
    const Instant start = sys_days(2025y / 1 / 1);
    // These fall on a probe (90min), between probes, on the very last probe (48h) and just after
    // the start.
    const Instant changes[] = { start + 90min, start + 47h + 59min, start + 48h,
        start + 5h + 17min + 23s, start + 1ms };
    for (const Instant change : changes) {
        SCOPED_TRACE(toIso8601Utc(change));
        const auto result = findNextChange(start, [&](Instant t) { return t < change ? 0 : 1; });
        ASSERT_TRUE(result.has_value());
        // The result may be up to a second late but not early, so the function already has its new
        // value there.
        EXPECT_GE(*result, change);
        EXPECT_LE(*result - change, 1s);
    }
    EXPECT_FALSE(findNextChange(start, [&](Instant t) { return t < start + 48h + 1s ? 0 : 1; }));
}

// The almanac's 02:32:43 is shown as 02:33, before 1970 as after.
TEST(NearestMinute, HalfAMinuteGoesUp)
{
    struct Case {
        CivilDateTime at;
        CivilDateTime shown;
    };
    // The rows pin the tie at 30 seconds and the carry into a new year. Instants in 1885 are
    // negative counts from 1970, where integer division truncates toward zero, so those rows show
    // that a half minute still moves later.
    const Case cases[] = {
        { { 2025, 3, 14, 2, 32, 43, 0 }, { 2025, 3, 14, 2, 33, 0, 0 } },
        { { 2025, 3, 14, 2, 32, 29, 999 }, { 2025, 3, 14, 2, 32, 0, 0 } },
        { { 2025, 3, 14, 2, 32, 30, 0 }, { 2025, 3, 14, 2, 33, 0, 0 } },
        { { 2025, 12, 31, 23, 59, 45, 0 }, { 2026, 1, 1, 0, 0, 0, 0 } },
        { { 1885, 6, 1, 4, 10, 30, 0 }, { 1885, 6, 1, 4, 11, 0, 0 } },
        { { 1885, 6, 1, 4, 10, 0, 0 }, { 1885, 6, 1, 4, 10, 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toIso8601(c.at));
        EXPECT_EQ(civilUtcOf(nearestMinute(instantFromCivilUtc(c.at))), c.shown);
    }
}
