#include "engine/timing/lunar_calendar.h"

#include "engine/timing/panchang.h"

#include <algorithm>
#include <utility>

namespace velari::engine {

namespace {

    using namespace std::chrono_literals;

    double sunAt(const EphemerisService& e, const CalculationFlags& f, Instant t)
    {
        return e.getPlanetPosition(t, f, Planet::sun).longitude;
    }

    double elongationAt(const EphemerisService& e, const CalculationFlags& f, Instant t)
    {
        return elongation(sunAt(e, f, t), e.getPlanetPosition(t, f, Planet::moon).longitude);
    }

    struct NewMoon {
        Instant moment;
        int sunSign;
    };

    // New moons between two instants: the elongation, sampled daily, drops back
    // through zero at each; the conjunction is then bisected to a minute.
    std::vector<NewMoon> newMoonsBetween(
        const EphemerisService& e, const CalculationFlags& f, Instant from, Instant to)
    {
        std::vector<NewMoon> result;
        Instant previous = from;
        double previousElongation = elongationAt(e, f, from);
        for (Instant t = from + 24h; t <= to + 24h; t += 24h) {
            const double current = elongationAt(e, f, t);
            if (current < previousElongation) {
                Instant lo = previous;
                Instant hi = t;
                while (hi - lo > 1min) {
                    const Instant mid = lo + (hi - lo) / 2;
                    (elongationAt(e, f, mid) < 180.0 ? hi : lo) = mid;
                }
                result.push_back({ hi, signIndexOfLongitude(sunAt(e, f, hi)) });
            }
            previous = t;
            previousElongation = current;
        }
        return result;
    }

} // namespace

CalendarScanKey calendarScanKey(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, int utcOffsetMinutes, const CalculationFlags& flags)
{
    return { start, end, location.latitude(), location.longitude(), location.altitude(),
        utcOffsetMinutes, flags.ayanamsa };
}

std::string lunarMonthName(int monthIndex)
{
    return lunarMonthLabel(monthIndex, false);
}

LunarMonth lunarMonthAt(const EphemerisService& ephemeris, const CalculationFlags& flags, Instant t)
{
    // A lunation lasts at most 29.9 days: a month on either side holds the
    // new moons that begin and end the month of the instant.
    const auto moons = newMoonsBetween(ephemeris, flags, t - 31 * 24h, t + 31 * 24h);
    for (std::size_t i = 0; i + 1 < moons.size(); ++i)
        if (moons[i].moment <= t && t < moons[i + 1].moment)
            return { moons[i].moment, moons[i + 1].moment, (moons[i].sunSign + 1) % 12,
                moons[i + 1].sunSign == moons[i].sunSign };
    throw CalculationException("No new moon found around the instant");
}

int tithiIndexAt(const EphemerisService& ephemeris, const CalculationFlags& flags, Instant t)
{
    return tithiIndex(
        sunAt(ephemeris, flags, t), ephemeris.getPlanetPosition(t, flags, Planet::moon).longitude);
}

std::vector<LunarMonth> lunarMonths(
    const EphemerisService& ephemeris, const CalculationFlags& flags, Instant from, Instant to)
{
    // A lunation lasts at most 29.9 days: 31 days on either side find the new
    // moons around the span and the one after, which tells an adhika month.
    const auto moons = newMoonsBetween(ephemeris, flags, from - 31 * 24h, to + 62 * 24h);
    std::vector<LunarMonth> months;
    for (std::size_t i = 0; i + 1 < moons.size(); ++i) {
        if (moons[i + 1].moment <= from || moons[i].moment > to) continue;
        const bool adhika = moons[i + 1].sunSign == moons[i].sunSign;
        months.push_back(
            { moons[i].moment, moons[i + 1].moment, (moons[i].sunSign + 1) % 12, adhika });
    }
    return months;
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
    Instant sunrise = ephemeris.sunrise(start, location);
    for (std::int64_t i = 0; i < count; ++i) {
        throwIfStopRequested(stop);
        const CivilDate date = addDays(start, i);
        reportProgress(progress, double(i) / count, isoDateText(date));
        LunarDay day;
        day.date = date;
        day.sunrise = sunrise;
        day.sunset = ephemeris.sunset(date, location);
        day.nextSunrise = ephemeris.sunrise(addDays(date, 1), location);
        day.sunAtSunrise = sunAt(ephemeris, flags, sunrise);
        day.tithiAtSunrise = tithiIndex(
            day.sunAtSunrise, ephemeris.getPlanetPosition(sunrise, flags, Planet::moon).longitude);
        days.push_back(day);
        sunrise = day.nextSunrise;
    }
    reportProgress(progress, 1.0, isoDateText(end));
    return days;
}

TithiObserver::TithiObserver(const EphemerisService& ephemeris, const CalculationFlags& flags,
    int utcOffsetMinutes, const std::vector<LunarDay>& days, MomentOf momentOf, int stepsBefore,
    int stepsAfter)
    : m_ephemeris(ephemeris)
    , m_flags(flags)
    , m_offsetMinutes(utcOffsetMinutes)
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
    if (!m_tithis[i]) m_tithis[i] = tithiIndexAt(m_ephemeris, m_flags, **m_moments[i]);
    return m_tithis[i];
}

const std::optional<Instant>& TithiObserver::momentAt(std::size_t i)
{
    if (!m_moments[i]) m_moments[i] = m_momentOf(m_days[i]);
    return *m_moments[i];
}

Instant TithiObserver::firstReaching(Instant from, Instant to, int fromTithi, int steps) const
{
    // The tithi only moves forward: bisect to a minute for the first instant
    // at least `steps` tithis past `fromTithi`.
    while (to - from > 1min) {
        const Instant mid = from + (to - from) / 2;
        const int moved = (tithiIndexAt(m_ephemeris, m_flags, mid) - fromTithi + 30) % 30;
        (moved >= steps && moved < 15 ? to : from) = mid;
    }
    return to;
}

CivilDate TithiObserver::largerPart(Instant start, Instant end) const
{
    const auto midnightOf = [&](const CivilDate& d) {
        return instantFromCivilAtOffset({ d.year, d.month, d.day }, m_offsetMinutes);
    };
    const CivilDate last = civilAtOffset(end, m_offsetMinutes).date();
    CivilDate best = civilAtOffset(start, m_offsetMinutes).date();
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
