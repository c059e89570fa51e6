/*
 * Builds the Lal Kitab reading of a chart: where each graha falls, what that house means for it,
 * which debts show and which remedies follow. Houses are whole signs counted from the rising sign,
 * and `lalKitabHouse` is the one place that computes them. `analyse` runs the steps in order,
 * since the themes and remedies are drawn from the placements and debts found before them.
 */
#include "engine/lal_kitab/lal_kitab_engine.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/lal_kitab/lal_kitab_tables.h"
#include "engine/text/hindi_names.h"

#include <cmath>

namespace velari::engine {

namespace {

    constexpr std::array<Planet, 7> LalKitabGrahas { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

    // Houses without a row in the table get a general phrase, so the sentence built from it stays
    // complete.
    BilingualText houseArea(int house)
    {
        for (const auto& row : LalKitabHouseAreas)
            if (row.house == house) return row.area.text();
        return { "this house's life themes", "इस भाव के जीवन विषय" };
    }

    // Records both the fixed sign of the house and the sign the planet really occupies. The theme
    // is not set here; `analyse` writes it afterwards.
    LalKitabPlacement placementOf(std::string_view planet, double longitudeDeg, double ascendantDeg)
    {
        const int house = lalKitabHouse(longitudeDeg, ascendantDeg);
        return { std::string(planet), house, std::string(lalKitabHouseSign(house)), {},
            std::string(SignNames[signIndexOfLongitude(longitudeDeg)]) };
    }

} // namespace

// Degrees within a sign do not matter. With the ascendant at 100° (sign index 3) and a planet at
// 40° (index 1), the difference of -2 wraps to 10 and gives house 11.
int lalKitabHouse(double longitudeDeg, double ascendantDeg)
{
    if (!std::isfinite(longitudeDeg))
        throw CalculationException("The Lal Kitab house needs a finite longitude");
    if (!std::isfinite(ascendantDeg))
        throw CalculationException("The Lal Kitab house needs a finite ascendant");
    // The Lal Kitab reads whole signs from the Lagna and then draws the Lagna
    // as Aries: the planet's house is its sign counted from the rising sign.
    return posMod(signIndexOfLongitude(longitudeDeg) - signIndexOfLongitude(ascendantDeg), 12) + 1;
}

std::string_view lalKitabHouseSign(int house)
{
    // House 1 is Aries in every chart. Numbers outside 1 to 12 wrap, so 0 gives Pisces and 13
    // gives Aries.
    return SignNames[static_cast<std::size_t>(posMod(house - 1, 12))];
}

// Planets the chart lacks are skipped, but Rahu and Ketu are always added, at the end.
std::vector<LalKitabPlacement> lalKitabPlacements(const VedicChart& chart)
{
    const double ascendant = chart.houses.ascendant;
    std::vector<LalKitabPlacement> placements;
    placements.reserve(LalKitabGrahas.size() + 2);
    for (Planet planet : LalKitabGrahas)
        if (const ChartPlanet* entry = chart.planetEntry(planet))
            placements.push_back(placementOf(displayName(planet), entry->longitude(), ascendant));
    const double rahu = chart.rahu.position.longitude;
    placements.push_back(placementOf("Rahu", rahu, ascendant)); // throws for a non-finite node
    placements.push_back(placementOf("Ketu", fposMod(rahu + 180.0, 360.0), ascendant));
    return placements;
}

std::string lalKitabHouseTheme(std::string_view planet, int house, InterpretationLocale locale)
{
    // The planet must be spelt as in the table; otherwise the generic sentence below is used.
    for (const auto& row : LalKitabHouseThemes)
        if (row.planet == planet && row.house == house) return row.theme.resolve(locale);
    const std::string name(planet);
    const BilingualText area = houseArea(house);
    return bilingual(name + " in house " + std::to_string(house) + " affects " + area.en
            + ". Follow Lal Kitab remedies for " + name
            + " and avoid actions that weaken this house.",
        hindiName(name) + " भाव " + std::to_string(house) + " में " + area.hi + " को प्रभावित करता है। "
            + hindiName(name) + " के लाल किताब उपाय करें और इस भाव को निर्बल करने वाले कर्मों से बचें।",
        locale);
}

LalKitabAnalysis LalKitabEngine::analyse(const VedicChart& chart, InterpretationLocale locale) const
{
    LalKitabAnalysis analysis;
    analysis.placements = lalKitabPlacements(chart);
    for (auto& placement : analysis.placements)
        placement.theme = lalKitabHouseTheme(placement.planet, placement.house, locale);
    // The detector reads the chart afresh and does not use the placements gathered above.
    analysis.debts = m_debts.detect(chart, locale);
    analysis.sevaRemedies = m_remedies.sevaRemedies(analysis.placements, locale);
    analysis.debtRemedies = m_remedies.debtRemedies(analysis.debts, locale);
    return analysis;
}

} // namespace velari::engine
