#include "engine/timing/transit_events.h"

#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/jyotish_exception.h"

#include "tests/support/new_york_clock.h"
#include "tests/support/real_ephemeris.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using namespace std::chrono;
using velari::testing::realEphemeris;

namespace {

constexpr int IstMinutes = 330;
const OffsetClock IstClock = OffsetClock::fixed(IstMinutes);

VedicChart natalWith(double ascendantDeg, double moonDeg)
{
    VedicChart chart;
    chart.houses.ascendant = ascendantDeg;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = moonDeg;
    chart.planets.push_back(moon);
    return chart;
}

// The library's own sidereal (Lahiri) sign of a body at an instant.
int librarySignAtInstant(Planet planet, Instant t)
{
    const double jd = 2440587.5 + t.time_since_epoch().count() / 86400000.0;
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    swe_calc_ut(jd, swissEphBodyNumber(planet), SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    return int(std::floor(xx[0] / 30));
}

// The library's own sidereal (Lahiri) sign of a body at a civil midnight in IST.
int librarySignAt(Planet planet, const CivilDate& date)
{
    return librarySignAtInstant(planet,
        instantFromCivilAtOffset({ date.year, date.month, date.day, 0, 0, 0, 0 }, IstMinutes));
}

// The sign ingresses of a year dated by the library's sign at each date's
// midnight, as `midnightOf` places it.
template <typename MidnightOf>
std::vector<std::pair<CivilDate, std::string>> libraryIngresses(
    Planet planet, int year, MidnightOf midnightOf)
{
    std::vector<std::pair<CivilDate, std::string>> ingresses;
    for (CivilDate d { year, 1, 1 }; d.year == year; d = addDays(d, 1)) {
        const int before = librarySignAtInstant(planet, midnightOf(d));
        const int after = librarySignAtInstant(planet, midnightOf(addDays(d, 1)));
        if (before != after) ingresses.emplace_back(d, std::string(SignNames[after]));
    }
    return ingresses;
}

std::vector<CivilDate> datesOf(const std::vector<TransitEvent>& events, TransitEventType type)
{
    std::vector<CivilDate> dates;
    for (const auto& e : events)
        if (e.type == type) dates.push_back(e.date);
    return dates;
}

} // namespace

// Each ingress is dated to the civil day (IST) during which the library's own
// sidereal longitude crosses into the sign.
TEST(TransitEvents, IngressesFallOnTheDayOfTheChange)
{
    const TransitEventCalculator calculator(realEphemeris());
    for (Planet planet :
        { Planet::sun, Planet::mars, Planet::mercury, Planet::venus, Planet::saturn }) {
        SCOPED_TRACE(std::string(displayName(planet)));
        const auto events = calculator.planetEvents(std::nullopt, planet, 2025, IstClock, {});
        std::vector<std::pair<CivilDate, std::string>> expected;
        for (CivilDate d { 2025, 1, 1 }; d.year == 2025; d = addDays(d, 1)) {
            const int before = librarySignAt(planet, d);
            const int after = librarySignAt(planet, addDays(d, 1));
            if (before != after) expected.emplace_back(d, std::string(SignNames[after]));
        }
        std::vector<std::pair<CivilDate, std::string>> ours;
        for (const auto& e : events)
            if (e.type == TransitEventType::signIngress) ours.emplace_back(e.date, e.sign);
        EXPECT_EQ(ours, expected);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().description.rfind(std::string(displayName(planet)) + " ", 0), 0u);
    }
}

// Published stations of Mercury in 2025 (IST dates): retrograde 15 March,
// 18 July, 10 November; direct 7 April, 11 August, 29 November.
TEST(TransitEvents, MercuryStationsOf2025)
{
    const TransitEventCalculator calculator(realEphemeris());
    const auto events = calculator.planetEvents(std::nullopt, Planet::mercury, 2025, IstClock, {});
    EXPECT_EQ(datesOf(events, TransitEventType::retrogradeStart),
        (std::vector<CivilDate> { { 2025, 3, 15 }, { 2025, 7, 18 }, { 2025, 11, 10 } }));
    EXPECT_EQ(datesOf(events, TransitEventType::retrogradeEnd),
        (std::vector<CivilDate> { { 2025, 4, 7 }, { 2025, 8, 11 }, { 2025, 11, 29 } }));
    const auto station
        = std::ranges::find(events, TransitEventType::retrogradeStart, &TransitEvent::type);
    EXPECT_EQ(station->description, "Mercury stations retrograde");
    EXPECT_EQ(station->sign, "");
    EXPECT_EQ(station->natalHouse, 0);
}

// New York's dates begin at their own midnights: on EST before the spring
// change and from November, on EDT between. The Moon changes sign often
// enough that some of its ingresses of 2026 fall on another date when every
// midnight is read at the winter offset.
TEST(TransitEvents, EachDateOfAYearBeginsAtTheOffsetItsClockShowsThen)
{
    const TransitEventCalculator calculator(realEphemeris());
    const auto newYorkMidnight = [](const CivilDate& d) {
        const Instant asUtc = instantFromCivilUtc({ d.year, d.month, d.day });
        // New York changes its clocks at 02:00, so 05:00 UTC is past midnight on either offset.
        return asUtc - minutes(velari::testing::newYorkOffsetMinutesAt(asUtc + hours(5)));
    };
    const auto winterMidnight = [](const CivilDate& d) {
        return instantFromCivilAtOffset({ d.year, d.month, d.day }, -300);
    };
    const auto expected = libraryIngresses(Planet::moon, 2026, newYorkMidnight);
    ASSERT_NE(expected, libraryIngresses(Planet::moon, 2026, winterMidnight));

    std::vector<std::pair<CivilDate, std::string>> ours;
    for (const TransitEvent& e : calculator.planetEvents(
             std::nullopt, Planet::moon, 2026, velari::testing::newYorkClock(), {}))
        if (e.type == TransitEventType::signIngress) ours.emplace_back(e.date, e.sign);
    EXPECT_EQ(ours, expected);
}

// The cache keys a year by every offset its clock shows over it, so two
// clocks alike at the year's start are not taken for one.
TEST(TransitEvents, AYearOnAnotherClockIsNotServedFromTheCache)
{
    const Instant midYear = instantFromCivilUtc({ 2026, 7, 1 });
    const OffsetClock jumping
        = OffsetClock::fromFunction([midYear](Instant t) { return t < midYear ? -300 : 600; });
    const TransitEventCalculator calculator(realEphemeris());
    const TransitCalendar winter
        = calculator.yearCalendar(std::nullopt, 2026, OffsetClock::fixed(-300), {}, NodeType::mean);
    const TransitCalendar jumped
        = calculator.yearCalendar(std::nullopt, 2026, jumping, {}, NodeType::mean);
    ASSERT_NE(winter, jumped);
    EXPECT_EQ(jumped,
        TransitEventCalculator(realEphemeris())
            .yearCalendar(std::nullopt, 2026, jumping, {}, NodeType::mean));
}

TEST(TransitEvents, YearCalendarWithAndWithoutANatalChart)
{
    const TransitEventCalculator calculator(realEphemeris());
    const TransitCalendar bare
        = calculator.yearCalendar(std::nullopt, 2025, IstClock, {}, NodeType::mean);
    EXPECT_EQ(bare.year, 2025);
    EXPECT_TRUE(bare.sadeSatiEvents.empty());
    EXPECT_TRUE(datesOf(bare.events, TransitEventType::natalHouseChange).empty());
    EXPECT_TRUE(std::ranges::is_sorted(bare.events, compareTransitEvents));
    // The mean node moves backwards every day: it has ingresses but no stations.
    for (const auto& e : bare.events) {
        if (e.planet == Planet::meanNode) {
            EXPECT_EQ(e.type, TransitEventType::signIngress);
        }
    }
    EXPECT_TRUE(std::ranges::any_of(
        bare.events, [](const auto& e) { return e.planet == Planet::meanNode; }));
    // The node reads "Rahu", never the library's name, of either kind; the
    // true node is scanned when asked for, and its calendar is cached apart.
    const TransitCalendar trueNode
        = calculator.yearCalendar(std::nullopt, 2025, IstClock, {}, NodeType::trueNode);
    for (const TransitCalendar* calendar : { &bare, &trueNode })
        for (const auto& e : calendar->events)
            EXPECT_EQ(e.description.find("Node"), std::string::npos) << e.description;
    const auto rahu = std::ranges::find_if(trueNode.events, [](const auto& e) {
        return e.planet == Planet::trueNode && e.type == TransitEventType::signIngress;
    });
    ASSERT_NE(rahu, trueNode.events.end());
    EXPECT_EQ(rahu->description, "Rahu enters " + rahu->sign);
    EXPECT_TRUE(std::ranges::none_of(
        trueNode.events, [](const auto& e) { return e.planet == Planet::meanNode; }));

    // Lagna in Leo: Saturn entering Pisces moves to natal house 8 from 7.
    const VedicChart natal = natalWith(125.0, 345.0);
    const TransitCalendar full = calculator.yearCalendar(natal, 2025, IstClock, {}, NodeType::mean);
    const auto saturnHouse = std::ranges::find_if(full.events, [](const auto& e) {
        return e.planet == Planet::saturn && e.type == TransitEventType::natalHouseChange;
    });
    ASSERT_NE(saturnHouse, full.events.end());
    EXPECT_EQ(saturnHouse->natalHouse, 8);
    EXPECT_EQ(saturnHouse->description, "Saturn moves to natal house 8 from 7");
    EXPECT_EQ(saturnHouse->date, (CivilDate { 2025, 3, 29 }));
    // On the date of an ingress the events read ingress, then house change.
    const auto ingress = std::ranges::find_if(full.events, [](const auto& e) {
        return e.planet == Planet::saturn && e.type == TransitEventType::signIngress;
    });
    EXPECT_LT(ingress, saturnHouse);
    EXPECT_EQ(calculator.yearCalendar(natal, 2025, IstClock, {}, NodeType::mean),
        full); // from the cache
}

// Saturn entered sidereal Pisces on 29 March 2025 (IST).
TEST(TransitEvents, SadeSatiPhasesBeginOnTheirDay)
{
    const TransitEventCalculator calculator(realEphemeris());
    struct Case {
        double moonDeg;
        std::vector<std::pair<CivilDate, std::string>> expected;
    };
    const Case cases[] = {
        // The phases running on 1 January began in an earlier year: no
        // event on 1 January.
        { 345.0, { { { 2025, 3, 29 }, "Sade Sati peak phase begins" } } },
        { 15.0, { { { 2025, 3, 29 }, "Sade Sati rising phase begins" } } },
        { 315.0, { { { 2025, 3, 29 }, "Sade Sati setting phase begins" } } },
        // Saturn leaves the second sign from a Capricorn Moon: no event.
        { 285.0, {} },
        { 100.0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moonDeg);
        std::vector<std::pair<CivilDate, std::string>> ours;
        for (const auto& e :
            calculator.sadeSatiEvents(natalWith(0.0, c.moonDeg), 2025, IstClock, {})) {
            EXPECT_EQ(e.planet, Planet::saturn);
            EXPECT_EQ(e.type, TransitEventType::sadeSatiPhaseChange);
            ours.emplace_back(e.date, e.description);
        }
        EXPECT_EQ(ours, c.expected);
    }
    EXPECT_NE(librarySignAt(Planet::saturn, { 2025, 3, 29 }),
        librarySignAt(Planet::saturn, { 2025, 3, 30 }));
    EXPECT_TRUE(
        calculator.sadeSatiEvents(VedicChart {}, 2025, IstClock, {}).empty()); // no natal Moon
}

namespace {

double saturnJulianDayOf(Instant t)
{
    return 2440587.5 + millisSinceEpoch(t) / 86400000.0;
}

double librarySaturnLahiri(double jdUt)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    EXPECT_GE(swe_calc_ut(jdUt, SE_SATURN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
    return xx[0];
}

int librarySaturnSign(double jdUt)
{
    return int(std::floor(librarySaturnLahiri(jdUt) / 30));
}

// Saturn's sign entries between two instants from the library alone:
// sampled every 12 hours, each change bisected to well under a minute
// and dated to its IST civil day.
std::vector<std::pair<CivilDate, int>> librarySaturnEntries(Instant from, Instant to)
{
    std::vector<std::pair<CivilDate, int>> entries;
    const double end = saturnJulianDayOf(to);
    double previous = saturnJulianDayOf(from);
    int sign = librarySaturnSign(previous);
    for (double jd = previous + 0.5; jd <= end; previous = jd, jd += 0.5) {
        const int next = librarySaturnSign(jd);
        if (next == sign) continue;
        double lo = previous, hi = jd;
        while (hi - lo > 1e-4) {
            const double mid = (lo + hi) / 2;
            (librarySaturnSign(mid) == sign ? lo : hi) = mid;
        }
        const auto millis = static_cast<std::int64_t>(std::llround((hi - 2440587.5) * 86400000.0));
        entries.emplace_back(civilAtOffset(instantFromMillis(millis), IstMinutes).date(), next);
        sign = next;
    }
    return entries;
}

} // namespace

// Over 35 years, joined year by year as the assistant's look-ahead joins
// them, each phase starts once, on the day Saturn enters the twelfth, first
// or second sign from the Moon (a retrograde re-entry starts it again).
TEST(TransitEvents, SadeSatiStartsAreSaturnsEntriesIntoTheThreeSigns)
{
    const TransitEventCalculator calculator(realEphemeris());
    const auto entries
        = librarySaturnEntries(instantFromCivilAtOffset({ 2026, 1, 1, 0, 0, 0, 0 }, IstMinutes),
            instantFromCivilAtOffset({ 2061, 1, 1, 0, 0, 0, 0 }, IstMinutes));
    ASSERT_GE(entries.size(), 12u);
    for (const int moonSign : { 0, 4, 11 }) {
        SCOPED_TRACE(moonSign);
        std::vector<std::pair<CivilDate, std::string>> expected;
        for (const auto& [date, sign] : entries) {
            const int k = (sign - moonSign + 12) % 12;
            if (k == 11) expected.emplace_back(date, "Sade Sati rising phase begins");
            if (k == 0) expected.emplace_back(date, "Sade Sati peak phase begins");
            if (k == 1) expected.emplace_back(date, "Sade Sati setting phase begins");
        }
        std::vector<std::pair<CivilDate, std::string>> ours;
        for (int year = 2026; year <= 2060; ++year)
            for (const auto& e : calculator.sadeSatiEvents(
                     natalWith(0.0, moonSign * 30.0 + 12.0), year, IstClock, {}))
                ours.emplace_back(e.date, e.description);
        EXPECT_EQ(ours, expected);
        EXPECT_GE(expected.size(), 3u);
    }
}

TEST(TransitEvents, BadYearsAndOffsetsAreRefused)
{
    const TransitEventCalculator calculator(realEphemeris());
    EXPECT_THROW((void)calculator.yearCalendar(std::nullopt, 1500, IstClock, {}, NodeType::mean),
        CalculationException);
    EXPECT_THROW((void)calculator.yearCalendar(
                     std::nullopt, 2025, OffsetClock::fixed(2000), {}, NodeType::mean),
        CalculationException);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW((void)calculator.yearCalendar(
                     std::nullopt, 2026, IstClock, {}, DefaultNodeType, stop.get_token()),
        ScanCancelledException);
}
