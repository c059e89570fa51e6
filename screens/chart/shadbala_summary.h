#pragma once

#include "engine/strength/shadbala.h"

#include <string>

namespace velari::screens {

// "Shadbala summary", then one line a planet, strongest first: its total in
// virupas and in rupas (60 virupas), e.g. "Sun: 312.4 virupas (5.21 rupas)".
[[nodiscard]] std::string shadbalaSummaryText(
    const engine::PlanetMap<engine::ShadbalaEntry>& shadbala);

} // namespace velari::screens
