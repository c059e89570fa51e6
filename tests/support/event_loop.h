#pragma once

#include "app/executor/engine_executor.h"

#include <QCoreApplication>
#include <QtCore/qtestsupport_core.h>

#include <functional>

// How the tests let work finish: by running the workers dry, or by waiting
// for the condition they are after, never for a fixed time.
namespace velari::test {

// Runs the file lane and the engine worker dry and delivers their queued
// replies to the UI thread. A few rounds, as a delivered reply may send the
// next job (a place search, then the chart of the place it found).
inline void settle(int rounds = 6)
{
    for (int i = 0; i < rounds; ++i) {
        app::EngineExecutor::files().waitForIdle();
        app::EngineExecutor::instance().waitForIdle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The same for a test's own worker.
inline void settle(app::EngineExecutor& worker, int rounds = 2)
{
    for (int i = 0; i < rounds; ++i) {
        worker.waitForIdle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Runs the event loop until condition holds; true when it did. The bound only
// ends a run that went wrong, so it is generous for a machine under load.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace velari::test
