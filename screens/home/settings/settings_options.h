#pragma once

#include "app/settings/app_enums.h"
#include "engine/ephemeris/enums.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The option lists and counted texts of the settings screen, as plain
// functions so they can be checked without widgets.
namespace velari::screens {

template <class Value> struct SettingOption {
    std::optional<Value> value; // none: a heading entry that cannot be chosen
    QString label;
};

[[nodiscard]] QString optionLabel(app::DefaultHouseView value);
[[nodiscard]] QString optionLabel(app::DefaultChartTab value);
[[nodiscard]] QString optionLabel(app::InterpretationLanguage value);
[[nodiscard]] QString optionLabel(app::GuruReplyDetail value);
[[nodiscard]] QString optionLabel(app::ChartFontSize value);
[[nodiscard]] QString optionLabel(app::ProfileSortOrder value);
[[nodiscard]] QString optionLabel(engine::KundliReportPreset value);
[[nodiscard]] QString optionLabel(engine::NodeType value);
[[nodiscard]] QString optionLabel(engine::VedicHouseMode value);
[[nodiscard]] QString optionLabel(engine::SiderealMode value);

// Every value of the enumeration in declaration order with its label.
template <class Value> [[nodiscard]] std::vector<SettingOption<Value>> enumOptions()
{
    std::vector<SettingOption<Value>> options;
    for (Value value : app::enumValues<Value>())
        options.push_back({ value, optionLabel(value) });
    return options;
}

inline constexpr const char* MoreAyanamsaLabel = "\u2014 More ayanamsa \u2014";

// The seven common modes first, then the heading "— More ayanamsa —", then
// every other mode in declaration order.
[[nodiscard]] std::vector<SettingOption<engine::SiderealMode>> ayanamsaOptions();

// The preset the report dropdown shows: the stored value name, "standard"
// when none is stored, and none for a stored text that names no preset.
[[nodiscard]] std::optional<engine::KundliReportPreset> shownReportPreset(
    const std::optional<std::string>& stored);

// "1 chart on this device", "0 charts on this device".
[[nodiscard]] QString chartsOnDeviceText(std::size_t count);
// "Export all kundlis (3)".
[[nodiscard]] QString exportAllButtonText(std::size_t count);
// The conflict dialog's body for count profiles already saved.
[[nodiscard]] QString importConflictBody(int count);

} // namespace velari::screens
