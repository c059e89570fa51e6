/*
 * Keeps one replaceable time function; now() calls it and the other readings derive from now(), so
 * they all follow a substituted source.
 */
#include "app/clock/clock.h"

#include <chrono>
#include <utility>

namespace velari::app {

Clock::Clock()
    : m_source([] {
        // The cast truncates: 1.9996 s becomes 1.999 s.
        return std::chrono::time_point_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now());
    })
{
}

Clock::Clock(Source source)
    : m_source(std::move(source))
{
}

Clock Clock::fixedAt(engine::Instant instant)
{
    return Clock([instant] { return instant; });
}

engine::Instant Clock::now() const
{
    return m_source();
}

qint64 Clock::msecsSinceEpoch() const
{
    return engine::millisSinceEpoch(now());
}

QDateTime Clock::utcDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch(), Qt::UTC);
}

engine::CivilDateTime Clock::wallClockAt(int utcOffsetMinutes) const
{
    // At offset 330, 20:00 UTC reads as 01:30 the next day.
    return engine::civilAtOffset(now(), utcOffsetMinutes);
}

} // namespace velari::app
