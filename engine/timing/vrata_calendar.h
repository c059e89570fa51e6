#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/timing/lunar_calendar.h"
#include "engine/timing/result_cache.h"
#include "engine/timing/scan_control.h"

#include <stop_token>
#include <string>
#include <vector>

namespace velari::engine {

struct VrataEntry {
    CivilDate date;
    VrataType type = VrataType::other;
    std::string title; // "Ekadashi (Krishna)", "Pradosh (Pradosh Shukla)", ...
    std::string paksha; // "Shukla" or "Krishna"
    std::string description;
    friend bool operator==(const VrataEntry&, const VrataEntry&) = default;
};

struct VrataCalendar {
    std::vector<VrataEntry> entries; // in date order
    friend bool operator==(const VrataCalendar&, const VrataCalendar&) = default;
};

[[nodiscard]] std::string vrataTitle(VrataType type, bool isShukla);
[[nodiscard]] std::string vrataDescription(VrataType type);

// The fasting days of a span of civil dates at a place, each occurrence of
// its tithi on one date (see TithiObserver): Ekadashi, Purnima and Amavasya
// read at sunrise, Pradosh (Trayodashi) at pradosh (sunset + 48 minutes),
// Sankashti Chaturthi (Krishna Chaturthi) at moonrise.
class VrataCalculator {
public:
    explicit VrataCalculator(const EphemerisService& ephemeris)
        : m_ephemeris(ephemeris)
    {
    }

    // Both dates are included; an end before the start gives no entries. The
    // dates are civil dates on the place's clock, each read at its own
    // offset. Repeated requests are served from a cache keyed by span, place,
    // the clock's offsets over the span and mode.
    [[nodiscard]] VrataCalendar vratas(const CivilDate& start, const CivilDate& end,
        const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;

private:
    const EphemerisService& m_ephemeris;
    ResultCache<CalendarScanKey, VrataCalendar> m_cache;
};

} // namespace velari::engine
