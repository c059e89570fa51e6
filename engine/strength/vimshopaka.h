#pragma once

#include "engine/strength/planet_map.h"

#include <array>
#include <span>

namespace velari::engine {

struct VedicChart;

// Vimshopaka points, 0 to 20, over two varga sets.
struct VimshopakaScore {
    double saptavarga = 0; // the seven-varga set
    double shodashavarga = 0; // the sixteen-varga set
    friend bool operator==(const VimshopakaScore&, const VimshopakaScore&) = default;
};

// Every varga of a set counts equally.
inline constexpr std::array<VargaType, 7> SaptavargaSet { VargaType::d1, VargaType::d2,
    VargaType::d3, VargaType::d9, VargaType::d12, VargaType::d30, VargaType::d7 };
inline constexpr std::array<VargaType, 16> ShodashavargaSet { VargaType::d1, VargaType::d2,
    VargaType::d3, VargaType::d4, VargaType::d7, VargaType::d9, VargaType::d10, VargaType::d12,
    VargaType::d16, VargaType::d20, VargaType::d24, VargaType::d27, VargaType::d30, VargaType::d40,
    VargaType::d45, VargaType::d60 };

// Stateless. Scores a planet by the lords of the signs it holds in the vargas:
// 20 in its own sign, 15 with a natural friend, 10 neutral, 5 with an enemy.
class VimshopakaCalculator {
public:
    // Sun .. Saturn in weekday order; a planet without an entry is left out.
    [[nodiscard]] PlanetMap<VimshopakaScore> vimshopakaScores(const VedicChart& chart) const;

    // The mean points over one set, 0 to 20; an empty set scores 0. Throws
    // CalculationException for a non-finite longitude.
    [[nodiscard]] double vargaSetScore(
        Planet planet, std::span<const VargaType> vargas, double longitudeDeg) const;
};

} // namespace velari::engine
