/*
 * Turns a moment and a place into a sidereal birth chart. calculateChart asks the ephemeris
 * service for the planets and the node at once, shifts the tropical houses by the ayanamsa of that
 * same reply, and only then places the bodies, because placement reads the finished houses and
 * combustion needs the Sun's longitude. chartHouses yields the houses alone through the same
 * conversion. A house is found by sign distance or by cusp span, depending on the house mode.
 */
#include "engine/chart/vedic_chart_calculator.h"

#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velari::engine {

namespace {

    ChartPlanet chartPlanetOf(const PlanetPosition& position, const ChartHouses& houses,
        VedicHouseMode houseMode, double sunLongitude)
    {
        ChartPlanet entry;
        entry.position = position;
        entry.house = houseOfLongitude(position.longitude, houseMode, houses);
        entry.dignity = planetaryDignity(position.planet, position.longitude);
        entry.isCombust = isCombust(position.planet, position.longitude, sunLongitude);
        // The position carries its own combust flag; both are set so that readers of either agree.
        entry.position.isCombust = entry.isCombust;
        return entry;
    }

} // namespace

int houseBetweenCusps(double longitudeDeg, const std::array<double, 12>& cusps)
{
    for (int i = 0; i < 12; ++i) {
        const double c = cusps[i];
        const double n = cusps[(i + 1) % 12];
        // A span that crosses 0° has its start above its end. From 350 to 20, longitude 355 passes
        // the first test of the else branch and 10 the second.
        if (c < n) {
            if (c <= longitudeDeg && longitudeDeg < n) return i + 1;
        } else if (longitudeDeg >= c || longitudeDeg < n) {
            return i + 1;
        }
    }
    return 1;
}

int houseOfLongitude(double longitudeDeg, VedicHouseMode houseMode, const ChartHouses& houses)
{
    // Whole signs ignore the cusps. With the ascendant in sign 10 and the body in sign 1 the
    // difference is -9, which posMod turns into 3, so house 4.
    if (houseMode == VedicHouseMode::wholeSign)
        return posMod(
                   signIndexOfLongitude(longitudeDeg) - signIndexOfLongitude(houses.ascendant), 12)
            + 1;
    return houseBetweenCusps(longitudeDeg, houses.cusps);
}

VedicChartCalculator::VedicChartCalculator(const EphemerisService& ephemeris)
    : m_ephemeris(ephemeris)
{
}

namespace {

    ChartHouses siderealHouses(
        const HouseValues& tropical, double ayanamsa, VedicHouseMode houseMode)
    {
        ChartHouses houses;
        // Tropical 10 under an ayanamsa of 24 becomes 346, not -14.
        houses.ascendant = fposMod(tropical.ascmc[0] - ayanamsa + 360.0, 360.0);
        if (houseMode == VedicHouseMode::wholeSign) {
            const int ascendantSign = signIndexOfLongitude(houses.ascendant);
            for (int i = 0; i < 12; ++i)
                houses.cusps[i] = posMod(ascendantSign + i, 12) * 30.0;
        } else {
            // Each cusp wraps on its own, so the list may drop from near 360 to near 0 partway;
            // houseBetweenCusps expects that.
            for (int i = 0; i < 12; ++i)
                houses.cusps[i] = fposMod(tropical.cusps[i] - ayanamsa + 360.0, 360.0);
        }
        return houses;
    }

    void checkUtcOffset(const std::optional<int>& utcOffsetMinutes)
    {
        // Wall clocks, local mean time included, stay within a day of UTC.
        if (utcOffsetMinutes && std::abs(*utcOffsetMinutes) >= 24 * 60)
            throw CalculationException("UTC offset must be less than 24 hours either way, got "
                + std::to_string(*utcOffsetMinutes) + " minutes");
    }

} // namespace

ChartHouses VedicChartCalculator::chartHouses(Instant instant, VedicHouseMode houseMode,
    const GeographicLocation& location, SiderealMode mode) const
{
    // No try block here: unlike in calculateChart, a failure of the service reaches the caller
    // unwrapped.
    const HouseValues tropical
        = m_ephemeris.calculateHouses(instant, std::string(houseSystemCode(houseMode)), location);
    return siderealHouses(tropical, m_ephemeris.getTrueAyanamsa(instant, mode), houseMode);
}

VedicChart VedicChartCalculator::calculateChart(Instant instant, const CalculationFlags& flags,
    const GeographicLocation& location, std::optional<int> utcOffsetMinutes,
    const ChartOptions& options) const
{
    try {
        // Checked before any ephemeris call, and inside the try so that a bad offset gets the same
        // message prefix as other failures.
        checkUtcOffset(utcOffsetMinutes);
        VedicChart chart;
        chart.dateTime = instant;
        chart.siderealMode = flags.ayanamsa;
        chart.houseMode = options.houseMode;
        chart.utcOffsetMinutes = utcOffsetMinutes;

        // The planets and the node in one request: one sidereal mode, one
        // ayanamsa and one nutation for the whole chart, the cusps included.
        const Planet nodeBody
            = options.nodeType == NodeType::trueNode ? Planet::trueNode : Planet::meanNode;
        std::array<Planet, ClassicalAndOuterPlanets.size() + 1> bodies {};
        const std::size_t planetCount = options.includeOuterPlanets
            ? ClassicalAndOuterPlanets.size()
            : ClassicalPlanets.size();
        // Taking a prefix works only while ClassicalPlanets equals the first seven entries of the
        // longer list, in the same order.
        std::copy_n(ClassicalAndOuterPlanets.begin(), planetCount, bodies.begin());
        bodies[planetCount] = nodeBody;
        SiderealPositions sidereal = m_ephemeris.getPlanetPositions(
            instant, flags, std::span<const Planet>(bodies.data(), planetCount + 1));

        const HouseValues tropical = m_ephemeris.calculateHouses(
            instant, std::string(houseSystemCode(options.houseMode)), location);
        chart.houses = siderealHouses(tropical, sidereal.ayanamsa, options.houseMode);

        // Reading by place relies on the reply keeping the order of the request: Sun first, node
        // last.
        const PlanetPosition& rahu = sidereal.positions.back();
        const double sunLongitude = sidereal.positions.front().longitude; // the Sun is first
        chart.planets.reserve(planetCount);
        for (std::size_t i = 0; i < planetCount; ++i)
            chart.planets.push_back(chartPlanetOf(
                sidereal.positions[i], chart.houses, options.houseMode, sunLongitude));

        chart.rahu.position = rahu;
        chart.rahu.house = houseOfLongitude(rahu.longitude, options.houseMode, chart.houses);
        // Judged by the node type that was requested, not by the planet stored in the position.
        chart.rahu.dignity = planetaryDignity(nodeBody, rahu.longitude);
        chart.rahu.isCombust = false;
        chart.nodes.rahu = rahu;
        return chart;
    } catch (const std::exception&) {
        // The original exception is kept as the cause, so callers can still inspect it.
        const std::exception_ptr error = std::current_exception();
        throw CalculationException("Failed to calculate Vedic chart: " + errorText(error), error);
    }
}

} // namespace velari::engine
