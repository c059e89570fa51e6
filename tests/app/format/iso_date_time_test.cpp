/*
 * Checks the reading of ISO 8601 texts. parseIso8601 returns the clock fields as written, with the
 * offset beside them and not applied, while parseIso8601Instant uses the offset to reach a point
 * in UTC.
 */
#include "app/format/iso_date_time.h"

#include <gtest/gtest.h>

using namespace velari::app;
using velari::engine::CivilDateTime;

TEST(Iso8601, ReadsTheCommonForms)
{
    struct Case {
        const char* text;
        CivilDateTime fields;
        std::optional<int> offset;
    };
    // A fraction is read as thousandths: ".5" is 500 and ".123456" is cut to 123. The offset is in
    // minutes, so -0330 is -(3 * 60 + 30) = -210. "Z" gives 0, which differs from no offset at
    // all.
    const Case cases[] = {
        { "2025-03-14", { 2025, 3, 14, 0, 0, 0, 0 }, std::nullopt },
        { "2025-03-14T09:05", { 2025, 3, 14, 9, 5, 0, 0 }, std::nullopt },
        { "2025-03-14T09:05:07.123", { 2025, 3, 14, 9, 5, 7, 123 }, std::nullopt },
        { "2025-03-14T09:05:07.123456Z", { 2025, 3, 14, 9, 5, 7, 123 }, 0 },
        { "2025-03-14 09:05:07+05:30", { 2025, 3, 14, 9, 5, 7, 0 }, 330 },
        { "20250314T090507-0330", { 2025, 3, 14, 9, 5, 7, 0 }, -210 },
        { "2025-03-14T09:05:07.5", { 2025, 3, 14, 9, 5, 7, 500 }, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->fields, c.fields);
        EXPECT_EQ(parsed->offsetMinutes, c.offset);
    }
}

TEST(Iso8601, RefusesTextsThatAreNoDateTime)
{
    // A well-formed text is still refused when the calendar or clock has no such value, as with 30
    // February or hour 25.
    for (const char* text : { "", "yesterday", "2025-13-01", "2025-02-30T00:00", "2025-03-14T25:00",
             "2025-03-14T09:05:07 trailing", "14/03/2025" })
        EXPECT_FALSE(parseIso8601(text).has_value()) << text;
}

TEST(Iso8601, ZonedTextsGiveTheirInstant)
{
    // 09:05:07.123 at UTC+5:30 is 03:35:07.123 UTC.
    const auto instant = parseIso8601Instant("2025-03-14T09:05:07.123+05:30");
    ASSERT_TRUE(instant.has_value());
    EXPECT_EQ(velari::engine::toIso8601Utc(*instant), "2025-03-14T03:35:07.123Z");
}
