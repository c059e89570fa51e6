#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velari::engine {

inline constexpr std::array<std::string_view, 12> SignNames { "Aries", "Taurus", "Gemini", "Cancer",
    "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces" };

inline constexpr std::array<std::string_view, 27> NakshatraNames { "Ashwini", "Bharani", "Krittika",
    "Rohini", "Mrigashira", "Ardra", "Punarvasu", "Pushya", "Ashlesha", "Magha", "Purva Phalguni",
    "Uttara Phalguni", "Hasta", "Chitra", "Swati", "Vishakha", "Anuradha", "Jyeshtha", "Mula",
    "Purva Ashadha", "Uttara Ashadha", "Shravana", "Dhanishta", "Shatabhisha", "Purva Bhadrapada",
    "Uttara Bhadrapada", "Revati" };

inline constexpr double NakshatraSpanDeg = 360.0 / 27.0;
inline constexpr double PadaSpanDeg = NakshatraSpanDeg / 4.0;

// Index 0..11 of a sign's English name, none when it names no sign.
[[nodiscard]] std::optional<int> signIndexOf(std::string_view signName);

// Positions derived from a sidereal longitude in degrees.
[[nodiscard]] int signIndexOfLongitude(double longitudeDeg); // 0..11
[[nodiscard]] double degreeInSign(double longitudeDeg); // [0, 30)
[[nodiscard]] int nakshatraIndexOfLongitude(double longitudeDeg); // 0..26
[[nodiscard]] int padaOfLongitude(double longitudeDeg); // 1..4

// "20°04′": the whole degrees and arc-minutes of an angle, the minutes cut,
// not rounded, as an almanac reads a longitude.
[[nodiscard]] std::string degreesMinutesText(double degrees);
// A longitude as its sign and its degrees in that sign, as above: "Leo 20°04′".
[[nodiscard]] std::string signDegreeText(double longitudeDeg);

struct Dms {
    int degrees;
    int minutes;
    double seconds;
};
[[nodiscard]] Dms toDms(double degrees);

// The position of one body. The longitude is sidereal, in [0, 360).
struct PlanetPosition {
    Planet planet = Planet::sun;
    Instant dateTime {};
    double longitude = 0; // degrees
    double latitude = 0; // degrees
    double distance = 0; // AU
    double longitudeSpeed = 0; // degrees per day
    double latitudeSpeed = 0; // degrees per day
    double distanceSpeed = 0; // AU per day
    bool isRetrograde = false;
    bool isCombust = false;

    // From the six values in library order: longitude, latitude, distance and
    // their speeds. Retrograde when the longitude speed is below zero.
    static PlanetPosition fromValues(
        Planet planet, Instant dateTime, const std::array<double, 6>& v);

    [[nodiscard]] int signIndex() const { return signIndexOfLongitude(longitude); }
    [[nodiscard]] std::string_view signName() const { return SignNames[signIndex()]; }
    [[nodiscard]] double positionInSign() const { return degreeInSign(longitude); }
    [[nodiscard]] int nakshatraIndex() const { return nakshatraIndexOfLongitude(longitude); }
    [[nodiscard]] std::string_view nakshatraName() const
    {
        return NakshatraNames[nakshatraIndex()];
    }
    [[nodiscard]] int nakshatraPada() const { return padaOfLongitude(longitude); }
    // "15° Aries 30'"
    [[nodiscard]] std::string formattedPosition() const;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] std::string toString() const;

    // Same planet, instant, longitude, latitude and distance; speeds and flags do not count.
    friend bool operator==(const PlanetPosition& a, const PlanetPosition& b)
    {
        return a.planet == b.planet && a.dateTime == b.dateTime && a.longitude == b.longitude
            && a.latitude == b.latitude && a.distance == b.distance;
    }
};

// A place on Earth: degrees north and east positive, altitude in metres.
class GeographicLocation {
public:
    // Throws std::invalid_argument for a latitude outside [-90, 90] (checked
    // first) or a longitude outside [-180, 180]; NaN and infinities are refused.
    GeographicLocation(double latitude, double longitude, double altitude = 0.0);

    [[nodiscard]] double latitude() const { return m_latitude; }
    [[nodiscard]] double longitude() const { return m_longitude; }
    [[nodiscard]] double altitude() const { return m_altitude; }

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] std::string toString() const;

    friend bool operator==(const GeographicLocation&, const GeographicLocation&) = default;

private:
    double m_latitude;
    double m_longitude;
    double m_altitude;
};

// What a calculation hands to the ephemeris. Only the ayanamsa changes a result.
struct CalculationFlags {
    bool swissEph = true;
    bool speed = true;
    SiderealMode ayanamsa = SiderealMode::lahiri;
    bool topocentric = false;
    bool equatorial = false;

    [[nodiscard]] std::string toString() const;
    friend bool operator==(const CalculationFlags&, const CalculationFlags&) = default;
};

inline constexpr CalculationFlags DefaultCalculationFlags {};

} // namespace velari::engine

template <> struct std::hash<velari::engine::PlanetPosition> {
    std::size_t operator()(const velari::engine::PlanetPosition& p) const noexcept;
};

template <> struct std::hash<velari::engine::GeographicLocation> {
    std::size_t operator()(const velari::engine::GeographicLocation& g) const noexcept;
};
