/*
 * Hands the engine a kundli's birth data and chart, passing its clock whole rather than one offset
 * so that the offset can be looked up by instant.
 */
#include "app/profile/kundli_forecast.h"

#include "app/profile/cast_kundli.h"
#include "engine/jyotish.h"

namespace velari::app {

engine::DailyForecast kundliDailyForecast(const engine::Jyotish& engine, const CastKundli& kundli,
    const engine::CivilDateTime& wallClock, engine::InterpretationLocale locale)
{
    const EngineArguments arguments = kundli.arguments();
    return engine.dailyForecast(kundli.profile.birthDateTime, kundli.location(), kundli.chart,
        locale, wallClock, kundli.offsetClock(), arguments.flags, arguments.nodeType);
}

} // namespace velari::app
