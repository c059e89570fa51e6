/*
 * Checks the seven upagrahas computed from a chart: five derived from the Sun's longitude, and
 * Gulika and Mandi, which step from the ascendant by the weekday of birth. The chart helper
 * supplies what the calculation reads: Sun, Moon, ascendant, instant and UTC offset. The offset
 * turns the instant into a local date, and that date decides the weekday. Bad input is met in
 * different ways: a missing Sun or Moon gives an empty result, while a missing offset or a
 * non-finite longitude throws.
 */
#include "engine/upagraha/upagraha.h"

#include "engine/common/time.h"
#include "tests/support/chart_fixture.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ephemeris/jyotish_exception.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartWith;

namespace {

// The Moon's fixed 200° does not enter the expected values; it is there because a chart without a
// Moon gives no points at all. With the default offset of 0 the local date is the UTC date.
VedicChart chartAt(double sunDeg, double ascendantDeg, CivilDateTime utc, int offsetMinutes = 0)
{
    VedicChart chart
        = chartWith(ascendantDeg, { { Planet::sun, sunDeg }, { Planet::moon, 200.0 } });
    chart.dateTime = instantFromCivilUtc(utc);
    chart.utcOffsetMinutes = offsetMinutes;
    return chart;
}

// 1 January 2024 was a Monday.
constexpr CivilDateTime Monday { 2024, 1, 1, 12, 0, 0 };
constexpr CivilDateTime Tuesday { 2024, 1, 2, 12, 0, 0 };
constexpr CivilDateTime Wednesday { 2024, 1, 3, 12, 0, 0 };

// Returns a reference into the map, so the map must outlive it; callers pass a named one. A
// missing name throws, which fails the test instead of reading a wrong entry.
const UpagrahaPosition& find(const UpagrahaMap& map, const std::string& name)
{
    for (const auto& [key, position] : map)
        if (key == name) return position;
    throw std::out_of_range(name);
}

TEST(Upagrahas, SunBasedPointsForTheSunAtZero)
{
    const UpagrahaMap map = calculateUpagrahas(chartAt(0.0, 15.0, Tuesday));
    std::vector<std::string> names;
    for (const auto& entry : map)
        names.push_back(entry.first);
    // The order matters too: the Sun-based points come first, in the order they are derived from
    // one another, then Gulika and Mandi.
    EXPECT_EQ(names,
        (std::vector<std::string> {
            "Dhooma", "Vyatipata", "Parivesha", "Indrachapa", "Upaketu", "Gulika", "Mandi" }));

    struct Expected {
        const char* name;
        double longitude;
        const char* sign;
        int house; // from Aries
    };
    // Each point follows from the one before it: Dhooma is the Sun plus 133.333333, Vyatipata is
    // 360 less that, Parivesha adds 180 (406.666667, so 46.666667), Indrachapa is 360 less that,
    // and Upaketu adds 16.666667.
    const Expected expected[] = {
        { "Dhooma", 133.333333, "Leo", 5 },
        { "Vyatipata", 226.666667, "Scorpio", 8 },
        { "Parivesha", 46.666667, "Taurus", 2 },
        { "Indrachapa", 313.333333, "Aquarius", 11 },
        { "Upaketu", 330.0, "Pisces", 12 },
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const UpagrahaPosition& p = find(map, e.name);
        // The tolerance is tighter than the six decimals written above, so the arcs must be those
        // rounded figures; an exact third of a degree would be off by 3e-7 and fail.
        EXPECT_NEAR(p.longitude, e.longitude, 1e-9);
        EXPECT_EQ(p.sign, e.sign);
        EXPECT_EQ(p.house, e.house);
    }
}

TEST(Upagrahas, SunBasedPointsWrapAroundTheCircle)
{
    // Sun at 300°: Dhooma 73.333333 (Gemini), Vyatipata 286.666667
    // (Capricorn), Parivesha 106.666667 (Cancer), Indrachapa 253.333333
    // (Sagittarius), Upaketu 270.0 (Capricorn, up to the last decimal).
    const UpagrahaMap map = calculateUpagrahas(chartAt(300.0, 95.0, Tuesday));
    EXPECT_NEAR(find(map, "Dhooma").longitude, 73.333333, 1e-9);
    // Gemini is the sign before the rising Cancer: (2 - 3 + 12) % 12 + 1 = 12.
    EXPECT_EQ(find(map, "Dhooma").house, 12); // from Cancer
    EXPECT_NEAR(find(map, "Vyatipata").longitude, 286.666667, 1e-9);
    EXPECT_NEAR(find(map, "Parivesha").longitude, 106.666667, 1e-9);
    EXPECT_EQ(find(map, "Parivesha").house, 1);
    EXPECT_NEAR(find(map, "Indrachapa").longitude, 253.333333, 1e-9);
    EXPECT_NEAR(find(map, "Upaketu").longitude, 270.0, 1e-6);
}

TEST(Upagrahas, GulikaAndMandiStepBySignsWithTheWeekday)
{
    struct Case {
        int day; // of January 2024
        double ascendant;
        double gulika;
        double mandi;
        int gulikaHouse;
    };
    // The index counts days from Tuesday. Gulika is the ascendant plus 30° times the index, and
    // Mandi uses the next index, wrapped at seven. On Monday Gulika gets 10 + 6 * 30 = 190, while
    // Mandi's index returns to 0 and leaves it at 10.
    const Case cases[] = {
        { 1, 10.0, 190.0, 10.0, 7 }, // Monday: index 6, Mandi at the ascendant
        { 2, 10.0, 10.0, 40.0, 1 }, // Tuesday: index 0, Gulika at the ascendant
        { 3, 359.0, 29.0, 59.0, 2 }, // Wednesday: index 1, past 360°
        { 4, 10.0, 70.0, 100.0, 3 }, // Thursday: index 2
        { 5, 10.0, 100.0, 130.0, 4 }, // Friday: index 3
        { 6, 10.0, 130.0, 160.0, 5 }, // Saturday: index 4
        { 7, 10.0, 160.0, 190.0, 6 }, // Sunday: index 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const UpagrahaMap map
            = calculateUpagrahas(chartAt(0.0, c.ascendant, { 2024, 1, c.day, 12 }));
        EXPECT_NEAR(find(map, "Gulika").longitude, c.gulika, 1e-9);
        EXPECT_NEAR(find(map, "Mandi").longitude, c.mandi, 1e-9);
        EXPECT_EQ(find(map, "Gulika").house, c.gulikaHouse);
    }
    const UpagrahaMap wednesday = calculateUpagrahas(chartAt(0.0, 359.0, Wednesday));
    EXPECT_EQ(find(wednesday, "Gulika").sign, "Aries");
    // Mandi at 59° is in Taurus, the 3rd sign from the rising Pisces.
    EXPECT_EQ(find(wednesday, "Mandi").house, 3);
}

TEST(Upagrahas, TheWeekdayIsThatOfTheBirthsLocalDate)
{
    // 20:00 UTC on Monday is 01:30 on Tuesday in India (UTC+5:30).
    const UpagrahaMap india = calculateUpagrahas(chartAt(0.0, 10.0, { 2024, 1, 1, 20, 0, 0 }, 330));
    // Taking the weekday from the UTC date, a Monday, would give 190 here.
    EXPECT_NEAR(find(india, "Gulika").longitude, 10.0, 1e-9);

    // 03:00 UTC on Tuesday is 22:00 on Monday in New York (UTC-5).
    const UpagrahaMap newYork
        = calculateUpagrahas(chartAt(0.0, 10.0, { 2024, 1, 2, 3, 0, 0 }, -300));
    // Here the UTC date is a Tuesday, which would give 10 for Gulika and 40 for Mandi.
    EXPECT_NEAR(find(newYork, "Gulika").longitude, 190.0, 1e-9);
    EXPECT_NEAR(find(newYork, "Mandi").longitude, 10.0, 1e-9);
}

TEST(Upagrahas, AChartWithoutItsUtcOffsetIsRefused)
{
    VedicChart chart = chartAt(0.0, 10.0, Monday);
    // An unset offset differs from 0: zero means a birth on UTC, while unset leaves the local
    // weekday unknown.
    chart.utcOffsetMinutes.reset();
    try {
        (void)calculateUpagrahas(chart);
        FAIL() << "no failure";
    } catch (const CalculationException& e) {
        // The text is checked as well as the type, so that a refusal for some other reason does
        // not pass.
        EXPECT_NE(e.message().find("without its UTC offset"), std::string::npos) << e.message();
    }
}

TEST(Upagrahas, AChartWithoutSunOrMoonGivesNoPoints)
{
    VedicChart noMoon = chartAt(0.0, 10.0, Monday);
    std::erase_if(noMoon.planets, [](const ChartPlanet& p) { return p.planet() == Planet::moon; });
    // Gulika and Mandi are left out too, although the cases above place them from the ascendant
    // and weekday alone.
    EXPECT_TRUE(calculateUpagrahas(noMoon).empty());

    VedicChart noSun = chartAt(0.0, 10.0, Monday);
    std::erase_if(noSun.planets, [](const ChartPlanet& p) { return p.planet() == Planet::sun; });
    EXPECT_TRUE(UpagrahaCalculator {}.calculateUpagrahas(noSun).empty());
}

TEST(Upagrahas, RejectNonFiniteLongitudes)
{
    // The NaN is the Sun's and the infinity below the ascendant's, so both inputs are covered,
    // each beside otherwise valid values.
    const VedicChart chart = chartAt(std::numeric_limits<double>::quiet_NaN(), 10.0, Monday);
    EXPECT_THROW((void)calculateUpagrahas(chart), std::invalid_argument);
    const VedicChart badAscendant = chartAt(0.0, std::numeric_limits<double>::infinity(), Monday);
    EXPECT_THROW((void)calculateUpagrahas(badAscendant), std::invalid_argument);
}

} // namespace
