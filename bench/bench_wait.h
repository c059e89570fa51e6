#pragma once

// What the widget benchmarks share: the calling thread's CPU time, a wait on
// the event loop that ends the run when the page never gets there, and the
// machine's load.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace velari::bench {

// The CPU time of the calling thread, in milliseconds.
inline double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs the event loop until done holds; after 20 s prints "<what> in 20000
// ms" and ends the run, as its figures would mean nothing.
inline void waitFor(const std::function<bool()>& done, const char* what)
{
    constexpr qint64 GiveUpMs = 20'000;
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > GiveUpMs) {
            std::fprintf(stderr, "%s in %lld ms\n", what, GiveUpMs);
            std::exit(1);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Prints the machine's load averages, "load <when>: ...", beside the figures.
inline void printLoad(const char* when)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (file.open(QIODevice::ReadOnly))
        std::printf("load %s: %s", when, file.readAll().constData());
}

} // namespace velari::bench
