#include "screens/tools/panchang/panchang_source.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"

#include <stdexcept>

namespace velari::screens {

namespace {

    // The share of the calendar scan each step takes, by its usual cost.
    constexpr double VrataShare = 0.3;
    constexpr double FestivalShare = 0.3;

    engine::ScanProgress slice(const engine::ScanProgress& progress, double from, double width)
    {
        return [progress, from, width](double fraction, std::string_view label) {
            if (progress) progress(from + fraction * width, label);
        };
    }

    void stopIfAsked(const std::stop_token& stop)
    {
        if (stop.stop_requested()) throw std::runtime_error("calendar scan cancelled");
    }

} // namespace

engine::GeographicLocation locationOf(const app::Place& place)
{
    return engine::GeographicLocation(place.latitude, place.longitude, place.altitude);
}

ServicePanchangSource::ServicePanchangSource(app::JyotishService& service)
    : m_service(service)
{
}

PanchangDay ServicePanchangSource::day(const engine::CivilDate& date, const app::Place& place,
    const app::ChartPreferences& preferences)
{
    m_service.ensureInitialized();
    const auto location = locationOf(place);
    const auto& engine = m_service.engine();
    PanchangDay day {
        engine.panchangOfDate(date, location, app::engineArguments(preferences).flags), {}
    };
    day.timings = engine.dayTimings(day.panchang.date, location);
    return day;
}

PanchangCalendars ServicePanchangSource::calendars(
    const CalendarRequest& request, std::stop_token stop, const engine::ScanProgress& progress)
{
    m_service.ensureInitialized();
    const auto location = locationOf(request.place);
    const auto& engine = m_service.engine();
    // The user's sidereal mode and node, as the panchang of the day and the forecasts use.
    const app::EngineArguments arguments = app::engineArguments(request.preferences);
    const engine::CalculationFlags& flags = arguments.flags;
    PanchangCalendars result;
    result.vratas = engine.vratas(request.start, request.end, location, request.utcOffsetMinutes,
        flags, stop, slice(progress, 0.0, VrataShare));
    stopIfAsked(stop);
    result.festivals = engine.festivals(request.start, request.end, location,
        request.utcOffsetMinutes, flags, stop, slice(progress, VrataShare, FestivalShare));
    stopIfAsked(stop);
    if (request.overlay)
        result.overlayChart = m_service.chartForProfile(*request.overlay, request.preferences);
    stopIfAsked(stop);
    const double done = VrataShare + FestivalShare;
    result.transits
        = engine.transitCalendar(result.overlayChart, request.year, request.utcOffsetMinutes, flags,
            arguments.nodeType, stop, slice(progress, done, 1.0 - done));
    return result;
}

} // namespace velari::screens
