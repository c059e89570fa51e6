#pragma once

#include "app/executor/engine_executor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <functional>
#include <ostream>

namespace velari::screens::testing {

// Runs the event loop (and lets the engine worker finish) until the condition
// holds or the time is up; true when it holds.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Waits for every job sent to the file lane (place searches) and the engine
// worker, and delivers their replies.
inline void settle()
{
    app::EngineExecutor::files().waitForIdle();
    app::EngineExecutor::instance().waitForIdle();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace velari::screens::testing

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
