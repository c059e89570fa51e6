#pragma once

// Helpers shared by the readers of the "settings" box values.

#include "app/settings/settings_warnings.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velari::app::settings_detail {

using Json = nlohmann::ordered_json;

inline void warnWrongType(SettingsWarnings* warnings, std::string_view key)
{
    if (warnings)
        warnings->push_back(
            "settings: " + std::string(key) + " has the wrong type, using the default");
}

// The stored boolean; the default when absent or null, and, with a warning,
// when of another type.
inline bool readBool(const Json& map, const char* key, bool fallback, std::string_view box,
    SettingsWarnings* warnings)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    warnWrongType(warnings, std::string(box) + "." + key);
    return fallback;
}

// The first value whose name equals the stored text, else the default. With
// `warnOnType`, a stored value that is neither text nor null also warns.
template <typename E, typename NameOf>
E readEnum(const Json& map, const char* key, E fallback, NameOf nameOf, bool warnOnType,
    std::string_view box, SettingsWarnings* warnings)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return fallback;
    if (!it->is_string()) {
        if (warnOnType) warnWrongType(warnings, std::string(box) + "." + key);
        return fallback;
    }
    const auto text = it->get<std::string>();
    for (E value : engine::enumValues<E>())
        if (nameOf(value) == text) return value;
    return fallback;
}

} // namespace velari::app::settings_detail
