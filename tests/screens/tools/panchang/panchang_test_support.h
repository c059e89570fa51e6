/*
 * Lets the panchang screen run on fixed data instead of real calculations. The builders place
 * their instants on whatever date is asked for, and FakePanchangSource hands them out, logs the
 * requests under a mutex and throws when its switches say so. ControllerFixture supplies the rest
 * of what a screen needs: a loaded controller over a temporary store, and services tied to a
 * router and a clock. A test sets the switches, acts on the screen, calls settle and then reads
 * the screen or the logs.
 */
#pragma once

// Shared by the panchang screen tests: hand-made days and calendars, a fake
// engine source that records what it was asked, and a way to let the
// workers' replies arrive.

#include "app/controller/app_controller.h"

#include "app/executor/engine_executor.h"
#include "app/storage/storage_repository.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "screens/tools/panchang/panchang_source.h"
#include "tests/support/event_loop.h"
#include "tests/support/screen_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

namespace velari::screens::testing {

// Fixture times are entered in UTC, so a time on an Indian clock is written 5:30 earlier: 18:20
// becomes utc(y, mo, d, 12, 50).
inline engine::Instant utc(int y, int mo, int d, int h, int mi)
{
    return engine::instantFromCivilUtc({ y, mo, d, h, mi, 0, 0 });
}

inline app::Place pune()
{
    return { "Pune, Maharashtra, India", 18.5204, 73.8567, 560, 330 };
}

// The offset, 330 minutes or 5:30, equals Pune's, so switching between the two changes the place
// but not the clock times shown.
inline app::Place delhi()
{
    return { "New Delhi, Delhi, India", 28.6139, 77.2090, 216, 330 };
}

inline engine::DayPeriod period(
    const char* name, const char* kind, engine::Instant start, engine::Instant end, bool good)
{
    return { name, kind, start, end, good };
}

// A Tuesday at a place on UTC+5:30: sunrise 00:52 UTC (06:22 on the place's
// clock), sunset 12:50 UTC (18:20).
inline engine::Panchang panchangOf(const engine::CivilDate& date)
{
    // Only the date and the four instants follow the argument; the other values are constants and
    // are not worked out from one another.
    engine::Panchang p;
    p.date = date;
    p.weekday = "Tuesday";
    p.tithi = { 4, false, "Chaturthi" };
    p.yoga = "Siddhi";
    p.karana = "Bava";
    p.nakshatra = "Rohini";
    p.pada = 3;
    p.sunLongitude = 325.5;
    p.moonLongitude = 45.25;
    p.hinduMonth = "Magha";
    p.ritu = "Shishira (Winter)";
    // 14:35 on the place's clock, before sunset, while the nakshatra ends at 21:10, after it.
    p.tithiEnd = utc(date.year, date.month, date.day, 9, 5);
    p.nakshatraEnd = utc(date.year, date.month, date.day, 15, 40);
    p.sunrise = utc(date.year, date.month, date.day, 0, 52);
    p.sunset = utc(date.year, date.month, date.day, 12, 50);
    engine::PlanetPosition sun;
    sun.planet = engine::Planet::sun;
    // Repeats sunLongitude, as the Moon's entry repeats moonLongitude; change each pair together
    // or the day contradicts itself.
    sun.longitude = 325.5;
    engine::PlanetPosition moon;
    moon.planet = engine::Planet::moon;
    moon.longitude = 45.25;
    p.positions = { { engine::Planet::sun, sun }, { engine::Planet::moon, moon } };
    return p;
}

inline engine::DayTimings timingsOf(const engine::CivilDate& d)
{
    engine::DayTimings t;
    t.rahukaal = period("Rahukaal", "Inauspicious", utc(d.year, d.month, d.day, 9, 49),
        utc(d.year, d.month, d.day, 11, 19), false);
    t.gulika = period("Gulika Kaal", "Inauspicious", utc(d.year, d.month, d.day, 6, 49),
        utc(d.year, d.month, d.day, 8, 19), false);
    // 11:57 to 12:45 on the place's clock. It overlaps Gulika Kaal, which starts at 12:19, so a
    // good and a bad period run at once for 26 minutes.
    t.abhijit = period("Abhijit Muhurta", "Auspicious", utc(d.year, d.month, d.day, 6, 27),
        utc(d.year, d.month, d.day, 7, 15), true);
    // The first period starts at sunrise and the second starts at the instant the first ends, so
    // they join without a gap. Only two are given, which cover 00:52 to 03:52 UTC and not the
    // whole day.
    t.choghadiya = { period("Rog", "Day Choghadiya", utc(d.year, d.month, d.day, 0, 52),
                         utc(d.year, d.month, d.day, 2, 22), false),
        period("Udveg", "Day Choghadiya", utc(d.year, d.month, d.day, 2, 22),
            utc(d.year, d.month, d.day, 3, 52), false) };
    t.hora = { period("Mars Hora", "Hora", utc(d.year, d.month, d.day, 0, 52),
                   utc(d.year, d.month, d.day, 1, 52), false),
        period("Sun Hora", "Hora", utc(d.year, d.month, d.day, 1, 52),
            utc(d.year, d.month, d.day, 2, 52), false) };
    return t;
}

inline engine::TransitEvent transitEvent(const engine::CivilDate& date, engine::Planet planet,
    engine::TransitEventType type, const char* sign, const char* description)
{
    return { date, planet, type, sign, 0, description };
}

// Answers every day with the fixtures above, except the dates and places it
// is told to fail; records each request. Runs on the engine worker.
class FakePanchangSource final : public PanchangSource {
public:
    PanchangDay day(const engine::CivilDate& date, const app::Place& place,
        const app::ChartPreferences&) override
    {
        std::lock_guard lock(m_mutex);
        // Logged before the failure check, so failed requests are counted too. Both lists grow
        // under one lock, which keeps dayRequests[i] and dayPlaces[i] about the same request.
        dayRequests.push_back(date);
        dayPlaces.push_back(place.name);
        // failAllDays overrides failDates. The lock guard releases the mutex when the exception
        // leaves.
        if (failAllDays || failDates.count(date) != 0)
            throw engine::CalculationException("fixture: the day failed");
        return { panchangOf(date), timingsOf(date) };
    }

    PanchangCalendars calendars(const CalendarRequest& request, std::stop_token,
        const engine::ScanProgress& progress) override
    {
        std::lock_guard lock(m_mutex);
        calendarRequests.push_back(request);
        // Runs with m_mutex held, so a callback must not call calendarCount() on this thread: the
        // mutex is not recursive. It also comes before the failure check, so a failing scan has
        // already reported half its progress.
        if (progress) progress(0.5, "June");
        if (failCalendars) throw engine::CalculationException("fixture: the scan failed");
        PanchangCalendars result;
        const int year = request.transits.first.year;
        if (!emptyCalendars) {
            // The vrata falls on the first day of its span and the festival on the last day of its
            // own, so both edges get an entry. The festival's name carries the place, which tells
            // a reply for one city from a reply for another.
            result.vratas.entries = { { request.vratas.first, engine::VrataType::ekadashi,
                "Ekadashi (Krishna)", "Krishna", "Fast for Vishnu." } };
            result.festivals.entries
                = { { request.festivals.last, "Festival of " + request.place.name, "A feast." } };
            result.transits.events = { transitEvent({ year, 5, 14 }, engine::Planet::jupiter,
                engine::TransitEventType::signIngress, "Gemini", "Jupiter enters Gemini") };
        } else {
            // Twenty days past the end of the span, so it lies outside what was asked: a span
            // ending on 31 March gives 20 April.
            result.nextFestival
                = engine::FestivalEntry { engine::addDays(request.festivals.last, 20),
                      "Makar Sankranti", "" };
        }
        // Set for empty results as well, so a year without events still says which year it is.
        result.transits.year = year;
        // Without an overlay in the request overlayChart stays null. With one, the chart is a
        // default one except for its ascendant.
        if (request.overlay) {
            engine::VedicChart chart;
            chart.houses.ascendant = overlayAscendant;
            result.overlayChart = std::make_shared<const engine::VedicChart>(chart);
        }
        return result;
    }

    [[nodiscard]] std::size_t calendarCount()
    {
        // The worker may be appending meanwhile, so the count is read under the same lock. Code
        // that reads the lists or sets the switches directly must do so while no request is
        // running, or take the lock itself.
        std::lock_guard lock(m_mutex);
        return calendarRequests.size();
    }

    std::mutex m_mutex;
    std::vector<engine::CivilDate> dayRequests;
    std::vector<std::string> dayPlaces;
    std::vector<CalendarRequest> calendarRequests;
    std::set<engine::CivilDate> failDates;
    bool failAllDays = false;
    bool failCalendars = false;
    bool emptyCalendars = false; // nothing in any span; the next festival is known
    double overlayAscendant = 45.0; // Taurus
};

using velari::test::settle;

// An app controller over a store in a temporary folder, with an engine that
// is not started and the screens' services over them.
class ControllerFixture {
public:
    ControllerFixture()
    {
        // The folder is looked up through this, so the fixture has to stay where it was built. The
        // store is initialised before the controller takes it over, and the state is loaded after
        // that.
        auto storage = std::make_unique<app::StorageRepository>(
            [this] { return std::filesystem::path(m_dir.path().toStdString()); },
            std::chrono::milliseconds(500));
        storage->initStorage();
        controller = std::make_unique<app::AppController>(
            std::move(storage), [](engine::InterpretationLocale) {});
        controller->loadAppState();
    }

    // Services over the controller, the idle engine and the router, with a
    // clock that reads source (none: the system's); kept while the fixture lives.
    [[nodiscard]] velari::test::TestScreenServices& servicesFor(
        Router& router, app::Clock::Source source = {})
    {
        // The vector holds pointers, so a later call may move the pointers but not the services,
        // and references handed out earlier stay valid.
        return *m_services.emplace_back(std::make_unique<velari::test::TestScreenServices>(
            *controller, m_engine, router, std::move(source)));
    }

    // Declared first and so destroyed last: the folder is still there while the controller and its
    // store are torn down.
    QTemporaryDir m_dir;
    std::unique_ptr<app::AppController> controller;

private:
    app::JyotishService m_engine { std::make_unique<engine::Jyotish>(),
        velari::test::testAssetsEphemerisFolders() };
    // Declared last so that the services go before the engine and the controller they refer to.
    std::vector<std::unique_ptr<velari::test::TestScreenServices>> m_services;
};

} // namespace velari::screens::testing
