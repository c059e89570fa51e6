/*
 * Finds the instants at which the Sun changes sidereal sign within a range of dates. sankrantis
 * reads the Sun's sign at each day's local mean noon and, where two successive noons differ,
 * bisects the time between them. Finished lists go into m_cache, so a repeated request skips the
 * scan. ingressMoment runs the same bisection on a bracket the caller supplies.
 */
#include "engine/timing/sankranti.h"

#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/timing/panchang.h"

#include <array>
#include <cmath>
#include <string_view>

namespace velari::engine {

namespace {

    using namespace std::chrono_literals;

    constexpr std::array<std::string_view, 12> SankrantiNames { "Mesha Sankranti",
        "Vrishabha Sankranti", "Mithuna Sankranti", "Karka Sankranti", "Simha Sankranti",
        "Kanya Sankranti", "Tula Sankranti", "Vrishchika Sankranti", "Dhanu Sankranti",
        "Makara Sankranti", "Kumbha Sankranti", "Meena Sankranti" };

    // 12:00 local mean time at the place: the middle of the civil day whatever
    // the zone, so that an ingress is bracketed by the two days it separates.
    Instant localMeanNoon(const CivilDate& date, const GeographicLocation& location)
    {
        // Fifteen degrees of longitude make one hour, or 3,600,000 milliseconds. Longitude 75
        // gives an offset of five hours, so local mean noon falls at 07:00 UTC.
        const auto offset
            = std::chrono::milliseconds(std::llround(location.longitude() / 15.0 * 3'600'000.0));
        return instantFromCivilUtc({ date.year, date.month, date.day, 12, 0, 0, 0 }) - offset;
    }

} // namespace

std::string sankrantiName(int signIndex)
{
    return std::string(SankrantiNames[signIndex % 12]);
}

namespace {

    // Keeps `hi` inside `sign` and `lo` before it, so the returned `hi` already shows the new
    // sign. The later bound comes first: swapped arguments still compile, but the loop would end
    // at once. A bracket of 24 hours takes 17 halvings to shrink below a second.
    Instant sankrantiIngress(EphemerisScan& scan, Instant hi, Instant lo, int sign)
    {
        while (hi - lo > 1s) {
            const Instant mid = lo + (hi - lo) / 2;
            const int at = signIndexOfLongitude(scan.longitude(mid, Planet::sun));
            (at == sign ? hi : lo) = mid;
        }
        return hi;
    }

} // namespace

Instant SankrantiFinder::ingressMoment(
    Instant hi, Instant lo, int sign, const CalculationFlags& flags) const
{
    EphemerisScan scan(m_ephemeris, flags);
    return sankrantiIngress(scan, hi, lo, sign);
}

std::vector<Sankranti> SankrantiFinder::sankrantis(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const CalculationFlags& flags, std::stop_token stop,
    const ScanProgress& progress) const
{
    requireSupportedDate(start);
    requireSupportedDate(end);
    // Dated by local mean noon, not by a clock: one key for every clock.
    const CalendarScanKey key = calendarScanKey(start, end, location, OffsetClock {}, flags);
    // A hit returns before the scan starts, so it neither reports progress nor looks at the stop
    // token.
    if (auto cached = m_cache.find(key)) return *cached;

    std::vector<Sankranti> result;
    if (!(end < start)) {
        const auto count = daysFromCivil(end) - daysFromCivil(start) + 1;
        EphemerisScan scan(m_ephemeris, flags);
        // Starting one day early gives the first date a bracket too, so an ingress shortly before
        // its noon is found.
        Instant previousNoon = localMeanNoon(addDays(start, -1), location);
        int previousSign = signIndexOfLongitude(scan.longitude(previousNoon, Planet::sun));
        for (std::int64_t i = 0; i < count; ++i) {
            // Cancelling throws past the store call below, so a partial list never enters the
            // cache.
            throwIfStopRequested(stop);
            const CivilDate date = addDays(start, i);
            reportProgress(progress, double(i) / count, isoDateText(date));
            const Instant noon = localMeanNoon(date, location);
            const int sign = signIndexOfLongitude(scan.longitude(noon, Planet::sun));
            // The Sun moves about one degree a day, so two successive noons have at most one sign
            // boundary between them.
            if (sign != previousSign) {
                result.push_back({ sankrantiIngress(scan, noon, previousNoon, sign),
                    sankrantiName(sign), lunarMonthName(sign), sign, date });
            }
            previousNoon = noon;
            previousSign = sign;
        }
    }
    reportProgress(progress, 1.0, isoDateText(end));
    m_cache.store(key, result);
    return result;
}

} // namespace velari::engine
