/*
 * Pins the JSON form in which chart preferences are stored and what comes back when that form is
 * incomplete or wrong. Preferences go out through toJson and return through fromJson, or through
 * readChartPreferences, which also accepts an absent value or one that is no object and can
 * collect warnings. The last test follows the preferences on into the flags handed to the engine.
 */
#include "app/settings/chart_preferences.h"

#include <gtest/gtest.h>

using namespace velari::app;
using velari::engine::NodeType;
using velari::engine::SiderealMode;
using velari::engine::VedicHouseMode;
using Json = nlohmann::ordered_json;

TEST(ChartPreferencesMap, StoresTheModeByItsLabel)
{
    const Json map = DefaultChartPreferences.toJson();
    // The JSON type keeps insertion order, so comparing the dumped text pins the order of the keys
    // as well as their values.
    EXPECT_EQ(map.dump(),
        R"({"siderealMode":"Lahiri","nodeType":"mean","includeOuterPlanets":false,"houseMode":"wholeSign"})");
    const auto p = DefaultChartPreferences.copyWith({ .siderealMode = SiderealMode::raman,
        .nodeType = NodeType::trueNode,
        .includeOuterPlanets = true,
        .houseMode = VedicHouseMode::chalit });
    EXPECT_EQ(p.toJson()["siderealMode"], "Raman");
    EXPECT_EQ(ChartPreferences::fromJson(Json::parse(p.toJson().dump())), p);
}

TEST(ChartPreferencesMap, NamesThatMatchNothingGiveTheDefaults)
{
    EXPECT_EQ(ChartPreferences::fromJson(Json::object()), DefaultChartPreferences);
    // Labels match exactly: "raman" differs from the stored "Raman" by one capital and already
    // falls back to lahiri.
    EXPECT_EQ(ChartPreferences::fromJson(Json { { "siderealMode", "raman" } }).siderealMode,
        SiderealMode::lahiri);
    EXPECT_EQ(ChartPreferences::fromJson(Json { { "siderealMode", "Raman" } }).siderealMode,
        SiderealMode::raman);
    EXPECT_EQ(ChartPreferences::fromJson(Json { { "nodeType", "true" } }).nodeType, NodeType::mean);
    EXPECT_EQ(readChartPreferences(std::nullopt), DefaultChartPreferences);
    EXPECT_EQ(readChartPreferences(Json(42)), DefaultChartPreferences);
}

TEST(ChartPreferencesMap, WrongTypesGiveTheDefaultWithAWarning)
{
    SettingsWarnings warnings;
    const auto p = readChartPreferences(
        Json { { "siderealMode", "Raman" }, { "includeOuterPlanets", "yes" }, { "houseMode", 1 } },
        &warnings);
    // A bad field costs only itself: the mode beside the two wrong ones is still read.
    EXPECT_EQ(p.siderealMode, SiderealMode::raman);
    EXPECT_FALSE(p.includeOuterPlanets);
    EXPECT_EQ(p.houseMode, VedicHouseMode::wholeSign);
    EXPECT_EQ(warnings,
        (SettingsWarnings {
            "settings: chartPreferences.includeOuterPlanets has the wrong type, using the default",
            "settings: chartPreferences.houseMode has the wrong type, using the default" }));
}

TEST(ChartPreferencesFlags, CarryOnlyTheAyanamsa)
{
    const auto p = DefaultChartPreferences.copyWith({ .siderealMode = SiderealMode::krishnamurti,
        .nodeType = NodeType::trueNode,
        .includeOuterPlanets = true });
    velari::engine::CalculationFlags expected;
    // The node type and outer planets were changed too, so either one leaking into the flags would
    // break this equality.
    expected.ayanamsa = SiderealMode::krishnamurti;
    EXPECT_EQ(engineArguments(p).flags, expected);
    EXPECT_EQ(
        engineArguments(DefaultChartPreferences).flags, velari::engine::DefaultCalculationFlags);
}
