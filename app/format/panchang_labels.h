#pragma once

#include "engine/timing/panchang.h"

#include <string>
#include <string_view>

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

// The classical quality of a named period of the day. Inauspicious: Rahu
// Kaal, Gulika, Yamaganda and the Kaal, Udveg and Rog choghadiyas.
[[nodiscard]] bool isInauspiciousPeriod(std::string_view name);
// Auspicious: the Amrit, Shubh and Labh choghadiyas (by name or kind).
[[nodiscard]] bool isAuspiciousPeriod(std::string_view name, std::string_view kind = {});

} // namespace velari::app
