/*
 * Derives signs, nakshatras, padas and printable angles from a sidereal longitude in degrees, and
 * holds the out-of-line code of the position, location and flag types. The free functions do the
 * arithmetic; PlanetPosition stores only the longitude, so its text and JSON work out sign, degree
 * and nakshatra afresh on each call. Longitudes are floored before the modulo, so values outside
 * [0, 360) still land in the right division. Locations are checked once, on construction, and have
 * no setters. The hashes at the end must stay in step with the equality operators in the header.
 */
#include "engine/ephemeris/value_types.h"

#include "engine/common/math_util.h"
#include "engine/common/number_format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace velari::engine {

namespace {

    // The shifts make the result depend on order, so latitude 10, longitude 20 and the reverse
    // pair normally hash apart. Unsigned overflow wraps and is harmless here.
    std::size_t combineHash(std::size_t seed, std::size_t value)
    {
        return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }

    // The sign is dropped here because toDms floors: -12.5 would come out as -13 degrees and 30
    // minutes. Callers add N/S or E/W from the original value.
    std::string dmsText(double value)
    {
        const Dms dms = toDms(std::fabs(value));
        return std::to_string(dms.degrees) + "°" + std::to_string(dms.minutes) + "'"
            + formatFixed(dms.seconds, 2) + "\"";
    }

    // Both ends count as inside, so the poles and the 180° meridian pass.
    bool inRange(double value, double bound)
    {
        return std::isfinite(value) && value >= -bound && value <= bound;
    }

} // namespace

// The match is exact, case included: "leo" gives none.
std::optional<int> signIndexOf(std::string_view signName)
{
    for (std::size_t i = 0; i < SignNames.size(); ++i)
        if (SignNames[i] == signName) return static_cast<int>(i);
    return std::nullopt;
}

int signIndexOfLongitude(double longitudeDeg)
{
    // Flooring matters below zero: -10 / 30 floors to -1 and wraps to 11, Pisces, where a bare
    // cast would give 0, Aries. 360 gives 12 and wraps to 0.
    return posMod(static_cast<int>(std::floor(longitudeDeg / 30.0)), 12);
}

double degreeInSign(double longitudeDeg)
{
    return fposMod(longitudeDeg, 30.0);
}

std::string degreesMinutesText(double degrees)
{
    // The nudge keeps a whole minute whole: 20 + 4/60 in doubles falls short.
    const auto totalMinutes = static_cast<long long>(std::floor(degrees * 60.0 + 1e-9));
    // The split expects an angle of zero or more; below zero, % would give negative minutes.
    const long long minutes = totalMinutes % 60;
    return std::to_string(totalMinutes / 60) + "°" + (minutes < 10 ? "0" : "")
        + std::to_string(minutes) + "′";
}

std::string signDegreeText(double longitudeDeg)
{
    // Never 30°00′: the nudge must not carry a longitude into the next sign.
    const double within = std::min(degreeInSign(longitudeDeg), 30.0 - 1.0 / 60.0 + 1e-6);
    // The sign comes from the uncapped longitude. 149.99999999999 is still in Leo, but the nudge
    // would print its degrees as 30°00′; the cap of just over 29°59′ gives "Leo 29°59′".
    return std::string(SignNames[static_cast<std::size_t>(signIndexOfLongitude(longitudeDeg))])
        + " " + degreesMinutesText(within);
}

// Multiplying before dividing keeps exact boundaries exact: 120 / (360 / 27)
// is 8.999999999999998 in doubles, which would put 0° Leo in Ashlesha.
int nakshatraIndexOfLongitude(double longitudeDeg)
{
    // 120 * 27 / 360 is exactly 9, Magha. A full 360 gives 27 and wraps to 0.
    return posMod(static_cast<int>(std::floor(longitudeDeg * 27.0 / 360.0)), 27);
}

// Counts quarters round the whole circle, 108 of 3°20′ each. As each nakshatra holds four, the
// remainder by 4 is the place within it: 50° gives 15, remainder 3, so pada 4 of Rohini.
int padaOfLongitude(double longitudeDeg)
{
    return posMod(static_cast<int>(std::floor(longitudeDeg * 108.0 / 360.0)), 4) + 1;
}

// Each step floors and passes the remainder down: 12.5125 gives 12, then 30.75 gives 30, then 45
// seconds. Below zero only the degrees are negative.
Dms toDms(double d)
{
    Dms dms {};
    dms.degrees = static_cast<int>(std::floor(d));
    const double minutesExact = (d - dms.degrees) * 60.0;
    dms.minutes = static_cast<int>(std::floor(minutesExact));
    dms.seconds = (minutesExact - dms.minutes) * 60.0;
    return dms;
}

PlanetPosition PlanetPosition::fromValues(
    Planet planet, Instant dateTime, const std::array<double, 6>& v)
{
    PlanetPosition p;
    p.planet = planet;
    p.dateTime = dateTime;
    p.longitude = v[0];
    p.latitude = v[1];
    p.distance = v[2];
    p.longitudeSpeed = v[3];
    p.latitudeSpeed = v[4];
    p.distanceSpeed = v[5];
    p.isRetrograde = v[3] < 0; // false for NaN
    // The six values say nothing of combustion, so it starts out false.
    p.isCombust = false;
    return p;
}

// Seconds are cut, not rounded, and the minutes are not padded.
std::string PlanetPosition::formattedPosition() const
{
    const Dms dms = toDms(positionInSign());
    return std::to_string(dms.degrees) + "° " + std::string(signName()) + " "
        + std::to_string(dms.minutes) + "'";
}

// ordered_json keeps insertion order, so the order of these lines is the order of keys in the
// output.
nlohmann::ordered_json PlanetPosition::toJson() const
{
    nlohmann::ordered_json j;
    j["planet"] = std::string(displayName(planet));
    j["dateTime"] = toIso8601Utc(dateTime);
    j["longitude"] = longitude;
    j["latitude"] = latitude;
    j["distance"] = distance;
    j["longitudeSpeed"] = longitudeSpeed;
    j["latitudeSpeed"] = latitudeSpeed;
    j["distanceSpeed"] = distanceSpeed;
    j["isRetrograde"] = isRetrograde;
    j["isCombust"] = isCombust;
    j["zodiacSign"] = std::string(signName());
    j["zodiacSignIndex"] = signIndex();
    j["positionInSign"] = positionInSign();
    j["nakshatra"] = std::string(nakshatraName());
    j["nakshatraIndex"] = nakshatraIndex();
    j["nakshatraPada"] = nakshatraPada();
    return j;
}

std::string PlanetPosition::toString() const
{
    return "PlanetPosition(" + std::string(displayName(planet)) + ": " + formattedPosition()
        + (isRetrograde ? " (R)" : "") + ", lat: " + formatFixed(latitude, 4)
        + "°, dist: " + formatFixed(distance, 6) + " AU)";
}

// A throw here means no object exists, so every location in use has passed both checks. Altitude
// is taken as given.
GeographicLocation::GeographicLocation(double latitude, double longitude, double altitude)
    : m_latitude(latitude)
    , m_longitude(longitude)
    , m_altitude(altitude)
{
    if (!inRange(latitude, 90.0))
        throw std::invalid_argument(
            "Latitude must be between -90.0 and 90.0, got " + formatDouble(latitude));
    if (!inRange(longitude, 180.0))
        throw std::invalid_argument(
            "Longitude must be between -180.0 and 180.0, got " + formatDouble(longitude));
}

nlohmann::ordered_json GeographicLocation::toJson() const
{
    return { { "latitude", m_latitude }, { "longitude", m_longitude }, { "altitude", m_altitude } };
}

std::string GeographicLocation::toString() const
{
    // Zero reads as N and E.
    return "GeographicLocation(lat: " + dmsText(m_latitude) + (m_latitude >= 0 ? "N" : "S")
        + ", lon: " + dmsText(m_longitude) + (m_longitude >= 0 ? "E" : "W")
        + ", alt: " + formatFixed(m_altitude, 1) + "m)";
}

std::string CalculationFlags::toString() const
{
    auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    return "CalculationFlags(swissEph: " + b(swissEph) + ", speed: " + b(speed)
        + ", ayanamsa: " + std::string(label(ayanamsa)) + ", topocentric: " + b(topocentric)
        + ", equatorial: " + b(equatorial) + ")";
}

} // namespace velari::engine

// Mixes just the fields operator== compares. Adding a speed or a flag here would let equal
// positions hash apart and break unordered containers.
std::size_t std::hash<velari::engine::PlanetPosition>::operator()(
    const velari::engine::PlanetPosition& p) const noexcept
{
    std::size_t h = std::hash<int>()(static_cast<int>(p.planet));
    h = velari::engine::combineHash(
        h, std::hash<long long>()(p.dateTime.time_since_epoch().count()));
    h = velari::engine::combineHash(h, std::hash<double>()(p.longitude));
    h = velari::engine::combineHash(h, std::hash<double>()(p.latitude));
    return velari::engine::combineHash(h, std::hash<double>()(p.distance));
}

// Takes in all three members, as the defaulted equality does.
std::size_t std::hash<velari::engine::GeographicLocation>::operator()(
    const velari::engine::GeographicLocation& g) const noexcept
{
    std::size_t h = std::hash<double>()(g.latitude());
    h = velari::engine::combineHash(h, std::hash<double>()(g.longitude()));
    return velari::engine::combineHash(h, std::hash<double>()(g.altitude()));
}
