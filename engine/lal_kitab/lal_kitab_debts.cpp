#include "engine/lal_kitab/lal_kitab_engine.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/lal_kitab/lal_kitab_tables.h"

#include <optional>

namespace velari::engine {

namespace {

    // The Lal Kitab facts of one graha that the debt rules read.
    struct Graha {
        int house = 0; // Lal Kitab house; 0 when the chart lacks the planet
        double longitude = 0;
        bool retrograde = false;
        bool debilitated = false;
        [[nodiscard]] bool present() const { return house != 0; }
    };

    Graha grahaOf(const VedicChart& chart, Planet planet)
    {
        const ChartPlanet* entry = chart.planetEntry(planet);
        if (!entry) return {};
        return { lalKitabHouse(entry->longitude(), chart.houses.ascendant), entry->longitude(),
            entry->position.isRetrograde, entry->dignity == PlanetaryDignity::debilitated };
    }

    std::string houseText(int house)
    {
        return std::to_string(house);
    }

    LalKitabDebt pitraRin(const Graha& sun, int sunSign, int rahuSign)
    {
        const bool active
            = sun.present() && (sun.house == 9 || sun.house == 12 || sunSign == rahuSign);
        return makeLalKitabDebt(active ? "Sun in house " + houseText(sun.house)
                    + " or linked with Rahu sign — ancestral obligations need attention."
                                       : "Sun placement does not strongly indicate Pitra Rin.",
            "Pitra Rin", active);
    }

    LalKitabDebt matriRin(const Graha& moon)
    {
        const bool active = (moon.house == 4 && moon.debilitated) || moon.house == 8;
        return makeLalKitabDebt(active ? "Moon in house " + houseText(moon.house)
                    + (moon.debilitated ? " (debilitated)" : "") + " — mother/home karma active."
                                       : "Moon placement does not strongly indicate Matri Rin.",
            "Matri Rin", active);
    }

    LalKitabDebt streeRin(const Graha& venus)
    {
        const bool active = venus.house == 6 || venus.house == 8;
        return makeLalKitabDebt(active ? "Venus in house " + houseText(venus.house)
                    + " — Stree Rin themes in marriage and conduct toward women."
                                       : "Venus placement does not strongly indicate Stree Rin.",
            "Stree Rin", active);
    }

    LalKitabDebt devaRin(const Graha& jupiter)
    {
        const bool active = jupiter.house == 12;
        return makeLalKitabDebt(active
                ? "Jupiter in 12th house — spiritual and guru-related obligations prominent."
                : "Jupiter placement does not strongly indicate Deva Rin.",
            "Deva Rin", active);
    }

    // On the arc running forward (increasing longitude) from `from` to `to`, both
    // ends included.
    bool onArc(double longitude, double from, double to)
    {
        return from <= to ? (from <= longitude && longitude <= to)
                          : (longitude >= from || longitude <= to);
    }

    // Kaal Sarp holds when every graha the chart has lies on one side of the
    // nodal axis, either side: Rahu to Ketu, or Ketu to Rahu.
    LalKitabDebt kaalSarpRin(const VedicChart& chart)
    {
        const double rahu = fposMod(chart.rahu.position.longitude, 360.0);
        const double ketu = fposMod(rahu + 180.0, 360.0);
        bool rahuToKetu = true;
        bool ketuToRahu = true;
        std::vector<std::string> hemmed;
        for (Planet planet : { Planet::sun, Planet::moon, Planet::mars, Planet::mercury,
                 Planet::jupiter, Planet::venus, Planet::saturn }) {
            const ChartPlanet* entry = chart.planetEntry(planet);
            if (!entry) continue;
            const double l = fposMod(entry->longitude(), 360.0);
            rahuToKetu = rahuToKetu && onArc(l, rahu, ketu);
            ketuToRahu = ketuToRahu && onArc(l, ketu, rahu);
            hemmed.emplace_back(displayName(planet));
        }
        // A chart without any graha hems nothing.
        const bool active = !hemmed.empty() && (rahuToKetu || ketuToRahu);
        if (!active)
            return makeLalKitabDebt(
                "Planets not all confined to Rahu-Ketu axis.", "Kaal Sarp Rin", false);

        std::string list;
        for (std::size_t i = 0; i < hemmed.size(); ++i)
            list += (i == 0 ? "" : ", ") + hemmed[i];
        const std::string rahuPart
            = "Rahu (" + std::string(SignNames[signIndexOfLongitude(rahu)]) + ")";
        const std::string ketuPart
            = "Ketu (" + std::string(SignNames[signIndexOfLongitude(ketu)]) + ")";
        const std::string between
            = rahuToKetu ? rahuPart + " and " + ketuPart : ketuPart + " and " + rahuPart;
        return makeLalKitabDebt(
            "All planets present (" + list + ") hemmed between " + between + ".", "Kaal Sarp Rin",
            true);
    }

    LalKitabDebt putraRin(const Graha& jupiter)
    {
        const bool active = (jupiter.house == 5 || jupiter.house == 6) && jupiter.retrograde;
        return makeLalKitabDebt(active ? "Jupiter retrograde in house " + houseText(jupiter.house)
                    + " — progeny and teaching karma highlighted."
                                       : "Jupiter placement does not strongly indicate Putra Rin.",
            "Putra Rin", active);
    }

    LalKitabDebt bandhuRin(int rahuHouse, const Graha& mars)
    {
        if (rahuHouse == 3)
            return makeLalKitabDebt(
                "Rahu in 3rd house — sibling and neighbour karma active.", "Bandhu Rin", true);
        if (mars.house == 11 && mars.retrograde)
            return makeLalKitabDebt(
                "Mars retrograde in 11th — gains through siblings need ethical handling.",
                "Bandhu Rin", true);
        return makeLalKitabDebt("No strong Bandhu Rin pattern detected.", "Bandhu Rin", false);
    }

} // namespace

LalKitabDebt makeLalKitabDebt(std::string reason, std::string_view name, bool active)
{
    const LalKitabDebtTextRow* row = lalKitabDebtText(name);
    LalKitabDebt debt;
    debt.name = std::string(name);
    debt.isActive = active;
    if (active) {
        debt.summary = std::string(row ? row->shortDescription.en : name) + ": " + reason;
        debt.detail = row ? std::string(row->explanation.en) : std::string();
    } else {
        debt.summary = "No strong " + debt.name + " indication in this chart.";
        debt.detail = row ? std::string(row->shortDescription.en) : std::string();
    }
    debt.reason = std::move(reason);
    return debt;
}

std::vector<LalKitabDebt> LalKitabDebtDetector::detect(const VedicChart& chart) const
{
    // Every graha's house is read once first, so a longitude that is not a
    // number stops here rather than slipping into the node test.
    static_cast<void>(lalKitabPlacements(chart));
    const Graha sun = grahaOf(chart, Planet::sun);
    const Graha moon = grahaOf(chart, Planet::moon);
    const Graha mars = grahaOf(chart, Planet::mars);
    const Graha jupiter = grahaOf(chart, Planet::jupiter);
    const Graha venus = grahaOf(chart, Planet::venus);
    const double rahu = chart.rahu.position.longitude;
    const int rahuHouse = lalKitabHouse(rahu, chart.houses.ascendant);
    const int sunSign = sun.present() ? signIndexOfLongitude(sun.longitude) : -1;
    return { pitraRin(sun, sunSign, signIndexOfLongitude(rahu)), matriRin(moon), streeRin(venus),
        devaRin(jupiter), kaalSarpRin(chart), putraRin(jupiter), bandhuRin(rahuHouse, mars) };
}

} // namespace velari::engine
