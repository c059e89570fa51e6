#include "engine/common/offset_clock.h"

#include <algorithm>
#include <chrono>

namespace velari::engine {

OffsetClock OffsetClock::fixed(int utcOffsetMinutes)
{
    OffsetClock clock;
    clock.m_fixedOffsetMinutes = utcOffsetMinutes;
    return clock;
}

OffsetClock OffsetClock::fromFunction(std::function<int(Instant)> offsetAt)
{
    OffsetClock clock;
    clock.m_offsetAt = std::move(offsetAt);
    return clock;
}

int OffsetClock::utcOffsetMinutesAt(Instant instant) const
{
    return m_offsetAt ? m_offsetAt(instant) : m_fixedOffsetMinutes;
}

CivilDateTime OffsetClock::wallClock(Instant instant) const
{
    return civilAtOffset(instant, utcOffsetMinutesAt(instant));
}

Instant OffsetClock::instantOf(const CivilDateTime& wallClock) const
{
    if (!m_offsetAt) return instantFromCivilAtOffset(wallClock, m_fixedOffsetMinutes);
    // Try the offsets in force a day either side of the wall-clock time: no
    // zone changes its clock twice within two days, so one of them (or both,
    // where the hour was shown twice) reads back to the same wall clock.
    const Instant asUtc = instantFromCivilUtc(wallClock);
    const int before = m_offsetAt(asUtc - std::chrono::hours(24));
    const int after = m_offsetAt(asUtc + std::chrono::hours(24));
    const Instant atBefore = instantFromCivilAtOffset(wallClock, before);
    const Instant atAfter = instantFromCivilAtOffset(wallClock, after);
    const bool beforeReadsBack = m_offsetAt(atBefore) == before;
    const bool afterReadsBack = m_offsetAt(atAfter) == after;
    if (beforeReadsBack && afterReadsBack) return std::min(atBefore, atAfter);
    if (afterReadsBack) return atAfter;
    // Read back by neither: a time the clocks skipped, at the offset before.
    return atBefore;
}

} // namespace velari::engine
