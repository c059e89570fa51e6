#pragma once

#include "engine/common/time.h"
#include "engine/forecast/forecast_daily.h"

namespace velari::engine {
class Jyotish;
}

namespace velari::app {

struct CastKundli;

// A kundli's forecast of the moment a wall-clock time names on the kundli's
// own clock, at the offset in force at that moment (summer time or not),
// never at the birth's: the home card, the assistant and the Forecast tab
// all ask here, so that they read one instant. Cast under the preferences
// the kundli was cast with; throws what the engine throws.
[[nodiscard]] engine::DailyForecast kundliDailyForecast(const engine::Jyotish& engine,
    const CastKundli& kundli, const engine::CivilDateTime& wallClock,
    engine::InterpretationLocale locale);

} // namespace velari::app
