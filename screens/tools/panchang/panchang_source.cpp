/*
 * Computes one day's panchang with its timings, and the vrata, festival and transit calendars of a
 * request, through the engine of the app's service. Both methods initialize the service before
 * they take the engine from it, and both derive their flags from the chart preferences, so a day
 * and the calendars follow the same settings. The calendar scan runs in fixed order, maps each
 * step onto its share of one progress range, and tests the stop token between steps. A calendar
 * left empty for its span gets the next event after it instead, if one is found.
 */
#include "screens/tools/panchang/panchang_source.h"

#include "app/jyotish_service.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace velari::screens {

namespace {

    // The share of the calendar scan each step takes, by its usual cost.
    constexpr double VrataShare = 0.3;
    // The transits take the remainder, 1 - 0.3 - 0.3 = 0.4.
    constexpr double FestivalShare = 0.3;

    // Maps a step's own 0 to 1 onto its part of the whole: festivals half done report 0.3 + 0.5 *
    // 0.3 = 0.45. An empty callback is accepted and nothing is reported.
    engine::ScanProgress slice(const engine::ScanProgress& progress, double from, double width)
    {
        return [progress, from, width](double fraction, std::string_view label) {
            if (progress) progress(from + fraction * width, label);
        };
    }

    // Leaves by exception, so a cancelled scan does not return partly filled calendars as a
    // result.
    void stopIfAsked(const std::stop_token& stop)
    {
        if (stop.stop_requested()) throw std::runtime_error("calendar scan cancelled");
    }

} // namespace

engine::GeographicLocation locationOf(const app::Place& place)
{
    return engine::GeographicLocation(place.latitude, place.longitude, place.altitude);
}

ServicePanchangSource::ServicePanchangSource(
    app::JyotishService& service, const app::PlaceZones& zones)
    : m_service(service)
    , m_zones(zones)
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
    // Asks with the date the panchang carries, so that both halves describe the same day.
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
    const engine::OffsetClock& clock = request.clock;
    PanchangCalendars result;
    result.vratas = engine.vratas(request.vratas.first, request.vratas.last, location, clock, flags,
        stop, slice(progress, 0.0, VrataShare));
    stopIfAsked(stop);
    // Looks through the 365 days after the span, first and last included. The search gets no
    // progress callback, or the bar would run through this step's share twice.
    if (result.vratas.entries.empty()) {
        const engine::CivilDate after = engine::addDays(request.vratas.last, 1);
        const auto later
            = engine.vratas(after, engine::addDays(after, 364), location, clock, flags, stop, {});
        if (!later.entries.empty()) result.nextVrata = later.entries.front();
    }
    stopIfAsked(stop);
    result.festivals = engine.festivals(request.festivals.first, request.festivals.last, location,
        clock, flags, stop, slice(progress, VrataShare, FestivalShare));
    stopIfAsked(stop);
    if (result.festivals.entries.empty()) {
        const engine::CivilDate after = engine::addDays(request.festivals.last, 1);
        const auto later = engine.festivals(
            after, engine::addDays(after, 364), location, clock, flags, stop, {});
        if (!later.entries.empty()) result.nextFestival = later.entries.front();
    }
    stopIfAsked(stop);
    std::optional<engine::VedicChart> overlay;
    if (request.overlay)
        overlay = m_service.chartForProfile(m_zones, *request.overlay, request.preferences);
    // chartForProfile takes no stop token, so a request made meanwhile is noticed here.
    stopIfAsked(stop);

    // The transit calendar is kept by year: the span's years, and one more
    // for the next event when the span has none.
    const double done = VrataShare + FestivalShare;
    const CalendarSpan& span = request.transits;
    // Counts both end years: November 2024 to February 2025 gives 2.
    const int years = span.last.year - span.first.year + 1;
    result.transits.year = span.first.year;
    const auto inSpan = [&span](const engine::TransitEvent& event) {
        return event.date >= span.first && event.date <= span.last;
    };
    for (int i = 0; i < years; ++i) {
        // With two years each takes 0.4 / 2 = 0.2 of the bar, the second running from 0.8 to 1.0.
        const double share = (1.0 - done) / years;
        const engine::TransitCalendar year = engine.transitCalendar(overlay, span.first.year + i,
            clock, flags, arguments.nodeType, stop, slice(progress, done + i * share, share));
        for (const auto& event : year.events)
            if (inSpan(event)) result.transits.events.push_back(event);
        for (const auto& event : year.sadeSatiEvents)
            if (inSpan(event)) result.transits.sadeSatiEvents.push_back(event);
        // Takes the first event listed after the span's last day, before it is known whether the
        // span stays empty. Sade sati events are not considered.
        if (!result.nextTransit && !year.events.empty())
            for (const auto& event : year.events)
                if (event.date > span.last) {
                    result.nextTransit = event;
                    break;
                }
    }
    // Reached when the rest of the span's last year held nothing either, so the following year is
    // read.
    if (result.transits.events.empty() && result.transits.sadeSatiEvents.empty()
        && !result.nextTransit) {
        stopIfAsked(stop);
        const engine::TransitCalendar next = engine.transitCalendar(
            overlay, span.last.year + 1, clock, flags, arguments.nodeType, stop, {});
        if (!next.events.empty()) result.nextTransit = next.events.front();
    }
    // An event of either kind inside the span makes the next one needless, so it is dropped.
    if (!result.transits.events.empty() || !result.transits.sadeSatiEvents.empty())
        result.nextTransit.reset();
    // Moves the chart out, so this must follow the last transitCalendar call.
    if (overlay)
        result.overlayChart = std::make_shared<const engine::VedicChart>(*std::move(overlay));
    return result;
}

} // namespace velari::screens
