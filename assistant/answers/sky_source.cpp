/*
 * Answers the questions the assistant asks about time and place by handing each one to the engine.
 * Calls that know only a place and a date take their flags from the preferences given at
 * construction, while calls on a kundli take theirs from the kundli, so its answers match the
 * chart it was cast with. Most calls are plain forwards; the Sade Sati scan is the exception, as
 * its results can be kept in a shared memo that several threads may read and fill. Apart from the
 * source, a free function turns the default city into the place, location and clock that such
 * calls need.
 */
#include "assistant/answers/sky_source.h"

#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "app/places/offset_estimate.h"
#include "app/places/places.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_forecast.h"
#include "engine/chart/vedic_chart.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/jyotish.h"
#include "engine/kp/kp_calculator.h"
#include "engine/timing/gochar.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/prashna.h"
#include "engine/timing/varshaphal.h"

#include <stdexcept>

namespace velari::assistant {

// The engine is held by reference and must outlive this object; the zones and preferences are held
// by value. Both the city loader and the memo may be left empty, and the methods that use them
// test for that.
EngineSkySource::EngineSkySource(app::JyotishService& engine, const app::PlaceZones& zones,
    app::ChartPreferences preferences, std::function<std::vector<app::Place>()> cities,
    std::shared_ptr<SadeSatiMemo> sadeSatiMemo)
    : m_engine(engine)
    , m_zones(zones)
    , m_preferences(preferences)
    , m_cities(std::move(cities))
    , m_sadeSatiMemo(std::move(sadeSatiMemo))
{
}

std::vector<app::Place> EngineSkySource::cities() const
{
    // An empty std::function throws when called, so it is tested first. Nothing is cached here:
    // every call runs the loader again.
    return m_cities ? m_cities() : app::loadCities();
}

engine::Panchang EngineSkySource::panchangOfDate(
    const engine::CivilDate& date, const engine::GeographicLocation& location) const
{
    return m_engine.engine().panchangOfDate(
        date, location, app::engineArguments(m_preferences).flags);
}

engine::DayTimings EngineSkySource::dayTimings(
    const engine::CivilDate& date, const engine::GeographicLocation& location) const
{
    return m_engine.engine().dayTimings(date, location);
}

// Hands the calculator the panchang already computed, where the base class would start again from
// its date alone.
engine::DayTimings EngineSkySource::dayTimingsOf(
    const engine::Panchang& day, const engine::GeographicLocation& location) const
{
    return m_engine.engine().muhurtaCalculator().dayTimings(day, location);
}

engine::FestivalCalendar EngineSkySource::festivals(const engine::CivilDate& first,
    const engine::CivilDate& last, const engine::GeographicLocation& location,
    const engine::OffsetClock& clock) const
{
    return m_engine.engine().festivals(
        first, last, location, clock, app::engineArguments(m_preferences).flags);
}

engine::VrataCalendar EngineSkySource::vratas(const engine::CivilDate& first,
    const engine::CivilDate& last, const engine::GeographicLocation& location,
    const engine::OffsetClock& clock) const
{
    return m_engine.engine().vratas(
        first, last, location, clock, app::engineArguments(m_preferences).flags);
}

engine::DailyForecast EngineSkySource::dailyForecast(const app::CastKundli& natal,
    const engine::CivilDateTime& date, engine::InterpretationLocale locale) const
{
    return app::kundliDailyForecast(m_engine.engine(), natal, date, locale);
}

// The forecasts read every day on the kundli's clock, at the offset in force
// that day; never at the birth's offset.
engine::WeeklyForecast EngineSkySource::weeklyForecast(const app::CastKundli& natal,
    const engine::CivilDate& date, engine::InterpretationLocale locale) const
{
    return m_engine.engine().weeklyForecast(natal.profile.birthDateTime, natal.location(),
        natal.chart, date, locale, natal.offsetClock(), natal.arguments().flags,
        natal.arguments().nodeType);
}

// The engine takes the month before the chart and the year after it. Both are plain ints here, so
// exchanging them would still compile.
engine::MonthlyForecast EngineSkySource::monthlyForecast(
    const app::CastKundli& natal, int month, int year, engine::InterpretationLocale locale) const
{
    return m_engine.engine().monthlyForecast(natal.profile.birthDateTime, natal.location(), month,
        natal.chart, year, locale, natal.offsetClock(), natal.arguments().flags,
        natal.arguments().nodeType);
}

engine::YearlyForecast EngineSkySource::yearlyForecast(
    const app::CastKundli& natal, int year, engine::InterpretationLocale locale) const
{
    return m_engine.engine().yearlyForecast(natal.profile.birthDateTime, natal.location(),
        natal.chart, year, locale, natal.offsetClock(), natal.arguments().flags,
        natal.arguments().nodeType);
}

engine::NumerologyReport EngineSkySource::numerology(const engine::CivilDate& birthDate,
    const std::string& name, const engine::CivilDate& today) const
{
    return m_engine.engine().numerology(birthDate, name, today);
}

engine::KpChart EngineSkySource::kp(const app::CastKundli& natal) const
{
    // KP starts from the birth itself rather than from natal.chart, so the birth's wall time is
    // first turned into a UTC instant with the birth's own offset. Of the kundli's arguments only
    // the node type is passed on.
    return m_engine.engine().kpCalculator().calculateKp(
        app::birthInstantUtc(natal.profile.birthDateTime, natal.birthOffsetMinutes),
        app::locationOfProfile(natal.profile), natal.arguments().nodeType);
}

engine::PrashnaResult EngineSkySource::prashna(const engine::GeographicLocation& location,
    engine::Instant moment, const engine::OffsetClock& clock) const
{
    return m_engine.engine().prashna(
        location, moment, clock, app::engineArguments(m_preferences).flags);
}

engine::VarshaphalYear EngineSkySource::varshaphal(const app::CastKundli& natal, int year) const
{
    return m_engine.engine().varshaphal(natal.location(), natal.chart, year);
}

engine::TransitSnapshot EngineSkySource::transits(
    const app::CastKundli& natal, engine::Instant moment) const
{
    // Uses the kundli's own preferences, not m_preferences, so the transits are measured in the
    // same terms as the natal chart they are compared with.
    return app::currentTransits(m_engine, natal.profile, natal.chart, moment, natal.preferences);
}

engine::TransitCalendar EngineSkySource::transitCalendar(
    const app::CastKundli& natal, int year) const
{
    const app::EngineArguments arguments = natal.arguments();
    return m_engine.engine().transitCalendar(
        natal.chart, year, natal.offsetClock(), arguments.flags, arguments.nodeType);
}

// Returns a copy made under the lock, so the caller's list stays valid while another thread
// stores. No value means the key was never stored; an empty list is a real result, a year scanned
// without changes.
std::optional<std::vector<engine::TransitEvent>> SadeSatiMemo::find(const Key& key) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_changes.find(key);
    if (found == m_changes.end()) return std::nullopt;
    return found->second;
}

void SadeSatiMemo::store(const Key& key, std::vector<engine::TransitEvent> changes)
{
    std::lock_guard lock(m_mutex);
    // Two threads that both missed the same key may each scan and store it; the later result
    // replaces the earlier. Entries are not removed, so the map grows by one for each new key.
    m_changes.insert_or_assign(key, std::move(changes));
}

// Looks in the memo, scans on a miss, then stores. The memo's lock is not held during the scan, so
// a slow year does not block other lookups, and a scan that throws leaves nothing stored.
std::vector<engine::TransitEvent> EngineSkySource::sadeSatiChanges(
    const app::CastKundli& natal, int year) const
{
    // The profile id alone would not do: a kundli edited under the same id, with another birth
    // instant, coordinates or sidereal mode, must miss the old entry and be scanned afresh.
    const SadeSatiMemo::Key key { natal.profile.id, natal.chart.dateTime, natal.profile.latitude,
        natal.profile.longitude, natal.preferences.siderealMode, year };
    // Moves out of the local copy that find returned; the memo's own entry is untouched.
    if (m_sadeSatiMemo)
        if (auto known = m_sadeSatiMemo->find(key)) return std::move(*known);
    std::vector<engine::TransitEvent> changes
        = m_engine.engine().transitEventCalculator().sadeSatiChanges(
            natal.chart, year, natal.offsetClock(), natal.arguments().flags);
    // Passed without std::move on purpose: store takes its own copy and the list is still needed
    // for the return.
    if (m_sadeSatiMemo) m_sadeSatiMemo->store(key, changes);
    return changes;
}

std::vector<engine::MuhurtaWindow> EngineSkySource::muhurtaWindows(int days,
    const engine::GeographicLocation& location, engine::Instant now,
    const engine::CivilDate& first) const
{
    return m_engine.engine().muhurtaCalculator().findWindows(
        days, engine::MuhurtaFinderFilter::both, location, now, first);
}

std::vector<engine::MarriageMuhurtaDay> EngineSkySource::marriageDays(
    const engine::MarriagePartner& a, const engine::MarriagePartner& b, int days,
    const engine::GeographicLocation& location, engine::Instant now,
    const engine::CivilDate& today) const
{
    return m_engine.engine().marriageMuhurtaPlanner().rankDays(
        a, b, days, location, now, today, app::engineArguments(m_preferences).flags);
}

engine::VedicChart EngineSkySource::chartOf(const app::KundliProfile& profile) const
{
    // A bare profile carries no preferences of its own, unlike a CastKundli, so the source's are
    // used.
    return m_engine.chartForProfile(m_zones, profile, m_preferences);
}

ResolvedPlace resolveLocation(const SkySource& sky, const std::optional<std::string>& defaultCity)
{
    const std::vector<app::Place> cities = sky.cities();
    // Must come before front(), which is undefined on an empty vector.
    if (cities.empty()) throw std::runtime_error("the city list is empty");
    const app::Place* chosen = &cities.front();
    if (defaultCity) {
        for (const app::Place& place : cities) {
            // The match is exact, including case, and the first of several places with the same
            // name wins. A name that is not found leaves the first place of the list chosen,
            // without an error.
            if (place.name == *defaultCity) {
                chosen = &place;
                break;
            }
        }
    }
    // The place is copied into the result because chosen points into the local city list, which is
    // gone after the return.
    return ResolvedPlace { *chosen,
        engine::GeographicLocation(chosen->latitude, chosen->longitude, chosen->altitude),
        app::PlaceClock(sky.zones(), *chosen, false) };
}

} // namespace velari::assistant
