#pragma once

#include "screens/kit/navigation/screen_services.h"

namespace velari::app {
class AppController;
class JyotishService;
struct CastKundli;
}

namespace velari::screens {

class Router;

// The eleven pages of a chart's Analysis hub, by their place in the hub's
// grid: the page a route names (Router::openChart's analysisPage).
inline constexpr int AnalysisTileCount = 11;
namespace analysis_tile {
    inline constexpr int yogas = 0;
    inline constexpr int insights = 1;
    inline constexpr int ashtakavarga = 2;
    inline constexpr int transits = 3;
    inline constexpr int remedies = 4;
    inline constexpr int kp = 5;
    inline constexpr int varshaphal = 6;
    inline constexpr int jaimini = 7;
    inline constexpr int lalKitab = 8;
    inline constexpr int yearlyForecast = 9;
    inline constexpr int details = 10;
} // namespace analysis_tile

// What a page of the hub is built from: the one cast kundli of the hub (its
// chart, preferences and clock). The references hold only while the factory
// runs: a page copies what it keeps.
struct AnalysisPageContext {
    const ScreenServices& services;
    const app::CastKundli& cast;
};

} // namespace velari::screens
