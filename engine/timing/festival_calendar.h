#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/timing/lunar_calendar.h"
#include "engine/timing/result_cache.h"
#include "engine/timing/sankranti.h"
#include "engine/timing/scan_control.h"

#include <array>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace velari::engine {

// The moment of the day at which a festival's tithi must prevail.
enum class FestivalMoment {
    sunrise,
    madhyahna, // the midpoint of sunrise and sunset
    aparahna, // sunrise + 0.7 of the day's length
    pradosh, // sunset + 48 minutes
    nishita, // the midpoint of sunset and the next sunrise
};

// The moments of one civil day at a place.
struct DayMoments {
    Instant sunrise {};
    Instant madhyahna {};
    Instant aparahna {};
    Instant pradosh {};
    Instant nishita {};
    friend bool operator==(const DayMoments&, const DayMoments&) = default;
};
[[nodiscard]] DayMoments dayMoments(Instant sunrise, Instant sunset, Instant nextSunrise);
[[nodiscard]] Instant momentOf(const DayMoments& moments, FestivalMoment which);

// A festival by its tithi and paksha in an amanta lunar month. A rule
// without a tithi (Makara Sankranti) is dated by the Sun's ingress instead.
struct FestivalRule {
    const char* id;
    const char* name;
    const char* description;
    std::optional<int> tithi; // 1..15
    std::optional<bool> isShukla; // none: either paksha
    std::optional<int> monthIndex; // 0 Chaitra .. 11 Phalguna
    FestivalMoment moment;
    const char* region;
};
[[nodiscard]] const std::array<FestivalRule, 10>& festivalRules();

struct FestivalEntry {
    CivilDate date;
    std::string name;
    std::string description;
    friend bool operator==(const FestivalEntry&, const FestivalEntry&) = default;
};

struct FestivalCalendar {
    std::vector<FestivalEntry> entries; // sorted by date
    friend bool operator==(const FestivalCalendar&, const FestivalCalendar&) = default;
};

// The major festivals of a span of civil dates at a place: each occurrence of
// its tithi and paksha, read at its moment, on one date (see TithiObserver)
// when it falls in its lunar month (never an adhika one); Makara Sankranti
// on the date of the Sun's ingress into Capricorn when it comes before that
// date's sunset, else on the next date.
class FestivalCalculator {
public:
    explicit FestivalCalculator(const EphemerisService& ephemeris)
        : m_ephemeris(ephemeris)
        , m_sankrantis(ephemeris)
    {
    }

    // Both dates are included; an end before the start gives no entries. The
    // dates are civil dates on the place's clock, each read at its own
    // offset. Repeated requests are served from a cache keyed by span, place,
    // the clock's offsets over the span and mode.
    [[nodiscard]] FestivalCalendar festivals(const CivilDate& start, const CivilDate& end,
        const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;

    [[nodiscard]] const SankrantiFinder& sankrantiFinder() const { return m_sankrantis; }

private:
    const EphemerisService& m_ephemeris;
    SankrantiFinder m_sankrantis;
    ResultCache<CalendarScanKey, FestivalCalendar> m_cache;
};

} // namespace velari::engine
