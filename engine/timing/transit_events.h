#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/timing/result_cache.h"
#include "engine/timing/scan_control.h"

#include <array>
#include <compare>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

// A dated change in the sky: dated by the civil day (on the caller's clock)
// during which it happens.
struct TransitEvent {
    CivilDate date;
    Planet planet = Planet::sun;
    TransitEventType type = TransitEventType::signIngress;
    std::string sign; // the sign entered, for a sign ingress; "" otherwise
    int natalHouse = 0; // the natal house entered, for a house change; 0 otherwise
    std::string description;
    int previousNatalHouse = 0; // the natal house left, for a house change; 0 otherwise
    std::string phase; // the Sade Sati phase begun ("rising", "peak", "setting"); "" otherwise
    friend bool operator==(const TransitEvent&, const TransitEvent&) = default;
};

struct TransitCalendar {
    int year = 0;
    std::vector<TransitEvent> events; // the seven bodies, by date
    std::vector<TransitEvent> sadeSatiEvents; // phase starts, by date
    friend bool operator==(const TransitCalendar&, const TransitCalendar&) = default;
};

// Earliest date first.
[[nodiscard]] bool compareTransitEvents(const TransitEvent& a, const TransitEvent& b);

// The bodies of a transit calendar, in the order they are scanned (the Moon
// changes sign too often to be listed).
inline constexpr std::array<Planet, 7> TransitBodies { Planet::sun, Planet::mars, Planet::mercury,
    Planet::jupiter, Planet::venus, Planet::saturn, Planet::meanNode };

// A calendar year of sign ingresses, stations and natal house changes of the
// transit bodies, and the starts of the Sade Sati phases (Saturn in the
// twelfth, first and second signs from the natal Moon). Each civil date is
// sampled at its local midnight, so a change found between two midnights is
// dated to the day it happens. The node is the mean or the true one as
// asked, and is named "Rahu" in the descriptions.
class TransitEventCalculator {
public:
    explicit TransitEventCalculator(const EphemerisService& ephemeris)
        : m_ephemeris(ephemeris)
    {
    }

    // `clock` is the place's, whose civil days date the events; each
    // midnight is read at the offset the clock shows then. A second request
    // with the same inputs (the clock's offsets over the year among them) is
    // served from a cache. Throws CalculationException for a year outside
    // 1800..2398 or an offset beyond 14 hours.
    [[nodiscard]] TransitCalendar yearCalendar(const std::optional<VedicChart>& natal, int year,
        const OffsetClock& clock, const CalculationFlags& flags, NodeType nodeType,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;

    // One body's events of the year: ingress, station, then house change on a date.
    [[nodiscard]] std::vector<TransitEvent> planetEvents(const std::optional<VedicChart>& natal,
        Planet planet, int year, const OffsetClock& clock, const CalculationFlags& flags,
        std::stop_token stop = {}) const;

    // The Sade Sati phase starts of the year (empty without a natal Moon):
    // a weekly sample of Saturn's sign, each change refined to its day. A
    // phase already running on 1 January began before the year and is not
    // listed; a retrograde exit and re-entry is a new start.
    [[nodiscard]] std::vector<TransitEvent> sadeSatiEvents(const VedicChart& natal, int year,
        const OffsetClock& clock, const CalculationFlags& flags, std::stop_token stop = {}) const;
    // The same with the ends as well: an event of phase "inactive" on the
    // day Saturn leaves the three signs (forward or by retrograde motion).
    [[nodiscard]] std::vector<TransitEvent> sadeSatiChanges(const VedicChart& natal, int year,
        const OffsetClock& clock, const CalculationFlags& flags, std::stop_token stop = {}) const;

private:
    struct CacheKey {
        int year;
        OffsetsOverSpan offsets; // the clock over the year
        SiderealMode mode;
        NodeType nodeType;
        int ascendantSign; // -1 without a natal chart
        int moonSign; // -1 without a natal Moon
        friend auto operator<=>(const CacheKey&, const CacheKey&) = default;
    };

    const EphemerisService& m_ephemeris;
    // Room for the thirty years a timeline question reads ahead, and more.
    ResultCache<CacheKey, TransitCalendar, 96> m_cache;
    // The Sade Sati changes of a kundli's years, asked again by every
    // question about its state: the same key without the node type.
    ResultCache<CacheKey, std::vector<TransitEvent>, 96> m_sadeSatiCache;
};

} // namespace velari::engine
