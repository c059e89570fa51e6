#pragma once

#include "engine/strength/planet_map.h"
#include "engine/strength/vimshopaka.h"

#include <array>
#include <utility>

namespace velari::engine {

struct VedicChart;

// The engine's compact Shadbala of one planet, in virupas. Each value lies in
// 0..60 except `sthana`, which reaches 65 in a sign the planet rules.
struct ShadbalaEntry {
    double sthana = 0; // positional: by dignity, + 5 in an own sign
    double dig = 0; // directional: 60, 30 or 0
    double kala = 0; // temporal: day or night birth, lunar phase for Jupiter and Venus
    double cheshta = 0; // motional: 30, 45 or 60
    double naisargika = 0; // natural, fixed per planet
    double drik = 0; // aspectual: 30 adjusted by the aspects received
    double uccha = 0; // 60 at the exaltation point, 0 at the debilitation point
    double saptavargaja = 0; // the seven-varga Vimshopaka score x 3
    double kendradi = 0; // 60, 30 or 15 by the house's class
    int ishta = 0; // the average of uccha and cheshta, rounded
    int kashta = 0; // 60 - ishta
    friend bool operator==(const ShadbalaEntry&, const ShadbalaEntry&) = default;
};

// The fixed values of one graha.
struct ShadbalaConstants {
    Planet planet;
    double naisargika; // virupas
    double exaltationDeg; // the deep exaltation point
    int digBestHouse; // the house of full directional strength
};

// Naisargika bala and deep exaltation points after Brihat Parashara Hora
// Shastra (the Shadbala chapter); directional strength peaks where the text
// places each graha's dig bala: Mercury and Jupiter in the 1st, the Moon and
// Venus in the 4th, Saturn in the 7th, the Sun and Mars in the 10th.
inline constexpr std::array<ShadbalaConstants, 7> ShadbalaConstantsTable { {
    { Planet::sun, 60.0, 10.0, 10 },
    { Planet::moon, 51.43, 33.0, 4 },
    { Planet::mars, 17.14, 298.0, 10 },
    { Planet::mercury, 25.71, 165.0, 1 },
    { Planet::jupiter, 34.29, 95.0, 1 },
    { Planet::venus, 42.86, 357.0, 4 },
    { Planet::saturn, 8.57, 200.0, 7 },
} };
static_assert([] {
    for (std::size_t i = 0; i < WeekdayPlanets.size(); ++i)
        if (ShadbalaConstantsTable[i].planet != WeekdayPlanets[i]) return false;
    return true;
}());

// sthana + dig + kala + cheshta + naisargika + drik + 0.15 uccha
// + 0.2 saptavargaja + 0.1 kendradi; ishta and kashta do not enter it.
[[nodiscard]] double shadbalaTotal(const ShadbalaEntry& entry);

// Orders the pairs of a Shadbala map by total, strongest first; equal totals
// compare as equal. Usable with std::ranges::sort.
[[nodiscard]] bool compareByShadbalaTotal(
    const std::pair<Planet, ShadbalaEntry>& a, const std::pair<Planet, ShadbalaEntry>& b);

// Stateless apart from the Vimshopaka calculator it owns for `saptavargaja`.
class ShadbalaCalculator {
public:
    ShadbalaCalculator() = default;
    explicit ShadbalaCalculator(VimshopakaCalculator vimshopaka)
        : m_vimshopaka(vimshopaka)
    {
    }

    // Sun .. Saturn in weekday order, each planet with a chart entry; outer
    // planets never appear.
    [[nodiscard]] PlanetMap<ShadbalaEntry> calculateShadbala(const VedicChart& chart) const;
    [[nodiscard]] const VimshopakaCalculator& vimshopakaCalculator() const { return m_vimshopaka; }

private:
    VimshopakaCalculator m_vimshopaka;
};

} // namespace velari::engine
