/*
 * Checks formatDatePattern against a table of moments, patterns and expected texts, then against
 * the short name of each month. A pattern may spell out its order and marks, such as "dd MMM
 * yyyy", or be a bare skeleton such as "yMMMd", for which the formatter supplies the order, blanks
 * and commas.
 */
#include "app/format/date_format.h"

#include <gtest/gtest.h>

using namespace velari::app;
using velari::engine::CivilDateTime;

namespace {

struct PatternCase {
    CivilDateTime time;
    // Quoted text is copied as it stands, and a doubled quote inside it gives one: 'o''clock'
    // reads o'clock.
    const char* pattern;
    const char* expected;
};

// 14 March 2025 was a Friday; 1 January 2000 a Saturday.
const PatternCase PatternCases[] = {
    { { 2025, 3, 14, 14, 5, 9 }, "dd MMM yyyy", "14 Mar 2025" },
    { { 2025, 3, 4, 14, 5, 9 }, "d MMMM y", "4 March 2025" },
    { { 2025, 3, 14, 14, 5, 9 }, "HH:mm:ss", "14:05:09" },
    { { 2025, 3, 14, 0, 5, 0 }, "hh:mm a", "12:05 AM" },
    { { 2025, 3, 14, 12, 0, 0 }, "hh:mm a", "12:00 PM" },
    { { 2025, 3, 14, 23, 59, 0 }, "h:mm a", "11:59 PM" },
    { { 2025, 3, 14, 9, 0, 0 }, "EEE, dd/MM/yy", "Fri, 14/03/25" },
    { { 2000, 1, 1, 9, 0, 0 }, "EEEE", "Saturday" },
    { { 2025, 3, 14, 9, 0, 0 }, "yMMMd", "Mar 14, 2025" },
    { { 2025, 12, 1, 9, 0, 0 }, "yMMMMd", "December 1, 2025" },
    { { 2025, 3, 14, 9, 0, 0 }, "MMMEd", "Fri, Mar 14" },
    { { 2025, 3, 14, 9, 0, 0 }, "'Day' d 'o''clock' H", "Day 14 o'clock 9" },
};

} // namespace

TEST(DatePattern, FormatsTheClockFieldsInEnglish)
{
    for (const auto& c : PatternCases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDatePattern(c.time, c.pattern), c.expected);
    }
}

TEST(DatePattern, EveryMonthHasItsAbbreviation)
{
    const char* expected[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // Months count from 1 and the array from 0, so March, m = 3, is compared with expected[2].
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(
            formatDatePattern(velari::engine::CivilDate { 2024, m, 1 }, "MMM"), expected[m - 1]);
}
