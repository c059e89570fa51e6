/*
 * Tests the date arithmetic that dasha boundaries rest on, and the balance left at birth that is
 * built from it. Years and months are added by the calendar, with the day clamped to the length of
 * the target month. Periods include their start and exclude their end, so neighbours share a
 * boundary without sharing a moment. A balance in fractional years is split into years, months and
 * days, then printed; a system without a balance gives no value and the text "N/A".
 */
#include "engine/dasha/dasha_period.h"

#include "engine/dasha/dasha_balance.h"
#include "engine/dasha/dasha_tables.h"
#include "tests/engine/dasha/dasha_test_support.h"

#include <gtest/gtest.h>

using namespace velari::engine;

TEST(CalendarArithmetic, MonthsCarryAndDaysClampToTheMonth)
{
    struct Case {
        CivilDate from;
        int years;
        int months;
        CivilDate expected;
    };
    const Case cases[] = {
        { { 2023, 1, 31 }, 0, 1, { 2023, 2, 28 } },
        { { 2024, 1, 31 }, 0, 1, { 2024, 2, 29 } },
        { { 2024, 2, 29 }, 1, 0, { 2025, 2, 28 } },
        { { 2024, 2, 29 }, 4, 0, { 2028, 2, 29 } },
        { { 2020, 11, 30 }, 2, 3, { 2023, 2, 28 } },
        { { 2020, 3, 31 }, 0, -1, { 2020, 2, 29 } },
        { { 2020, 1, 15 }, 0, -1, { 2019, 12, 15 } },
        { { 1999, 12, 31 }, 0, 14, { 2001, 2, 28 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.year) + "-" + std::to_string(c.from.month) + "-"
            + std::to_string(c.from.day) + " +" + std::to_string(c.years) + "y"
            + std::to_string(c.months) + "m");
        // The day is clamped once, against the final month: 30 November 2020 plus 2 years and 3
        // months lands in February 2023 and becomes the 28th, while 29 February plus 4 years stays
        // on the 29th. Fourteen months from December 1999 carry two years, to February 2001.
        EXPECT_EQ(addYearsMonthsClamped(c.from, c.years, c.months), c.expected);
    }
    EXPECT_EQ(addDays({ 2024, 2, 28 }, 1), (CivilDate { 2024, 2, 29 }));
    // 2024 is a leap year, so 366 days lead from one 31 December to the next.
    EXPECT_EQ(addDays({ 2023, 12, 31 }, 366), (CivilDate { 2024, 12, 31 }));
    EXPECT_EQ(addDays({ 2024, 3, 1 }, -1), (CivilDate { 2024, 2, 29 }));
}

TEST(DashaDates, WholeYearsFrom29FebruaryKeepDay28Afterwards)
{
    const CivilDateTime leap { 2024, 2, 29, 15, 30 };
    const CivilDateTime first = addCalendarYears(leap, 1);
    // The 15:30 is gone from the result: boundaries fall at midnight whatever the time of birth.
    EXPECT_EQ(first, (CivilDateTime { 2025, 2, 28 }));
    // The clamped day sticks: later boundaries stay on the 28th, even in leap years.
    EXPECT_EQ(addCalendarYears(first, 3), (CivilDateTime { 2028, 2, 28 }));
    // Birth on 31 January with a balance of 1 month and 3 days.
    EXPECT_EQ(addYearsMonthsDays({ 2023, 1, 31, 10 }, 0, 1, 3), (CivilDateTime { 2023, 3, 3 }));
    EXPECT_EQ(addYearsMonthsDays({ 2024, 1, 31 }, 0, 1, 0), (CivilDateTime { 2024, 2, 29 }));
    EXPECT_EQ(addYearsMonthsDays({ 2000, 6, 15 }, 7, 0, 0), (CivilDateTime { 2007, 6, 15 }));
}

TEST(DashaDates, WholeDaysAreTruncated)
{
    EXPECT_EQ(wholeDaysBetween({ 2024, 1, 1 }, { 2025, 1, 1 }), 366);
    // 47 hours and 59 minutes hold only one whole day.
    EXPECT_EQ(wholeDaysBetween({ 2024, 1, 1 }, { 2024, 1, 2, 23, 59 }), 1);
    EXPECT_EQ(wholeDaysBetween({ 2024, 1, 1 }, { 2024, 1, 1 }), 0);
}

// The fraction of a year is multiplied by 12 for months, and what is left of a month by 30 for
// days. So 1.75 years is 1 year and 0.75 x 12 = 9 months. Years and months are cut down to whole
// numbers; only the days are rounded.
TEST(SplitYears, TwelveMonthsOfThirtyDaysWithRoundedDays)
{
    struct Case {
        double years;
        YearsMonthsDays expected;
    };
    const Case cases[] = {
        { 7.0, { 7, 0, 0 } },
        { 1.75, { 1, 9, 0 } },
        { 12.0 + 3.0 / 12 + 5.0 / 360, { 12, 3, 5 } },
        // 29.5 days and more show as 30 days; they are not carried into the months.
        { (29.6 / 30.0) / 12.0, { 0, 0, 30 } },
        { (29.4 / 30.0) / 12.0, { 0, 0, 29 } },
        { 0.0, { 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        // 5/360 is not exact in binary, so cutting the days instead of rounding them could show 4
        // for 5. The price is a possible 30: 29.6/30 of a month is no whole month and 29.6 days,
        // which rounds to 30.
        EXPECT_EQ(splitYears(c.years), c.expected);
    }
}

TEST(BalanceText, ShowsTheNonZeroPartsAfterThreeLetters)
{
    // The text comes from the split years, months and days; the last field, zero here, has no part
    // in it.
    EXPECT_EQ(balanceText({ "Venus", 12, 3, 5, 0 }), "Ven 12 Y 3 M 5 D");
    EXPECT_EQ(balanceText({ "Saturn", 0, 7, 0, 0 }), "Sat 7 M");
    EXPECT_EQ(balanceText({ "Ketu", 2, 0, 14, 0 }), "Ket 2 Y 14 D");
    EXPECT_EQ(balanceText({ "Bhramari", 2, 6, 0, 0 }), "Bhr 2 Y 6 M");
    // With every part zero, the space after the name remains.
    EXPECT_EQ(balanceText({ "Sun", 0, 0, 0, 0 }), "Sun ");
    // The dash takes three bytes in UTF-8, so a cut after three bytes still keeps it whole.
    EXPECT_EQ(balanceText({ "—", 0, 0, 0, 0 }), "— ");
    EXPECT_EQ(balanceText({ "Ra", 1, 0, 0, 0 }), "Ra 1 Y");
}

TEST(DashaPeriodContains, StartIsInsideAndEndIsNot)
{
    const DashaPeriod p { "Ketu", { 2000, 1, 1 }, { 2007, 1, 1 }, DashaLevel::maha, {}, {} };
    EXPECT_TRUE(dashaPeriodContains(p, { 2000, 1, 1 }));
    // The last millisecond before the end still belongs to the period, and the next one belongs to
    // its successor.
    EXPECT_TRUE(dashaPeriodContains(p, { 2006, 12, 31, 23, 59, 59, 999 }));
    EXPECT_FALSE(dashaPeriodContains(p, { 2007, 1, 1 }));
    EXPECT_FALSE(dashaPeriodContains(p, { 1999, 12, 31, 23, 59 }));
    const DashaPeriod empty { "Ketu", { 2000, 1, 1 }, { 2000, 1, 1 }, DashaLevel::praana, "Ketu",
        "Ketu" };
    // A period whose start equals its end holds no moment, not even its own start.
    EXPECT_FALSE(dashaPeriodContains(empty, { 2000, 1, 1 }));
}

// One text helper for every system; "N/A" alone wherever a system has no
// balance: the sign dashas, Ashtottari outside its nakshatras, no Moon.
TEST(CalendarArithmetic, YearsBeforeAnEndComeBackToIt)
{
    // 28 February 2007 less seven years: 29 February 2000 comes back to it.
    EXPECT_EQ(calendarYearsBefore({ 2007, 2, 28 }, 7), (CivilDateTime { 2000, 2, 29 }));
    // No date in 2001 leads forward to 29 February 2008, so the clamped 28 February is the answer
    // here.
    EXPECT_EQ(calendarYearsBefore({ 2008, 2, 29 }, 7), (CivilDateTime { 2001, 2, 28 }));
    EXPECT_EQ(calendarYearsBefore({ 2014, 7, 15 }, 18), (CivilDateTime { 1996, 7, 15 }));
    // 29 February 2008 plus two years would clamp to 28 February 2010, a day short, so the start
    // stays on 1 March.
    EXPECT_EQ(calendarYearsBefore({ 2010, 3, 1 }, 2), (CivilDateTime { 2008, 3, 1 }));
}

TEST(DashaBalanceText, EverySystemThroughOneHelper)
{
    using velari::engine::testing::chartWithMoon;
    // At longitude 0 the Moon has just entered its first nakshatra, so nothing of the opening Ketu
    // period is used up and all 7 years remain.
    const auto ashwini = chartWithMoon(0.0);
    EXPECT_EQ(balanceAtBirthText(DashaSystemType::vimshottari, ashwini), "Ket 7 Y");
    EXPECT_EQ(balanceAtBirthText(DashaSystemType::yogini, ashwini), "Bhr 4 Y");
    EXPECT_EQ(balanceAtBirthText(DashaSystemType::ashtottari, ashwini), "Rah 6 Y");
    EXPECT_EQ(balanceAtBirthText(DashaSystemType::char_, ashwini), "N/A");
    EXPECT_EQ(balanceAtBirthText(DashaSystemType::kalachakra, ashwini), "N/A");
    EXPECT_FALSE(balanceAtBirth(DashaSystemType::char_, ashwini).has_value());
    // Seven and a half spans put the Moon in the middle of the eighth nakshatra, well away from
    // either edge, so rounding cannot move it into a neighbour.
    const auto pushya = chartWithMoon(7.5 * NakshatraSpanDeg);
    EXPECT_EQ(balanceAtBirthText(DashaSystemType::ashtottari, pushya), "N/A");
    EXPECT_FALSE(balanceAtBirth(DashaSystemType::ashtottari, pushya).has_value());
    const auto noMoon = chartWithMoon(std::nullopt);
    for (auto system : { DashaSystemType::vimshottari, DashaSystemType::yogini,
             DashaSystemType::ashtottari, DashaSystemType::char_, DashaSystemType::kalachakra })
        EXPECT_EQ(balanceAtBirthText(system, noMoon), "N/A");
    // The value is absent for a missing Moon, not a placeholder lord.
    EXPECT_FALSE(balanceAtBirth(DashaSystemType::vimshottari, noMoon).has_value());
    // The last field keeps the balance as unsplit years, next to the split 7, 0 and 0.
    EXPECT_EQ(balanceAtBirth(DashaSystemType::vimshottari, ashwini),
        (DashaBalance { "Ketu", 7, 0, 0, 7.0 }));
}
