#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/lunar_calendar.h"
#include "engine/timing/result_cache.h"
#include "engine/timing/scan_control.h"

#include <stop_token>
#include <string>
#include <vector>

namespace velari::engine {

// The Sun's entry into a sidereal sign.
struct Sankranti {
    Instant moment {}; // UTC, within a second after the true ingress
    std::string name; // "Mesha Sankranti" .. "Meena Sankranti"
    std::string hinduMonth; // the month list at the sign's index (Makara: "Pausha")
    int signIndex = 0; // the sign entered, 0 Aries .. 11 Pisces
    CivilDate date; // the civil date whose local noon first shows the new sign
    friend bool operator==(const Sankranti&, const Sankranti&) = default;
};

[[nodiscard]] std::string sankrantiName(int signIndex);

// Finds the Sun's sign ingresses by sampling the local mean noon of each civil
// date at the place and bisecting the noon-to-noon bracket to a second.
class SankrantiFinder {
public:
    explicit SankrantiFinder(const EphemerisService& ephemeris)
        : m_ephemeris(ephemeris)
    {
    }

    // The ingresses between the noon before `start` and the noon of `end`
    // (none when end is before start). A second call with the same inputs
    // is served from a cache.
    [[nodiscard]] std::vector<Sankranti> sankrantis(const CivilDate& start, const CivilDate& end,
        const GeographicLocation& location, const CalculationFlags& flags,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;

    // The first instant (to a second) in (lo, hi] at which the Sun stands in `sign`.
    [[nodiscard]] Instant ingressMoment(
        Instant hi, Instant lo, int sign, const CalculationFlags& flags) const;

private:
    const EphemerisService& m_ephemeris;
    ResultCache<CalendarScanKey, std::vector<Sankranti>> m_cache;
};

} // namespace velari::engine
