#pragma once

#include "engine/common/time.h"

#include <chrono>
#include <functional>
#include <span>

namespace velari::engine {

// The searches of the panchang and the lunar calendar halve a bracket
// [lo, hi] whose quantity has changed at hi but not at lo, until it is at
// most `precision` wide, and take its later end.

// The plain halving: `changed` read at every midpoint.
[[nodiscard]] Instant bisectChange(Instant lo, Instant hi, std::chrono::milliseconds precision,
    const std::function<bool(Instant)>& changed);

// A reading already made of whether the quantity has changed at an instant.
struct ChangeReading {
    Instant at {};
    bool changed = false;
};

// The same halving with each step decided by an estimate of the change
// instant, and only the last bracket read through `changed`. Where the
// quantity changes once inside the bracket and the estimate falls inside the
// last bracket, every step goes as the plain halving's would, so the result
// is the same instant; where the last bracket does not hold the change, the
// plain halving runs instead. With one change, a reading unchanged at an
// instant tells every earlier instant, and a changed one every later: the
// readings `known` spare the last bracket's where they tell it.
[[nodiscard]] Instant bisectChangeNear(Instant lo, Instant hi, std::chrono::milliseconds precision,
    Instant estimate, const std::function<bool(Instant)>& changed,
    std::span<const ChangeReading> known = {});

// Where a smooth function of time crosses zero, from two readings near the
// crossing, by secant steps, each read through `valueAt`; stops when a step
// moves less than `tolerance` or after `maxSteps`. The result is an
// estimate only: it is kept within [lo, hi].
struct CrossingSearch {
    Instant lo {};
    Instant hi {};
    std::chrono::milliseconds tolerance { 1 };
    int maxSteps = 4;
};
[[nodiscard]] Instant secantCrossing(Instant t0, double v0, Instant t1, double v1,
    const std::function<double(Instant)>& valueAt, const CrossingSearch& search);

} // namespace velari::engine
