#pragma once

namespace velari::app {
class AppController;
class Clock;
class EngineExecutor;
class JyotishService;
class PlaceZones;
} // namespace velari::app

namespace velari::screens {

class Router;

// What a screen works with, built once by the shell and handed to every
// screen and page it opens; a screen hands it on to the pages and widgets it
// builds. No screen reaches a process-wide singleton. Every member outlives
// the screens: the shell owns them for the life of its window.
struct ScreenServices {
    app::AppController& controller;
    app::JyotishService& engine;
    // Engine work, one job after another.
    app::EngineExecutor& engineLane;
    // Place lists, imports and files, so that a chart never waits behind them.
    app::EngineExecutor& fileLane;
    Router& router;
    // Every "now" and "today" a screen shows.
    const app::Clock& clock;
    // The zones of the places, for every place's and kundli's clock.
    const app::PlaceZones& zones;
};

} // namespace velari::screens
