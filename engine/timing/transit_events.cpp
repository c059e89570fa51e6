#include "engine/timing/transit_events.h"

#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/ephemeris_scan.h"

#include <algorithm>
#include <string_view>

namespace velari::engine {

namespace {

    constexpr int MaxOffsetMinutes = 14 * 60;
    constexpr int SadeSatiStepDays = 7;

    void requireOffset(int utcOffsetMinutes)
    {
        if (utcOffsetMinutes < -MaxOffsetMinutes || utcOffsetMinutes > MaxOffsetMinutes)
            throw CalculationException(
                "UTC offset out of range: " + std::to_string(utcOffsetMinutes) + " minutes");
    }

    void requireYear(int year)
    {
        requireSupportedDate({ year, 1, 1 });
        requireSupportedDate({ year + 1, 1, 1 });
    }

    // The local midnights that begin each civil date of the year and the one
    // that ends it, each at the offset the clock shows then.
    std::vector<Instant> yearMidnights(int year, const OffsetClock& clock)
    {
        requireYear(year);
        const CivilDate first { year, 1, 1 };
        const auto count = daysFromCivil({ year + 1, 1, 1 }) - daysFromCivil(first) + 1;
        std::vector<Instant> midnights;
        midnights.reserve(count);
        for (std::int64_t i = 0; i < count; ++i) {
            const CivilDate date = addDays(first, i);
            const CivilDateTime midnight { date.year, date.month, date.day, 0, 0, 0, 0 };
            const Instant at = clock.instantOf(midnight);
            requireOffset(int((instantFromCivilUtc(midnight) - at) / std::chrono::minutes(1)));
            midnights.push_back(at);
        }
        return midnights;
    }

    // Number of civil dates in the year.
    int daysInYear(int year)
    {
        return int(daysFromCivil({ year + 1, 1, 1 }) - daysFromCivil({ year, 1, 1 }));
    }

    std::optional<int> moonSignOf(const VedicChart& natal)
    {
        const ChartPlanet* moon = natal.planetEntry(Planet::moon);
        if (!moon) return std::nullopt;
        return signIndexOfLongitude(moon->position.longitude);
    }

    // Sade Sati: Saturn in the twelfth ("rising"), first ("peak") or second
    // ("setting") sign from the natal Moon's sign.
    std::string_view sadeSatiPhase(int saturnSign, int moonSign)
    {
        switch ((saturnSign - moonSign + 12) % 12) {
        case 11:
            return "rising";
        case 0:
            return "peak";
        case 1:
            return "setting";
        default:
            return "inactive";
        }
    }

} // namespace

bool compareTransitEvents(const TransitEvent& a, const TransitEvent& b)
{
    return a.date < b.date;
}

std::vector<TransitEvent> TransitEventCalculator::planetEvents(
    const std::optional<VedicChart>& natal, Planet planet, int year, const OffsetClock& clock,
    const CalculationFlags& flags, std::stop_token stop) const
{
    const std::vector<Instant> midnights = yearMidnights(year, clock);
    const std::string name(grahaName(planet));
    // -1 without a natal chart: no house changes are listed then.
    const int ascendantSign = natal ? signIndexOfLongitude(natal->houses.ascendant) : -1;
    const auto houseOf = [&](int sign) { return (sign - ascendantSign + 12) % 12 + 1; };

    std::vector<TransitEvent> events;
    const CivilDate first { year, 1, 1 };
    EphemerisScan scan(m_ephemeris, flags);
    LongitudeAndDirection p = scan.longitudeAndDirection(midnights.front(), planet);
    int sign = signIndexOfLongitude(p.longitude);
    bool retro = p.isRetrograde;
    const int days = daysInYear(year);
    for (int i = 0; i < days; ++i) {
        throwIfStopRequested(stop);
        // The state at the next midnight; a change since this midnight
        // happened during this date.
        const CivilDate date = addDays(first, i);
        p = scan.longitudeAndDirection(midnights[i + 1], planet);
        const int nextSign = signIndexOfLongitude(p.longitude);
        if (nextSign != sign) {
            const std::string signName(SignNames[nextSign]);
            events.push_back({ date, planet, TransitEventType::signIngress, signName, 0,
                name + " enters " + signName });
        }
        if (p.isRetrograde != retro) {
            events.push_back({ date, planet,
                p.isRetrograde ? TransitEventType::retrogradeStart
                               : TransitEventType::retrogradeEnd,
                "", 0, name + (p.isRetrograde ? " stations retrograde" : " stations direct") });
        }
        if (ascendantSign >= 0 && nextSign != sign) {
            const int house = houseOf(nextSign);
            events.push_back({ date, planet, TransitEventType::natalHouseChange, "", house,
                name + " moves to natal house " + std::to_string(house) + " from "
                    + std::to_string(houseOf(sign)),
                houseOf(sign) });
        }
        sign = nextSign;
        retro = p.isRetrograde;
    }
    return events;
}

std::vector<TransitEvent> TransitEventCalculator::sadeSatiEvents(const VedicChart& natal, int year,
    const OffsetClock& clock, const CalculationFlags& flags, std::stop_token stop) const
{
    std::vector<TransitEvent> events = sadeSatiChanges(natal, year, clock, flags, stop);
    std::erase_if(events, [](const TransitEvent& event) { return event.phase == "inactive"; });
    return events;
}

std::vector<TransitEvent> TransitEventCalculator::sadeSatiChanges(const VedicChart& natal, int year,
    const OffsetClock& clock, const CalculationFlags& flags, std::stop_token stop) const
{
    std::vector<TransitEvent> events;
    const std::optional<int> moonSign = moonSignOf(natal);
    if (!moonSign) return events;
    requireYear(year);
    using namespace std::chrono_literals;
    const OffsetsOverSpan offsets
        = clock.offsetsBetween(instantFromCivilUtc({ year, 1, 1 }) - 3 * 24h,
            instantFromCivilUtc({ year + 1, 1, 1 }) + 3 * 24h);
    const CacheKey key { year, offsets, flags.ayanamsa, NodeType::mean, -1, *moonSign };
    if (auto cached = m_sadeSatiCache.find(key)) return *cached;
    const std::vector<Instant> midnights = yearMidnights(year, clock);
    EphemerisScan scan(m_ephemeris, flags);
    // The phase at the midnight that begins the year's date `i` days in.
    const auto phaseOn = [&](int i) {
        const double saturn = scan.longitude(midnights[std::size_t(i)], Planet::saturn);
        return sadeSatiPhase(signIndexOfLongitude(saturn), *moonSign);
    };
    const auto eventOn = [](const CivilDate& date, std::string_view phase) {
        if (phase == "inactive")
            return TransitEvent { date, Planet::saturn, TransitEventType::sadeSatiPhaseChange, "",
                0, "Sade Sati ends", 0, std::string(phase) };
        return TransitEvent { date, Planet::saturn, TransitEventType::sadeSatiPhaseChange, "", 0,
            "Sade Sati " + std::string(phase) + " phase begins", 0, std::string(phase) };
    };

    const CivilDate first { year, 1, 1 };
    const int days = daysInYear(year);
    // Weekly midnights from 1 January, then the midnight that ends 31 December,
    // so that a change in the year's last days is found too.
    // The phase running at the year's first midnight began earlier (on a
    // day the previous year's scan dates), so it is where the scan starts,
    // not an event; a year's events then join with the next year's without
    // a repeat.
    std::string_view previous = phaseOn(0);
    int sampled = 0;
    for (int i = std::min(SadeSatiStepDays, days);; i = std::min(i + SadeSatiStepDays, days)) {
        throwIfStopRequested(stop);
        const std::string_view phase = phaseOn(i);
        if (phase != previous) {
            // The first midnight since the last sample that shows the new
            // phase: the change happened during the date before it.
            int j = sampled + 1;
            while (j < i && phaseOn(j) != phase)
                ++j;
            events.push_back(eventOn(addDays(first, j - 1), phase));
        }
        previous = phase;
        sampled = i;
        if (i == days) break;
    }
    m_sadeSatiCache.store(key, events);
    return events;
}

TransitCalendar TransitEventCalculator::yearCalendar(const std::optional<VedicChart>& natal,
    int year, const OffsetClock& clock, const CalculationFlags& flags, NodeType nodeType,
    std::stop_token stop, const ScanProgress& progress) const
{
    requireYear(year);
    // The year's midnights are placed from the offsets a day either side.
    using namespace std::chrono_literals;
    const OffsetsOverSpan offsets
        = clock.offsetsBetween(instantFromCivilUtc({ year, 1, 1 }) - 3 * 24h,
            instantFromCivilUtc({ year + 1, 1, 1 }) + 3 * 24h);
    requireOffset(offsets.startOffsetMinutes);
    for (const OffsetChange& change : offsets.changes)
        requireOffset(change.utcOffsetMinutes);
    const CacheKey key { year, offsets, flags.ayanamsa, nodeType,
        natal ? signIndexOfLongitude(natal->houses.ascendant) : -1,
        natal ? moonSignOf(*natal).value_or(-1) : -1 };
    if (auto cached = m_cache.find(key)) return *cached;

    // The scans read the offsets found above, not the zone again.
    const OffsetClock spanClock = OffsetClock::overSpan(offsets);
    TransitCalendar calendar;
    calendar.year = year;
    const double steps = TransitBodies.size() + 1.0;
    for (std::size_t b = 0; b < TransitBodies.size(); ++b) {
        const Planet body = TransitBodies[b] == Planet::meanNode && nodeType == NodeType::trueNode
            ? Planet::trueNode
            : TransitBodies[b];
        reportProgress(progress, b / steps, grahaName(body));
        const auto events = planetEvents(natal, body, year, spanClock, flags, stop);
        calendar.events.insert(calendar.events.end(), events.begin(), events.end());
    }
    std::ranges::stable_sort(calendar.events, compareTransitEvents);
    reportProgress(progress, TransitBodies.size() / steps, "Sade Sati");
    if (natal) calendar.sadeSatiEvents = sadeSatiEvents(*natal, year, spanClock, flags, stop);
    reportProgress(progress, 1.0, std::to_string(year));
    m_cache.store(key, calendar);
    return calendar;
}

} // namespace velari::engine
