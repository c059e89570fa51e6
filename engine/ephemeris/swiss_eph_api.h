#pragma once

#include "engine/common/time.h"

#include <array>
#include <optional>
#include <string>

namespace velari::engine {

struct HouseValues {
    std::array<double, 12> cusps {}; // cusps 1..12, tropical degrees
    std::array<double, 10> ascmc {}; // library order: [0] ascendant, [1] midheaven, ...
};

// The Swiss Ephemeris functions the engine calls, as plain C++. The real
// binding opens the library; tests pass a fake. Implementations do no locking:
// EphemerisService is the only caller and serialises every call.
class SwissEphApi {
public:
    virtual ~SwissEphApi() = default;

    virtual std::string libraryVersion() = 0;
    virtual void setEphePath(const std::string& folder) = 0;
    // Julian day (UT) of a Gregorian calendar date and hour fraction.
    virtual double julianDay(int year, int month, int day, double hour) = 0;
    virtual void setSiderealMode(int swissEphMode) = 0;
    // Mean ayanamsa (without nutation) for the mode last set.
    virtual double ayanamsaUt(double julianDayUt) = 0;
    // Longitude, latitude, distance and their speeds; none for a negative
    // result code, with the library's text in errorText.
    virtual std::optional<std::array<double, 6>> calcUt(
        double julianDayUt, int body, int flags, std::string& errorText)
        = 0;
    // Only the first letter of houseSystem is passed; an empty code throws
    // std::out_of_range before the library is called.
    virtual std::optional<HouseValues> calcHouses(
        double julianDayUt, double latitude, double longitude, const std::string& houseSystem)
        = 0;
    // Julian day (UT) of the Sun's next rising (selector 257) or setting (258)
    // after julianDayUt; none when the library reports no event.
    virtual std::optional<double> riseTrans(
        double julianDayUt, int selector, double longitude, double latitude, double altitude)
        = 0;

    // The same search for another body by its library number (1 = the Moon).
    // The default serves the Sun alone and throws std::runtime_error otherwise.
    virtual std::optional<double> riseTransOf(int body, double julianDayUt, int selector,
        double longitude, double latitude, double altitude);

    // Julian day (UT) of an instant, through julianDay.
    double julianDayUt(Instant instant);
};

// The UTC instant of a Julian day (UT), to the millisecond. Throws
// std::out_of_range beyond +/- 8.64e15 ms from the epoch.
[[nodiscard]] Instant julianDayToDateTime(double julianDayUt);

} // namespace velari::engine
