#include "engine/timing/lunar_calendar.h"

#include "engine/timing/change_search.h"
#include "engine/timing/panchang.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace velari::engine {

namespace {

    using namespace std::chrono_literals;

    double elongationAt(EphemerisScan& scan, Instant t)
    {
        const auto [sun, moon] = scan.sunMoon(t);
        return elongation(sun, moon);
    }

    struct NewMoon {
        Instant moment;
        int sunSign;
    };

    // The elongation as an angle either side of the conjunction: negative
    // before it, from zero on after it.
    double signedElongation(double elongationDeg)
    {
        return elongationDeg >= 180.0 ? elongationDeg - 360.0 : elongationDeg;
    }

    // Two readings of the elongation near a conjunction.
    struct ElongationReadings {
        Instant t0;
        double e0;
        Instant t1;
        double e1;
    };

    // The conjunction inside a bracket whose elongation drops back through
    // zero, bisected to a minute. The halving is steered by secant steps from
    // the two readings, so only its last bracket is read (see
    // bisectChangeNear): the same minute a plain halving gives.
    NewMoon newMoonIn(EphemerisScan& scan, Instant lo, Instant hi, const ElongationReadings& near)
    {
        // After the conjunction the elongation is below 180 degrees.
        std::vector<ChangeReading> readings { { near.t0, near.e0 < 180.0 },
            { near.t1, near.e1 < 180.0 } };
        const auto signedAt = [&](Instant t) {
            const double e = elongationAt(scan, t);
            readings.push_back({ t, e < 180.0 });
            return signedElongation(e);
        };
        const Instant estimate = secantCrossing(near.t0, signedElongation(near.e0), near.t1,
            signedElongation(near.e1), signedAt, { lo, hi, 1min, 6 });
        const Instant moment = bisectChangeNear(
            lo, hi, 1min, estimate, [&](Instant t) { return elongationAt(scan, t) < 180.0; },
            readings);
        return { moment, signIndexOfLongitude(scan.longitude(moment, Planet::sun)) };
    }

    // New moons between two instants: the elongation, sampled daily, drops back
    // through zero at each.
    void newMoonsBetween(EphemerisScan& scan, Instant from, Instant to, std::vector<NewMoon>& out)
    {
        Instant previous = from;
        double previousElongation = elongationAt(scan, from);
        for (Instant t = from + 24h; t <= to + 24h; t += 24h) {
            const double current = elongationAt(scan, t);
            if (current < previousElongation)
                out.push_back(
                    newMoonIn(scan, previous, t, { previous, previousElongation, t, current }));
            previous = t;
            previousElongation = current;
        }
    }

    // The Moon gains on the Sun 12.19 degrees a day on average. The true gain
    // keeps a new moon within about 0.7 days of the time the mean rate gives
    // (and a lunation within 0.4 days of its mean length), so two days either
    // side of such an estimate hold that one conjunction, with the elongation
    // above 180 degrees at the bracket's start and below it at its end.
    constexpr double MeanLunationDays = 29.530589;
    constexpr double MeanElongationDegPerDay = 360.0 / MeanLunationDays;
    constexpr double MsPerDay = 86'400'000.0;
    constexpr std::chrono::milliseconds MeanLunation { 2'551'442'890 }; // 29.530589 days
    constexpr auto NewMoonMargin = 48h;

    NewMoon newMoonNear(EphemerisScan& scan, Instant estimate)
    {
        // The estimate's elongation, and where the mean rate puts the
        // conjunction from it: the two readings the secant steps start from.
        const Instant lo = estimate - NewMoonMargin;
        const Instant hi = estimate + NewMoonMargin;
        const double e0 = elongationAt(scan, estimate);
        const auto shift = std::chrono::milliseconds(
            std::llround(-signedElongation(e0) / MeanElongationDegPerDay * MsPerDay));
        const Instant t1 = std::clamp(estimate + shift, lo, hi);
        return newMoonIn(scan, lo, hi, { estimate, e0, t1, elongationAt(scan, t1) });
    }

    std::vector<LunarMonth> monthsOf(const std::vector<NewMoon>& moons, Instant from, Instant to)
    {
        std::vector<LunarMonth> months;
        for (std::size_t i = 0; i + 1 < moons.size(); ++i) {
            if (moons[i + 1].moment <= from || moons[i].moment > to) continue;
            const bool adhika = moons[i + 1].sunSign == moons[i].sunSign;
            months.push_back(
                { moons[i].moment, moons[i + 1].moment, (moons[i].sunSign + 1) % 12, adhika });
        }
        return months;
    }

    // A lunation lasts at most 29.9 days: 31 days before a span and 62 after
    // it hold the new moons around it and the one after, which tells an
    // adhika month.
    constexpr auto MonthsBefore = 31 * 24h;
    constexpr auto MonthsAfter = 62 * 24h;

} // namespace

CalendarScanKey calendarScanKey(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags)
{
    // The scans read the dates a day either side of the span, and a wall
    // clock is placed from the offsets a day either side of it.
    const Instant from = instantFromCivilUtc({ start.year, start.month, start.day }) - 3 * 24h;
    const Instant to = instantFromCivilUtc({ end.year, end.month, end.day }) + 4 * 24h;
    return { start, end, location.latitude(), location.longitude(), location.altitude(),
        clock.offsetsBetween(from, to), flags.ayanamsa };
}

std::string lunarMonthName(int monthIndex)
{
    return lunarMonthLabel(monthIndex, false);
}

LunarMonth lunarMonthAt(const EphemerisService& ephemeris, const CalculationFlags& flags, Instant t)
{
    EphemerisScan scan(ephemeris, flags);
    return lunarMonthAt(scan, t);
}

LunarMonth lunarMonthAt(EphemerisScan& scan, Instant t)
{
    // The elongation tells how long ago the month began, at the mean rate.
    const auto sinceStart = std::chrono::milliseconds(
        std::llround(elongationAt(scan, t) / MeanElongationDegPerDay * MsPerDay));
    NewMoon start = newMoonNear(scan, t - sinceStart);
    NewMoon end = newMoonNear(scan, start.moment + MeanLunation);
    // The bisection lands up to a minute after the conjunction: an instant in
    // that minute still belongs to the month before.
    if (t < start.moment) {
        end = start;
        start = newMoonNear(scan, end.moment - MeanLunation);
    }
    if (!(start.moment <= t && t < end.moment))
        throw CalculationException("No new moon found around the instant");
    return { start.moment, end.moment, (start.sunSign + 1) % 12, end.sunSign == start.sunSign };
}

int tithiIndexAt(const EphemerisService& ephemeris, const CalculationFlags& flags, Instant t)
{
    EphemerisScan scan(ephemeris, flags);
    return tithiIndexAt(scan, t);
}

int tithiIndexAt(EphemerisScan& scan, Instant t)
{
    const auto [sun, moon] = scan.sunMoon(t);
    return tithiIndex(sun, moon);
}

std::vector<LunarMonth> lunarMonths(
    const EphemerisService& ephemeris, const CalculationFlags& flags, Instant from, Instant to)
{
    EphemerisScan scan(ephemeris, flags);
    std::vector<NewMoon> moons;
    newMoonsBetween(scan, from - MonthsBefore, to + MonthsAfter, moons);
    return monthsOf(moons, from, to);
}

std::vector<LunarMonth> lunarMonths(EphemerisScan& scan, const std::vector<LunarDay>& days)
{
    if (days.empty()) return {};
    const Instant from = days.front().sunrise;
    const Instant to = days.back().nextSunrise;
    // Daily samples before and after the days; between them the days' own
    // sunrise samples bracket the new moons.
    std::vector<NewMoon> moons;
    std::optional<std::pair<Instant, double>> previous;
    const auto sample = [&](Instant t, double elongationDeg) {
        if (previous && elongationDeg < previous->second)
            moons.push_back(newMoonIn(
                scan, previous->first, t, { previous->first, previous->second, t, elongationDeg }));
        previous = { t, elongationDeg };
    };
    for (Instant t = from - MonthsBefore; t < from; t += 24h)
        sample(t, elongationAt(scan, t));
    for (const LunarDay& day : days)
        sample(day.sunrise, elongation(day.sunAtSunrise, day.moonAtSunrise));
    for (Instant t = to; t <= to + MonthsAfter + 24h; t += 24h)
        sample(t, elongationAt(scan, t));
    return monthsOf(moons, from, to);
}

const LunarMonth* monthAt(const std::vector<LunarMonth>& months, Instant t)
{
    const auto it = std::ranges::find_if(
        months, [&](const LunarMonth& m) { return m.start <= t && t < m.end; });
    return it == months.end() ? nullptr : &*it;
}

std::vector<LunarDay> lunarDays(const EphemerisService& ephemeris, const CalculationFlags& flags,
    const GeographicLocation& location, const CivilDate& start, const CivilDate& end,
    std::stop_token stop, const ScanProgress& progress)
{
    requireSupportedDate(start);
    requireSupportedDate(end);
    std::vector<LunarDay> days;
    if (end < start) return days;
    const auto count = daysFromCivil(end) - daysFromCivil(start) + 1;
    days.reserve(count);
    EphemerisScan scan(ephemeris, flags);
    Instant sunrise = scan.sunrise(start, location);
    for (std::int64_t i = 0; i < count; ++i) {
        throwIfStopRequested(stop);
        const CivilDate date = addDays(start, i);
        reportProgress(progress, double(i) / count, isoDateText(date));
        LunarDay day;
        day.date = date;
        day.sunrise = sunrise;
        day.sunset = scan.sunset(date, location);
        day.nextSunrise = scan.sunrise(addDays(date, 1), location);
        const auto [sun, moon] = scan.sunMoon(sunrise);
        day.sunAtSunrise = sun;
        day.moonAtSunrise = moon;
        day.tithiAtSunrise = tithiIndex(sun, moon);
        days.push_back(day);
        sunrise = day.nextSunrise;
    }
    reportProgress(progress, 1.0, isoDateText(end));
    return days;
}

TithiObserver::TithiObserver(EphemerisScan& scan, const OffsetClock& clock,
    const std::vector<LunarDay>& days, MomentOf momentOf, int stepsBefore, int stepsAfter)
    : m_scan(&scan)
    , m_clock(clock)
    , m_days(days)
    , m_momentOf(std::move(momentOf))
    , m_stepsBefore(stepsBefore)
    , m_stepsAfter(stepsAfter)
    , m_moments(days.size())
    , m_tithis(days.size())
{
}

bool TithiObserver::isNear(std::size_t i, int target) const
{
    // Two moments a day apart cannot hold three tithi changes (a tithi lasts
    // over 19 hours), so a date matters only with the target or one of its
    // neighbours at its moment.
    const int ahead = (target - m_days[i].tithiAtSunrise + 45) % 30 - 15;
    return ahead >= -m_stepsBefore - 1 && ahead <= m_stepsAfter + 1;
}

std::optional<int> TithiObserver::tithiNear(std::size_t i, int target)
{
    if (!isNear(i, target) || !momentAt(i)) return std::nullopt;
    if (!m_tithis[i]) m_tithis[i] = tithiIndexAt(*m_scan, **m_moments[i]);
    return m_tithis[i];
}

const std::optional<Instant>& TithiObserver::momentAt(std::size_t i)
{
    if (!m_moments[i]) m_moments[i] = m_momentOf(m_days[i]);
    return *m_moments[i];
}

Instant TithiObserver::firstReaching(Instant from, Instant to, int fromTithi, int steps)
{
    // The tithi only moves forward: bisect to a minute for the first instant
    // at least `steps` tithis past `fromTithi`.
    while (to - from > 1min) {
        const Instant mid = from + (to - from) / 2;
        const int moved = (tithiIndexAt(*m_scan, mid) - fromTithi + 30) % 30;
        (moved >= steps && moved < 15 ? to : from) = mid;
    }
    return to;
}

CivilDate TithiObserver::largerPart(Instant start, Instant end) const
{
    const auto midnightOf = [&](const CivilDate& d) {
        return m_clock.instantOf({ d.year, d.month, d.day });
    };
    const CivilDate last = m_clock.dateOf(end);
    CivilDate best = m_clock.dateOf(start);
    std::chrono::milliseconds bestPart { -1 };
    for (CivilDate d = best; !(last < d); d = addDays(d, 1)) {
        const auto part = std::min(end, midnightOf(addDays(d, 1))) - std::max(start, midnightOf(d));
        if (part > bestPart) {
            bestPart = part;
            best = d;
        }
    }
    return best;
}

std::vector<TithiOccurrence> TithiObserver::occurrences(int tithi, std::stop_token stop)
{
    std::vector<TithiOccurrence> result;
    for (std::size_t i = 1; i < m_days.size(); ++i) {
        throwIfStopRequested(stop);
        const auto current = tithiNear(i, tithi);
        if (!current) continue;
        // A date without a moment (no moonrise) is passed over: the one
        // before it tells whether the tithi already held.
        std::size_t before = i - 1;
        if (before > 0 && isNear(before, tithi) && !momentAt(before)) --before;
        const auto previous = tithiNear(before, tithi);
        if (*current == tithi) {
            if (previous != tithi) result.push_back({ m_days[i].date, *momentAt(i), false });
            continue;
        }
        if (!previous || *previous == tithi) continue;
        // Neither moment has the tithi: it is kshaya when it lies between them.
        const int span = (*current - *previous + 30) % 30;
        const int steps = (tithi - *previous + 30) % 30;
        if (steps == 0 || steps >= span || span >= 15) continue;
        const Instant from = *momentAt(before);
        const Instant to = *momentAt(i);
        const Instant start = firstReaching(from, to, *previous, steps);
        const Instant end = firstReaching(start, to, *previous, steps + 1);
        result.push_back({ largerPart(start, end), start + (end - start) / 2, true });
    }
    return result;
}

} // namespace velari::engine
