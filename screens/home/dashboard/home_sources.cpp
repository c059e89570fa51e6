#include "screens/home/dashboard/home_sources.h"

#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "app/places/places.h"
#include "app/profile/kundli_clock.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/forecast_daily.h"
#include "engine/timing/gochar_analyzer.h"

#include <chrono>
#include <stdexcept>

namespace velari::screens {

namespace {

    engine::GeographicLocation homeLocationOf(const app::Place& place)
    {
        return engine::GeographicLocation(place.latitude, place.longitude, place.altitude);
    }

    engine::DailyForecast homeDailyForecast(app::JyotishService& service,
        const app::KundliProfile& profile, const app::ChartPreferences& preferences,
        engine::InterpretationLocale locale, engine::Instant now)
    {
        service.ensureInitialized();
        const engine::VedicChart chart = service.chartForProfile(profile, preferences);
        const int offset = app::effectiveUtcOffsetMinutes(profile, chart);
        return service.engine().dailyForecast(profile.birthDateTime,
            app::locationOfProfile(profile), chart, locale,
            app::kundliWallClock(now, profile, chart), offset,
            app::engineArguments(preferences).flags, preferences.nodeType);
    }

    // The panchang of the moment at the city, dated on the city's clock.
    engine::Panchang homePanchangAt(app::JyotishService& service, const app::Place& city,
        const app::ChartPreferences& preferences, engine::Instant now, int offsetMinutes)
    {
        service.ensureInitialized();
        const engine::CivilDate today = engine::civilAtOffset(now, offsetMinutes).date();
        return service.engine().panchang(
            now, homeLocationOf(city), app::engineArguments(preferences).flags, today);
    }

} // namespace

HomeSources engineHomeSources(app::JyotishService& service)
{
    app::JyotishService* engine = &service;
    HomeSources sources;
    sources.forecast
        = [engine](const app::KundliProfile& profile, const app::ChartPreferences& preferences,
              engine::InterpretationLocale locale, engine::Instant now) {
              const engine::DailyForecast daily
                  = homeDailyForecast(*engine, profile, preferences, locale, now);
              return ForecastLines { daily.headline, daily.focusLine };
          };
    sources.transits = [engine](const app::KundliProfile& profile,
                           const app::ChartPreferences& preferences, engine::Instant now) {
        engine->ensureInitialized();
        const engine::VedicChart chart = engine->chartForProfile(profile, preferences);
        const engine::TransitSnapshot snapshot
            = app::currentTransits(*engine, profile, chart, now, preferences);
        TransitSummary summary;
        summary.highlight = transitHighlight(snapshot.transits);
        summary.sadeSatiLine = sadeSatiLineOf(snapshot.sadeSati);
        summary.transitLines = transitLinesOf(snapshot.transits);
        const std::vector<engine::GocharLine> gochar
            = engine::GocharAnalyzer().transitsFromMoon(chart, snapshot.transits);
        for (std::size_t i = 0; i < gochar.size() && i < 3; ++i)
            summary.gocharLines.push_back(
                engine::transitBodyName(gochar[i].planet) + ": " + gochar[i].text);
        return summary;
    };
    sources.panchang = [engine](const app::Place& city, const app::ChartPreferences& preferences,
                           engine::Instant now) {
        PanchangSummary summary;
        summary.city = city;
        summary.utcOffsetMinutes = app::placeUtcOffsetMinutes(city);
        summary.panchang
            = homePanchangAt(*engine, city, preferences, now, summary.utcOffsetMinutes);
        const engine::DayTimings timings
            = engine->engine().dayTimings(summary.panchang.date, homeLocationOf(city));
        summary.currentChoghadiya = currentPeriod(timings.choghadiya, now);
        if (!summary.currentChoghadiya) {
            // Before the city's sunrise the night choghadiya of the day before runs.
            const engine::CivilDate before = engine::civilAtOffset(
                engine::instantFromCivilUtc({ summary.panchang.date.year,
                    summary.panchang.date.month, summary.panchang.date.day - 1, 12, 0, 0, 0 }),
                0)
                                                 .date();
            summary.currentChoghadiya = currentPeriod(
                engine->engine().dayTimings(before, homeLocationOf(city)).choghadiya, now);
        }
        summary.rahukaal = timings.rahukaal;
        return summary;
    };
    sources.calendar = [engine](const app::Place& city, const app::ChartPreferences& preferences,
                           engine::Instant now) {
        engine->ensureInitialized();
        const int offset = app::placeUtcOffsetMinutes(city);
        const engine::CivilDate today = engine::civilAtOffset(now, offset).date();
        const engine::CivilDate last
            = engine::civilAtOffset(now + std::chrono::days(CalendarLookAheadDays), offset).date();
        const engine::GeographicLocation location = homeLocationOf(city);
        const engine::CalculationFlags flags = app::engineArguments(preferences).flags;
        const engine::Jyotish& jyotish = engine->engine();
        return upcomingEntries(jyotish.vratas(today, last, location, offset, flags),
            jyotish.festivals(today, last, location, offset, flags), today);
    };
    sources.tip = [engine](const std::optional<app::KundliProfile>& first,
                      const std::optional<app::Place>& city,
                      const app::ChartPreferences& preferences, engine::InterpretationLocale locale,
                      engine::Instant now) {
        if (first) {
            const std::string tip = forecastTip(
                homeDailyForecast(*engine, *first, preferences, locale, now).headline);
            return engine::BilingualText { tip, tip };
        }
        if (!city) throw std::invalid_argument("no city for today's tithi");
        return panchangTip(
            homePanchangAt(*engine, *city, preferences, now, app::placeUtcOffsetMinutes(*city)));
    };
    return sources;
}

} // namespace velari::screens
