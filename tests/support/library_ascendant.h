#pragma once

// The sidereal ascendant of a birth straight from the Swiss Ephemeris
// library, and the "Sign D°MM′" an almanac writes for it, so that the rows
// showing the Lagna's degree are checked against a figure our code did not
// make. For tests that link the library (PkgConfig::SWE).

#include "engine/common/time.h"
#include "tests/support/test_paths.h"

#include <array>
#include <cmath>
#include <string>

#include <swephexp.h>

namespace velari::test {

// The ascendant in sidereal degrees, [0, 360), for a UTC birth at a place,
// under the library's sidereal mode (SE_SIDM_LAHIRI, SE_SIDM_KRISHNAMURTI).
[[nodiscard]] inline double libraryAscendant(
    const engine::CivilDateTime& utc, double latitude, double longitude, int siderealMode)
{
    swe_set_ephe_path(const_cast<char*>(testAssetsPath("ephe").c_str()));
    swe_set_sid_mode(siderealMode, 0, 0);
    const double hours = utc.hour + utc.minute / 60.0 + utc.second / 3600.0;
    const double jd = swe_julday(utc.year, utc.month, utc.day, hours, SE_GREG_CAL);
    double cusps[13];
    double ascmc[10];
    swe_houses_ex(jd, SEFLG_SIDEREAL, latitude, longitude, 'W', cusps, ascmc);
    return ascmc[0];
}

// "Taurus 7°43′": the sign, then the whole degrees and arc-minutes within it,
// the minutes cut as an almanac cuts them.
[[nodiscard]] inline std::string almanacSignDegree(double longitudeDeg)
{
    static constexpr std::array<const char*, 12> Signs { "Aries", "Taurus", "Gemini", "Cancer",
        "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces" };
    const double arcMinutes = std::floor(longitudeDeg * 60.0);
    const int sign = static_cast<int>(arcMinutes / 1800.0) % 12;
    const int inSign = static_cast<int>(std::fmod(arcMinutes, 1800.0));
    const int minutes = inSign % 60;
    return std::string(Signs[static_cast<std::size_t>(sign)]) + " " + std::to_string(inSign / 60)
        + "°" + (minutes < 10 ? "0" : "") + std::to_string(minutes) + "′";
}

} // namespace velari::test
