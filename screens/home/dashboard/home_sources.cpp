/*
 * Fills the dashboard's cards by turning a place or a kundli, the chart preferences and an instant
 * into ready card contents. The functions built here hold a pointer to one shared service and
 * their own copy of the zones, so the service must outlive them. Two helpers carry the shared
 * work: one casts a kundli and reads its daily forecast, for the forecast and the tip, the other
 * reads a city's panchang, for the panchang card and the tip. The engine has to be started before
 * it is asked for anything, and nothing is cached here between calls.
 */
#include "screens/home/dashboard/home_sources.h"

#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "app/places/place_clock.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_forecast.h"
#include "engine/chart/vedic_chart.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/jyotish.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/gochar_analyzer.h"

#include <chrono>
#include <stdexcept>

namespace velari::screens {

namespace {

    engine::GeographicLocation homeLocationOf(const app::Place& place)
    {
        return engine::GeographicLocation(place.latitude, place.longitude, place.altitude);
    }

    // Casts the kundli again on every call, so changed preferences or birth details show at once.
    // The instant is read on the kundli's own wall clock, which can give another date than the
    // home city's.
    engine::DailyForecast homeDailyForecast(app::JyotishService& service,
        const app::PlaceZones& zones, const app::KundliProfile& profile,
        const app::ChartPreferences& preferences, engine::InterpretationLocale locale,
        engine::Instant now)
    {
        service.ensureInitialized();
        const app::CastKundli kundli = service.castKundli(zones, profile, preferences);
        return app::kundliDailyForecast(service.engine(), kundli, kundli.wallClock(now), locale);
    }

    // Today's panchang at the city, as the Panchang screen shows the day:
    // the civil date on the city's clock, its limbs at that day's sunrise.
    engine::Panchang homePanchangAt(app::JyotishService& service, const app::PlaceClock& clock,
        const app::ChartPreferences& preferences, engine::Instant now)
    {
        service.ensureInitialized();
        // The clock must have been made with a place, since it is dereferenced unchecked; both
        // callers build it from a city they hold.
        const app::Place& city = *clock.place();
        const engine::CivilDate today = clock.today(now);
        return service.engine().panchangOfDate(
            today, homeLocationOf(city), app::engineArguments(preferences).flags);
    }

} // namespace

HomeSources engineHomeSources(app::JyotishService& service, const app::PlaceZones& zones)
{
    // The lambdas copy this pointer; capturing the reference by value would try to copy the
    // service itself.
    app::JyotishService* engine = &service;
    HomeSources sources;
    sources.forecast = [engine, zones](const app::KundliProfile& profile,
                           const app::ChartPreferences& preferences,
                           engine::InterpretationLocale locale, engine::Instant now) {
        const engine::DailyForecast daily
            = homeDailyForecast(*engine, zones, profile, preferences, locale, now);
        return ForecastLines { daily.headline, daily.focusLine };
    };
    sources.transits = [engine, zones](const app::KundliProfile& profile,
                           const app::ChartPreferences& preferences,
                           engine::InterpretationLocale locale, engine::Instant now) {
        engine->ensureInitialized();
        const engine::VedicChart chart = engine->chartForProfile(zones, profile, preferences);
        // One snapshot feeds the highlight, the Sade Sati line, the transit lines and the gochar,
        // so they all describe the same instant.
        const engine::TransitSnapshot snapshot
            = app::currentTransits(*engine, profile, chart, now, preferences);
        TransitSummary summary;
        summary.highlight = transitHighlight(snapshot.transits, locale);
        summary.sadeSatiLine = sadeSatiLineOf(snapshot.sadeSati, locale);
        summary.transitLines = transitLinesOf(snapshot.transits, locale);
        const std::vector<engine::GocharLine> gochar
            = engine::GocharAnalyzer().transitsFromMoon(chart, snapshot.transits, locale);
        // Keeps the first three lines in the analyzer's order, or fewer when it returns fewer:
        // five give indices 0 to 2, two give both.
        for (std::size_t i = 0; i < gochar.size() && i < 3; ++i)
            summary.gocharLines.push_back(gocharCardLine(gochar[i], locale));
        return summary;
    };
    sources.panchang = [engine, zones](const app::Place& city,
                           const app::ChartPreferences& preferences, engine::Instant now) {
        PanchangSummary summary;
        summary.city = city;
        const app::PlaceClock clock(zones, city, false);
        summary.clock = clock.zoneClock();
        // Must come before the day timings: this call starts the engine, and the date it returns
        // picks the day they are computed for, so panchang, Rahukaal and choghadiya belong to one
        // day.
        summary.panchang = homePanchangAt(*engine, clock, preferences, now);
        const engine::DayTimings timings
            = engine->engine().dayTimings(summary.panchang.date, homeLocationOf(city));
        // Before the city's sunrise the night choghadiya of the day before runs.
        summary.currentChoghadiya = engine::runningChoghadiya(timings, now);
        summary.rahukaal = timings.rahukaal;
        return summary;
    };
    sources.calendar = [engine, zones](const app::Place& city,
                           const app::ChartPreferences& preferences, engine::Instant now) {
        engine->ensureInitialized();
        const app::PlaceClock clock(zones, city, false);
        const engine::CivilDate today = clock.today(now);
        // The end is found by moving the instant and reading it on the city's clock, so both ends
        // of the range are the city's dates and not UTC ones.
        const engine::CivilDate last = clock.today(now + std::chrono::days(CalendarLookAheadDays));
        // The calendars read each date at the offset the city's clock shows then.
        const engine::OffsetClock offsets = clock.offsetClock();
        const engine::GeographicLocation location = homeLocationOf(city);
        const engine::CalculationFlags flags = app::engineArguments(preferences).flags;
        const engine::Jyotish& jyotish = engine->engine();
        // Vratas and festivals are asked with the same dates, place, offsets and flags, so the
        // merged list covers one range under one set of rules.
        return upcomingEntries(jyotish.vratas(today, last, location, offsets, flags),
            jyotish.festivals(today, last, location, offsets, flags), today);
    };
    sources.tip = [engine, zones](const std::optional<app::KundliProfile>& first,
                      const std::optional<app::Place>& city,
                      const app::ChartPreferences& preferences, engine::InterpretationLocale locale,
                      engine::Instant now) {
        // A kundli wins even when a city is given; the city is read only without one.
        if (first)
            return forecastTip(homeDailyForecast(*engine, zones, *first, preferences, locale, now));
        // With neither input there is nothing to compute, so the caller gets an exception instead
        // of an empty tip.
        if (!city) throw std::invalid_argument("no city for today's tithi");
        return panchangTip(
            homePanchangAt(*engine, app::PlaceClock(zones, *city, false), preferences, now));
    };
    return sources;
}

} // namespace velari::screens
