#include "app/format/panchang_labels.h"

#include "engine/common/math_util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

namespace velari::app {

namespace {

    std::string lowered(std::string_view text)
    {
        std::string lower(text);
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }

    bool holdsAny(const std::string& text, std::initializer_list<std::string_view> words)
    {
        for (const auto word : words)
            if (text.find(word) != std::string::npos) return true;
        return false;
    }

} // namespace

bool isInauspiciousPeriod(std::string_view name)
{
    return holdsAny(lowered(name), { "rahu", "gulik", "kaal", "yam", "udveg", "rog" });
}

bool isAuspiciousPeriod(std::string_view name, std::string_view kind)
{
    const std::initializer_list<std::string_view> good { "shubh", "amrit", "labh" };
    return holdsAny(lowered(name), good) || holdsAny(lowered(kind), good);
}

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
