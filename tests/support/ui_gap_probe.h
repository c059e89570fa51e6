#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace velari::test {

// A timer on the UI thread that fires as often as the event loop lets it and
// keeps the longest time between two firings: how long the window could not
// answer a click or repaint while the probe ran. The time the thread stood
// ready while the system ran other programs on every core is left out (the
// kernel's run-queue wait of the thread), so that a busy machine does not
// read as a frozen window; the time it spent working or waiting on our own
// code counts.
class UiGapProbe {
public:
    UiGapProbe()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestMs = std::max(m_longestMs, openGapMs());
            m_sinceLast.restart();
            m_waitAtLast = runQueueWaitNs();
        });
        m_sinceLast.start();
        m_waitAtLast = runQueueWaitNs();
        m_timer.start();
    }
    // The longest gap so far, counting the one still open.
    [[nodiscard]] qint64 longestGapMs() const { return std::max(m_longestMs, openGapMs()); }

private:
    // How long the calling thread has stood ready to run without a core
    // since it started; none where the kernel does not tell.
    static std::optional<long long> runQueueWaitNs()
    {
        std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
        if (file == nullptr) return std::nullopt;
        long long running = 0;
        long long waiting = 0;
        const bool read = std::fscanf(file, "%lld %lld", &running, &waiting) == 2;
        std::fclose(file);
        if (!read) return std::nullopt;
        return waiting;
    }

    [[nodiscard]] qint64 openGapMs() const
    {
        const qint64 gap = m_sinceLast.elapsed();
        const auto wait = runQueueWaitNs();
        if (!wait || !m_waitAtLast) return gap;
        return std::max<qint64>(0, gap - (*wait - *m_waitAtLast) / 1'000'000);
    }

    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    std::optional<long long> m_waitAtLast;
    qint64 m_longestMs = 0;
};

// The CPU time every thread of this program has used, in milliseconds: what
// a piece of work costs whatever else the machine runs.
inline qint64 processCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace velari::test
