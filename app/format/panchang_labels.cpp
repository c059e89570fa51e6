#include "app/format/panchang_labels.h"

#include "engine/common/math_util.h"

#include <algorithm>
#include <cmath>

namespace velari::app {

double tithiProgress(const engine::Panchang& panchang)
{
    const double elongation
        = engine::fposMod(panchang.moonLongitude - panchang.sunLongitude + 360.0, 360.0);
    const double progress = engine::fposMod(elongation, 12.0) / 12.0;
    if (!std::isfinite(progress)) return 0.0;
    return std::clamp(progress, 0.0, 1.0);
}

std::string tithiPhaseText(const engine::Panchang& panchang)
{
    const auto& tithi = panchang.tithi;
    if (tithi.number == 15) return tithi.isShukla ? "Purnima (Full Moon)" : "Amavasya (New Moon)";
    return std::string(tithi.isShukla ? "Shukla" : "Krishna") + " Paksha · Tithi "
        + std::to_string(tithi.number) + "/15";
}

} // namespace velari::app
