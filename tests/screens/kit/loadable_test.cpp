// A page's one way to load: newest only, with its value, its friendly error
// and Retry, refreshing under a thin bar, long work with progress, work that
// stops when its page closes, and the frame of a page that follows a load.
// Jobs block on gates the tests release.
#include "screens/kit/state/loadable.h"

#include "app/jyotish_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/state/loaded_page_frame.h"
#include "screens/kit/state/view_state_stack.h"
#include "tests/support/event_loop.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

using namespace velari;
using namespace velari::screens;

namespace {

// A job's gate: the job waits at it until the test opens it.
class Gate {
public:
    void open() { m_latch.count_down(); }
    // Blocks the worker thread until open() is called. The latch then stays at zero, so a job that
    // runs again passes straight through.
    void pass() { m_latch.wait(); }

private:
    std::latch m_latch { 1 };
};

class LoadableTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A failed expectation must not leave a job waiting for ever.
        for (const auto& gate : m_gates)
            gate->open();
        settle();
    }

    // The fixture and the job share the gate. The fixture's copy lets TearDown reach it after the
    // test body has ended, and the job's copy keeps it alive while the job waits.
    std::shared_ptr<Gate> gate() { return m_gates.emplace_back(std::make_shared<Gate>()); }

    // The expectations after this call count on the replies having reached the test's thread, so a
    // job still held at a gate must be released first.
    void settle() { velari::test::settle(m_executor); }

    // Gives each state a page of its own and binds the load to the stack. The fixed size matters
    // to the refresh test, which compares the bar's width with the stack's. Callers declare the
    // load before the stack, so the stack is destroyed first.
    std::shared_ptr<ViewStateStack> boundStack(LoadableState& load)
    {
        auto stack = std::make_shared<ViewStateStack>();
        stack->setLoadingPage(new QLabel("loading"));
        stack->setEmptyPage(new QLabel("empty"));
        stack->setContentPage(new QLabel("content"));
        stack->resize(400, 300);
        load.bind(*stack);
        return stack;
    }

    // Not started: a failure reads as it does while the engine starts.
    app::JyotishService m_engine { std::make_unique<engine::Jyotish>(), app::EphemerisFolders {} };
    // Declared after the service, so it is destroyed before it.
    app::EngineExecutor m_executor;
    std::vector<std::shared_ptr<Gate>> m_gates;
};

TEST_F(LoadableTest, AStaleReplyNeverReplacesNewerData)
{
    Loadable<int> load(m_executor, m_engine);
    std::vector<int> seen;
    QObject::connect(&load, &LoadableState::changed, [&] {
        // The signal can come while there is no value yet; only real values are recorded.
        if (load.value()) seen.push_back(*load.value());
    });
    auto first = gate();
    // The gate holds this job until the second load has been asked for, which makes its reply
    // stale on arrival. Only 2 may reach the recorded list, never 1.
    load.run([first] {
        first->pass();
        return 1;
    });
    load.run([] { return 2; });
    EXPECT_TRUE(load.isLoading());
    first->open();
    settle();
    EXPECT_EQ(seen, std::vector<int> { 2 }) << "the older reply is dropped";
    EXPECT_FALSE(load.isLoading());
    EXPECT_EQ(load.viewState(), ViewState::content);
}

TEST_F(LoadableTest, AFailureShowsTheFriendlyTextAndRetryLoadsAgain)
{
    // An engine that has not started reads as still starting.
    app::JyotishService service { std::make_unique<engine::Jyotish>(), app::EphemerisFolders {} };
    Loadable<int> load(m_executor, service);
    auto stack = boundStack(load);
    EXPECT_EQ(stack->state(), ViewState::loading);
    // Shared with the job, because Retry runs the same job again: the first run counts 1 and
    // throws, the second counts 2 and returns 7.
    auto attempts = std::make_shared<int>(0);
    load.run([attempts] {
        if (++*attempts == 1) throw engine::EngineNotInitializedException("not yet");
        return 7;
    });
    settle();
    ASSERT_EQ(stack->state(), ViewState::error);
    EXPECT_EQ(stack->errorMessage(),
        "The astrology engine is still starting. Please wait a moment and try again.");
    ASSERT_NE(stack->errorCard(), nullptr);
    ASSERT_NE(stack->errorCard()->retryButton(), nullptr);
    stack->errorCard()->retryButton()->click();
    // The loading page returns as soon as Retry is clicked, before the job has answered.
    EXPECT_EQ(stack->state(), ViewState::loading);
    settle();
    EXPECT_EQ(*attempts, 2);
    EXPECT_EQ(load.value(), 7);
    EXPECT_FALSE(load.error());
    EXPECT_EQ(stack->state(), ViewState::content);
}

TEST_F(LoadableTest, ARefreshKeepsTheContentUnderATwoPixelBar)
{
    Loadable<int> load(m_executor, m_engine);
    auto stack = boundStack(load);
    load.run([] { return 1; });
    settle();
    ASSERT_EQ(stack->state(), ViewState::content);
    // The first load had the whole loading page, so no bar exists. It appears only for a reload
    // over content and is gone again afterwards.
    EXPECT_EQ(load.refreshBar(), nullptr);

    auto held = gate();
    load.run([held] {
        held->pass();
        return 2;
    });
    EXPECT_TRUE(load.isRefreshing());
    EXPECT_EQ(stack->state(), ViewState::content);
    // The old value stays readable while the new job is held at its gate.
    EXPECT_EQ(load.value(), 1);
    ASSERT_NE(load.refreshBar(), nullptr);
    EXPECT_EQ(load.refreshBar()->height(), 2);
    EXPECT_EQ(load.refreshBar()->width(), stack->width());
    held->open();
    settle();
    EXPECT_EQ(load.value(), 2);
    EXPECT_FALSE(load.isRefreshing());
    EXPECT_EQ(load.refreshBar(), nullptr);
}

// Both rows first load "Monday" and then fail. With changed inputs that value would belong to
// something else, so it is dropped and the error page shows. With the same inputs it is still
// right, so the content stays, yet error() is set in both cases.
TEST_F(LoadableTest, AFailedReloadShowsTheErrorOfTheNewInputsAndKeepsOnlyTheSameInputsValue)
{
    struct Case {
        LoadInputs inputs;
        ViewState shown;
        bool valueKept;
    };
    const Case cases[] = {
        { LoadInputs::changed, ViewState::error, false },
        { LoadInputs::same, ViewState::content, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs == LoadInputs::same ? "same inputs" : "changed inputs");
        Loadable<std::string> load(m_executor, m_engine);
        auto stack = boundStack(load);
        load.run([] { return std::string("Monday"); });
        settle();
        load.run(
            []() -> std::string { throw engine::CalculationException("no sunrise"); }, c.inputs);
        settle();
        EXPECT_EQ(stack->state(), c.shown);
        ASSERT_TRUE(load.error());
        EXPECT_EQ(*load.error(),
            "Could not complete the calculation. Please check the details and retry.");
        EXPECT_EQ(load.value().has_value(), c.valueKept);
    }
}

TEST_F(LoadableTest, AnEmptyValueShowsTheEmptyPage)
{
    Loadable<std::vector<int>> load(m_executor, m_engine);
    // The load cannot tell by itself which values count as empty, so the page supplies the test:
    // no rows gives the empty page, the single row 3 gives content.
    load.setEmptyWhen([](const std::vector<int>& rows) { return rows.empty(); });
    auto stack = boundStack(load);
    load.run([] { return std::vector<int> {}; });
    settle();
    EXPECT_EQ(stack->state(), ViewState::empty);
    load.run([] { return std::vector<int> { 3 }; });
    settle();
    EXPECT_EQ(stack->state(), ViewState::content);
}

TEST_F(LoadableTest, LongWorkShowsItsProgressThenItsResult)
{
    Loadable<int> load(m_executor, m_engine);
    WorkProgressBar bar;
    load.bindProgress(bar);
    std::vector<double> steps;
    QObject::connect(&load, &LoadableState::progressed,
        [&](double fraction, const QString&) { steps.push_back(fraction); });
    // Tells the test that progress was reported, while the second gate keeps the job from
    // finishing. Between the two, the report can be checked with the load still running.
    auto reported = std::make_shared<std::latch>(1);
    auto finish = gate();
    load.runLong([reported, finish](std::stop_token, const app::ProgressSink& progress) {
        progress(0.25, "March 2026");
        reported->count_down();
        finish->pass();
        return 12;
    });
    EXPECT_TRUE(bar.isRunning());
    reported->wait();
    // The report comes from the job's thread and is handled here only when events are processed,
    // so the steps are checked after this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(steps, std::vector<double> { 0.25 });
    EXPECT_DOUBLE_EQ(load.progress(), 0.25);
    EXPECT_EQ(load.progressLabel(), "March 2026");
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.25);
    EXPECT_EQ(bar.label(), "March 2026");
    EXPECT_TRUE(load.isLoading());
    finish->open();
    settle();
    EXPECT_EQ(load.value(), 12);
    EXPECT_FALSE(load.isLoading());
    EXPECT_FALSE(bar.isRunning());
}

TEST_F(LoadableTest, AClosedPageStopsItsLongWorkAndACancelledLoadDeliversNothing)
{
    auto started = std::make_shared<std::latch>(1);
    auto stopped = std::make_shared<bool>(false);
    {
        QWidget page;
        auto* load = new Loadable<int>(m_executor, m_engine);
        // The page owns the load, so the end of the block destroys both while the job is running.
        load->setParent(&page);
        load->runLong([started, stopped](std::stop_token token, const app::ProgressSink&) {
            started->count_down();
            std::mutex mutex;
            std::condition_variable_any wake;
            std::unique_lock lock(mutex);
            // The condition is never true, so nothing but a stop request can end this wait. If
            // closing the page did not ask for a stop, the job would never finish.
            wake.wait(lock, token, [] { return false; });
            *stopped = token.stop_requested();
            return 1;
        });
        // Makes sure the stop reaches a job that is already running, not one still waiting for its
        // turn.
        started->wait();
    } // the page closes while its work runs
    settle(); // returns only once the job has seen its stop
    EXPECT_TRUE(*stopped);

    Loadable<int> load(m_executor, m_engine);
    auto held = gate();
    load.run([held] {
        held->pass();
        return 5;
    });
    // Cancelled while the job is held. The job still returns 5 once released, but the value must
    // not arrive, and the load ends as empty, not as loading.
    load.cancel();
    EXPECT_FALSE(load.isLoading());
    held->open();
    settle();
    EXPECT_FALSE(load.value());
    EXPECT_EQ(load.viewState(), ViewState::empty);
}

} // namespace

namespace {

TEST_F(LoadableTest, TheLoadedPageFrameFollowsItsLoadAndF5LoadsAgain)
{
    Loadable<int> load(m_executor, m_engine);
    int builds = 0;
    int dropped = 0;
    // The last argument builds the body from the loaded value. It reads the value without a check,
    // so it may run only once there is one.
    LoadedPageFrame frame(new QLabel("loading"), new QLabel("empty"), load, [&] {
        ++builds;
        return new QLabel(QString::number(*load.value()));
    });
    QObject::connect(&frame, &LoadedPageFrame::contentDropped, [&] { ++dropped; });
    frame.resize(400, 300);
    auto attempts = std::make_shared<int>(0);
    load.run([attempts] { return ++*attempts; });
    EXPECT_EQ(frame.stateStack()->state(), ViewState::loading);
    settle();
    ASSERT_EQ(frame.stateStack()->state(), ViewState::content);
    EXPECT_EQ(builds, 1);
    // As with a bound stack, the bar belongs to reloads, so none is left after the first load.
    EXPECT_EQ(frame.progressBar(), nullptr);

    auto held = gate();
    load.run(
        [held, attempts] {
            held->pass();
            return ++*attempts;
        },
        LoadInputs::same);
    EXPECT_EQ(frame.stateStack()->state(), ViewState::content) << "the body stays while reloading";
    ASSERT_NE(frame.progressBar(), nullptr);
    EXPECT_EQ(frame.progressBar()->height(), 2);
    held->open();
    settle();
    EXPECT_EQ(frame.progressBar(), nullptr);
    EXPECT_EQ(dropped, 2) << "each rebuild drops the body before it";

    // Sent straight to the frame, so the test needs neither a shown window nor keyboard focus.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &f5);
    EXPECT_TRUE(load.isRefreshing());
    // F5 repeats the gated job. Its gate is already open, so the job runs through and takes the
    // count from 2 to 3.
    settle();
    EXPECT_EQ(*attempts, 3) << "F5 runs the last load again";
}

} // namespace
