#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart.h"

#include <optional>

namespace velari::app {
class AppController;
}

namespace velari::screens {

class ChartResultScreen;
class PageNavigator;

// The chart result screen with the kundli flows plugged in: "Edit" pushes the
// wizard on the profile and recomputes with the saved profile; "Delete" asks
// for confirmation (when the settings want it) and closes the screen. The
// wizard's after-save path passes the chart it computed; the lists pass none.
[[nodiscard]] ChartResultScreen* makeChartResultScreen(app::AppController& controller,
    PageNavigator& navigator, const app::KundliProfile& profile,
    std::optional<engine::VedicChart> chart = std::nullopt, int initialTab = 0);

// Installs makeChartResultScreen as the screen that openChartScreen pushes
// (without a chart) and that the wizard pushes over itself after saving a new
// kundli (with the chart it computed). Call once at start-up.
void installChartResultScreen();

} // namespace velari::screens
