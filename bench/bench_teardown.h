#pragma once

// Fixtures made once and shared by a program's benchmarks hold widgets, a
// controller and its worker threads. Left to the end of the process, their
// threads would outlive Qt's thread storage and their widgets the
// QApplication; a static's destructor would run too late as well. So each
// registers its end here, and the main runs the ends, the last made first,
// while the QApplication still stands. The worker threads end then too: one
// that laid out text keeps a font cache of its own, which its exit after the
// QApplication's would free into fonts already gone.

#include "app/executor/engine_executor.h"

#include <QThreadPool>

#include <functional>
#include <utility>
#include <vector>

namespace velari::bench {

inline std::vector<std::function<void()>>& benchEnds()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}

inline void atBenchEnd(std::function<void()> end)
{
    benchEnds().push_back(std::move(end));
}

inline void runBenchEnds()
{
    auto& ends = benchEnds();
    while (!ends.empty()) {
        const std::function<void()> end = std::move(ends.back());
        ends.pop_back();
        end();
    }
    app::EngineExecutor::instance().waitForIdle();
    app::EngineExecutor::files().waitForIdle();
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace velari::bench
