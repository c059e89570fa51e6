#pragma once

#include "engine/strength/shadbala.h"
#include "engine/strength/vimshopaka.h"

#include <QWidget>

#include <vector>

namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

class Router;

// One bar of the strength panel.
struct StrengthBar {
    engine::Planet planet;
    double value;
};
// The Shadbala totals, strongest first.
[[nodiscard]] std::vector<StrengthBar> shadbalaBars(
    const engine::PlanetMap<engine::ShadbalaEntry>& shadbala);
// The scale of the Shadbala bars: the strongest total, or 1 without any.
[[nodiscard]] double shadbalaScale(const std::vector<StrengthBar>& bars);
// The Vimshopaka points over the sixteen vargas, in the map's order.
[[nodiscard]] std::vector<StrengthBar> vimshopakaBars(
    const engine::PlanetMap<engine::VimshopakaScore>& scores);

// The "Strength" page of the Planets tab: Shadbala bars, strongest first and
// full, and Vimshopaka bars out of 20. Computed as it is built; throws when
// the engine cannot answer.
[[nodiscard]] QWidget* makeStrengthPanel(
    const app::JyotishService& service, const engine::VedicChart& chart, Router* router);

} // namespace velari::screens
