/*
 * Gives tests a cast kundli from a profile and a chart they already have, by value or behind a
 * shared pointer to const, using the test place zones.
 */
#pragma once

#include "app/profile/cast_kundli.h"
#include "app/settings/chart_preferences.h"
#include "tests/support/test_place_zones.h"

#include <memory>
#include <utility>

namespace velari::test {

// A chart already cast, as the chart screens take it.
inline app::CastKundli castOf(app::KundliProfile profile, engine::VedicChart chart,
    const app::ChartPreferences& preferences = app::DefaultChartPreferences)
{
    return app::castKundliOf(
        velari::test::testPlaceZones(), std::move(profile), std::move(chart), preferences);
}

// Goes through castOf, so both forms agree for the same input.
inline std::shared_ptr<const app::CastKundli> sharedCastOf(app::KundliProfile profile,
    engine::VedicChart chart,
    const app::ChartPreferences& preferences = app::DefaultChartPreferences)
{
    return std::make_shared<const app::CastKundli>(
        castOf(std::move(profile), std::move(chart), preferences));
}

} // namespace velari::test
