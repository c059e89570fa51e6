#pragma once

#include "engine/common/time.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>

namespace velari::app {

// The one source of "now" for screens, reports and the assistant: the
// system's clock in the program, a fixed or settable one in tests, so that
// every "today" and "now" can be tested. "Local" is the machine's time zone.
class Clock {
public:
    using Source = std::function<engine::Instant()>;

    // The system's clock.
    Clock();
    // A clock that reads source (a test's fixed or settable time).
    explicit Clock(Source source);
    [[nodiscard]] static Clock fixedAt(engine::Instant instant);

    // The current UTC instant, to the millisecond.
    [[nodiscard]] engine::Instant now() const;
    [[nodiscard]] qint64 msecsSinceEpoch() const;
    // Now in UTC. "Today" is read on a place's or a kundli's clock, never
    // on the machine's zone.
    [[nodiscard]] QDateTime utcDateTime() const;
    // The wall clock now at a fixed offset (minutes east of UTC).
    [[nodiscard]] engine::CivilDateTime wallClockAt(int utcOffsetMinutes) const;

private:
    Source m_source;
};

} // namespace velari::app
