#include "engine/common/offset_clock.h"

#include <algorithm>
#include <chrono>
#include <iterator>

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

OffsetClock OffsetClock::overSpan(OffsetsOverSpan span)
{
    if (span.changes.empty()) return fixed(span.startOffsetMinutes);
    return fromFunction([span = std::move(span)](Instant instant) {
        const auto after = std::ranges::upper_bound(span.changes, instant, {}, &OffsetChange::at);
        return after == span.changes.begin() ? span.startOffsetMinutes
                                             : std::prev(after)->utcOffsetMinutes;
    });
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

OffsetsOverSpan OffsetClock::offsetsBetween(Instant from, Instant to) const
{
    using namespace std::chrono_literals;
    OffsetsOverSpan span { utcOffsetMinutesAt(from), {} };
    if (!m_offsetAt) return span;
    // Daily samples, as for instantOf: no zone changes its clock twice in a
    // day, so a change lies between the two samples that differ, and the
    // first minute at the new offset is bisected out of them.
    Instant previous = from;
    int previousOffset = span.startOffsetMinutes;
    while (previous < to) {
        const Instant next = std::min(previous + 24h, to);
        const int offset = m_offsetAt(next);
        if (offset != previousOffset) {
            Instant before = previous;
            Instant after = next;
            while (after - before > 1min) {
                const Instant mid = before + (after - before) / 2;
                (m_offsetAt(mid) == previousOffset ? before : after) = mid;
            }
            // Zones change on a whole minute: the one minute mark in (before, after].
            const Instant mark = std::chrono::floor<std::chrono::minutes>(after);
            span.changes.push_back({ m_offsetAt(mark) == offset ? mark : after, offset });
        }
        previous = next;
        previousOffset = offset;
    }
    return span;
}

} // namespace velari::engine
