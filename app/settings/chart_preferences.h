#pragma once

#include "app/settings/settings_warnings.h"
#include "engine/chart/chart_options.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace velari::app {

// The settings that change what the engine computes.
struct ChartPreferences {
    engine::SiderealMode siderealMode = engine::SiderealMode::lahiri;
    engine::NodeType nodeType = engine::NodeType::mean;
    bool includeOuterPlanets = false;
    engine::VedicHouseMode houseMode = engine::VedicHouseMode::wholeSign;

    // Fields to replace in copyWith; an empty field keeps the old value.
    struct Changes {
        std::optional<engine::SiderealMode> siderealMode {};
        std::optional<engine::NodeType> nodeType {};
        std::optional<bool> includeOuterPlanets {};
        std::optional<engine::VedicHouseMode> houseMode {};
    };
    [[nodiscard]] ChartPreferences copyWith(const Changes& changes) const;

    // Keys siderealMode (the mode's display label, "Lahiri"), nodeType,
    // includeOuterPlanets, houseMode, in this order.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Never throws: a name that matches nothing, or a value of the wrong
    // type, gives that field's default (a wrong type also adds a warning).
    [[nodiscard]] static ChartPreferences fromJson(
        const nlohmann::ordered_json& map, SettingsWarnings* warnings = nullptr);

    friend bool operator==(const ChartPreferences&, const ChartPreferences&) = default;
};

inline constexpr ChartPreferences DefaultChartPreferences {};

// What the engine is asked with under a user's preferences. Every engine call
// takes its flags, node and chart options from this one conversion, so that no
// caller splits the preferences by hand.
struct EngineArguments {
    engine::CalculationFlags flags; // the defaults with the preferences' ayanamsa
    engine::NodeType nodeType = engine::NodeType::mean;
    // A natal chart's choices: outer planets, node and house mode.
    engine::ChartOptions chartOptions;

    friend bool operator==(const EngineArguments&, const EngineArguments&) = default;
};

[[nodiscard]] EngineArguments engineArguments(const ChartPreferences& preferences);

// The stored value under "chartPreferences" (none when absent): defaults
// when it is not a map.
[[nodiscard]] ChartPreferences readChartPreferences(
    const std::optional<nlohmann::ordered_json>& stored, SettingsWarnings* warnings = nullptr);

} // namespace velari::app
