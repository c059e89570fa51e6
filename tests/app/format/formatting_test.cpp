/*
 * Checks the texts in which the app shows times, dates, offsets, degrees and transit events. The
 * formatters take the 24-hour setting, the reference day, the language or the date pattern as
 * arguments, so each expectation follows from the values in its own row. The cases lean towards
 * the edges: midnight and noon, negative offsets, the end of a sign and the turn of a year.
 */
#include "app/format/formatting.h"
#include "engine/forecast/forecast_texts.h"

#include <optional>

#include <gtest/gtest.h>

using namespace velari::app;
using velari::engine::CivilDateTime;

TEST(ClockFormat, FollowsThe24HourSettingItIsGiven)
{
    const CivilDateTime t { 2025, 3, 14, 14, 5, 0 };
    EXPECT_EQ(formatClockTime(t, true), "14:05");
    EXPECT_EQ(formatDateTime(t, true), "14 Mar 2025, 14:05");
    EXPECT_EQ(formatClockTime(t, false), "02:05 PM");
    EXPECT_EQ(formatDateTime(t, false), "14 Mar 2025, 02:05 PM");
    // Midnight is hour 0 but reads 12 on the 12-hour clock.
    EXPECT_EQ(formatClockTime({ 2025, 3, 14, 0, 5, 0 }, false), "12:05 AM");
    EXPECT_EQ(formatDisplayDate(t), "14 Mar 2025");
}

// A time on its own day reads bare; on any other day it carries that day.
TEST(DatedClockFormat, NamesTheDayOnlyWhenItIsAnother)
{
    const velari::engine::CivilDate day { 2026, 4, 21 };
    EXPECT_EQ(formatDatedClockTime({ 2026, 4, 21, 23, 40, 0 }, day, true), "23:40");
    EXPECT_EQ(formatDatedClockTime({ 2026, 4, 23, 0, 27, 0 }, day, true), "00:27 (23 Apr)");
    EXPECT_EQ(formatDatedClockTime({ 2026, 4, 22, 1, 50, 0 }, day, false), "01:50 AM (22 Apr)");
    // The day in brackets carries no year, even when the time falls in the next one: 1 January
    // 2027 seen from 31 December 2026 is just "1 Jan".
    EXPECT_EQ(
        formatDatedClockTime({ 2027, 1, 1, 1, 5, 0 }, { 2026, 12, 31 }, true), "01:05 (1 Jan)");
}

TEST(OffsetFormat, HoursAndMinutes)
{
    // The sign belongs to the whole offset: -330 is 5 hours 30 minutes with a minus in front.
    // Dividing with rounding down would give -6 hours and 30 minutes instead.
    const std::pair<int, const char*> hours[]
        = { { 330, "5:30" }, { 345, "5:45" }, { -180, "-3:00" }, { 0, "0:00" }, { -330, "-5:30" } };
    for (const auto& [minutes, text] : hours)
        EXPECT_EQ(formatOffsetHours(minutes), text) << minutes;

    // Unlike the plain form, the UTC form drops the minutes of a whole hour and writes a plus for
    // zero and above: -180 is "UTC-3" here but "-3:00" above.
    const std::pair<int, const char*> utc[] = { { 330, "UTC+5:30" }, { -180, "UTC-3" },
        { 0, "UTC+0" }, { -210, "UTC-3:30" }, { 765, "UTC+12:45" } };
    for (const auto& [minutes, text] : utc)
        EXPECT_EQ(formatUtcOffset(minutes), text) << minutes;
}

TEST(DegreesInSign, MinutesAreNeverRoundedUp)
{
    // The longitude is first brought into 0 to 360, then reduced to its 30 degree sign: -10
    // becomes 350, which is 20 degrees into the sign that starts at 330. Minutes are cut because
    // 29.9999 would otherwise round to 30° 00', a position that belongs to the next sign.
    const std::pair<double, const char*> cases[] = { { 45.5, "15° 30'" }, { 29.9999, "29° 59'" },
        { 60.0, "0° 00'" }, { -10.0, "20° 00'" }, { 359.99, "29° 59'" }, { 0.0, "0° 00'" } };
    for (const auto& [longitude, text] : cases)
        EXPECT_EQ(formatDegreesInSign(longitude), text) << longitude;
}

// An event reads with the app's date; in both languages each line carries
// its date, so neither half shows the date as files keep it.
TEST(EventLineFormat, AnEventReadsWithTheAppsDateInEachLanguage)
{
    using velari::engine::InterpretationLocale;
    velari::engine::TransitEvent event;
    event.date = { 2026, 1, 13 };
    event.planet = velari::engine::Planet::venus;
    event.sign = "Capricorn";
    event.description = "Venus enters Capricorn";
    // The Hindi wording comes from the engine itself, so the rows below check the date and the
    // layout around it, not the translation.
    const std::string hindi = velari::engine::eventTextPair(event).hi;
    // With an empty text the Hindi rows would still match a line that has a date and nothing after
    // it.
    ASSERT_FALSE(hindi.empty());
    struct Case {
        InterpretationLocale locale;
        const char* pattern;
        std::string shown;
    };
    const Case cases[] = {
        { InterpretationLocale::en, "dd MMM yyyy", "13 Jan 2026: Venus enters Capricorn" },
        { InterpretationLocale::en, "yMMMd", "Jan 13, 2026: Venus enters Capricorn" },
        { InterpretationLocale::hi, "dd MMM yyyy", "13 Jan 2026: " + hindi },
        { InterpretationLocale::bilingual, "dd MMM yyyy",
            "13 Jan 2026: Venus enters Capricorn\n\n13 Jan 2026: " + hindi },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(velari::app::formatEventLine(event, c.locale, c.pattern), c.shown);
    }
}

// The forms a person reads, from one formatter: the app's date, with its
// weekday where a screen names the day, and a birth moment to the second
// with its offset.
TEST(DisplayDateForms, OneFormEverywhere)
{
    struct Case {
        velari::engine::CivilDateTime at;
        // Without an offset the bracketed part is left out altogether; it is not shown as UTC+0.
        std::optional<int> offset;
        const char* date;
        const char* weekdayDate;
        const char* birth24;
        const char* birth12;
    };
    const Case cases[] = {
        { { 1996, 7, 12, 6, 3, 4, 0 }, 330, "12 Jul 1996", "Fri, 12 Jul 1996",
            "12 Jul 1996, 06:03:04 (UTC+5:30)", "12 Jul 1996, 06:03:04 AM (UTC+5:30)" },
        { { 2026, 12, 17, 14, 5, 59, 0 }, -180, "17 Dec 2026", "Thu, 17 Dec 2026",
            "17 Dec 2026, 14:05:59 (UTC-3)", "17 Dec 2026, 02:05:59 PM (UTC-3)" },
        { { 2026, 12, 14, 0, 0, 0, 0 }, std::nullopt, "14 Dec 2026", "Mon, 14 Dec 2026",
            "14 Dec 2026, 00:00:00", "14 Dec 2026, 12:00:00 AM" },
        { { 2000, 2, 29, 12, 30, 0, 0 }, 345, "29 Feb 2000", "Tue, 29 Feb 2000",
            "29 Feb 2000, 12:30:00 (UTC+5:45)", "29 Feb 2000, 12:30:00 PM (UTC+5:45)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // The same day is passed both as a plain date and as a date with a time, since
        // formatDisplayDate accepts either and must give one text for both.
        const velari::engine::CivilDate day { c.at.year, c.at.month, c.at.day };
        EXPECT_EQ(formatDisplayDate(day), c.date);
        EXPECT_EQ(formatDisplayDate(c.at), c.date);
        EXPECT_EQ(formatWeekdayDate(day), c.weekdayDate);
        EXPECT_EQ(formatBirthMoment(c.at, c.offset, true), c.birth24);
        EXPECT_EQ(formatBirthMoment(c.at, c.offset, false), c.birth12);
    }
}
