/*
 * Turns the chart preferences into stored JSON and back, and into the arguments an engine call
 * takes. A stored value passes through readChartPreferences to fromJson, which reads each field on
 * its own, so one bad field leaves the others intact. The result then goes to engineArguments. No
 * state is shared between calls.
 */
#include "app/settings/chart_preferences.h"

#include "app/settings/settings_json.h"

namespace velari::app {

using namespace settings_detail;

ChartPreferences ChartPreferences::copyWith(const Changes& c) const
{
    ChartPreferences p = *this;
    if (c.siderealMode) p.siderealMode = *c.siderealMode;
    if (c.nodeType) p.nodeType = *c.nodeType;
    // The test is for presence, not value: a change holding false still switches the outer planets
    // off.
    if (c.includeOuterPlanets) p.includeOuterPlanets = *c.includeOuterPlanets;
    if (c.houseMode) p.houseMode = *c.houseMode;
    return p;
}

Json ChartPreferences::toJson() const
{
    Json map = Json::object();
    // Must write the same text that fromJson compares against; a name that matches nothing
    // silently becomes the default mode.
    map["siderealMode"] = std::string(engine::label(siderealMode));
    map["nodeType"] = std::string(engine::enumName(nodeType));
    map["includeOuterPlanets"] = includeOuterPlanets;
    map["houseMode"] = std::string(engine::enumName(houseMode));
    return map;
}

ChartPreferences ChartPreferences::fromJson(const Json& map, SettingsWarnings* warnings)
{
    // Prefix for warnings: a number under "nodeType" is reported as "chartPreferences.nodeType".
    constexpr std::string_view Box = "chartPreferences";
    ChartPreferences p;
    if (!map.is_object()) return p;
    // The sidereal mode is stored by its display label ("Lahiri"), not its value name.
    p.siderealMode = readEnum(
        map, "siderealMode", p.siderealMode,
        [](engine::SiderealMode m) { return engine::label(m); }, true, Box, warnings);
    p.nodeType = readEnum(
        map, "nodeType", p.nodeType, [](engine::NodeType t) { return engine::enumName(t); }, true,
        Box, warnings);
    p.includeOuterPlanets
        = readBool(map, "includeOuterPlanets", p.includeOuterPlanets, Box, warnings);
    p.houseMode = readEnum(
        map, "houseMode", p.houseMode, [](engine::VedicHouseMode m) { return engine::enumName(m); },
        true, Box, warnings);
    return p;
}

EngineArguments engineArguments(const ChartPreferences& preferences)
{
    EngineArguments arguments;
    arguments.flags = engine::DefaultCalculationFlags;
    arguments.flags.ayanamsa = preferences.siderealMode;
    arguments.nodeType = preferences.nodeType;
    arguments.chartOptions.includeOuterPlanets = preferences.includeOuterPlanets;
    // The node type is set twice, here and in arguments.nodeType; both must agree.
    arguments.chartOptions.nodeType = preferences.nodeType;
    arguments.chartOptions.houseMode = preferences.houseMode;
    return arguments;
}

ChartPreferences readChartPreferences(const std::optional<Json>& stored, SettingsWarnings* warnings)
{
    // Neither case adds a warning, even for a stored value that is not a map.
    if (!stored || !stored->is_object()) return DefaultChartPreferences;
    return ChartPreferences::fromJson(*stored, warnings);
}

} // namespace velari::app
