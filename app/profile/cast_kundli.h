#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/offset_clock.h"
#include "engine/common/time.h"

#include <string>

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
    std::string timeZone; // the birth place's IANA zone; empty when none is known

    // The engine's arguments under the preferences the chart was cast with.
    [[nodiscard]] EngineArguments arguments() const { return engineArguments(preferences); }
    // The birth place; throws std::invalid_argument for coordinates out of range.
    [[nodiscard]] engine::GeographicLocation location() const;

    // The offset of the kundli's clock at an instant: the birth offset at the
    // birth itself and where no zone is known, else the zone's at the instant
    // (summer time and historical changes included).
    [[nodiscard]] int utcOffsetMinutesAt(engine::Instant instant) const;
    // The instant on the kundli's clock.
    [[nodiscard]] engine::CivilDateTime wallClock(engine::Instant instant) const;
    // The civil date of `now` on the kundli's clock.
    [[nodiscard]] engine::CivilDate today(engine::Instant now) const;
    // The kundli's clock as the engine's scans read it, offset by offset as
    // utcOffsetMinutesAt gives it; it holds its own copy, so it outlives the
    // kundli.
    [[nodiscard]] engine::OffsetClock offsetClock() const;
};

// The value for a chart already cast under the preferences: the birth offset
// is the one the chart records, else the profile's effective offset.
[[nodiscard]] CastKundli castKundliOf(
    KundliProfile profile, engine::VedicChart chart, const ChartPreferences& preferences);

} // namespace velari::app
