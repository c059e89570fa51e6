#pragma once

#include "app/places/place_zones.h"
#include "app/places/zone_clock.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/offset_clock.h"
#include "engine/common/time.h"

namespace velari::app {

// A kundli as every screen, answer and report reads it: the profile, the
// chart cast from it, the preferences it was cast with and the birth offset
// the birth instant was read at. Its clock is the birth place's: the wall
// clock of any instant and "today" come from here, so that two surfaces
// cannot disagree on a date or on the frame of a chart.
struct CastKundli {
    KundliProfile profile;
    engine::VedicChart chart;
    ChartPreferences preferences;
    int birthOffsetMinutes = 0; // minutes east of UTC at the birth
    // The birth place's zone (the birth offset where none is known), reading
    // the birth offset at the birth itself. Needs no chart: zoneClockOfBirth
    // builds it from the profile alone.
    ZoneClock clock;

    // The engine's arguments under the preferences the chart was cast with.
    [[nodiscard]] EngineArguments arguments() const { return engineArguments(preferences); }
    // The birth place; throws std::invalid_argument for coordinates out of range.
    [[nodiscard]] engine::GeographicLocation location() const;

    // The instant on the kundli's clock.
    [[nodiscard]] engine::CivilDateTime wallClock(engine::Instant instant) const
    {
        return clock.wallClock(instant);
    }
    // The civil date of `now` on the kundli's clock.
    [[nodiscard]] engine::CivilDate today(engine::Instant now) const { return clock.today(now); }
    // The kundli's clock as the engine's scans read it.
    [[nodiscard]] engine::OffsetClock offsetClock() const { return clock.offsetClock(); }
};

// The clock of a kundli born at the profile's place and time, read at
// `birthOffsetMinutes` at the birth: what "today" and the wall clock of a
// kundli need, without casting its chart.
[[nodiscard]] ZoneClock zoneClockOfBirth(
    const PlaceZones& zones, const KundliProfile& profile, int birthOffsetMinutes);
// The same at the profile's effective birth offset.
[[nodiscard]] ZoneClock zoneClockOfBirth(const PlaceZones& zones, const KundliProfile& profile);

// The value for a chart already cast under the preferences: the birth offset
// is the one the chart records, else the profile's effective offset.
[[nodiscard]] CastKundli castKundliOf(const PlaceZones& zones, KundliProfile profile,
    engine::VedicChart chart, const ChartPreferences& preferences);

} // namespace velari::app
