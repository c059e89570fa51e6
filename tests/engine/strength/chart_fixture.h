#pragma once

// Builds natal charts from signs and degrees for the yoga, dosha and strength
// tests, without an ephemeris.

#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"

#include <optional>

namespace velari::engine::testing {

// Sign indexes by name, for readable fixtures (0 = Aries).
enum Sign {
    aries,
    taurus,
    gemini,
    cancer,
    leo,
    virgo,
    libra,
    scorpio,
    sagittarius,
    capricorn,
    aquarius,
    pisces
};

class ChartBuilder {
public:
    // The ascendant at the given longitude; houses are whole signs from it.
    explicit ChartBuilder(double ascendantDeg = 15.0) { m_chart.houses.ascendant = ascendantDeg; }

    // Adds (or moves) a planet; its house follows from the ascendant.
    ChartBuilder& planet(Planet planet, double longitudeDeg, bool retrograde = false)
    {
        ChartPlanet entry;
        entry.position.planet = planet;
        entry.position.longitude = fposMod(longitudeDeg, 360.0);
        entry.position.isRetrograde = retrograde;
        entry.position.longitudeSpeed = retrograde ? -0.1 : 0.5;
        for (auto& existing : m_chart.planets)
            if (existing.planet() == planet) {
                existing = entry;
                return *this;
            }
        m_chart.planets.push_back(entry);
        return *this;
    }
    // Places a planet in the middle of a sign (0 = Aries).
    ChartBuilder& inSign(Planet p, int sign, bool retrograde = false)
    {
        return planet(p, sign * 30.0 + 15.0, retrograde);
    }
    ChartBuilder& rahu(double longitudeDeg)
    {
        m_rahu = fposMod(longitudeDeg, 360.0);
        return *this;
    }
    ChartBuilder& without(Planet planet)
    {
        std::erase_if(
            m_chart.planets, [planet](const ChartPlanet& e) { return e.planet() == planet; });
        return *this;
    }
    ChartBuilder& house(Planet planet, int house)
    {
        m_houseOverrides.emplace_back(planet, house);
        return *this;
    }
    ChartBuilder& dignity(Planet planet, PlanetaryDignity dignity)
    {
        m_dignityOverrides.emplace_back(planet, dignity);
        return *this;
    }
    ChartBuilder& ascendant(double longitudeDeg)
    {
        m_chart.houses.ascendant = longitudeDeg;
        return *this;
    }

    [[nodiscard]] VedicChart build() const
    {
        VedicChart chart = m_chart;
        for (auto& entry : chart.planets) {
            entry.house = wholeSignHouse(entry.longitude());
            entry.dignity = planetaryDignity(entry.planet(), entry.longitude());
        }
        for (auto [planet, house] : m_houseOverrides)
            for (auto& entry : chart.planets)
                if (entry.planet() == planet) entry.house = house;
        for (auto [planet, dignity] : m_dignityOverrides)
            for (auto& entry : chart.planets)
                if (entry.planet() == planet) entry.dignity = dignity;
        for (int i = 0; i < 12; ++i)
            chart.houses.cusps[i]
                = fposMod(signIndexOfLongitude(chart.houses.ascendant) * 30.0 + i * 30.0, 360.0);
        chart.nodes.rahu.planet = Planet::meanNode;
        chart.nodes.rahu.longitude = m_rahu;
        chart.nodes.rahu.isRetrograde = true;
        chart.rahu.position = chart.nodes.rahu;
        chart.rahu.house = wholeSignHouse(m_rahu);
        chart.rahu.dignity = planetaryDignity(Planet::meanNode, m_rahu);
        return chart;
    }

private:
    [[nodiscard]] int wholeSignHouse(double longitudeDeg) const
    {
        return posMod(signIndexOfLongitude(longitudeDeg)
                       - signIndexOfLongitude(m_chart.houses.ascendant),
                   12)
            + 1;
    }

    VedicChart m_chart;
    double m_rahu = 105.0; // Cancer, Ketu in Capricorn
    std::vector<std::pair<Planet, int>> m_houseOverrides;
    std::vector<std::pair<Planet, PlanetaryDignity>> m_dignityOverrides;
};

// Every graha in the middle of one sign, the Lagna there too.
[[nodiscard]] inline ChartBuilder allInSign(int sign)
{
    ChartBuilder builder(sign * 30.0 + 15.0);
    for (Planet p : ClassicalPlanets)
        builder.inSign(p, sign);
    return builder;
}

// An Aries Lagna (15°) where no dosha, Lal Kitab debt or affliction holds: the
// Sun and Mercury in Aries, Venus in Taurus, Mars in Gemini, Jupiter in Leo,
// the Moon in Virgo, Saturn in Scorpio, and Rahu in Cancer at rahuDegInCancer
// with grahas on both sides of the nodes.
[[nodiscard]] inline ChartBuilder quietChart(double rahuDegInCancer = 10.0)
{
    ChartBuilder b(15.0);
    b.inSign(Planet::sun, aries)
        .inSign(Planet::moon, virgo)
        .inSign(Planet::mars, gemini)
        .inSign(Planet::mercury, aries)
        .inSign(Planet::jupiter, leo)
        .inSign(Planet::venus, taurus)
        .inSign(Planet::saturn, scorpio)
        .rahu(static_cast<int>(cancer) * 30.0 + rahuDegInCancer);
    return b;
}

} // namespace velari::engine::testing
