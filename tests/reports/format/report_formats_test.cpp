/*
 * Checks the small functions that turn chart values into report text, and the two calculations
 * beside them, whole days and cusp houses. Each test feeds literal values and compares the result
 * exactly, with most cases placed on a border: the edge of a sign, a leap day, a negative offset,
 * a house that crosses 0°. No chart or service is needed.
 */
#include "reports/format/report_formats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velari;
using namespace velari::reports;

namespace {

// One longitude with the three answers expected for it, so sign, nakshatra and pada are checked
// against the same point.
struct LongitudeCase {
    double longitudeDeg;
    const char* sign;
    const char* nakshatra;
    int pada;
};

// Sign = 30° each from Aries, nakshatra = 13°20' each from Ashwini, pada =
// 3°20' each; 360 and negative values fold into the circle.
constexpr LongitudeCase LongitudeCases[] = {
    { 0.0, "Aries", "Ashwini", 1 },
    { 359.9, "Pisces", "Revati", 4 },
    { 360.0, "Aries", "Ashwini", 1 },
    { -30.0, "Pisces", "Purva Bhadrapada", 4 }, // 330°: 10° into Purva Bhadrapada
    { 40.0, "Taurus", "Rohini", 1 }, // the start of Rohini, not Krittika's fourth pada
    { 3.3333333333333335, "Aries", "Ashwini", 2 },
    { 120.0, "Leo", "Magha", 1 },
    { 13.333333333333334, "Aries", "Bharani", 1 },
};

} // namespace

// A border belongs to the segment it opens. 40° is exactly three nakshatras of 13°20', so a
// quotient that rounded to just under 3 would give Krittika, pada 4, instead of Rohini, pada 1.
TEST(ReportFormats, LongitudeGivesSignNakshatraAndPada)
{
    for (const auto& c : LongitudeCases) {
        SCOPED_TRACE(c.longitudeDeg);
        EXPECT_EQ(signNameOfLongitude(c.longitudeDeg), c.sign);
        EXPECT_EQ(nakshatraNameOfLongitude(c.longitudeDeg), c.nakshatra);
        EXPECT_EQ(padaOfLongitude(c.longitudeDeg), c.pada);
    }
}

TEST(ReportFormats, RashiWithSanskritDecoratesOnlyTheTwelveEnglishNames)
{
    // The match is exact and case-sensitive. Other text comes back unchanged, so a name that
    // already has its Sanskrit part is not given a second one.
    const std::pair<const char*, const char*> cases[] = {
        { "Aries", "Aries (Mesha)" },
        { "Cancer", "Cancer (Karkata)" },
        { "Leo", "Leo (Simha)" },
        { "Capricorn", "Capricorn (Makar)" },
        { "Pisces", "Pisces (Meena)" },
        { "leo", "leo" },
        { "Leo (Simha)", "Leo (Simha)" },
        { "—", "—" },
        { "", "" },
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(rashiWithSanskrit(in), out);
    }
    EXPECT_FALSE(sanskritSignName("Ophiuchus").has_value());
}

TEST(ReportFormats, DatesAndTimesReadTheFieldsAsTheyAre)
{
    EXPECT_EQ(formatDateDmy(engine::CivilDate { 1990, 3, 5 }), "05/03/1990");
    // Day and month are padded to two digits, the year is not.
    EXPECT_EQ(formatDateDmy(engine::CivilDate { 800, 1, 1 }), "01/01/800");
    EXPECT_EQ(formatDateDmy(engine::CivilDateTime { 2024, 12, 31, 23, 59, 59 }), "31/12/2024");
    // Seconds are cut off, not rounded: 06:05:59 stays 06:05.
    EXPECT_EQ(formatTimeHm(engine::CivilDateTime { 2024, 12, 31, 6, 5, 59 }), "06:05");
    EXPECT_EQ(formatTimeHm(engine::CivilDateTime { 2024, 12, 31, 23, 0, 0 }), "23:00");
}

TEST(ReportFormats, UtcOffsetLabelSignsHoursAndMinutes)
{
    EXPECT_EQ(utcOffsetLabel(330), "UTC+5:30");
    EXPECT_EQ(utcOffsetLabel(-300), "UTC-5:00");
    EXPECT_EQ(utcOffsetLabel(0), "UTC+0:00");
    // The sign has to be split off before dividing: 570 is 9 × 60 + 30, while rounding -570 / 60
    // down would give -10 hours. Hours are not padded, and zero takes a plus.
    EXPECT_EQ(utcOffsetLabel(-570), "UTC-9:30");
    EXPECT_EQ(utcOffsetLabel(765), "UTC+12:45");
}

TEST(ReportFormats, WholeDaysCountCalendarDays)
{
    // 10 March 2024 is the start of US summer time: 23 hours of wall clock,
    // still one calendar day.
    EXPECT_EQ(wholeDaysBetween({ 2024, 3, 10 }, { 2024, 3, 11 }), 1);
    EXPECT_EQ(wholeDaysBetween({ 2024, 3, 9 }, { 2024, 3, 12 }), 3);
    // Twenty years of 365 days plus the leap days of 2000, 2004, 2008, 2012 and 2016.
    EXPECT_EQ(wholeDaysBetween({ 2000, 1, 1 }, { 2020, 1, 1 }), 7305);
    EXPECT_EQ(wholeDaysBetween({ 2024, 2, 28 }, { 2024, 3, 1 }), 2); // leap day
    // Swapping the dates changes only the sign.
    EXPECT_EQ(wholeDaysBetween({ 2020, 1, 1 }, { 2000, 1, 1 }), -7305);
    EXPECT_EQ(wholeDaysBetween({ 1990, 5, 15 }, { 1990, 5, 15 }), 0);
}

TEST(ReportFormats, ChartSystemStatementNamesThePreferences)
{
    // The three texts name the same settings but differ in wording and capitals, so each is
    // compared by itself.
    const auto defaults = chartSystemStatement(app::ChartPreferences {});
    EXPECT_EQ(defaults.cover, "Whole Sign | Lahiri Ayanamsa | Mean Node");
    EXPECT_EQ(defaults.methodNote,
        "Calculated with Whole Sign houses, Lahiri ayanamsa and the mean node. Birth time "
        "accuracy strongly affects Bhava and Dasha results.");
    EXPECT_EQ(defaults.detailRow, "Whole Sign houses | Lahiri ayanamsa | Mean Node");

    app::ChartPreferences chalitRaman;
    chalitRaman.houseMode = engine::VedicHouseMode::chalit;
    chalitRaman.siderealMode = engine::SiderealMode::raman;
    chalitRaman.nodeType = engine::NodeType::trueNode;
    const auto s = chartSystemStatement(chalitRaman);
    EXPECT_EQ(s.cover, "Bhava Chalit | Raman Ayanamsa | True Node");
    EXPECT_EQ(s.detailRow, "Bhava Chalit houses | Raman ayanamsa | True Node");
    // Searching backwards from position 0 can match only at the start, so this checks the opening
    // sentence and leaves the rest of the note open.
    EXPECT_EQ(s.methodNote.rfind(
                  "Calculated with Bhava Chalit houses, Raman ayanamsa and the true node.", 0),
        0u);
}

TEST(ReportFormats, CuspHouseFindsTheSegmentAlsoAcrossZero)
{
    // Whole-sign cusps from Leo: 120, 150, ..., 90.
    std::array<double, 12> wholeSign {};
    // The ninth cusp is 120 + 240 = 360, which fmod folds to 0, so the list drops from 330 to 0
    // partway through.
    for (int i = 0; i < 12; ++i)
        wholeSign[static_cast<std::size_t>(i)] = std::fmod(120.0 + 30.0 * i, 360.0);
    EXPECT_EQ(cuspHouseOf(wholeSign, 120.0), 1);
    // A house includes its own cusp and ends just before the next one: 149.99 is still in the
    // first, 150 already in the second.
    EXPECT_EQ(cuspHouseOf(wholeSign, 149.99), 1);
    EXPECT_EQ(cuspHouseOf(wholeSign, 150.0), 2);
    EXPECT_EQ(cuspHouseOf(wholeSign, 359.0), 8); // Pisces
    EXPECT_EQ(cuspHouseOf(wholeSign, 0.0), 9); // Aries
    EXPECT_EQ(cuspHouseOf(wholeSign, 119.0), 12);
    // Unequal cusps, the first house wrapping past 0°.
    const std::array<double, 12> unequal { 350, 20, 45, 75, 110, 145, 170, 200, 225, 255, 290,
        325 };
    // The first house runs from 350 over 0 to 20. A plain start <= x < end test would never hold
    // for it, so the wrap needs its own handling.
    EXPECT_EQ(cuspHouseOf(unequal, 5.0), 1);
    EXPECT_EQ(cuspHouseOf(unequal, 349.0), 12);
    EXPECT_EQ(cuspHouseOf(unequal, 180.0), 7);
}
