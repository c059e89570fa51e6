#pragma once

#include "engine/avakhada/avakhada_chakra.h"
#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"
#include "engine/jaimini/arudha.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "engine/strength/vimshopaka.h"
#include "engine/yoga/dosha_detector.h"
#include "engine/yoga/yoga_detector.h"

#include <string>
#include <vector>

namespace velari::engine {
struct VedicChart;
}

// The calculations the full-calculations text reads straight from a natal
// chart (no ephemeris): the engine's own calculators by default, replaceable
// in tests that need fixed results.
namespace velari::reports {

class ChartCalculations {
public:
    virtual ~ChartCalculations() = default;
    // The mahadashas from birth, in further cycles until one holds `through`.
    [[nodiscard]] virtual std::vector<engine::DashaPeriod> vimshottariMahas(
        const engine::VedicChart& chart, const engine::CivilDateTime& birth,
        const engine::CivilDateTime& through) const;
    // The balance at birth of a system as its short text ("Ven 12 Y 3 M 5 D").
    [[nodiscard]] virtual std::string balanceText(
        engine::DashaSystemType system, const engine::VedicChart& chart) const;
    // The Vimshottari maha, antar, ... running at a wall-clock date.
    [[nodiscard]] virtual std::vector<engine::DashaPeriod> runningChain(
        const engine::CivilDateTime& date, const std::vector<engine::DashaPeriod>& mahas) const;
    [[nodiscard]] virtual engine::AvakhadaChakra avakhada(const engine::VedicChart& chart) const;
    [[nodiscard]] virtual std::vector<engine::ArudhaPada> arudhaPadas(
        const engine::VedicChart& chart) const;
    [[nodiscard]] virtual std::vector<engine::YogaResult> yogas(
        const engine::VedicChart& chart) const;
    [[nodiscard]] virtual std::vector<engine::DoshaResult> doshas(
        const engine::VedicChart& chart) const;
    [[nodiscard]] virtual engine::AshtakavargaResult ashtakavarga(
        const engine::VedicChart& chart) const;
    [[nodiscard]] virtual engine::PlanetMap<engine::ShadbalaEntry> shadbala(
        const engine::VedicChart& chart) const;
    [[nodiscard]] virtual engine::PlanetMap<engine::VimshopakaScore> vimshopaka(
        const engine::VedicChart& chart) const;
    [[nodiscard]] virtual std::string vargaLagnaSign(
        const engine::VedicChart& chart, engine::VargaType type) const;
};

} // namespace velari::reports
