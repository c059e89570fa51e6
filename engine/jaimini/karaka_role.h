#pragma once

#include "engine/ephemeris/enums.h"

#include <string_view>

namespace velari::engine {

// What each chara karaka signifies, after the Jaimini Sutras as read in
// Brihat Parashara Hora Shastra (chapter on the karakas).
struct KarakaRoleInfo {
    std::string_view label; // "Atmakaraka (AK)"
    std::string_view meaning;
};

[[nodiscard]] const KarakaRoleInfo& karakaRoleInfo(KarakaRole role);
[[nodiscard]] std::string_view label(KarakaRole role);
[[nodiscard]] std::string_view meaning(KarakaRole role);

} // namespace velari::engine
