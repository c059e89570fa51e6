/*
 * Checks the panchang wording and figures made from a day's values: how far a tithi has run, the
 * name of its phase, and whether a named period counts as good or bad.
 */
#include "app/format/panchang_labels.h"

#include <gtest/gtest.h>

using namespace velari::app;

namespace {

// Fills in just the fields these labels are tested on; the rest of the Panchang stays as
// constructed.
velari::engine::Panchang dayWith(double sunDeg, double moonDeg, int tithi, bool shukla)
{
    velari::engine::Panchang p;
    p.sunLongitude = sunDeg;
    p.moonLongitude = moonDeg;
    p.tithi.number = tithi;
    p.tithi.isShukla = shukla;
    return p;
}

} // namespace

TEST(TithiProgress, IsTheElapsedPartOfTwelveDegreesOfElongation)
{
    struct Case {
        double sun, moon, expected;
    };
    // Moon 10 degrees behind the Sun: elongation 350, 350 mod 12 = 2.
    const Case cases[] = { { 100.0, 90.0, 2.0 / 12.0 }, { 10.0, 16.0, 0.5 }, { 0.0, 0.0, 0.0 },
        { 350.0, 5.9, 3.9 / 12.0 }, { 0.0, 359.999, 11.999 / 12.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moon);
        EXPECT_NEAR(tithiProgress(dayWith(c.sun, c.moon, 1, true)), c.expected, 1e-9);
    }
}

TEST(TithiPhaseText, NamesTheFullAndNewMoonAndCountsTheRest)
{
    // Number 15 ends either half of the month, so the shukla flag alone decides between full and
    // new moon. Both longitudes are 0 in these rows.
    EXPECT_EQ(tithiPhaseText(dayWith(0, 0, 15, true)), "Purnima (Full Moon)");
    EXPECT_EQ(tithiPhaseText(dayWith(0, 0, 15, false)), "Amavasya (New Moon)");
    EXPECT_EQ(tithiPhaseText(dayWith(0, 0, 1, true)), "Shukla Paksha · Tithi 1/15");
    EXPECT_EQ(tithiPhaseText(dayWith(0, 0, 4, false)), "Krishna Paksha · Tithi 4/15");
    EXPECT_EQ(pakshaProgressLabel(dayWith(0, 0, 4, false)), "Krishna Paksha · Tithi 4/15");
}

TEST(PeriodQuality, FollowsTheClassicalQualityOfTheSevenChoghadiyas)
{
    struct Case {
        const char* name;
        bool good, bad;
    };
    // Good and bad are not opposites: "Chal" and "Jupiter Hora" are neither.
    const Case cases[]
        = { { "Amrit", true, false }, { "Shubh", true, false }, { "Labh", true, false },
              { "Chal", false, false }, { "Udveg", false, true }, { "Kaal", false, true },
              { "Rog", false, true }, { "Rahukaal", false, true }, { "Gulika Kaal", false, true },
              { "Yamaganda", false, true }, { "Jupiter Hora", false, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isAuspiciousPeriod(c.name, "Day Choghadiya"), c.good);
        EXPECT_EQ(isInauspiciousPeriod(c.name), c.bad);
    }
    // The second argument can make a period good by itself, whatever its name.
    EXPECT_TRUE(isAuspiciousPeriod("Slot", "Amrit Kaal"));
}
