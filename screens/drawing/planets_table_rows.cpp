/*
 * Turns a chart into display rows of plain text and flags, free of widgets. planetTableRows()
 * builds the planets and Rahu from their chart entries through planetRow(), puts Ketu together by
 * hand from the longitude of the nodes, and fixes the order in which the rows are shown. cells()
 * and planetRowCopyLine() then format a finished row for the table and the clipboard.
 */
#include "screens/drawing/planets_table_rows.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "screens/drawing/detail_sheets.h"

#include <cmath>

namespace velari::screens {

namespace {
    struct Labelled {
        engine::Planet planet;
        const char* label;
    };
    constexpr std::array<Labelled, 7> Classical { { { engine::Planet::sun, "Sun" },
        { engine::Planet::moon, "Moon" }, { engine::Planet::mars, "Mars" },
        { engine::Planet::mercury, "Mer" }, { engine::Planet::jupiter, "Jup" },
        { engine::Planet::venus, "Ven" }, { engine::Planet::saturn, "Sat" } } };
    constexpr std::array<engine::Planet, 3> Outer { engine::Planet::uranus, engine::Planet::neptune,
        engine::Planet::pluto };

    // Sets the fields that follow from the longitude alone, so Ketu can share it with the planets.
    // House, dignity and flags are left to the caller.
    void fill(PlanetTableRow& row, double longitude)
    {
        row.sign = std::string(engine::SignNames[engine::signIndexOfLongitude(longitude)]);
        row.degree = degreeInSignText(longitude);
        row.nakshatra
            = std::string(engine::NakshatraNames[engine::nakshatraIndexOfLongitude(longitude)]);
        row.pada = engine::padaOfLongitude(longitude);
    }

    PlanetTableRow planetRow(const engine::ChartPlanet& entry, std::string label)
    {
        PlanetTableRow row;
        row.name = std::move(label);
        row.chartPlanet = entry;
        row.planet = entry.planet();
        fill(row, entry.longitude());
        row.house = entry.house;
        row.dignity = std::string(engine::label(entry.dignity));
        row.retrograde = entry.position.isRetrograde;
        row.combust = entry.isCombust;
        return row;
    }
} // namespace

std::string PlanetTableRow::flags() const
{
    return std::string(retrograde ? "R" : "") + (combust ? "C" : "");
}

std::array<std::string, 7> PlanetTableRow::cells() const
{
    return { name, sign, degree, std::to_string(house), nakshatra + " P" + std::to_string(pada),
        dignity, flags() };
}

std::string degreeInSignText(double longitudeDeg)
{
    // Both parts are cut, not rounded, so 29.99 stays in its sign as 29° 59'. A longitude of
    // 125.0625 leaves 5.0625, and 0.0625 x 60 = 3.75 gives 5° 03'. The cap at 59 guards against
    // the product rounding up to 60.
    const double d = engine::fposMod(longitudeDeg, 30.0);
    const int degrees = static_cast<int>(std::floor(d));
    const int minutes = std::min(59, static_cast<int>(std::floor((d - degrees) * 60.0)));
    return std::to_string(degrees) + "° " + (minutes < 10 ? "0" : "") + std::to_string(minutes)
        + "'";
}

std::vector<PlanetTableRow> planetTableRows(const engine::VedicChart& chart)
{
    std::vector<PlanetTableRow> rows;
    // A planet without an entry in the chart gets no row, so a row's index does not identify a
    // planet.
    for (const Labelled& classical : Classical)
        if (const engine::ChartPlanet* entry = chart.planetEntry(classical.planet))
            rows.push_back(planetRow(*entry, classical.label));

    PlanetTableRow rahu = planetRow(chart.rahu, "Rahu");
    // Clears the planet that planetRow() took from the entry but keeps chartPlanet, which the
    // table view passes on to the sheet.
    rahu.planet.reset();
    rahu.isRahu = true;
    rows.push_back(rahu);

    // Ketu has no chart entry to read here: chartPlanet and planet stay empty, combust stays
    // false, and retrograde is set outright.
    PlanetTableRow ketu;
    ketu.name = "Ketu";
    ketu.isKetu = true;
    const double ketuLongitude = chart.nodes.ketuLongitude();
    fill(ketu, ketuLongitude);
    ketu.house = houseBetweenCusps(chart.houses, ketuLongitude);
    ketu.dignity = "—";
    ketu.retrograde = true;
    rows.push_back(ketu);

    for (engine::Planet planet : Outer)
        if (const engine::ChartPlanet* entry = chart.planetEntry(planet))
            rows.push_back(
                planetRow(*entry, std::string(engine::displayName(planet)).substr(0, 3)));
    return rows;
}

std::string planetRowCopyLine(const PlanetTableRow& row)
{
    std::string line = row.name + ": " + row.sign + " · " + row.degree + " · House "
        + std::to_string(row.house) + " · " + row.nakshatra + " Pada " + std::to_string(row.pada)
        + " · " + row.dignity;
    // The flags are added as words and just when set, so Ketu's line ends in "· — · Retrograde".
    if (row.retrograde) line += " · Retrograde";
    if (row.combust) line += " · Combust";
    return line;
}

} // namespace velari::screens
