/*
 * Converts instants to Julian days and back, and supplies a default body search that serves the
 * Sun alone.
 */
#include "engine/ephemeris/swiss_eph_api.h"

#include <cmath>
#include <stdexcept>

namespace velari::engine {

double SwissEphApi::julianDayUt(Instant instant)
{
    const CivilDateTime c = civilUtcOf(instant);
    // 18:30 gives 18 + 30 / 60 = 18.5.
    const double hour = c.hour + c.minute / 60.0 + c.second / 3600.0 + c.millisecond / 3'600'000.0;
    return julianDay(c.year, c.month, c.day, hour);
}

std::optional<double> SwissEphApi::riseTransOf(
    int body, double julianDayUt, int selector, double longitude, double latitude, double altitude)
{
    if (body != 0) throw std::runtime_error("Rise and set are only available for the Sun");
    return riseTrans(julianDayUt, selector, longitude, latitude, altitude);
}

Instant julianDayToDateTime(double julianDayUt)
{
    constexpr double UnixEpochJd = 2440587.5;
    constexpr double MaxMillis = 8'640'000'000'000'000.0;
    // Julian day 2440588.0 is 0.5 days past the epoch, so 43,200,000 ms.
    const double ms = std::round((julianDayUt - UnixEpochJd) * 86'400'000.0);
    // Written as a negation so that NaN, which fails both comparisons, also throws before the
    // integer cast.
    if (!(ms >= -MaxMillis && ms <= MaxMillis))
        throw std::out_of_range(
            "Julian day out of the range of instants: " + std::to_string(julianDayUt));
    return Instant(std::chrono::milliseconds(static_cast<long long>(ms)));
}

} // namespace velari::engine
