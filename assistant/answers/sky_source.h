#pragma once

// Every engine call the answers about time and place make, behind one
// interface: the engine's own in the program, a fake in tests. Each call
// runs under the caller's chart preferences, so an answer agrees with the
// screen that shows the same fact.

#include "app/places/place.h"
#include "app/places/place_clock.h"
#include "app/profile/cast_kundli_fwd.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/numerology/numerology_engine.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/muhurta_finder.h"
#include "engine/timing/panchang.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velari::app {
class JyotishService;
} // namespace velari::app

// The answers that read one of these include its engine header.
namespace velari::engine {
struct DailyForecast;
struct KpChart;
struct MarriageMuhurtaDay;
struct MarriagePartner;
struct MonthlyForecast;
struct PrashnaResult;
struct TransitSnapshot;
struct VarshaphalYear;
struct WeeklyForecast;
struct YearlyForecast;
} // namespace velari::engine

namespace velari::assistant {

// Where the answers about a place are computed: the default city of the
// list (else its first place), its location and its clock. The clock reads
// the place's zone at each instant, so a July day in New York is on summer
// time and a January day on standard time.
struct ResolvedPlace {
    app::Place place;
    engine::GeographicLocation location { 0, 0, 0 };
    app::PlaceClock clock;

    // The instant on the place's wall clock.
    [[nodiscard]] engine::CivilDateTime wallClock(engine::Instant instant) const
    {
        return clock.toPlaceTime(instant);
    }
    // The civil date of `now` at the place.
    [[nodiscard]] engine::CivilDate today(engine::Instant now) const
    {
        return wallClock(now).date();
    }
};

class SkySource {
public:
    virtual ~SkySource() = default;

    // The offline city list; throws when it cannot be read.
    [[nodiscard]] virtual std::vector<app::Place> cities() const = 0;
    // The places' zones, for every city's and kundli's clock.
    [[nodiscard]] virtual const app::PlaceZones& zones() const = 0;
    [[nodiscard]] virtual engine::Panchang panchangOfDate(
        const engine::CivilDate& date, const engine::GeographicLocation& location) const = 0;
    [[nodiscard]] virtual engine::DayTimings dayTimings(
        const engine::CivilDate& date, const engine::GeographicLocation& location) const = 0;
    // The timings of a day panchang's date: a source may take its sunrise
    // and sunset from it rather than search them again.
    [[nodiscard]] virtual engine::DayTimings dayTimingsOf(
        const engine::Panchang& day, const engine::GeographicLocation& location) const
    {
        return dayTimings(day.date, location);
    }
    // Civil dates on the place's clock, each at its own offset.
    [[nodiscard]] virtual engine::FestivalCalendar festivals(const engine::CivilDate& first,
        const engine::CivilDate& last, const engine::GeographicLocation& location,
        const engine::OffsetClock& clock) const = 0;
    [[nodiscard]] virtual engine::VrataCalendar vratas(const engine::CivilDate& first,
        const engine::CivilDate& last, const engine::GeographicLocation& location,
        const engine::OffsetClock& clock) const = 0;
    [[nodiscard]] virtual engine::DailyForecast dailyForecast(const app::CastKundli& natal,
        const engine::CivilDateTime& date, engine::InterpretationLocale locale) const = 0;
    [[nodiscard]] virtual engine::WeeklyForecast weeklyForecast(const app::CastKundli& natal,
        const engine::CivilDate& date, engine::InterpretationLocale locale) const = 0;
    [[nodiscard]] virtual engine::MonthlyForecast monthlyForecast(const app::CastKundli& natal,
        int month, int year, engine::InterpretationLocale locale) const = 0;
    [[nodiscard]] virtual engine::YearlyForecast yearlyForecast(
        const app::CastKundli& natal, int year, engine::InterpretationLocale locale) const = 0;
    [[nodiscard]] virtual engine::NumerologyReport numerology(const engine::CivilDate& birthDate,
        const std::string& name, const engine::CivilDate& today) const = 0;
    // The KP chart of the birth, its nodes of the kundli's node type.
    [[nodiscard]] virtual engine::KpChart kp(const app::CastKundli& natal) const = 0;
    [[nodiscard]] virtual engine::PrashnaResult prashna(const engine::GeographicLocation& location,
        engine::Instant moment, const engine::OffsetClock& clock) const = 0;
    [[nodiscard]] virtual engine::VarshaphalYear varshaphal(
        const app::CastKundli& natal, int year) const = 0;
    [[nodiscard]] virtual engine::TransitSnapshot transits(
        const app::CastKundli& natal, engine::Instant moment) const = 0;
    // A calendar year of the transit events against the natal chart, on the
    // kundli's wall clock.
    [[nodiscard]] virtual engine::TransitCalendar transitCalendar(
        const app::CastKundli& natal, int year) const = 0;
    // The Sade Sati changes of a calendar year, each phase's start and the
    // end (phase "inactive"), on the kundli's wall clock. By default the
    // year calendar's phase starts, without the ends.
    [[nodiscard]] virtual std::vector<engine::TransitEvent> sadeSatiChanges(
        const app::CastKundli& natal, int year) const
    {
        return transitCalendar(natal, year).sadeSatiEvents;
    }
    // The auspicious choghadiya and hora windows of the coming days.
    [[nodiscard]] virtual std::vector<engine::MuhurtaWindow> muhurtaWindows(int days,
        const engine::GeographicLocation& location, engine::Instant now,
        const engine::CivilDate& first) const = 0;
    [[nodiscard]] virtual std::vector<engine::MarriageMuhurtaDay> marriageDays(
        const engine::MarriagePartner& a, const engine::MarriagePartner& b, int days,
        const engine::GeographicLocation& location, engine::Instant now,
        const engine::CivilDate& today) const = 0;
    // A saved kundli's natal chart under the preferences.
    [[nodiscard]] virtual engine::VedicChart chartOf(const app::KundliProfile& profile) const = 0;
};

// The Sade Sati changes of the kundlis asked about, kept for the chat's
// life: a year's scan reads the kundli's clock day by day, which every
// later question about the same kundli need not repeat. Keyed by every
// input of the scan. Safe to use from several threads.
class SadeSatiMemo {
public:
    struct Key {
        std::string profileId;
        engine::Instant birth;
        double latitude = 0;
        double longitude = 0;
        engine::SiderealMode mode = engine::DefaultSiderealMode;
        int year = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    [[nodiscard]] std::optional<std::vector<engine::TransitEvent>> find(const Key& key) const;
    void store(const Key& key, std::vector<engine::TransitEvent> changes);

private:
    mutable std::mutex m_mutex;
    std::map<Key, std::vector<engine::TransitEvent>> m_changes;
};

// The engine under the user's preferences: the kundli's own charts under
// the preferences it was cast with, the place-only questions under these.
class EngineSkySource final : public SkySource {
public:
    EngineSkySource(app::JyotishService& engine, const app::PlaceZones& zones,
        app::ChartPreferences preferences, std::function<std::vector<app::Place>()> cities = {},
        std::shared_ptr<SadeSatiMemo> sadeSatiMemo = {});

    [[nodiscard]] std::vector<app::Place> cities() const override;
    [[nodiscard]] const app::PlaceZones& zones() const override { return m_zones; }
    [[nodiscard]] engine::Panchang panchangOfDate(
        const engine::CivilDate& date, const engine::GeographicLocation& location) const override;
    [[nodiscard]] engine::DayTimings dayTimings(
        const engine::CivilDate& date, const engine::GeographicLocation& location) const override;
    [[nodiscard]] engine::DayTimings dayTimingsOf(
        const engine::Panchang& day, const engine::GeographicLocation& location) const override;
    [[nodiscard]] engine::FestivalCalendar festivals(const engine::CivilDate& first,
        const engine::CivilDate& last, const engine::GeographicLocation& location,
        const engine::OffsetClock& clock) const override;
    [[nodiscard]] engine::VrataCalendar vratas(const engine::CivilDate& first,
        const engine::CivilDate& last, const engine::GeographicLocation& location,
        const engine::OffsetClock& clock) const override;
    [[nodiscard]] engine::DailyForecast dailyForecast(const app::CastKundli& natal,
        const engine::CivilDateTime& date, engine::InterpretationLocale locale) const override;
    [[nodiscard]] engine::WeeklyForecast weeklyForecast(const app::CastKundli& natal,
        const engine::CivilDate& date, engine::InterpretationLocale locale) const override;
    [[nodiscard]] engine::MonthlyForecast monthlyForecast(const app::CastKundli& natal, int month,
        int year, engine::InterpretationLocale locale) const override;
    [[nodiscard]] engine::YearlyForecast yearlyForecast(
        const app::CastKundli& natal, int year, engine::InterpretationLocale locale) const override;
    [[nodiscard]] engine::NumerologyReport numerology(const engine::CivilDate& birthDate,
        const std::string& name, const engine::CivilDate& today) const override;
    [[nodiscard]] engine::KpChart kp(const app::CastKundli& natal) const override;
    [[nodiscard]] engine::PrashnaResult prashna(const engine::GeographicLocation& location,
        engine::Instant moment, const engine::OffsetClock& clock) const override;
    [[nodiscard]] engine::VarshaphalYear varshaphal(
        const app::CastKundli& natal, int year) const override;
    [[nodiscard]] engine::TransitSnapshot transits(
        const app::CastKundli& natal, engine::Instant moment) const override;
    [[nodiscard]] engine::TransitCalendar transitCalendar(
        const app::CastKundli& natal, int year) const override;
    [[nodiscard]] std::vector<engine::TransitEvent> sadeSatiChanges(
        const app::CastKundli& natal, int year) const override;
    [[nodiscard]] std::vector<engine::MuhurtaWindow> muhurtaWindows(int days,
        const engine::GeographicLocation& location, engine::Instant now,
        const engine::CivilDate& first) const override;
    [[nodiscard]] std::vector<engine::MarriageMuhurtaDay> marriageDays(
        const engine::MarriagePartner& a, const engine::MarriagePartner& b, int days,
        const engine::GeographicLocation& location, engine::Instant now,
        const engine::CivilDate& today) const override;
    [[nodiscard]] engine::VedicChart chartOf(const app::KundliProfile& profile) const override;

private:
    app::JyotishService& m_engine;
    app::PlaceZones m_zones;
    app::ChartPreferences m_preferences;
    std::function<std::vector<app::Place>()> m_cities;
    std::shared_ptr<SadeSatiMemo> m_sadeSatiMemo; // none: each question scans again
};

// The default city in the list, else the list's first place; throws on an
// empty list or coordinates out of range.
[[nodiscard]] ResolvedPlace resolveLocation(
    const SkySource& sky, const std::optional<std::string>& defaultCity);

} // namespace velari::assistant
