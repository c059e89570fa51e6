/*
 * Finds the instant at which a quantity changes or crosses zero. secantCrossing yields a quick
 * estimate that can steer bisectChangeNear, which checks its last bracket and falls back to
 * bisectChange when the check fails. A poor estimate thus costs extra readings, not a wrong
 * bracket.
 */
#include "engine/timing/change_search.h"

#include <algorithm>
#include <cmath>

namespace velari::engine {

Instant bisectChange(Instant lo, Instant hi, std::chrono::milliseconds precision,
    const std::function<bool(Instant)>& changed)
{
    // `precision` must be positive: in a bracket one tick wide the midpoint equals `lo`, so the
    // loop might never end.
    while (hi - lo > precision) {
        const Instant mid = lo + (hi - lo) / 2;
        (changed(mid) ? hi : lo) = mid;
    }
    return hi;
}

Instant bisectChangeNear(Instant lo, Instant hi, std::chrono::milliseconds precision,
    Instant estimate, const std::function<bool(Instant)>& changed,
    std::span<const ChangeReading> known)
{
    Instant before = lo;
    Instant after = hi;
    // The midpoints must be computed exactly as in bisectChange, or the two searches would end on
    // different instants.
    while (after - before > precision) {
        const Instant mid = before + (after - before) / 2;
        (mid >= estimate ? after : before) = mid;
    }
    // Every midpoint lies at or before `before` or at or after `after`: with
    // one change inside (before, after], each was decided as reading it would.
    Instant latestUnchanged = lo;
    Instant earliestChanged = hi;
    for (const ChangeReading& reading : known) {
        if (reading.at < lo || hi < reading.at) continue;
        if (reading.changed)
            earliestChanged = std::min(earliestChanged, reading.at);
        else
            latestUnchanged = std::max(latestUnchanged, reading.at);
    }
    // The bounds start at lo and hi, so an end that never moved is not read again.
    const bool holds = (before <= latestUnchanged || !changed(before))
        && (earliestChanged <= after || changed(after));
    return holds ? after : bisectChange(lo, hi, precision, changed);
}

Instant secantCrossing(Instant t0, double v0, Instant t1, double v1,
    const std::function<double(Instant)>& valueAt, const CrossingSearch& search)
{
    Instant best = std::clamp(std::abs(v0) < std::abs(v1) ? t0 : t1, search.lo, search.hi);
    for (int step = 0; step < search.maxSteps; ++step) {
        if (!std::isfinite(v0) || !std::isfinite(v1) || v0 == v1) break;
        const double spanMs = static_cast<double>((t1 - t0).count());
        // Clamping the shift relative to t1 keeps `next` within [lo, hi]. Readings -2 at 0 ms and
        // -1 at 1000 ms give a shift of 1000, so `next` is 2000 ms unless `hi` is earlier.
        const double shiftMs
            = std::clamp(-v1 * spanMs / (v1 - v0), static_cast<double>((search.lo - t1).count()),
                static_cast<double>((search.hi - t1).count()));
        if (!std::isfinite(shiftMs)) break;
        const Instant next = t1 + std::chrono::milliseconds(std::llround(shiftMs));
        best = next;
        if (next - t1 < search.tolerance && t1 - next < search.tolerance) break;
        t0 = t1;
        v0 = v1;
        t1 = next;
        v1 = valueAt(next);
    }
    return best;
}

} // namespace velari::engine
