#include "app/format/formatting.h"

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
    EXPECT_EQ(formatClockTime({ 2025, 3, 14, 0, 5, 0 }, false), "12:05 AM");
    EXPECT_EQ(formatDisplayDate(t), "14 Mar 2025");
}

TEST(OffsetFormat, HoursAndMinutes)
{
    const std::pair<int, const char*> hours[]
        = { { 330, "5:30" }, { 345, "5:45" }, { -180, "-3:00" }, { 0, "0:00" }, { -330, "-5:30" } };
    for (const auto& [minutes, text] : hours)
        EXPECT_EQ(formatOffsetHours(minutes), text) << minutes;

    const std::pair<int, const char*> utc[] = { { 330, "UTC+5:30" }, { -180, "UTC-3" },
        { 0, "UTC+0" }, { -210, "UTC-3:30" }, { 765, "UTC+12:45" } };
    for (const auto& [minutes, text] : utc)
        EXPECT_EQ(formatUtcOffset(minutes), text) << minutes;
}

TEST(DegreesInSign, MinutesAreNeverRoundedUp)
{
    const std::pair<double, const char*> cases[] = { { 45.5, "15° 30'" }, { 29.9999, "29° 59'" },
        { 60.0, "0° 00'" }, { -10.0, "20° 00'" }, { 359.99, "29° 59'" }, { 0.0, "0° 00'" } };
    for (const auto& [longitude, text] : cases)
        EXPECT_EQ(formatDegreesInSign(longitude), text) << longitude;
}

// A week's summary ends on its first event line; every event date in it
// reads as the app's date, and digits that are no event date stay.
TEST(EventLineFormat, EveryEventDateInASummaryReadsAsTheAppsDate)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        { "Antar Venus: Relationships. 2026-12-16: Sun enters Sagittarius",
            "Antar Venus: Relationships. 16 Dec 2026: Sun enters Sagittarius" },
        { "2026-12-16: Sun enters Sagittarius\n2026-12-20: Mercury turns direct",
            "16 Dec 2026: Sun enters Sagittarius\n20 Dec 2026: Mercury turns direct" },
        { "शुक्र अंतर्दशा: संबंध। 2026-12-16: सूर्य का धनु राशि में प्रवेश",
            "शुक्र अंतर्दशा: संबंध। 16 Dec 2026: सूर्य का धनु राशि में प्रवेश" },
        { "Ref12026-12-16: kept", "Ref12026-12-16: kept" }, // inside a word
        { "House 2026-13-01: not a month", "House 2026-13-01: not a month" },
        { "Ends on 2026-12-16", "Ends on 2026-12-16" }, // no colon: no event line
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(velari::app::displayEventDates(c.text), c.shown);
    }
}

TEST(EventLineFormat, TheLeadingFileDateReadsAsTheAppsDate)
{
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        { "2026-01-13: Venus enters Capricorn", "13 Jan 2026: Venus enters Capricorn" },
        { "2025-12-30: Sade Sati begins", "30 Dec 2025: Sade Sati begins" },
        { "Venus enters Capricorn", "Venus enters Capricorn" }, // no date: as it is
        { "2026-13-01: not a month", "2026-13-01: not a month" },
        { "2026-01-13", "2026-01-13" }, // a date alone is no event line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(velari::app::displayEventLine(c.line), c.shown);
    }
}

// The forms a person reads, from one formatter: the app's date, with its
// weekday where a screen names the day, and a birth moment to the second
// with its offset.
TEST(DisplayDateForms, OneFormEverywhere)
{
    struct Case {
        velari::engine::CivilDateTime at;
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
        const velari::engine::CivilDate day { c.at.year, c.at.month, c.at.day };
        EXPECT_EQ(formatDisplayDate(day), c.date);
        EXPECT_EQ(formatDisplayDate(c.at), c.date);
        EXPECT_EQ(formatWeekdayDate(day), c.weekdayDate);
        EXPECT_EQ(formatBirthMoment(c.at, c.offset, true), c.birth24);
        EXPECT_EQ(formatBirthMoment(c.at, c.offset, false), c.birth12);
    }
}
