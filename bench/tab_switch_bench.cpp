// Choosing a tab on a store of 10,000 kundlis: the shell's tabs on their
// first visit, and the tabs of a kundli's chart screen. Each run times, from
// the choice, the first frame painted after it (its time is the benchmark's)
// and the moment the tab shows its content ("content_ms": the page is built
// and none of its visible parts is still loading). Every run starts from a
// fresh shell or chart screen, so each choice is a first visit. Beside them,
// a chart screen opened on each tab.
#include "bench/bench_kundlis.h"
#include "bench/bench_teardown.h"

#include "screens/chart/chart_result_rows.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/kit/state/view_state_stack.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/main_shell.h"
#include "tests/support/test_assets_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "bench/bench_wait.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace velari;

namespace {

void waitFor(const std::function<bool()>& done)
{
    bench::waitFor(done, "A tab did not settle");
}

constexpr int Count = 10'000;

// The first frame after a moment: the first paint of a widget of the window,
// then the end of that paint's frame.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget& window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~FrameWatch() override { qApp->removeEventFilter(this); }

    void start()
    {
        m_timer.start();
        m_frameMs = -1;
        m_armed = true;
    }
    [[nodiscard]] bool painted() const { return m_frameMs >= 0; }
    [[nodiscard]] double frameMs() const { return m_frameMs; }
    [[nodiscard]] double elapsedMs() const { return m_timer.nsecsElapsed() / 1e6; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_armed || event->type() != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != &m_window) return false;
        m_armed = false;
        QTimer::singleShot(0, this, [this] { m_frameMs = elapsedMs(); });
        return false;
    }

private:
    QWidget& m_window;
    QElapsedTimer m_timer;
    double m_frameMs = -1;
    bool m_armed = false;
};

// Whether a page shows content: none of its visible state stacks loads.
bool showsContent(const QWidget* page)
{
    if (page == nullptr) return false;
    for (const auto* stack : page->findChildren<screens::ViewStateStack*>())
        if (stack->isVisibleTo(page->window()) && stack->state() == screens::ViewState::loading)
            return false;
    return true;
}

// The application over a store of Count kundlis, started once; the shells
// and chart screens of the runs share its controller, engine and lanes.
struct Application {
    QTemporaryDir home;
    std::unique_ptr<app::JyotishService> engine;
    std::unique_ptr<shell::AppRoot> root;

    Application()
    {
        const std::filesystem::path base = home.path().toStdString();
        bench::writeKundliStore(base / "support", Count);
        engine = velari::test::startedTestAssetsService();
        shell::StartupOptions options;
        options.bootLog = { base.string(), std::nullopt, base.string() };
        options.appSupportDirectory = [base] { return base / "support"; };
        options.engine = engine.get();
        options.startEngine = false;
        options.pages = shell::applicationPages;
        root = std::make_unique<shell::AppRoot>(std::move(options));
        root->resize(1400, 900);
        root->show();
        // The saved kundlis arrive after the shell's first frame: the timed
        // choices show them.
        waitFor([this] {
            return root->shell() != nullptr && root->shell()->homeReady()
                && root->controller()->profilesLoaded();
        });
    }
};

// Made once and ended by the main while its QApplication stands (see
// bench/bench_teardown.h).
Application& application()
{
    static auto* instance = [] {
        auto* made = new Application;
        bench::atBenchEnd([made] { delete made; });
        return made;
    }();
    return *instance;
}

// One timed choice: from the frame watch's start, the first frame after
// choose() and then contentShown(); the iteration time is the first frame, and
// the content time adds up in contentMs. The page goes untimed.
template <typename Choose, typename Shown, typename Page>
void timeChoice(benchmark::State& state, FrameWatch& frames, Choose choose, Shown contentShown,
    std::unique_ptr<Page>& page, double& contentMs)
{
    frames.start();
    choose();
    waitFor([&] { return frames.painted(); });
    waitFor(contentShown);
    state.SetIterationTime(frames.frameMs() / 1000.0);
    contentMs += frames.elapsedMs();
    state.PauseTiming();
    page.reset();
    QApplication::processEvents();
    state.ResumeTiming();
}

void chooseShellTab(benchmark::State& state)
{
    Application& app = application();
    const int tab = int(state.range(0));
    double contentMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shell = std::make_unique<shell::MainShell>(
            app.root->shell()->services(), *app.root->chatController(), shell::applicationPages);
        shell->resize(1400, 900);
        shell->show();
        waitFor([&] { return shell->homeReady() && showsContent(shell->tabPage(shell::HomeTab)); });
        FrameWatch frames(*shell);
        state.ResumeTiming();
        timeChoice(
            state, frames, [&] { shell->selectTab(tab); },
            [&] { return showsContent(shell->tabPage(tab)); }, shell, contentMs);
    }
    state.counters["content_ms"]
        = benchmark::Counter(contentMs, benchmark::Counter::kAvgIterations);
}

void chooseChartTab(benchmark::State& state)
{
    Application& app = application();
    const int position = int(state.range(0));
    const app::KundliProfile profile = app.root->controller()->sortedProfiles().front();
    double contentMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<screens::ChartResultScreen>(
            app.root->shell()->services(), profile, std::nullopt, 0);
        screen->resize(1400, 900);
        screen->show();
        waitFor([&] {
            return screen->chart() && !screen->isLoading() && showsContent(screen->contentPage());
        });
        FrameWatch frames(*screen);
        state.ResumeTiming();
        timeChoice(
            state, frames, [&] { screen->setCurrentTabPosition(position); },
            [&] { return showsContent(screen->contentPage()); }, screen, contentMs);
    }
    state.counters["content_ms"]
        = benchmark::Counter(contentMs, benchmark::Counter::kAvgIterations);
}

// A kundli's chart screen opened on a tab from a window already on view, as
// the home and the list open it: its first frame, then the tab's content
// once the chart is computed.
void openChartOnTab(benchmark::State& state)
{
    Application& app = application();
    const int position = int(state.range(0));
    const app::KundliProfile profile = app.root->controller()->sortedProfiles().front();
    QWidget host;
    host.resize(1400, 900);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    host.show();
    waitFor([&] { return host.isVisible(); });
    double contentMs = 0;
    for (auto _ : state) {
        FrameWatch frames(host);
        std::unique_ptr<screens::ChartResultScreen> screen;
        timeChoice(
            state, frames,
            [&] {
                screen = std::make_unique<screens::ChartResultScreen>(
                    app.root->shell()->services(), profile, std::nullopt, position);
                column->addWidget(screen.get());
                screen->show();
            },
            [&] {
                return screen->chart() && !screen->isLoading()
                    && showsContent(screen->contentPage())
                    && !screen->tabLoadingState(screen->currentTab())->isVisible();
            },
            screen, contentMs);
    }
    state.counters["content_ms"]
        = benchmark::Counter(contentMs, benchmark::Counter::kAvgIterations);
}

void shellTabs(benchmark::internal::Benchmark* b)
{
    for (int tab = 1; tab < shell::ShellTabCount; ++tab)
        b->Arg(tab);
}

void chartTabs(benchmark::internal::Benchmark* b)
{
    for (int position = 1; position < int(screens::availableChartResultTabs().size()); ++position)
        b->Arg(position);
}

} // namespace

BENCHMARK(chooseShellTab)
    ->Apply(shellTabs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(openChartOnTab)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(chooseChartTab)
    ->Apply(chartTabs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
