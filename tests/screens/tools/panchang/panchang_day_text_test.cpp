/*
 * Checks the texts made from a day's panchang: chips, rows, sign names, the copied text and the
 * overlay line. Most tests take the sample day from panchangOf, change a field or two and compare
 * the resulting strings. Times pass through a PlaceClock for Pune, whose flag switches between the
 * 24-hour and the AM/PM form. Chips and rows are looked up by index, so their order is held fixed
 * here as well as their wording.
 */
#include "screens/tools/panchang/panchang_day_text.h"

#include "tests/screens/tools/panchang/panchang_test_support.h"

#include <gtest/gtest.h>

using namespace velari::screens;
using namespace velari::screens::testing;
using velari::engine::CivilDate;
using velari::engine::Planet;

namespace {

const CivilDate Day { 2026, 3, 10 };

// The offset is in minutes: 330 is UTC+5:30.
velari::app::PlaceClock clockAt(bool use24)
{
    return velari::app::PlaceClock(pune(), 330, use24);
}

} // namespace

// The month and season are the panchang's lunar month and its Ritu, never
// re-read from the Sun's sign (in Cancer here, which would say Shravana).
TEST(PanchangDayText, HinduMonthAndRituAreThoseOfTheLunarMonth)
{
    auto p = panchangOf(Day);
    // Signs span 30 degrees each, so 100 falls in the fourth, from 90 to 120.
    p.sunLongitude = 100.0;
    p.hinduMonth = "Adhika Ashadha";
    p.ritu = "Grishma (Summer)";
    EXPECT_EQ(hinduMonthOf(p), "Adhika Ashadha");
    EXPECT_EQ(rituOf(p), "Grishma (Summer)");
    const auto chips = summaryChips(p, clockAt(true));
    EXPECT_EQ(chips[0], (DayFact { "Hindu month", "Adhika Ashadha" }));
    EXPECT_EQ(chips[1], (DayFact { "Ritu", "Grishma (Summer)" }));
}

// The day's name must match whole apart from its case. "Sunday " with a blank at its end matches
// nothing and gives the same dash as an empty name.
TEST(PanchangDayText, VaraLordIgnoresCaseButNotBlanks)
{
    const std::pair<const char*, const char*> cases[]
        = { { "Sunday", "Sun" }, { "SUNDAY", "Sun" }, { "monday", "Moon" }, { "Tuesday", "Mars" },
              { "Wednesday", "Mercury" }, { "Thursday", "Jupiter" }, { "Friday", "Venus" },
              { "Saturday", "Saturn" }, { "Sunday ", "—" }, { "", "—" } };
    for (const auto& [day, lord] : cases)
        EXPECT_EQ(varaLord(day), lord) << '"' << day << '"';
}

TEST(PanchangDayText, SignsComeFromThePositionsOrADash)
{
    auto p = panchangOf(Day);
    EXPECT_EQ(sunSignOf(p), "Aquarius");
    EXPECT_EQ(moonSignOf(p), "Taurus");
    // The sign is read from the positions, so with the Moon's entry gone there is nothing to name
    // and a dash takes its place.
    p.positions.erase(Planet::moon);
    EXPECT_EQ(moonSignOf(p), "—");
    // 135.5 is four whole signs (120) and 15.5 degrees into the fifth, Leo. The half degree
    // becomes 30 minutes.
    EXPECT_EQ(formatLongitude(135.5), "15° Leo 30'");
    // 359.99 is 29.99 degrees into Pisces, and 0.99 of a degree is 59.4 minutes. The rest is cut
    // off, so the text stays below 30 degrees and does not run into the next sign.
    EXPECT_EQ(formatLongitude(359.99), "29° Pisces 59'");
    // A negative longitude wraps round the circle: -15 is 345, which lies in the last sign, from
    // 330 to 360.
    EXPECT_EQ(signNameOfLongitude(-15.0), "Pisces");
}

TEST(PanchangDayText, ChipsLeaveOutUnknownEndTimes)
{
    auto p = panchangOf(Day);
    const auto full = summaryChips(p, clockAt(true));
    ASSERT_EQ(full.size(), 9U);
    EXPECT_EQ(full[2], (DayFact { "Tithi ends", "14:35" }));
    EXPECT_EQ(full[5], (DayFact { "Moon", "Rohini P3" }));
    EXPECT_EQ(full[6], (DayFact { "Nakshatra ends", "21:10" }));
    // A missing end drops its chip instead of showing a dash, and the chips behind it move up one
    // place. Code that reads chips by index has to allow for that.
    p.tithiEnd.reset();
    const auto chips = summaryChips(p, clockAt(true));
    ASSERT_EQ(chips.size(), 8U);
    EXPECT_EQ(chips[2].label, "Yoga");
}

// An end found to the second shows at the nearest minute, not the one before.
TEST(PanchangDayText, EndTimesShowAtTheNearestMinute)
{
    auto p = panchangOf(Day);
    // 43 seconds are past the half minute and round up to 14:36. The 29 seconds added to the
    // nakshatra's end are short of it, so 21:10 stays.
    p.tithiEnd = *p.tithiEnd + std::chrono::seconds(43); // 14:35:43 at the place
    p.nakshatraEnd = *p.nakshatraEnd + std::chrono::seconds(29); // 21:10:29
    const auto chips = summaryChips(p, clockAt(true));
    EXPECT_EQ(chips[2], (DayFact { "Tithi ends", "14:36" }));
    EXPECT_EQ(chips[6], (DayFact { "Nakshatra ends", "21:10" }));
}

// An end after midnight belongs to the next day: it carries that day's date,
// on the place's clock, so nobody reads it as the small hours of the panchang's.
TEST(PanchangDayText, AnEndOnTheNextDayCarriesItsDate)
{
    auto p = panchangOf(Day);
    // 19:00 UTC is 00:30 the next morning on UTC+5:30.
    p.nakshatraEnd = utc(Day.year, Day.month, Day.day, 19, 0);
    const auto chips = summaryChips(p, clockAt(true));
    EXPECT_EQ(chips[6].value, "00:30 (11 Mar)");
    // The date in brackets is the same in both clock forms. Only the time changes, with half past
    // midnight written as 12:30 AM.
    EXPECT_EQ(summaryChips(p, clockAt(false))[6].value, "12:30 AM (11 Mar)");
    // The same day's end keeps the bare time.
    EXPECT_EQ(chips[2].value, "14:35");
}

TEST(PanchangDayText, EssentialsReadThePlacesClock)
{
    auto p = panchangOf(Day);
    p.hinduMonth = "Pausha"; // the lunar month the panchang names
    const auto rows24 = essentialsRows(p, clockAt(true));
    // Stops the test before the indexes below, which go up to 12, could reach past the end.
    ASSERT_EQ(rows24.size(), 13U);
    EXPECT_EQ(rows24[4], (DayFact { "Sunrise", "06:22" }));
    EXPECT_EQ(rows24[5], (DayFact { "Sunset", "18:20" }));
    EXPECT_EQ(essentialsRows(p, clockAt(false))[4].value, "06:22 AM");
    EXPECT_EQ(essentialsRows(p, clockAt(false))[5].value, "06:20 PM");
    EXPECT_EQ(rows24[1].value, "Krishna Chaturthi");
    EXPECT_EQ(rows24[7].value, "Krishna");
    EXPECT_EQ(rows24[8].value, "Pausha");
    // Mars is what varaLord gives for Tuesday, the sample day's vara.
    EXPECT_EQ(rows24[12].value, "Mars");
    // A clock built from nullopt gives a dash even for a known sunrise, just as a real clock does
    // for a time that is missing.
    EXPECT_EQ(velari::app::PlaceClock(std::nullopt, 0, true).formatInZone(p.sunrise), "—");
    EXPECT_EQ(clockAt(true).formatInZone(std::nullopt), "—");
}

TEST(PanchangDayText, CopyTextInBothClockForms)
{
    const auto p = panchangOf(Day);
    // The time of generation is handed in as a civil time and printed as it stands, so the
    // expected text does not depend on when the test runs.
    const velari::engine::CivilDateTime generated { 2026, 3, 10, 15, 4, 0, 0 };
    // The whole text is compared, so the order of sections, the blank lines and the last line
    // break all count. Longitudes are written degrees, minutes, sign here ("25° 30' Aquarius"),
    // unlike formatLongitude, which puts the sign in the middle ("15° Leo 30'").
    const std::string expected24 = "JYOTISH PANCHANG\n"
                                   "Generated: 10 Mar 2026, 15:04\n"
                                   "Location: Pune, Maharashtra, India\n"
                                   "Date: 10 Mar 2026\n"
                                   "\n"
                                   "Vara: Tuesday\n"
                                   "Tithi: Krishna Chaturthi\n"
                                   "Hindu month: Magha\n"
                                   "Ritu: Shishira (Winter)\n"
                                   "Yoga: Siddhi\n"
                                   "Karana: Bava\n"
                                   "Moon nakshatra: Rohini Pada 3\n"
                                   "Sunrise: 06:22\n"
                                   "Sunset: 18:20\n"
                                   "Rahukaal: 15:19 – 16:49\n"
                                   "Gulika Kaal: 12:19 – 13:49\n"
                                   "Abhijit Muhurta: 11:57 – 12:45\n"
                                   "\n"
                                   "Choghadiya:\n"
                                   "• Rog (Day Choghadiya): 06:22 – 07:52\n"
                                   "• Udveg (Day Choghadiya): 07:52 – 09:22\n"
                                   "\n"
                                   "Hora:\n"
                                   "• Mars Hora: 06:22 – 07:22\n"
                                   "• Sun Hora: 07:22 – 08:22\n"
                                   "\n"
                                   "Planetary positions:\n"
                                   "Sun: 25° 30' Aquarius\n"
                                   "Moon: 15° 15' Taurus\n";
    EXPECT_EQ(
        panchangCopyText(pune().name, p, timingsOf(Day), clockAt(true), generated), expected24);

    // The layout is settled by the full comparison above, so the 12-hour form is checked only at a
    // few lines: the generation time, a single time and a range.
    const auto text12 = panchangCopyText(pune().name, p, timingsOf(Day), clockAt(false), generated);
    EXPECT_NE(text12.find("Generated: 10 Mar 2026, 03:04 PM\n"), std::string::npos);
    EXPECT_NE(text12.find("Sunrise: 06:22 AM\n"), std::string::npos);
    EXPECT_NE(text12.find("Rahukaal: 03:19 PM – 04:49 PM\n"), std::string::npos);
}

// Without timings the kaals, the Choghadiya and the Hora go, headings included. Exactly one blank
// line must remain between the sunset and the positions, which the joined search string checks.
TEST(PanchangDayText, CopyTextWithoutTimingsGoesFromSunsetToThePositions)
{
    const auto text = panchangCopyText(
        pune().name, panchangOf(Day), std::nullopt, clockAt(true), { 2026, 3, 10, 9, 0, 0, 0 });
    EXPECT_EQ(text.find("Rahukaal"), std::string::npos);
    EXPECT_EQ(text.find("Choghadiya:"), std::string::npos);
    EXPECT_EQ(text.find("Hora:"), std::string::npos);
    EXPECT_NE(text.find("Sunset: 18:20\n\nPlanetary positions:\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(PanchangDayText, OverlayLineNamesTheAscendantSign)
{
    velari::engine::VedicChart chart;
    // 45 / 30 = 1.5, so the ascendant is halfway through the second sign, Taurus. 359 is in the
    // twelfth, one degree before the circle starts again.
    chart.houses.ascendant = 45.0;
    EXPECT_EQ(overlayLagnaLine(chart), "Showing transits vs Taurus lagna");
    chart.houses.ascendant = 359.0;
    EXPECT_EQ(overlayLagnaLine(chart), "Showing transits vs Pisces lagna");
}
