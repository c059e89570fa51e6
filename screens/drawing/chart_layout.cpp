/*
 * Sorts the bodies of a computed chart under both their house and their sign, the form the chart
 * drawings read. Each builder starts from emptyLayout, which sets the lagna and creates the keys,
 * then passes its cells through addCell so both maps hold the same bodies. The builders differ in
 * where a house number comes from: a count of whole signs, the rows of a divisional chart, or a
 * Bhava Chalit map. Signs come from the longitudes of drawnBodies, except in a divisional chart,
 * whose rows carry their own.
 */
#include "screens/drawing/chart_layout.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace velari::screens {

namespace {

    using engine::Planet;

    // The full name is also a lookup key: planetAbbreviation and bhavaChalitLayout compare it
    // exactly, so a changed spelling here breaks those matches.
    struct DrawnPlanet {
        Planet planet;
        const char* name;
        const char* abbreviation;
    };

    // Weekday order (Sunday's lord first), the order of every chart drawing.
    constexpr std::array<DrawnPlanet, 7> WeekdayPlanets { {
        { Planet::sun, "Sun", "Su" },
        { Planet::moon, "Moon", "Mo" },
        { Planet::mars, "Mars", "Ma" },
        { Planet::mercury, "Mercury", "Me" },
        { Planet::jupiter, "Jupiter", "Ju" },
        { Planet::venus, "Venus", "Ve" },
        { Planet::saturn, "Saturn", "Sa" },
    } };

    // The lookups return a reference, so a missing key needs an empty list that outlives the call.
    const std::vector<ChartCell> NoCells;

    // Floor, not truncation, puts a longitude just below zero in the last sign: -10 gives -1,
    // which wraps to 11, where truncation would give 0.
    int signOfLongitude(double longitudeDeg)
    {
        return engine::posMod(static_cast<int>(std::floor(longitudeDeg / 30.0)), 12);
    }

    ChartLayout emptyLayout(int lagnaIndex)
    {
        ChartLayout layout;
        layout.lagnaIndex = lagnaIndex;
        layout.lagnaSign = std::string(engine::SignNames[static_cast<std::size_t>(lagnaIndex)]);
        // Indexing a std::map inserts an empty list. Without these keys, two layouts with the same
        // bodies could compare unequal.
        for (int house = 1; house <= 12; ++house)
            layout.planetsByHouse[house];
        for (int sign = 0; sign < 12; ++sign)
            layout.planetsBySign[sign];
        return layout;
    }

    void addCell(ChartLayout& layout, ChartCell cell, int signIndex)
    {
        // This copy has to come first, because the next line moves the cell away.
        layout.planetsByHouse[cell.house].push_back(cell);
        layout.planetsBySign[signIndex].push_back(std::move(cell));
    }

    // One body of the chart as the drawing sees it: its full name, abbreviation,
    // sidereal longitude and retrograde flag.
    struct Body {
        const char* name;
        const char* abbreviation;
        double longitudeDeg;
        bool isRetrograde;
    };

    // The seven planets the chart holds, then Rahu and Ketu (Rahu + 180°, always
    // retrograde: the nodes move backwards on the mean).
    std::vector<Body> drawnBodies(const engine::VedicChart& chart)
    {
        std::vector<Body> bodies;
        bodies.reserve(9);
        for (const DrawnPlanet& drawn : WeekdayPlanets) {
            // A planet without an entry is skipped, so the list can be shorter than nine.
            if (const engine::ChartPlanet* entry = chart.planetEntry(drawn.planet))
                bodies.push_back({ drawn.name, drawn.abbreviation, entry->longitude(),
                    entry->position.isRetrograde });
        }
        const double rahu = chart.rahu.longitude();
        bodies.push_back({ "Rahu", "Ra", rahu, chart.rahu.position.isRetrograde });
        bodies.push_back({ "Ketu", "Ke", engine::fposMod(rahu + 180.0, 360.0), true });
        return bodies;
    }

    // Houses counted by whole signs from the sign at lagnaIndex.
    ChartLayout wholeSignLayout(const engine::VedicChart& chart, int lagnaIndex)
    {
        ChartLayout layout = emptyLayout(lagnaIndex);
        for (const Body& body : drawnBodies(chart)) {
            const int sign = signOfLongitude(body.longitudeDeg);
            // The lagna's own sign is house 1, and the count wraps past Pisces: sign 1 with lagna
            // 10 gives -9, then 3, so house 4.
            addCell(layout,
                { body.abbreviation, std::string(engine::SignNames[static_cast<std::size_t>(sign)]),
                    engine::posMod(sign - lagnaIndex, 12) + 1, body.isRetrograde, false },
                sign);
        }
        return layout;
    }

} // namespace

const std::vector<ChartCell>& ChartLayout::cellsInHouse(int house) const
{
    const auto found = planetsByHouse.find(house);
    return found == planetsByHouse.end() ? NoCells : found->second;
}

const std::vector<ChartCell>& ChartLayout::cellsInSign(int signIndex) const
{
    const auto found = planetsBySign.find(signIndex);
    return found == planetsBySign.end() ? NoCells : found->second;
}

std::string planetAbbreviation(const std::string& bodyName)
{
    for (const DrawnPlanet& drawn : WeekdayPlanets) {
        if (bodyName == drawn.name) return drawn.abbreviation;
    }
    if (bodyName == "Rahu") return "Ra";
    if (bodyName == "Ketu") return "Ke";
    return bodyName.substr(0, 2);
}

ChartLayout chartLayoutFromChart(const engine::VedicChart& chart)
{
    return wholeSignLayout(chart, signOfLongitude(chart.houses.ascendant));
}

ChartLayout chartLayoutFromVarga(const engine::VargaChart& varga)
{
    // The index is wrapped before emptyLayout uses it to read SignNames, which has no range check
    // of its own.
    ChartLayout layout = emptyLayout(engine::posMod(varga.lagnaSignIndex, 12));
    layout.lagnaSign = varga.lagnaSign;
    for (const engine::VargaPlacement& row : varga.placements) {
        addCell(layout,
            { planetAbbreviation(row.bodyName), row.signName, row.house, row.isRetrograde, false },
            row.signIndex);
    }
    return layout;
}

ChartLayout moonChartLayout(const engine::VedicChart& chart)
{
    const engine::ChartPlanet* moon = chart.planetEntry(Planet::moon);
    if (moon == nullptr) return chartLayoutFromChart(chart);
    return wholeSignLayout(chart, signOfLongitude(moon->longitude()));
}

ChartLayout bhavaChalitLayout(
    const engine::VedicChart& chart, const std::vector<engine::ChalitHouse>& chalitHouses)
{
    // The first entry with the body's full name wins; later duplicates are ignored.
    const auto houseOf = [&chalitHouses](std::string_view name) {
        const auto found = std::find_if(chalitHouses.begin(), chalitHouses.end(),
            [name](const engine::ChalitHouse& entry) { return entry.body == name; });
        // A house outside 1..12 would fall outside every drawn house; treat it
        // as missing.
        if (found == chalitHouses.end() || found->house < 1 || found->house > 12) return 1;
        return found->house;
    };
    ChartLayout layout = emptyLayout(signOfLongitude(chart.houses.ascendant));
    for (const Body& body : drawnBodies(chart)) {
        const int sign = signOfLongitude(body.longitudeDeg);
        addCell(layout,
            { body.abbreviation, std::string(engine::SignNames[static_cast<std::size_t>(sign)]),
                houseOf(body.name), body.isRetrograde, false },
            sign);
    }
    return layout;
}

ChartLayout chartHousesLayout(const engine::VedicChart& chart)
{
    if (chart.houseMode != engine::VedicHouseMode::chalit) return chartLayoutFromChart(chart);
    std::vector<engine::ChalitHouse> houses;
    // These names must equal the full names in drawnBodies, or the body falls to house 1. Entries
    // for bodies that are not drawn are never looked up.
    for (const engine::ChartPlanet& p : chart.planets)
        houses.push_back({ std::string(engine::displayName(p.planet())), p.house });
    houses.push_back({ "Rahu", chart.rahu.house });
    // Ketu's house: the bhava whose cusps enclose it.
    const double ketu = chart.nodes.ketuLongitude();
    int ketuHouse = 1;
    for (std::size_t i = 0; i < 12; ++i) {
        const double a = chart.houses.cusps[i];
        const double b = chart.houses.cusps[(i + 1) % 12];
        // A cusp belongs to the house it opens. When the house spans 0°, its start is the larger
        // number, so either side of the wrap counts: with cusps 350 and 20, both 355 and 10 lie
        // inside.
        if (a < b ? (a <= ketu && ketu < b) : (ketu >= a || ketu < b)) {
            ketuHouse = static_cast<int>(i) + 1;
            break;
        }
    }
    houses.push_back({ "Ketu", ketuHouse });
    return bhavaChalitLayout(chart, houses);
}

// From 600 up the width less 40 already exceeds each upper bound, so the result steps through 380,
// 440 and 520. Only below 600 does it follow the width: 350 gives 310.
double chartWheelSize(double availableWidth)
{
    const double side = availableWidth - 40.0;
    if (availableWidth >= 1200.0) return std::clamp(side, 340.0, 520.0);
    if (availableWidth >= 900.0) return std::clamp(side, 300.0, 440.0);
    if (availableWidth >= 600.0) return std::clamp(side, 280.0, 380.0);
    // The lower bound wins over the space given: a narrow window gets 260.
    return std::clamp(side, 260.0, 360.0);
}

} // namespace velari::screens
