#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

// Sidereal cusps (house 1 first) and ascendant, degrees in [0, 360).
struct ChartHouses {
    std::array<double, 12> cusps {};
    double ascendant = 0;
    friend bool operator==(const ChartHouses&, const ChartHouses&) = default;
};

struct ChartPlanet {
    PlanetPosition position;
    int house = 1; // 1..12
    PlanetaryDignity dignity = PlanetaryDignity::neutralSign;
    bool isCombust = false;

    [[nodiscard]] Planet planet() const { return position.planet; }
    [[nodiscard]] double longitude() const { return position.longitude; }
};

// Rahu is stored; Ketu is derived 180° from it and always counts as retrograde.
struct LunarNodes {
    PlanetPosition rahu;

    [[nodiscard]] double ketuLongitude() const;
    [[nodiscard]] std::string_view ketuSign() const;
    [[nodiscard]] int ketuNakshatraIndex() const;
    [[nodiscard]] int ketuPada() const;
    [[nodiscard]] double ketuDegreeInSign() const;
};

inline constexpr std::array<Planet, 7> ClassicalPlanets { Planet::sun, Planet::moon,
    Planet::mercury, Planet::venus, Planet::mars, Planet::jupiter, Planet::saturn };
inline constexpr std::array<Planet, 10> ClassicalAndOuterPlanets { Planet::sun, Planet::moon,
    Planet::mercury, Planet::venus, Planet::mars, Planet::jupiter, Planet::saturn, Planet::uranus,
    Planet::neptune, Planet::pluto };

// The natal chart. `planets` keeps the calculation order (Sun .. Saturn, then
// the outer planets when asked for); the node is never among them.
struct VedicChart {
    Instant dateTime {}; // UTC birth instant
    ChartHouses houses;
    std::vector<ChartPlanet> planets;
    ChartPlanet rahu;
    LunarNodes nodes;
    // The frame the chart was computed in: its sidereal mode and the houses of
    // its cusps (whole signs, or the Placidus cusps of the Bhava Chalit).
    SiderealMode siderealMode = DefaultSiderealMode;
    VedicHouseMode houseMode = VedicHouseMode::wholeSign;
    // Minutes east of UTC of the birth's wall clock: with `dateTime` it gives
    // the birth's local date, whose weekday rules Gulika and Mandi. None when
    // the chart was computed without one.
    std::optional<int> utcOffsetMinutes;

    // None when the planet was not computed (the node is never found here).
    [[nodiscard]] const ChartPlanet* planetEntry(Planet planet) const;
    [[nodiscard]] int ascendantSignIndex() const;
    [[nodiscard]] std::string_view ascendantSign() const;
    [[nodiscard]] std::vector<ChartPlanet> debilitatedPlanets() const;
    [[nodiscard]] std::vector<ChartPlanet> exaltedPlanets() const;
    [[nodiscard]] std::vector<ChartPlanet> planetsInHouse(int house) const;
    [[nodiscard]] std::vector<ChartPlanet> retrogradePlanets() const;
    [[nodiscard]] std::vector<ChartPlanet> combustPlanets() const;
};

} // namespace velari::engine
