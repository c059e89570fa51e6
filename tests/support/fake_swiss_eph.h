#pragma once

#include "engine/ephemeris/swiss_eph_api.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velari::testing {

// A stand-in for the Swiss Ephemeris with scripted answers. It records every
// call in order, so tests can check what the service asked of the library.
class FakeSwissEph : public engine::SwissEphApi {
public:
    std::vector<std::string> calls;
    int sidMode = -1;
    std::string ephePath;
    // Mean ayanamsa per sidereal-mode number; nutation in longitude (degrees).
    std::map<int, double> ayanamsaByMode { { 1, 23.5 } };
    // The mean ayanamsa's change per day from the Julian day 2451545 (J2000).
    double ayanamsaPerDay = 0.0;
    double nutationDeg = 0.0;
    // Tropical values per body; a body missing here fails with failText. The
    // mean node (10) answers from the start, as the library's always does.
    std::map<int, std::array<double, 6>> bodies { { 10, { 0.0, 0.0, 0.0026, -0.053, 0.0, 0.0 } } };
    std::string failText = "body not available";
    // Bodies listed here move: their longitude grows by so many degrees a
    // day from J2000 (the others stand still), so lunations can be found.
    std::map<int, double> degreesPerDay;
    // Houses: none when housesFail is set.
    bool housesFail = false;
    engine::HouseValues houses {};
    std::string lastHouseSystem;
    // Rise/set: the Julian day the search started from, and the answer.
    std::function<std::optional<double>(double, int)> riseTransAnswer
        = [](double jd, int) { return std::optional<double>(jd + 0.25); };
    double lastRiseTransStart = 0;

    std::string libraryVersion() override
    {
        calls.push_back("version");
        return "2.10.fake";
    }
    void setEphePath(const std::string& folder) override
    {
        calls.push_back("set_ephe_path");
        ephePath = folder;
    }
    double julianDay(int year, int month, int day, double hour) override
    {
        calls.push_back("julday");
        // Exact for the proleptic Gregorian calendar (Fliegel and Van Flandern).
        const int a = (14 - month) / 12;
        const int y = year + 4800 - a;
        const int m = month + 12 * a - 3;
        const long jdn = day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
        return static_cast<double>(jdn) - 0.5 + hour / 24.0;
    }
    void setSiderealMode(int mode) override
    {
        calls.push_back("set_sid_mode");
        sidMode = mode;
    }
    double ayanamsaUt(double jd) override
    {
        calls.push_back("get_ayanamsa_ut");
        const double base = ayanamsaByMode.count(sidMode) ? ayanamsaByMode.at(sidMode) : 0.0;
        return base + ayanamsaPerDay * (jd - 2451545.0);
    }
    std::optional<std::array<double, 6>> calcUt(
        double jd, int body, int flags, std::string& error) override
    {
        calls.push_back("calc_ut " + std::to_string(body) + " " + std::to_string(flags));
        if (body == -1) return std::array<double, 6> { 23.44, 23.44, nutationDeg, 0.0, 0.0, 0.0 };
        auto it = bodies.find(body);
        if (it == bodies.end()) {
            error = failText;
            return std::nullopt;
        }
        auto values = it->second;
        if (const auto moving = degreesPerDay.find(body); moving != degreesPerDay.end()) {
            values[0] = std::fmod(values[0] + moving->second * (jd - 2451545.0), 360.0);
            if (values[0] < 0) values[0] += 360.0;
        }
        // SEFLG_SIDEREAL: less the true ayanamsa and its motion.
        constexpr int Sidereal = 64 * 1024;
        if ((flags & Sidereal) == 0) return values;
        const double base = ayanamsaByMode.count(sidMode) ? ayanamsaByMode.at(sidMode) : 0.0;
        values[0] -= base + ayanamsaPerDay * (jd - 2451545.0) + nutationDeg;
        values[3] -= ayanamsaPerDay;
        values[0] -= 360.0 * std::floor(values[0] / 360.0);
        return values;
    }
    std::optional<engine::HouseValues> calcHouses(
        double, double, double, const std::string& code) override
    {
        calls.push_back("houses");
        lastHouseSystem = code;
        if (housesFail) return std::nullopt;
        return houses;
    }
    std::optional<double> riseTrans(double jd, int selector, double, double, double) override
    {
        calls.push_back("rise_trans " + std::to_string(selector));
        lastRiseTransStart = jd;
        return riseTransAnswer(jd, selector);
    }
};

} // namespace velari::testing
