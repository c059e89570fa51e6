/*
 * Plays the engine for tests of the assistant's answers: a test fills in the records an answer
 * will need, passes the object as the sky, and afterwards reads what was asked of it. A typical
 * override notes some of its arguments in an asked field and then returns its record through need,
 * which throws while the record is unset. The notes are mutable because the interface is const.
 * Two overrides do without a record: chartOf gives a default chart and transitCalendar an empty
 * year. At the end, a helper builds one coherent annual chart.
 */
#pragma once

#include "app/profile/cast_kundli.h"
#include "assistant/answers/sky_source.h"
#include "engine/chart/vedic_chart.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/kp/kp_calculator.h"
#include "engine/timing/gochar.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/marriage_partner.h"
#include "engine/timing/prashna.h"
#include "engine/timing/varshaphal.h"
#include "tests/support/test_place_zones.h"

#include <map>
#include <stdexcept>

// A sky of fixed records, so that every answer can be checked against the
// values it was given. A call whose record is not set throws, as an engine
// that is not ready does.
namespace velari::assistant::test {

struct FakeSky : SkySource {
    // The last number is the offset from UTC in minutes: 330 is 5 hours 30 minutes ahead. The
    // latitudes differ, so askedLatitude tells which of the two cities an answer used.
    std::vector<app::Place> places { { "Varanasi, Uttar Pradesh, India", 25.3176, 82.9739, 80,
                                         330 },
        { "New Delhi", 28.6139, 77.209, 216, 330 } };
    std::optional<engine::Panchang> panchang;
    std::optional<engine::DayTimings> timings;
    std::optional<engine::FestivalCalendar> festivalCalendar;
    std::optional<engine::VrataCalendar> vrataCalendar;
    std::optional<engine::DailyForecast> daily;
    std::optional<engine::WeeklyForecast> weekly;
    std::optional<engine::MonthlyForecast> monthly;
    std::optional<engine::YearlyForecast> yearly;
    std::optional<engine::NumerologyReport> report;
    std::optional<engine::KpChart> kpChart;
    mutable std::optional<engine::NodeType> askedNodeType;
    std::optional<engine::PrashnaResult> prashnaResult;
    std::optional<engine::VarshaphalYear> varshaphalYear;
    std::optional<engine::TransitSnapshot> snapshot;
    std::map<int, engine::TransitCalendar> calendars; // a year not listed is empty
    // Grows by one entry per call, in call order and with repeats, so a test can check which years
    // were searched and how often. The plain asked fields keep the latest call alone.
    mutable std::vector<int> yearsRead;
    std::optional<std::vector<engine::MuhurtaWindow>> windows;
    std::optional<std::vector<engine::MarriageMuhurtaDay>> weddingDays;
    mutable std::optional<int> askedDays;
    mutable std::optional<engine::MarriagePartner> askedPartner;
    mutable std::vector<std::string> chartsOf;
    mutable std::optional<engine::Instant> askedMoment;
    // What the answers asked for.
    mutable std::optional<engine::CivilDate> askedDate;
    // Set by dailyForecast, the one forecast here that takes a time of day; the weekly one writes
    // askedDate instead.
    mutable std::optional<engine::CivilDateTime> askedDateTime;
    mutable std::optional<engine::CivilDate> askedFirst, askedLast;
    // Month first, then year: March 2026 is kept as 3 and 2026.
    mutable std::optional<std::pair<int, int>> askedMonth;
    // Shared by yearlyForecast and varshaphal, so after an answer that calls both it holds the
    // year of the later call.
    mutable std::optional<int> askedYear;
    mutable std::optional<double> askedLatitude;

    // Returns a copy, so an answer can change its record without touching the one the test set. An
    // empty optional becomes a std::runtime_error, which lets a test reach an answer's failure
    // path by leaving a field unset.
    template <typename T> static T need(const std::optional<T>& value)
    {
        if (!value)
            throw std::runtime_error("Jyotish is not initialized. Call initialize() first.");
        return *value;
    }

    std::vector<app::Place> cities() const override { return places; }
    const app::PlaceZones& zones() const override { return velari::test::testPlaceZones(); }
    engine::Panchang panchangOfDate(
        const engine::CivilDate& date, const engine::GeographicLocation& location) const override
    {
        // Noted before need runs, so the date and latitude can be read even when the call throws
        // for want of a record. The other overrides keep the same order.
        askedDate = date;
        askedLatitude = location.latitude();
        return need(panchang);
    }
    engine::DayTimings dayTimings(
        const engine::CivilDate&, const engine::GeographicLocation&) const override
    {
        return need(timings);
    }
    engine::FestivalCalendar festivals(const engine::CivilDate& first,
        const engine::CivilDate& last, const engine::GeographicLocation& location,
        const engine::OffsetClock&) const override
    {
        askedFirst = first;
        askedLast = last;
        askedLatitude = location.latitude();
        return need(festivalCalendar);
    }
    engine::VrataCalendar vratas(const engine::CivilDate&, const engine::CivilDate&,
        const engine::GeographicLocation&, const engine::OffsetClock&) const override
    {
        return need(vrataCalendar);
    }
    engine::DailyForecast dailyForecast(const app::CastKundli&, const engine::CivilDateTime& date,
        engine::InterpretationLocale) const override
    {
        askedDateTime = date;
        return need(daily);
    }
    engine::WeeklyForecast weeklyForecast(const app::CastKundli&, const engine::CivilDate& date,
        engine::InterpretationLocale) const override
    {
        askedDate = date;
        return need(weekly);
    }
    engine::MonthlyForecast monthlyForecast(
        const app::CastKundli&, int month, int year, engine::InterpretationLocale) const override
    {
        askedMonth = std::pair(month, year);
        return need(monthly);
    }
    engine::YearlyForecast yearlyForecast(
        const app::CastKundli&, int year, engine::InterpretationLocale) const override
    {
        askedYear = year;
        return need(yearly);
    }
    engine::NumerologyReport numerology(
        const engine::CivilDate&, const std::string&, const engine::CivilDate&) const override
    {
        return need(report);
    }
    engine::KpChart kp(const app::CastKundli& natal) const override
    {
        askedNodeType = natal.arguments().nodeType;
        return need(kpChart);
    }
    engine::PrashnaResult prashna(const engine::GeographicLocation& location,
        engine::Instant moment, const engine::OffsetClock&) const override
    {
        askedLatitude = location.latitude();
        askedMoment = moment;
        return need(prashnaResult);
    }
    engine::VarshaphalYear varshaphal(const app::CastKundli&, int year) const override
    {
        askedYear = year;
        return need(varshaphalYear);
    }
    engine::TransitSnapshot transits(const app::CastKundli&, engine::Instant) const override
    {
        return need(snapshot);
    }
    std::vector<engine::MuhurtaWindow> muhurtaWindows(int days, const engine::GeographicLocation&,
        engine::Instant, const engine::CivilDate&) const override
    {
        askedDays = days;
        return need(windows);
    }
    std::vector<engine::MarriageMuhurtaDay> marriageDays(const engine::MarriagePartner&,
        const engine::MarriagePartner& b, int, const engine::GeographicLocation&, engine::Instant,
        const engine::CivilDate&) const override
    {
        // Keeps the second partner; the first one passed in goes unrecorded.
        askedPartner = b;
        return need(weddingDays);
    }
    engine::VedicChart chartOf(const app::KundliProfile& profile) const override
    {
        // Ids pile up in call order, which shows whose charts were cast when an answer compares
        // several profiles.
        chartsOf.push_back(profile.id);
        return {};
    }
    engine::TransitCalendar transitCalendar(const app::CastKundli&, int year) const override
    {
        yearsRead.push_back(year);
        // A year without a calendar is an ordinary result here, not an error, so a search over
        // several years can run past the ones the test filled in.
        const auto found = calendars.find(year);
        if (found != calendars.end()) return found->second;
        engine::TransitCalendar empty;
        // The empty calendar still carries the year asked for, as a caller may read it from the
        // result.
        empty.year = year;
        return empty;
    }
};

// A year from 9 March 2026, 20:00 UTC: Cancer rising in the annual chart,
// Muntha in Libra in the 4th, the Moon lord of the year, and one mudda
// period of Venus from 1 March to 1 May.
inline engine::VarshaphalYear sampleVarshaphalYear()
{
    engine::VarshaphalYear year;
    year.year = 2026;
    // In India this is already the next day: 20:00 UTC plus 5:30 is 01:30 on 10 March, so a date
    // shown in local time differs from the UTC one.
    year.solarReturn = engine::instantFromCivilUtc({ 2026, 3, 9, 20, 0, 0, 0 });
    year.annualChart.houses.ascendant = 95.0; // Cancer
    // Fits the ascendant: 95 degrees lies in the fourth sign, Cancer (90 to 120), and counting
    // Cancer as 1, Leo 2, Virgo 3 puts Libra in house 4. The Moon below rules Cancer. Change these
    // values together.
    year.munthaHouse = 4;
    year.munthaSign = "Libra";
    year.lagnaLord = "Moon";
    engine::MuddaPeriod mudda;
    mudda.lord = "Venus";
    // Starts before the solar return and ends after it, so the moment of the return falls inside
    // this period.
    mudda.start = engine::instantFromCivilUtc({ 2026, 3, 1, 0, 0, 0, 0 });
    mudda.end = engine::instantFromCivilUtc({ 2026, 5, 1, 0, 0, 0, 0 });
    year.muddaPeriods = { mudda };
    return year;
}

} // namespace velari::assistant::test
