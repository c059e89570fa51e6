#pragma once

#include "engine/timing/panchang.h"

#include <string>

namespace velari::app {

// The elapsed part of the running tithi, in [0, 1]: the Moon's elongation from
// the Sun modulo 12 degrees (one tithi), divided by 12.
[[nodiscard]] double tithiProgress(const engine::Panchang& panchang);

// "Purnima (Full Moon)" for Shukla 15, "Amavasya (New Moon)" for Krishna 15,
// else "Shukla Paksha · Tithi 4/15" (or Krishna).
[[nodiscard]] std::string tithiPhaseText(const engine::Panchang& panchang);

// The home dashboard's name for the same phase text.
[[nodiscard]] inline std::string pakshaProgressLabel(const engine::Panchang& panchang)
{
    return tithiPhaseText(panchang);
}

} // namespace velari::app
