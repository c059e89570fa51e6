#pragma once

#include "app/settings/app_enums.h"
#include "app/settings/settings_warnings.h"
#include "engine/ephemeris/enums.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace velari::app {

// The display and application settings, stored under "displaySettings".
struct AppSettings {
    DefaultHouseView defaultHouseView = DefaultHouseView::wholeSign;
    bool compactPlanetTable = false;
    DefaultChartTab defaultChartTab = DefaultChartTab::charts;
    bool loadTransitsOnChartOpen = true;
    bool use24HourTime = false;
    bool includeExportFooter = true;
    bool confirmBeforeDelete = true;
    ProfileSortOrder profileSort = ProfileSortOrder::newest;
    bool calendarReminders = false;
    bool guruRemindersEnabled = false;
    bool transitAlertsEnabled = false;
    bool remedyTrackerEnabled = false;
    std::optional<std::string> reportPreset; // a KundliReportPreset value name, or none
    bool reportIncludeD9Image = true;
    bool rememberReportPreset = true;
    InterpretationLanguage interpretationLanguage = InterpretationLanguage::en;
    bool seenContextualTermHelp = false;
    bool seenInsightsTapHint = false;
    ChartFontSize chartFontSize = ChartFontSize::large;
    GuruReplyDetail guruReplyDetail = GuruReplyDetail::balanced;

    // Fields to replace in copyWith; an empty field keeps the old value, so
    // reportPreset cannot be cleared through it.
    struct Changes {
        std::optional<DefaultHouseView> defaultHouseView {};
        std::optional<bool> compactPlanetTable {};
        std::optional<DefaultChartTab> defaultChartTab {};
        std::optional<bool> loadTransitsOnChartOpen {};
        std::optional<bool> use24HourTime {};
        std::optional<bool> includeExportFooter {};
        std::optional<bool> confirmBeforeDelete {};
        std::optional<ProfileSortOrder> profileSort {};
        std::optional<bool> calendarReminders {};
        std::optional<bool> guruRemindersEnabled {};
        std::optional<bool> transitAlertsEnabled {};
        std::optional<bool> remedyTrackerEnabled {};
        std::optional<std::string> reportPreset {};
        std::optional<bool> reportIncludeD9Image {};
        std::optional<bool> rememberReportPreset {};
        std::optional<InterpretationLanguage> interpretationLanguage {};
        std::optional<bool> seenContextualTermHelp {};
        std::optional<bool> seenInsightsTapHint {};
        std::optional<ChartFontSize> chartFontSize {};
        std::optional<GuruReplyDetail> guruReplyDetail {};
    };
    [[nodiscard]] AppSettings copyWith(const Changes& changes) const;

    // The twenty keys in field order; enumerations by value name,
    // reportPreset as text or null.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Never throws: a value of the wrong type gives that setting's default and
    // a warning naming the key; an unknown name gives the default silently.
    [[nodiscard]] static AppSettings fromJson(
        const nlohmann::ordered_json& map, SettingsWarnings* warnings = nullptr);

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

inline const AppSettings DefaultAppSettings {};

// The interpretation locale that follows a language one to one.
[[nodiscard]] engine::InterpretationLocale interpretationLocaleOf(InterpretationLanguage language);

// Readers of the values of the "settings" box; `stored` is none when the key
// is absent.
// "displaySettings": defaults when it is not a map.
[[nodiscard]] AppSettings readDisplaySettings(
    const std::optional<nlohmann::ordered_json>& stored, SettingsWarnings* warnings = nullptr);
// "chartStyle": "south" gives southIndian, any other text (or none) northIndian.
[[nodiscard]] ChartStyle readChartStyle(
    const std::optional<nlohmann::ordered_json>& stored, SettingsWarnings* warnings = nullptr);
// The stored text of a chart style: "north" or "south".
[[nodiscard]] std::string chartStyleStoredName(ChartStyle style);
// "defaultCity": the city's name, or none.
[[nodiscard]] std::optional<std::string> readDefaultCity(
    const std::optional<nlohmann::ordered_json>& stored, SettingsWarnings* warnings = nullptr);

} // namespace velari::app
