#include "engine/interpretation/narrative.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"
#include "engine/varga/varga_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velari::engine {

namespace {

    // The Sanskrit rashi names, Aries (Mesha) first, as the Brihat Parashara
    // Hora Shastra names the signs.
    constexpr std::array<std::string_view, 12> SanskritSignNames { "Mesha", "Vrishabha", "Mithuna",
        "Karka", "Simha", "Kanya", "Tula", "Vrishchika", "Dhanu", "Makara", "Kumbha", "Meena" };

    struct HouseNote {
        int house;
        std::string_view note;
    };

    struct VargaSummaryRow {
        VargaType varga;
        std::string_view title;
        std::array<HouseNote, 3> houses;
    };

    // The houses that speak for marriage in the Navamsha and for career in
    // the Dashamsha, with what each one shows.
    constexpr std::array<VargaSummaryRow, 2> VargaSummaryRows { {
        { VargaType::d9, "Navamsha (D9) — Marriage",
            { { { 1, "D9 lagna shows inner self in partnership." },
                { 5, "D9 5th house links romance and progeny." },
                { 7, "D9 7th house is primary for spouse nature." } } } },
        { VargaType::d10, "Dashamsha (D10) — Career",
            { { { 1, "D10 lagna defines professional identity." },
                { 6, "D10 6th house shows service and competition at work." },
                { 10, "D10 10th house is core for career status." } } } },
    } };

    // The lunar node reads as Rahu in a sentence, whichever node was computed.
    std::string bodyName(Planet planet)
    {
        return std::string(grahaName(planet));
    }

} // namespace

std::string rashiWithSanskrit(std::string_view sign)
{
    for (std::size_t i = 0; i < SignNames.size(); ++i)
        if (SignNames[i] == sign)
            return std::string(sign) + " (" + std::string(SanskritSignNames[i]) + ")";
    return std::string(sign);
}

std::string rashiDegreeWithSanskrit(double longitudeDeg)
{
    return signDegreeText(longitudeDeg) + " ("
        + std::string(
            SanskritSignNames[static_cast<std::size_t>(signIndexOfLongitude(longitudeDeg))])
        + ")";
}

std::string signOfLongitude(double longitudeDeg)
{
    const int sign = posMod(static_cast<int>(std::floor(longitudeDeg / 30.0)), 12);
    return std::string(SignNames[static_cast<std::size_t>(sign)]);
}

// The chart's own rule, so that the narrative names the nakshatra and pada
// every other view shows: dividing by the rounded span would put 40° (the
// start of Rohini) in Krittika's fourth pada.
std::string nakshatraOfLongitude(double longitudeDeg)
{
    return std::string(
        NakshatraNames[static_cast<std::size_t>(nakshatraIndexOfLongitude(longitudeDeg))]);
}

int padaOfLongitudeDeg(double longitudeDeg)
{
    return padaOfLongitude(longitudeDeg);
}

std::string chartOpeningLines(const VedicChart& chart, const ChartInsights& insights)
{
    std::string out = "Your Lagna is " + signOfLongitude(chart.houses.ascendant)
        + " — this colours how you meet the world and pursue your path.\n";
    if (const ChartPlanet* moon = chart.planetEntry(Planet::moon)) {
        const double lon = moon->longitude();
        out += "Moon in " + signOfLongitude(lon) + " (" + nakshatraOfLongitude(lon) + ", Pada "
            + std::to_string(padaOfLongitudeDeg(lon))
            + ") shapes your mind, habits, and emotional needs.\n";
    }
    if (!insights.dashaSummary.empty()) out += insights.dashaSummary + "\n";
    if (!insights.yogas.empty())
        out += "Notable yoga: " + insights.yogas.front().result.name + " — "
            + insights.yogas.front().condition + "\n";
    if (!insights.transitRows.empty()) {
        const TransitInsight& first = insights.transitRows.front();
        out += "Current sky: " + bodyName(first.planet) + " transiting house "
            + std::to_string(first.houseFromLagna) + " from your Lagna.\n";
    }
    if (!insights.lifeAreas.empty())
        out += "Life theme now: " + insights.lifeAreas.front().title + " — "
            + insights.lifeAreas.front().basis + "\n";
    return trimmed(out);
}

std::vector<VargaSummary> vargaSummaries(const VedicChart& chart)
{
    std::vector<VargaSummary> out;
    for (const VargaSummaryRow& row : VargaSummaryRows) {
        const VargaChart varga = vargaChart(chart, row.varga);
        VargaSummary summary { row.varga, std::string(row.title), {} };
        for (const HouseNote& house : row.houses) {
            std::string planets;
            for (const VargaPlacement& placement : varga.placements) {
                if (placement.house != house.house) continue;
                if (!planets.empty()) planets += ", ";
                planets += placement.bodyName;
            }
            if (planets.empty()) planets = "No grahas";
            summary.lines.push_back("House " + std::to_string(house.house) + " (" + planets
                + "): " + std::string(house.note));
        }
        out.push_back(std::move(summary));
    }
    return out;
}

} // namespace velari::engine
