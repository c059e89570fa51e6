#include "app/executor/engine_executor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

using namespace velari::app;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "velari_app_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance
        = QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *static_cast<QCoreApplication*>(instance);
}

void pumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace

TEST(EngineExecutor, RunsJobsInOrderOffTheCallingThreadAndDeliversOnIt)
{
    app();
    EngineExecutor executor;
    QObject context;
    std::vector<int> results;
    const auto callerThread = QThread::currentThread();
    std::atomic<bool> ranElsewhere {true};
    for (int i = 0; i < 20; ++i) {
        executor.run(&context, [i, callerThread, &ranElsewhere] {
            if (QThread::currentThread() == callerThread) ranElsewhere = false;
            return i;
        },
            [&](int value) {
                EXPECT_EQ(QThread::currentThread(), callerThread);
                results.push_back(value);
            },
            nullptr);
    }
    pumpUntil([&] { return results.size() == 20; });
    ASSERT_EQ(results.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(results[i], i);
    EXPECT_TRUE(ranElsewhere);
}

TEST(EngineExecutor, ErrorsReachTheErrorHandlerAndThrowingHandlersAreContained)
{
    app();
    EngineExecutor executor;
    QObject context;
    std::string message;
    executor.run(&context, []() -> int { throw std::runtime_error("no chart"); },
        [](int) { FAIL(); },
        [&](const std::exception_ptr& e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                message = ex.what();
            }
        });
    bool secondDone = false;
    executor.run(&context, [] { return 1; }, [](int) { throw std::logic_error("handler bug"); }, nullptr);
    executor.run(&context, [] {}, [&] { secondDone = true; }, nullptr);
    pumpUntil([&] { return secondDone; });
    EXPECT_EQ(message, "no chart");
    EXPECT_TRUE(secondDone);
}

TEST(EngineExecutor, NothingIsDeliveredToADestroyedContext)
{
    app();
    EngineExecutor executor;
    bool delivered = false;
    auto context = std::make_unique<QObject>();
    std::atomic<bool> release {false};
    executor.run(context.get(), [&] {
        while (!release) QThread::msleep(1);
        return 5;
    },
        [&](int) { delivered = true; }, nullptr);
    context.reset();
    release = true;
    executor.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

TEST(LatestRequest, OnlyTheNewestReplyIsApplied)
{
    app();
    EngineExecutor executor;
    LatestRequest loader(executor);
    QObject context;
    std::vector<int> applied;
    for (int i = 1; i <= 3; ++i) loader.run(&context, [i] { return i; }, [&](int v) { applied.push_back(v); }, nullptr);
    executor.waitForIdle();
    pumpUntil([&] { return !applied.empty(); });
    EXPECT_EQ(applied, std::vector<int> {3});

    loader.run(&context, [] { return 9; }, [&](int v) { applied.push_back(v); }, nullptr);
    loader.cancel();
    executor.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(applied, std::vector<int> {3});
}
