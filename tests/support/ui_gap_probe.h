#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace velari::test {

// A timer on the UI thread that fires as often as the event loop lets it and
// keeps the longest time between two firings: how long the window could not
// answer a click or repaint while the probe ran.
class UiGapProbe {
public:
    UiGapProbe()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
            [this] { m_longestMs = std::max(m_longestMs, m_sinceLast.restart()); });
        m_sinceLast.start();
        m_timer.start();
    }
    // The longest gap so far, counting the one still open.
    [[nodiscard]] qint64 longestGapMs() const
    {
        return std::max(m_longestMs, m_sinceLast.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longestMs = 0;
};

} // namespace velari::test
