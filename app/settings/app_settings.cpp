/*
 * Converts the application's settings between the AppSettings struct and stored JSON, and reads
 * the chart style and default city, which are stored as values of their own. Reading is tolerant:
 * a missing or wrongly typed value falls back to a default, and wrong types can be noted in the
 * SettingsWarnings passed along. A new setting has to be added to copyWith, toJson and fromJson
 * alike, under the same key in the last two, or it is lost on a change or a restart.
 */
#include "app/settings/app_settings.h"

#include "app/settings/settings_json.h"

#include <mutex>

namespace velari::app {

using namespace settings_detail;

namespace {

    // The settings record these fields are read from, named in warnings.
    constexpr std::string_view DisplayRecord = "displaySettings";

    // Gives one short call for the stored name of any settings enum, used for writing and for
    // matching on reading, so the two cannot drift apart.
    template <typename E> std::string_view nameOf(E value)
    {
        return engine::enumName(value);
    }

    // Fixes the arguments that the enum fields share, so each field gives only its key and its
    // fallback. The lambda is needed because nameOf is a template and cannot be passed as a plain
    // function without naming its type.
    template <typename E>
    E readNamed(const Json& map, const char* key, E fallback, SettingsWarnings* warnings)
    {
        return readEnum(
            map, key, fallback, [](E v) { return nameOf(v); }, true, DisplayRecord, warnings);
    }

    template <typename T> void apply(T& field, const std::optional<T>& change)
    {
        // The test is whether a change is present, not its value: a change holding false does
        // switch a flag off, and only an empty optional keeps the field.
        if (change) field = *change;
    }

} // namespace

AppSettings AppSettings::copyWith(const Changes& c) const
{
    // Works on a copy, so the settings it is called on stay as they were and a Changes with
    // nothing set gives an equal copy.
    AppSettings s = *this;
    apply(s.defaultHouseView, c.defaultHouseView);
    apply(s.compactPlanetTable, c.compactPlanetTable);
    apply(s.defaultChartTab, c.defaultChartTab);
    apply(s.loadTransitsOnChartOpen, c.loadTransitsOnChartOpen);
    apply(s.use24HourTime, c.use24HourTime);
    apply(s.includeExportFooter, c.includeExportFooter);
    apply(s.confirmBeforeDelete, c.confirmBeforeDelete);
    apply(s.profileSort, c.profileSort);
    apply(s.calendarReminders, c.calendarReminders);
    apply(s.guruRemindersEnabled, c.guruRemindersEnabled);
    apply(s.transitAlertsEnabled, c.transitAlertsEnabled);
    apply(s.remedyTrackerEnabled, c.remedyTrackerEnabled);
    // Handled apart from apply because the field is itself optional. An empty change means "keep",
    // so a preset can be replaced this way but not cleared.
    if (c.reportPreset) s.reportPreset = c.reportPreset;
    apply(s.reportIncludeD9Image, c.reportIncludeD9Image);
    apply(s.rememberReportPreset, c.rememberReportPreset);
    apply(s.interpretationLanguage, c.interpretationLanguage);
    apply(s.seenContextualTermHelp, c.seenContextualTermHelp);
    apply(s.seenInsightsTapHint, c.seenInsightsTapHint);
    apply(s.chartFontSize, c.chartFontSize);
    apply(s.guruReplyDetail, c.guruReplyDetail);
    return s;
}

Json AppSettings::toJson() const
{
    // Writes every field, including those still at their default, so a later change of a default
    // in the code does not alter settings already saved.
    Json map = Json::object();
    map["defaultHouseView"] = std::string(nameOf(defaultHouseView));
    map["compactPlanetTable"] = compactPlanetTable;
    map["defaultChartTab"] = std::string(nameOf(defaultChartTab));
    map["loadTransitsOnChartOpen"] = loadTransitsOnChartOpen;
    map["use24HourTime"] = use24HourTime;
    map["includeExportFooter"] = includeExportFooter;
    map["confirmBeforeDelete"] = confirmBeforeDelete;
    map["profileSort"] = std::string(nameOf(profileSort));
    map["calendarReminders"] = calendarReminders;
    map["guruRemindersEnabled"] = guruRemindersEnabled;
    map["transitAlertsEnabled"] = transitAlertsEnabled;
    map["remedyTrackerEnabled"] = remedyTrackerEnabled;
    // An unset preset is written as null rather than left out, and fromJson reads null as unset
    // again.
    map["reportPreset"] = reportPreset ? Json(*reportPreset) : Json(nullptr);
    map["reportIncludeD9Image"] = reportIncludeD9Image;
    map["rememberReportPreset"] = rememberReportPreset;
    map["interpretationLanguage"] = std::string(nameOf(interpretationLanguage));
    map["seenContextualTermHelp"] = seenContextualTermHelp;
    map["seenInsightsTapHint"] = seenInsightsTapHint;
    map["chartFontSize"] = std::string(nameOf(chartFontSize));
    map["guruReplyDetail"] = std::string(nameOf(guruReplyDetail));
    return map;
}

AppSettings AppSettings::fromJson(const Json& map, SettingsWarnings* w)
{
    // Starts from the struct's defaults and passes each field's current value as its own fallback,
    // so the defaults are stated in one place and a damaged field does not affect the others.
    AppSettings s;
    // Anything but an object gives plain defaults, and the lookups below can count on having a
    // map.
    if (!map.is_object()) return s;
    // Binds the map, the record name and the warnings for the boolean fields, as readNamed does
    // for the enums.
    auto flag = [&](const char* key, bool fallback) {
        return readBool(map, key, fallback, DisplayRecord, w);
    };

    s.defaultHouseView = readNamed(map, "defaultHouseView", s.defaultHouseView, w);
    s.compactPlanetTable = flag("compactPlanetTable", s.compactPlanetTable);
    s.defaultChartTab = readNamed(map, "defaultChartTab", s.defaultChartTab, w);
    s.loadTransitsOnChartOpen = flag("loadTransitsOnChartOpen", s.loadTransitsOnChartOpen);
    s.use24HourTime = flag("use24HourTime", s.use24HourTime);
    s.includeExportFooter = flag("includeExportFooter", s.includeExportFooter);
    s.confirmBeforeDelete = flag("confirmBeforeDelete", s.confirmBeforeDelete);
    s.profileSort = readNamed(map, "profileSort", s.profileSort, w);
    s.calendarReminders = flag("calendarReminders", s.calendarReminders);
    s.guruRemindersEnabled = flag("guruRemindersEnabled", s.guruRemindersEnabled);
    s.transitAlertsEnabled = flag("transitAlertsEnabled", s.transitAlertsEnabled);
    s.remedyTrackerEnabled = flag("remedyTrackerEnabled", s.remedyTrackerEnabled);
    // A missing or null preset is a normal state and passes without a warning. Another type, such
    // as a number, is reported and leaves the preset unset.
    if (const auto it = map.find("reportPreset"); it != map.end() && !it->is_null()) {
        if (it->is_string())
            s.reportPreset = it->get<std::string>();
        else
            warnWrongType(w, "displaySettings.reportPreset");
    }
    s.reportIncludeD9Image = flag("reportIncludeD9Image", s.reportIncludeD9Image);
    s.rememberReportPreset = flag("rememberReportPreset", s.rememberReportPreset);
    s.interpretationLanguage
        = readNamed(map, "interpretationLanguage", s.interpretationLanguage, w);
    s.seenContextualTermHelp = flag("seenContextualTermHelp", s.seenContextualTermHelp);
    s.seenInsightsTapHint = flag("seenInsightsTapHint", s.seenInsightsTapHint);
    s.chartFontSize = readNamed(map, "chartFontSize", s.chartFontSize, w);
    s.guruReplyDetail = readNamed(map, "guruReplyDetail", s.guruReplyDetail, w);
    return s;
}

// The switch has no default label, so a compiler can warn when a new language is added but not
// handled here.
engine::InterpretationLocale interpretationLocaleOf(InterpretationLanguage language)
{
    switch (language) {
    case InterpretationLanguage::hi:
        return engine::InterpretationLocale::hi;
    case InterpretationLanguage::bilingual:
        return engine::InterpretationLocale::bilingual;
    // English leaves the switch for the final return, which also covers a value outside the enum.
    case InterpretationLanguage::en:
        break;
    }
    return engine::InterpretationLocale::en;
}

// Settings never stored and a stored value that is not an object both give the defaults, without a
// warning. Only problems inside an object are reported, by fromJson.
AppSettings readDisplaySettings(const std::optional<Json>& stored, SettingsWarnings* warnings)
{
    if (!stored || !stored->is_object()) return DefaultAppSettings;
    return AppSettings::fromJson(*stored, warnings);
}

ChartStyle readChartStyle(const std::optional<Json>& stored, SettingsWarnings* warnings)
{
    // No stored style counts as the normal first state and gives the north Indian chart without a
    // warning, unlike a value of the wrong type below.
    if (!stored || stored->is_null()) return ChartStyle::northIndian;
    if (!stored->is_string()) {
        warnWrongType(warnings, "chartStyle");
        return ChartStyle::northIndian;
    }
    // Only the exact text "south" selects the south Indian chart. Any other string, even the
    // enum's own name "southIndian", gives the north Indian one and is not reported.
    return stored->get<std::string>() == "south" ? ChartStyle::southIndian
                                                 : ChartStyle::northIndian;
}

// The counterpart of readChartStyle: the word "south" must stay the same in both, or a saved south
// Indian choice would be read back as north Indian.
std::string chartStyleStoredName(ChartStyle style)
{
    return style == ChartStyle::southIndian ? "south" : "north";
}

// Returns the stored text as it is, without checking that such a city exists. Null and missing
// both mean that no default was chosen.
std::optional<std::string> readDefaultCity(
    const std::optional<Json>& stored, SettingsWarnings* warnings)
{
    if (!stored || stored->is_null()) return std::nullopt;
    if (!stored->is_string()) {
        warnWrongType(warnings, "defaultCity");
        return std::nullopt;
    }
    return stored->get<std::string>();
}

} // namespace velari::app
