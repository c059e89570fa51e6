#include "engine/timing/lunar_calendar.h"

#include "engine/timing/panchang.h"

#include <algorithm>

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
    const GeographicLocation& location, const CalculationFlags& flags)
{
    return { start, end, location.latitude(), location.longitude(), location.altitude(),
        flags.ayanamsa };
}

std::string lunarMonthName(int monthIndex)
{
    return hinduMonthName(((monthIndex % 12 + 12) % 12) * 30.0 + 15.0);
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

} // namespace velari::engine
