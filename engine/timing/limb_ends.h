#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_scan.h"

#include <map>
#include <optional>

namespace velari::engine {

// Sun and Moon longitudes remembered by instant, so that the end searches of
// one panchang, which read many of the same instants, ask the ephemeris once
// for each.
class SunMoonSamples {
public:
    explicit SunMoonSamples(EphemerisScan& scan)
        : m_scan(scan)
    {
    }

    void remember(Instant t, SunMoonLongitudes longitudes) { m_samples.emplace(t, longitudes); }
    [[nodiscard]] SunMoonLongitudes at(Instant t);

private:
    EphemerisScan& m_scan;
    std::map<Instant, SunMoonLongitudes> m_samples;
};

// A limb of the panchang as the arc it divides: sunWeight times the Sun's
// longitude plus moonWeight times the Moon's, cut into spans of `spanDeg`
// (the tithi: the Moon less the Sun in spans of 12 degrees). `index` is the
// limb's own reading of the two longitudes.
struct LimbArc {
    int (*index)(double sunDeg, double moonDeg);
    double sunWeight;
    double moonWeight;
    double spanDeg;
};

[[nodiscard]] const LimbArc& tithiArc();
[[nodiscard]] const LimbArc& nakshatraArc();
[[nodiscard]] const LimbArc& yogaArc();
[[nodiscard]] const LimbArc& karanaArc();

// The daily motion of a limb's arc from the Sun's and the Moon's (degrees a day).
[[nodiscard]] double arcDegPerDay(const LimbArc& arc, double sunDegPerDay, double moonDegPerDay);

// The end of the limb running at `start`: the instant findNextChange gives
// for the limb's index (the first half-hour probe that differs, halved to a
// second), found in fewer readings. The arc of every limb only moves forward
// (the Moon outruns the Sun and neither turns back), so the probe where it
// reaches the limb's next boundary is the first that differs: the probes
// read are the ones the arc's motion points at, and the halving is decided
// by where the arc meets the boundary, its last bracket read to confirm.
// `arcPerDay` is a first guess of the arc's motion (degrees a day).
[[nodiscard]] std::optional<Instant> limbEnd(
    Instant start, const LimbArc& arc, double arcPerDay, SunMoonSamples& samples);

} // namespace velari::engine
