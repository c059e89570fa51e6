/*
 * Calendar and text arithmetic for dasha periods, on wall-clock fields throughout. Boundaries move
 * by calendar years and come back at 00:00; milliseconds serve just to measure lengths, with both
 * ends read as UTC so that daylight saving cannot change a day. calendarYearsBefore undoes
 * addCalendarYears, and the two must stay in step for a period to keep its full years.
 */
#include "engine/dasha/dasha_period.h"

#include "engine/ephemeris/jyotish_exception.h"

#include <cmath>

namespace velari::engine {

YearsMonthsDays splitYears(double remainderYears)
{
    YearsMonthsDays out;
    out.years = static_cast<int>(std::floor(remainderYears));
    const double monthsRest = (remainderYears - out.years) * 12.0;
    out.months = static_cast<int>(std::floor(monthsRest));
    // 12.26 years gives 12, then 3.12 months gives 3, then 0.12 x 30 = 3.6 rounds to 4 days.
    out.days = static_cast<int>(std::round((monthsRest - out.months) * 30.0));
    return out;
}

bool dashaPeriodContains(const DashaPeriod& period, const CivilDateTime& date)
{
    // The defaulted comparison runs from year down to millisecond, so the declaration order of the
    // fields is what makes it time order.
    return period.start <= date && date < period.end;
}

std::vector<DashaPeriod> mahadashas(const std::vector<DashaPeriod>& periods)
{
    std::vector<DashaPeriod> out;
    for (const auto& p : periods)
        if (p.level == DashaLevel::maha) out.push_back(p);
    return out;
}

std::string balanceText(const DashaBalance& balance)
{
    std::string text = balance.lord.substr(0, 3);
    std::string parts;
    const auto add = [&parts](int value, const char* unit) {
        if (value <= 0) return;
        if (!parts.empty()) parts += ' ';
        parts += std::to_string(value) + unit;
    };
    add(balance.years, " Y");
    add(balance.months, " M");
    add(balance.days, " D");
    return text + ' ' + parts;
}

CivilDateTime startOfDay(const CivilDateTime& date)
{
    // Births from year 1 to 9800 keep every boundary of the longest timeline
    // (about 140 years) inside four-digit years.
    if (!isValidDate(date.year, date.month, date.day) || date.year < 1 || date.year > 9800)
        throw CalculationException("Invalid birth date for a dasha: " + toIso8601(date));
    return { date.year, date.month, date.day };
}

namespace {

    CivilDateTime atMidnight(const CivilDate& date)
    {
        return { date.year, date.month, date.day };
    }

} // namespace

CivilDateTime addCalendarYears(const CivilDateTime& date, int years)
{
    return atMidnight(addYearsMonthsClamped(date.date(), years, 0));
}

CivilDateTime calendarYearsBefore(const CivilDateTime& end, int years)
{
    const CivilDateTime earliest = addCalendarYears(end, -years);
    // Ending on 28 February 2023 after 3 years, earliest is 28 February 2020, but the 29th also
    // clamps back to that end and wins. The end must be at 00:00, or the equality below cannot
    // hold.
    const CivilDateTime next = atMidnight(addDays(earliest.date(), 1));
    return addCalendarYears(next, years) == end ? next : earliest;
}

CivilDateTime addYearsMonthsDays(const CivilDateTime& date, int years, int months, int days)
{
    // Months go before days: in a common year 30 January + 1 month + 2 days is 2 March, while days
    // first would give 1 March.
    return atMidnight(addDays(addYearsMonthsClamped(date.date(), years, months), days));
}

double dashaPeriodYears(const DashaPeriod& period)
{
    const Instant start = instantFromCivilUtc(period.start);
    const Instant end = instantFromCivilUtc(period.end);
    if (end <= start) return 0.0;
    // The anniversary keeps the start's time of day.
    const auto anniversary = [&period](int years) {
        CivilDateTime at = addCalendarYears(period.start, years);
        at.hour = period.start.hour;
        at.minute = period.start.minute;
        at.second = period.start.second;
        at.millisecond = period.start.millisecond;
        return instantFromCivilUtc(at);
    };
    // The difference in years can be one too many: 1 June 2000 to 1 March 2003 starts at 3 and
    // drops to 2. The rest is 273 of 365 days, so the result is about 2.748.
    int years = period.end.year - period.start.year;
    while (years > 0 && anniversary(years) > end)
        --years;
    const Instant from = anniversary(years);
    const Instant next = anniversary(years + 1);
    const auto share
        = static_cast<double>((end - from).count()) / static_cast<double>((next - from).count());
    return years + share;
}

long long wholeDaysBetween(const CivilDateTime& from, const CivilDateTime& to)
{
    const auto ms
        = millisSinceEpoch(instantFromCivilUtc(to)) - millisSinceEpoch(instantFromCivilUtc(from));
    return ms / 86'400'000LL;
}

} // namespace velari::engine
