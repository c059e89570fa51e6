/*
 * Checks how settings are turned into a stored map and read back, and what reading does with
 * values it cannot use. Reading does not fail as a whole: a missing, unknown or wrongly typed
 * value falls back to its own default while the others still count. Wrong types also add a line to
 * the warnings when a list is passed.
 */
#include "app/settings/app_settings.h"

#include <gtest/gtest.h>

#include <thread>

using namespace velari::app;
using Json = nlohmann::ordered_json;

// ordered_json keeps the order of insertion, so this pins the order as well as the names of the
// keys.
TEST(AppSettingsMap, DefaultsWriteTheTwentyKeysInOrder)
{
    const Json map = DefaultAppSettings.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
        (std::vector<std::string> { "defaultHouseView", "compactPlanetTable", "defaultChartTab",
            "loadTransitsOnChartOpen", "use24HourTime", "includeExportFooter",
            "confirmBeforeDelete", "profileSort", "calendarReminders", "guruRemindersEnabled",
            "transitAlertsEnabled", "remedyTrackerEnabled", "reportPreset", "reportIncludeD9Image",
            "rememberReportPreset", "interpretationLanguage", "seenContextualTermHelp",
            "seenInsightsTapHint", "chartFontSize", "guruReplyDetail" }));
    // An unset preset is written as null, not left out, so the key is present in the map either
    // way.
    EXPECT_TRUE(map["reportPreset"].is_null());
    EXPECT_EQ(map["chartFontSize"], "large");
    EXPECT_EQ(map["guruReplyDetail"], "balanced");
    EXPECT_EQ(map["loadTransitsOnChartOpen"], true);
    EXPECT_EQ(AppSettings::fromJson(map), DefaultAppSettings);
}

TEST(AppSettingsMap, ReadsBackEveryChangedField)
{
    const AppSettings s
        = DefaultAppSettings.copyWith({ .defaultHouseView = DefaultHouseView::chalit,
            .compactPlanetTable = true,
            .defaultChartTab = DefaultChartTab::summary,
            .loadTransitsOnChartOpen = false,
            .use24HourTime = true,
            .includeExportFooter = false,
            .confirmBeforeDelete = false,
            .profileSort = ProfileSortOrder::birthDesc,
            .calendarReminders = true,
            .guruRemindersEnabled = true,
            .transitAlertsEnabled = true,
            .remedyTrackerEnabled = true,
            .reportPreset = "full",
            .reportIncludeD9Image = false,
            .rememberReportPreset = false,
            .interpretationLanguage = InterpretationLanguage::bilingual,
            .seenContextualTermHelp = true,
            .seenInsightsTapHint = true,
            .chartFontSize = ChartFontSize::extraLarge,
            .guruReplyDetail = GuruReplyDetail::detailed });
    // Goes through text and back, so a changed field that either direction forgets would return as
    // its default and break the equality.
    EXPECT_EQ(AppSettings::fromJson(Json::parse(s.toJson().dump())), s);
}

// No stored value, a text and a list are all treated like an empty map.
TEST(AppSettingsMap, EmptyAndForeignMapsGiveTheDefaults)
{
    EXPECT_EQ(AppSettings::fromJson(Json::object()), DefaultAppSettings);
    EXPECT_FALSE(AppSettings::fromJson(Json::object()).reportPreset.has_value());
    EXPECT_EQ(readDisplaySettings(std::nullopt), DefaultAppSettings);
    EXPECT_EQ(readDisplaySettings(Json("not a map")), DefaultAppSettings);
    EXPECT_EQ(readDisplaySettings(Json::array({ 1, 2 })), DefaultAppSettings);
}

// A text is the right type for an enum, so a name that is not known is no wrong type and adds no
// warning.
TEST(AppSettingsMap, UnknownNamesGiveTheDefaultSilently)
{
    SettingsWarnings warnings;
    const auto s
        = AppSettings::fromJson(Json { { "profileSort", "byName" }, { "chartFontSize", "huge" },
                                    { "use24HourTime", true } },
            &warnings);
    EXPECT_EQ(s.profileSort, ProfileSortOrder::newest);
    EXPECT_EQ(s.chartFontSize, ChartFontSize::large);
    EXPECT_TRUE(s.use24HourTime);
    EXPECT_TRUE(warnings.empty());
}

// Here the type itself is wrong, and each such value adds one warning.
TEST(AppSettingsMap, WrongTypesGiveTheDefaultAndAWarningNamingTheKey)
{
    SettingsWarnings warnings;
    const auto s = AppSettings::fromJson(
        Json { { "profileSort", 3 }, { "chartFontSize", 3 }, { "use24HourTime", "yes" },
            { "reportPreset", 2 }, { "guruReplyDetail", Json::array() },
            { "compactPlanetTable", true } },
        &warnings);
    EXPECT_EQ(s.profileSort, ProfileSortOrder::newest);
    EXPECT_EQ(s.chartFontSize, ChartFontSize::large);
    EXPECT_FALSE(s.use24HourTime);
    EXPECT_FALSE(s.reportPreset.has_value());
    EXPECT_EQ(s.guruReplyDetail, GuruReplyDetail::balanced);
    EXPECT_TRUE(s.compactPlanetTable); // the good values still count
    // Five of the six values are bad; compactPlanetTable is the good one.
    ASSERT_EQ(warnings.size(), 5u);
    // The first warning is about use24HourTime, although it stands third in the map: warnings
    // follow the order of reading, not that of the map.
    EXPECT_EQ(warnings[0],
        "settings: displaySettings.use24HourTime has the wrong type, using the default");
    for (const char* key : { "profileSort", "chartFontSize", "reportPreset", "guruReplyDetail" }) {
        // The dot and the space around the key make sure the whole name is matched, not part of a
        // longer one.
        const bool named = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(std::string(".") + key + " ") != std::string::npos;
        });
        EXPECT_TRUE(named) << key;
    }
}

// Comparing the whole object also catches a field that changed without being given.
TEST(AppSettingsCopy, ChangesOnlyTheGivenFields)
{
    const AppSettings base = DefaultAppSettings.copyWith({ .reportPreset = "standard" });
    const AppSettings changed = base.copyWith({ .use24HourTime = true });
    AppSettings expected = base;
    expected.use24HourTime = true;
    EXPECT_EQ(changed, expected);
    // Nothing given keeps the preset: it cannot be cleared this way.
    EXPECT_EQ(changed.copyWith({}).reportPreset, "standard");
}

TEST(OtherSettingsValues, ChartStyleAndDefaultCity)
{
    EXPECT_EQ(readChartStyle(std::nullopt), ChartStyle::northIndian);
    EXPECT_EQ(readChartStyle(Json("south")), ChartStyle::southIndian);
    // Names are matched by exact case, so "South" is unknown and gives the default.
    EXPECT_EQ(readChartStyle(Json("South")), ChartStyle::northIndian);
    EXPECT_EQ(readChartStyle(Json("north")), ChartStyle::northIndian);
    SettingsWarnings warnings;
    EXPECT_EQ(readChartStyle(Json(1), &warnings), ChartStyle::northIndian);
    EXPECT_EQ(chartStyleStoredName(ChartStyle::southIndian), "south");
    EXPECT_EQ(chartStyleStoredName(ChartStyle::northIndian), "north");

    EXPECT_EQ(readDefaultCity(std::nullopt), std::nullopt);
    EXPECT_EQ(readDefaultCity(Json("Pune, Maharashtra, India")), "Pune, Maharashtra, India");
    EXPECT_EQ(readDefaultCity(Json::object(), &warnings), std::nullopt);
    // One warning is for the number given as chart style, the other for the map given as city;
    // both calls add to the same list.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST(InterpretationLocale, FollowsTheLanguageOneToOne)
{
    using velari::engine::InterpretationLocale;
    // Each language is checked on its own, so a change in the order of either enum cannot go
    // unnoticed.
    EXPECT_EQ(interpretationLocaleOf(InterpretationLanguage::en), InterpretationLocale::en);
    EXPECT_EQ(interpretationLocaleOf(InterpretationLanguage::hi), InterpretationLocale::hi);
    EXPECT_EQ(
        interpretationLocaleOf(InterpretationLanguage::bilingual), InterpretationLocale::bilingual);
}
