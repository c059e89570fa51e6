#include "app/executor/engine_executor.h"

#include "tests/app/runner_application.h"

#include <QCoreApplication>
#include <QThread>
#include <QtCore/qtestsupport_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace velari::app;

namespace {

// The runner's one application: a plain QCoreApplication made here would
// leave the font tests of the same process without the GUI application they
// need.
QCoreApplication& app()
{
    return velari::app::testing::runnerApplication();
}

// Delivers replies until done holds; the bound only ends a run that went wrong.
void pumpUntil(const std::function<bool()>& done)
{
    (void)QTest::qWaitFor(done, 60000);
}

// Returns once the job's stop is requested: a job kept under way until the
// test has cancelled it. The bound only ends a run that went wrong.
void untilStopped(const std::stop_token& stop)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    (void)wake.wait_for(lock, stop, std::chrono::minutes(1), [] { return false; });
}

} // namespace

TEST(EngineExecutor, RunsJobsInOrderOffTheCallingThreadAndDeliversOnIt)
{
    app();
    EngineExecutor executor;
    QObject context;
    std::vector<int> results;
    const auto callerThread = QThread::currentThread();
    std::atomic<bool> ranElsewhere { true };
    for (int i = 0; i < 20; ++i) {
        executor.run(
            &context,
            [i, callerThread, &ranElsewhere] {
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
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(results[i], i);
    EXPECT_TRUE(ranElsewhere);
}

TEST(EngineExecutor, ErrorsReachTheErrorHandlerAndThrowingHandlersAreContained)
{
    app();
    EngineExecutor executor;
    QObject context;
    std::string message;
    executor.run(
        &context, []() -> int { throw std::runtime_error("no chart"); }, [](int) { FAIL(); },
        [&](const std::exception_ptr& e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                message = ex.what();
            }
        });
    bool secondDone = false;
    executor.run(
        &context, [] { return 1; }, [](int) { throw std::logic_error("handler bug"); }, nullptr);
    executor.run(
        &context, [] {}, [&] { secondDone = true; }, nullptr);
    pumpUntil([&] { return secondDone; });
    EXPECT_EQ(message, "no chart");
    EXPECT_TRUE(secondDone);
}

// The worker's body is the one place a failure of a type outside the standard
// hierarchy can still be caught; it must reach the handler, not the thread.
TEST(EngineExecutor, AFailureOfAnyTypeReachesTheErrorHandler)
{
    app();
    EngineExecutor executor;
    QObject context;
    struct Foreign {
        int code;
    };
    std::optional<int> code;
    executor.run(
        &context, []() -> int { throw Foreign { 7 }; }, [](int) { FAIL(); },
        [&](const std::exception_ptr& e) {
            try {
                std::rethrow_exception(e);
            } catch (const Foreign& foreign) {
                code = foreign.code;
            }
        });
    pumpUntil([&] { return code.has_value(); });
    EXPECT_EQ(code, 7);
}

TEST(EngineExecutor, NothingIsDeliveredToADestroyedContext)
{
    app();
    EngineExecutor executor;
    bool delivered = false;
    auto context = std::make_unique<QObject>();
    std::promise<void> release;
    executor.run(
        context.get(),
        [gate = release.get_future().share()] {
            gate.wait();
            return 5;
        },
        [&](int) { delivered = true; }, nullptr);
    context.reset();
    release.set_value();
    executor.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// The worker reads a context's guard and then posts. A context destroyed on
// its own thread between the two would take the post into freed memory, so
// nothing the worker sends (result, error, progress) is posted to the
// context itself; the guard is read again where the context lives.
TEST(EngineExecutor, TheWorkerPostsNothingIntoTheContextItself)
{
    app();
    class CountingContext : public QObject {
    public:
        int posted = 0;
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::MetaCall) ++posted;
            return QObject::event(event);
        }
    };
    EngineExecutor executor;
    CountingContext context;
    int result = 0;
    bool failed = false;
    std::vector<std::string> progress;
    executor.run(
        &context, [] { return 7; }, [&](int value) { result = value; }, nullptr);
    executor.run(
        &context, []() -> int { throw std::runtime_error("no chart"); }, [](int) {},
        [&](const std::exception_ptr&) { failed = true; });
    executor.runLong(
        &context,
        [](std::stop_token, const ProgressSink& report) {
            report(0.5, "June");
            return 1;
        },
        [&](double, const std::string& label) { progress.push_back(label); }, [](int) {}, nullptr);
    executor.waitForIdle();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(failed);
    EXPECT_EQ(progress, std::vector<std::string> { "June" });
    EXPECT_EQ(context.posted, 0);
}

TEST(LatestRequest, OnlyTheNewestReplyIsApplied)
{
    app();
    EngineExecutor executor;
    LatestRequest loader(executor);
    QObject context;
    std::vector<int> applied;
    for (int i = 1; i <= 3; ++i)
        loader.run(
            &context, [i] { return i; }, [&](int v) { applied.push_back(v); }, nullptr);
    executor.waitForIdle();
    pumpUntil([&] { return !applied.empty(); });
    EXPECT_EQ(applied, std::vector<int> { 3 });

    loader.run(
        &context, [] { return 9; }, [&](int v) { applied.push_back(v); }, nullptr);
    loader.cancel();
    executor.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(applied, std::vector<int> { 3 });
}

// The progress of long work arrives on the caller's thread in the order the
// job reported it, and the result comes after the last step.
TEST(LongWork, ProgressArrivesInOrderBeforeTheResult)
{
    app();
    EngineExecutor executor;
    QObject context;
    const auto callerThread = QThread::currentThread();
    std::vector<std::string> events;
    (void)executor.runLong(
        &context,
        [](std::stop_token, const ProgressSink& progress) {
            for (int month = 1; month <= 12; ++month)
                progress(month / 12.0, "month " + std::to_string(month));
            return 12;
        },
        [&](double fraction, const std::string& label) {
            EXPECT_EQ(QThread::currentThread(), callerThread);
            events.push_back(label + " " + std::to_string(static_cast<int>(fraction * 12 + 0.5)));
        },
        [&](int months) { events.push_back("done " + std::to_string(months)); }, nullptr);
    pumpUntil([&] { return events.size() == 13; });
    ASSERT_EQ(events.size(), 13u);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(
            events[month - 1], "month " + std::to_string(month) + " " + std::to_string(month));
    EXPECT_EQ(events.back(), "done 12");
}

// A cancelled job sees its token stop, ends early, and delivers nothing more:
// no progress, no result and no error.
TEST(LongWork, CancelStopsTheJobAndDropsWhatItWouldDeliver)
{
    app();
    EngineExecutor executor;
    QObject context;
    std::latch started { 1 };
    std::atomic<int> stepsRun { 0 };
    int delivered = 0;
    LongWork work = executor.runLong(
        &context,
        [&](std::stop_token stop, const ProgressSink& progress) {
            for (int step = 0; step < 10'000 && !stop.stop_requested(); ++step) {
                ++stepsRun;
                progress(step / 10'000.0, "step");
                if (step == 0) {
                    started.count_down();
                    untilStopped(stop);
                }
            }
            if (stop.stop_requested()) throw std::runtime_error("cancelled");
            return 1;
        },
        [&](double, const std::string&) { ++delivered; }, [&](int) { ++delivered; },
        [&](const std::exception_ptr&) { ++delivered; });
    started.wait(); // the job is under way and has reported a step
    work.cancel();
    EXPECT_TRUE(work.cancelled());
    executor.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_LT(stepsRun.load(), 10'000);
    EXPECT_EQ(delivered, 0);
}

// A page that closes cancels its work: the job's token stops and nothing is
// delivered to the destroyed receiver.
TEST(LongWork, AContextThatIsGoneCancelsTheWorkAndReceivesNothing)
{
    app();
    EngineExecutor executor;
    auto context = std::make_unique<QObject>();
    std::latch started { 1 };
    std::atomic<bool> sawStop { false };
    bool delivered = false;
    (void)executor.runLong(
        context.get(),
        [&](std::stop_token stop, const ProgressSink& progress) {
            started.count_down();
            untilStopped(stop);
            sawStop = stop.stop_requested();
            progress(1.0, "late");
            return 7;
        },
        [&](double, const std::string&) { delivered = true; }, [&](int) { delivered = true; },
        [&](const std::exception_ptr&) { delivered = true; });
    started.wait();
    context.reset();
    executor.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sawStop.load());
    EXPECT_FALSE(delivered);
}

// The file lane is a worker of its own: a long file job does not hold up the
// engine lane.
TEST(EngineExecutor, TheFileLaneDoesNotDelayTheEngineLane)
{
    app();
    QObject context;
    std::promise<void> releaseFile;
    bool fileDone = false;
    bool engineDone = false;
    EngineExecutor::files().run(
        &context, [gate = releaseFile.get_future().share()] { gate.wait(); },
        [&] { fileDone = true; }, nullptr);
    EngineExecutor::instance().run(
        &context, [] { return 1; }, [&](int) { engineDone = true; }, nullptr);
    pumpUntil([&] { return engineDone; });
    EXPECT_TRUE(engineDone);
    EXPECT_FALSE(fileDone);
    releaseFile.set_value();
    pumpUntil([&] { return fileDone; });
    EXPECT_TRUE(fileDone);
    EXPECT_NE(&EngineExecutor::files(), &EngineExecutor::instance());
}
