/*
 * Holds a pool to one thread, so the tasks posted to one executor run one at a time. The two
 * shared executors are local statics, built on first use, each with its own pool. Destroying one
 * first waits for its tasks to end.
 */
#include "app/executor/engine_executor.h"

#include "engine/ephemeris/jyotish_exception.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRunnable>

namespace velari::app {

EngineExecutor::EngineExecutor()
{
    m_pool.setMaxThreadCount(1);
    // A negative expiry keeps the idle worker thread instead of ending it after a time-out.
    m_pool.setExpiryTimeout(-1);
}

EngineExecutor::~EngineExecutor()
{
    m_pool.waitForDone();
}

EngineExecutor& EngineExecutor::instance()
{
    static EngineExecutor executor;
    return executor;
}

EngineExecutor& EngineExecutor::files()
{
    static EngineExecutor executor;
    return executor;
}

void EngineExecutor::waitForIdle()
{
    m_pool.waitForDone();
}

void EngineExecutor::post(std::function<void()> task)
{
    m_pool.start(QRunnable::create(std::move(task)));
}

QObject* EngineExecutor::replyReceiver(QObject* context)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (context != nullptr && application != nullptr && context->thread() == application->thread())
        return application;
    return context;
}

void EngineExecutor::reportUncaught(const std::exception_ptr& error)
{
    qWarning().noquote() << "Unhandled error in a result handler:"
                         << QString::fromStdString(engine::errorText(error));
}

} // namespace velari::app
