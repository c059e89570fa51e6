/*
 * Pins down how the wizard's typed text becomes birth data and how values become text again: UTC
 * offsets in signed minutes, whole seconds, and coordinates entered as decimals or as degrees,
 * minutes and seconds. The parsers return an optional, and input they cannot accept must give
 * nullopt rather than a clamped or half-read value. Where a test loops over inputs, SCOPED_TRACE
 * names the one that failed.
 */
#include "screens/home/wizard/wizard_inputs.h"

#include "tests/screens/home/wizard/wizard_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velari::screens;

// Offsets come out in minutes, so 5:45 is 5 * 60 + 45 = 345. The sign covers the whole value, and
// a single minute digit counts as units: 5:5 is 305, not 350.
TEST(ParseUtcOffset, ReadsSignedHoursAndMinutes)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        { "5:30", 330 },
        { "+5:45", 345 },
        { "-3:00", -180 },
        { "05:30", 330 },
        { "5:5", 305 },
        { "-0:30", -30 },
        { "14:00", 840 },
        { "-14:00", -840 },
        { " 5:30 ", 330 },
        // Refused forms.
        { "", std::nullopt },
        { "5", std::nullopt },
        { "5.5", std::nullopt },
        { "5:60", std::nullopt },
        { "5:30:00", std::nullopt },
        { "UTC+5:30", std::nullopt },
        { "5:-30", std::nullopt },
        { "--5:30", std::nullopt },
        { ":30", std::nullopt },
        // No clock on Earth is further than 14 hours from UTC.
        { "14:01", std::nullopt },
        { "-14:30", std::nullopt },
        { "99:00", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseUtcOffset(QString::fromUtf8(c.text)), c.expected);
    }
}

// Surrounding spaces and a leading zero are accepted, but a sign is not, even a plus, and 60 is
// already out of range.
TEST(ParseBirthSeconds, AcceptsOnlyWholeSecondsOfAMinute)
{
    EXPECT_EQ(parseBirthSeconds("0"), 0);
    EXPECT_EQ(parseBirthSeconds("07"), 7);
    EXPECT_EQ(parseBirthSeconds(" 59 "), 59);
    for (const char* bad : { "60", "-1", "1.5", "", " ", "abc", "+5" }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseBirthSeconds(bad), std::nullopt);
    }
}

// The limits themselves are valid: 90 and -180 pass, while 90.5 and 180.01 do not.
TEST(CoordinatesFromInputs, DecimalEntryKeepsSignsAndChecksRanges)
{
    CoordinateInputs in;
    in.latitude = "-33.8688";
    in.longitude = "151.2093";
    EXPECT_EQ(coordinatesFromInputs(in), (Coordinates { -33.8688, 151.2093 }));
    in.latitude = "90";
    in.longitude = "-180";
    EXPECT_EQ(coordinatesFromInputs(in), (Coordinates { 90.0, -180.0 }));
    // The word nan needs care, because comparisons with NaN are false and a check such as value >
    // 90 would let it through.
    for (auto [lat, lon] : { std::pair { "90.5", "0" }, { "0", "180.01" }, { "", "10" },
             { "12,5", "10" }, { "nan", "10" }, { "inf", "10" }, { "1e3", "0" } }) {
        SCOPED_TRACE(lat);
        in.latitude = lat;
        in.longitude = lon;
        EXPECT_EQ(coordinatesFromInputs(in), std::nullopt);
    }
}

TEST(CoordinatesFromInputs, DmsEntryKeepsTheHemisphereOfTheDegrees)
{
    CoordinateInputs in;
    in.dms = true;
    in.latitudeDms = { "22", "21", "0" };
    in.longitudeDms = { "82", "41", "0" };
    auto c = coordinatesFromInputs(in);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->latitude, 22.35);
    EXPECT_NEAR(c->longitude, 82.683333, 1e-6);

    // Sydney, 33° 52′ 8″ S 151° 12′ 33″ E; Rio de Janeiro's longitude 43° 10′ 21″ W.
    in.latitudeDms = { "-33", "52", "8" };
    in.longitudeDms = { "-43", "10", "21" };
    c = coordinatesFromInputs(in);
    ASSERT_TRUE(c);
    // Minutes and seconds add to the size of the degrees and the sign is applied last. Adding them
    // to -33 directly would give about -32.131 instead of -33.869.
    EXPECT_NEAR(c->latitude, -(33 + 52 / 60.0 + 8 / 3600.0), 1e-9);
    EXPECT_NEAR(c->longitude, -(43 + 10 / 60.0 + 21 / 3600.0), 1e-9);

    // Less than a degree south still carries its sign.
    in.latitudeDms = { "-0", "30", "0" };
    // As a number -0 equals 0, so the sign has to be read from the text.
    c = coordinatesFromInputs(in);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->latitude, -0.5);
}

// The longitude stays valid throughout the loop, so a refusal can come only from the latitude. The
// 90, 0, 1 row shows that the limit holds for the total and not just for the degrees.
TEST(CoordinatesFromInputs, DmsEntryRefusesOutOfRangeParts)
{
    const DmsText good { "82", "41", "0" };
    const DmsText bad[] = { { "91", "0", "0" }, { "90", "0", "1" }, { "22", "60", "0" },
        { "22", "75", "0" }, { "22", "21", "60" }, { "22", "-1", "0" }, { "22", "21", "-5" },
        { "22.5", "0", "0" }, { "", "0", "0" }, { "22", "", "0" }, { "22", "0", "x" } };
    for (const auto& latitude : bad) {
        SCOPED_TRACE(
            (latitude.degrees + " " + latitude.minutes + " " + latitude.seconds).toStdString());
        CoordinateInputs in;
        in.dms = true;
        in.latitudeDms = latitude;
        in.longitudeDms = good;
        EXPECT_EQ(coordinatesFromInputs(in), std::nullopt);
    }
    CoordinateInputs in;
    in.dms = true;
    in.latitudeDms = { "22", "0", "59.5" };
    in.longitudeDms = { "181", "0", "0" };
    EXPECT_EQ(coordinatesFromInputs(in), std::nullopt);
}

// The text holds whole seconds, so reading it back may be off by half a second of arc, which is
// the tolerance here. 179.99999 is 179° 59′ 59.964″ and rounds up to exactly 180, which
// dmsToDegrees must still accept with its limit of 180.
TEST(DmsTextOf, ReadsBackToTheValueInBothHemispheres)
{
    for (double value : { 22.35, 82.683333, -33.8688, -0.5, 0.0, 179.99999, -151.2093 }) {
        SCOPED_TRACE(value);
        const DmsText dms = dmsTextOf(value);
        const auto back = dmsToDegrees(dms, 180.0);
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back, value, 0.5 / 3600.0);
    }
    // 0.8688 of a degree is 52.128 minutes, and 0.128 of a minute is 7.68 seconds, which rounds to
    // 8.
    EXPECT_EQ(dmsTextOf(-33.8688), (DmsText { "-33", "52", "8" }));
    // 59.6 seconds round up into the next minute rather than showing 60.
    EXPECT_EQ(dmsTextOf(10 + 59 / 60.0 + 59.6 / 3600.0), (DmsText { "11", "0", "0" }));
}

// Place labels have four decimals and input text six, with zeros filled in. Seconds come from the
// separate text argument, padded to two digits. On the 12-hour clock hour 0 reads 12 AM and hour
// 12 reads 12 PM.
TEST(WizardTexts, LabelsDatesAndTimes)
{
    EXPECT_EQ(manualPlaceLabel({ -33.8688, 151.2093 }), "-33.8688, 151.2093");
    EXPECT_EQ(manualPlaceLabel({ 27.7172, 85.324 }), "27.7172, 85.3240");
    EXPECT_EQ(decimalCoordinateText(27.7172), "27.717200");
    EXPECT_EQ(birthDateText(QDate(2000, 1, 1)), "01 Jan 2000");
    EXPECT_EQ(birthDateText(QDate(1996, 7, 12)), "12 Jul 1996");
    EXPECT_EQ(birthDateText(QDate(1985, 12, 31)), "31 Dec 1985");
    EXPECT_EQ(birthTimeText(QTime(14, 30), "5", true), "14:30:05");
    EXPECT_EQ(birthTimeText(QTime(14, 30), "5", false), "02:30:05 PM");
    EXPECT_EQ(birthTimeText(QTime(0, 7), "42", false), "12:07:42 AM");
    EXPECT_EQ(birthTimeText(QTime(12, 0), "0", false), "12:00:00 PM");
}
