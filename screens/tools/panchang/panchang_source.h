#pragma once

#include "app/places/place.h"
#include "app/places/place_zones.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/panchang.h"
#include "engine/timing/scan_control.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"

#include <memory>
#include <optional>
#include <stop_token>

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

// One civil day at a place: its panchang and its periods, computed together
// so the screen never shows the limbs of one day beside the timings of another.
struct PanchangDay {
    engine::Panchang panchang;
    engine::DayTimings timings;
};

// A span of civil dates, both ends included.
struct CalendarSpan {
    engine::CivilDate first;
    engine::CivilDate last;
    friend bool operator==(const CalendarSpan&, const CalendarSpan&) = default;
};

// What the calendar tabs ask for: each list's span of civil dates, read at
// the place on its clock, and the overlay kundli with the preferences its
// chart is cast under.
struct CalendarRequest {
    CalendarSpan vratas;
    CalendarSpan festivals;
    CalendarSpan transits;
    app::Place place;
    engine::OffsetClock clock; // the place's
    std::optional<app::KundliProfile> overlay;
    app::ChartPreferences preferences = app::DefaultChartPreferences;
};

struct PanchangCalendars {
    engine::VrataCalendar vratas;
    engine::FestivalCalendar festivals;
    engine::TransitCalendar transits; // the events of the span, of one year or two
    std::shared_ptr<const engine::VedicChart> overlayChart; // none without an overlay kundli
    // For a list with nothing in its span: the first entry after it, within
    // a year, so the empty list can name it.
    std::optional<engine::VrataEntry> nextVrata;
    std::optional<engine::FestivalEntry> nextFestival;
    std::optional<engine::TransitEvent> nextTransit;
};

// The engine work of the panchang screen. Every call runs on the engine
// worker and throws what the engine throws; tests give a fake.
class PanchangSource {
public:
    virtual ~PanchangSource() = default;
    // Starts the engine if needed, then the panchang and the day timings of
    // the civil date at the place under the preferences' sidereal mode.
    [[nodiscard]] virtual PanchangDay day(const engine::CivilDate& date, const app::Place& place,
        const app::ChartPreferences& preferences)
        = 0;
    // The three calendars and the overlay kundli's natal chart, all under
    // the request's preferences; checks stop between steps.
    [[nodiscard]] virtual PanchangCalendars calendars(
        const CalendarRequest& request, std::stop_token stop, const engine::ScanProgress& progress)
        = 0;
};

// Over the engine service; the zones give an overlaid kundli's birth offset.
class ServicePanchangSource final : public PanchangSource {
public:
    ServicePanchangSource(app::JyotishService& service, const app::PlaceZones& zones);
    [[nodiscard]] PanchangDay day(const engine::CivilDate& date, const app::Place& place,
        const app::ChartPreferences& preferences) override;
    [[nodiscard]] PanchangCalendars calendars(const CalendarRequest& request, std::stop_token stop,
        const engine::ScanProgress& progress) override;

private:
    app::JyotishService& m_service;
    app::PlaceZones m_zones;
};

// The location of a place; throws std::invalid_argument for bad coordinates.
[[nodiscard]] engine::GeographicLocation locationOf(const app::Place& place);

} // namespace velari::screens
