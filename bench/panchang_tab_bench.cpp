// The Panchang tab's first visit, as the shell builds it (the screen with
// its day timeline and muhurta finder) over a store of 10,000 kundlis and
// the bundled city list, with the day's panchang and timings given: the
// engine's work is done once before the runs, so what is timed is the page.
// Beside it, a page of the same day's texts in plain labels, built and
// painted when the same data arrives.
//
// Each run times, for both pages alike, from the page's construction (the
// tab being opened) to the end of the first frame that shows the day's
// content: a page that paints an empty or loading frame first is not done
// then. "after_data_ms" is the part of it after the day's data was ready on
// the engine lane, "filled_ms" from the data to the page holding it,
// "ui_cpu_ms" the UI thread's CPU over the whole visit.
#include "bench/bench_kundlis.h"
#include "bench/bench_teardown.h"
#include "bench/ratio_reporter.h"

#include "app/places/city_loader.h"
#include "app/places/places.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/muhurta/day_timeline_slot.h"
#include "screens/tools/muhurta/muhurta_source.h"
#include "screens/tools/panchang/panchang_day_text.h"
#include "screens/tools/panchang/panchang_screen.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "bench/app_look_main.h"
#include "bench/bench_wait.h"
#include "tests/support/test_place_zones.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

using namespace velari;

namespace {

using bench::threadCpuMs;

void waitFor(const std::function<bool()>& done)
{
    bench::waitFor(done, "The page did not show its day");
}

constexpr int KundliCount = 10'000;

// The moment the day's data was ready, on one steady clock for both threads.
class DataMoment {
public:
    DataMoment() { m_clock.start(); }
    void mark() { m_readyNs = m_clock.nsecsElapsed(); }
    void reset() { m_readyNs = -1; }
    [[nodiscard]] bool ready() const { return m_readyNs >= 0; }
    [[nodiscard]] double msSinceReady() const { return (m_clock.nsecsElapsed() - m_readyNs) / 1e6; }
    [[nodiscard]] double nowMs() const { return m_clock.nsecsElapsed() / 1e6; }

private:
    QElapsedTimer m_clock;
    std::atomic<qint64> m_readyNs { -1 };
};

// Hands out the day computed before the runs and notes when it did.
class GivenDaySource final : public screens::PanchangSource {
public:
    GivenDaySource(screens::PanchangDay day, DataMoment& moment)
        : m_day(std::move(day))
        , m_moment(moment)
    {
    }
    screens::PanchangDay day(
        const engine::CivilDate&, const app::Place&, const app::ChartPreferences&) override
    {
        screens::PanchangDay copy = m_day;
        m_moment.mark();
        return copy;
    }
    screens::PanchangCalendars calendars(
        const screens::CalendarRequest&, std::stop_token, const engine::ScanProgress&) override
    {
        return {};
    }

private:
    screens::PanchangDay m_day;
    DataMoment& m_moment;
};

// The end of the first frame painted in a window once armed: its first
// paint event, then the return to the event loop.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget& window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~FrameWatch() override { qApp->removeEventFilter(this); }
    void arm(std::function<void()> atFrameEnd)
    {
        m_atFrameEnd = std::move(atFrameEnd);
        m_armed = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_armed || event->type() != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != &m_window) return false;
        m_armed = false;
        QTimer::singleShot(0, this, m_atFrameEnd);
        return false;
    }

private:
    QWidget& m_window;
    std::function<void()> m_atFrameEnd;
    bool m_armed = false;
};

struct Fixture {
    QTemporaryDir home;
    std::unique_ptr<app::AppController> controller;
    std::unique_ptr<app::JyotishService> engine;
    screens::testing::FakeRouter router;
    std::unique_ptr<velari::test::TestScreenServices> services;
    std::vector<app::Place> cities;
    app::Place city;
    screens::PanchangDay day;
    DataMoment moment;
    QWidget host;
    QVBoxLayout* column = nullptr;

    Fixture()
    {
        bench::writeKundliStore(home.path().toStdString(), KundliCount);
        controller = velari::test::temporaryController(home.path());
        engine = velari::test::startedTestAssetsService();
        // 09:30 in New Delhi on a Thursday: the day is today, with "Right now".
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 12, 17, 4, 0, 0, 0 });
        services = std::make_unique<velari::test::TestScreenServices>(
            *controller, *engine, router, [now] { return now; });
        cities = app::bundledCities()();
        city = app::pickDefaultCity(cities, controller->defaultCity());
        screens::ServicePanchangSource real(*engine, velari::test::testPlaceZones());
        day = real.day(app::PlaceClock(velari::test::testPlaceZones(), city, false).today(now),
            city, controller->chartPreferences());
        host.resize(1400, 900);
        column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        host.show();
        waitFor([this] { return host.isVisible(); });
        QApplication::processEvents();
    }
};

Fixture& fixture()
{
    // Ended by the main while its QApplication stands.
    static auto* instance = [] {
        auto* made = new Fixture;
        bench::atBenchEnd([made] { delete made; });
        return made;
    }();
    return *instance;
}

// The lean page: the same day's text, a plain label a line, built when the
// data arrives from the same lane.
class PlainDayPage : public QScrollArea {
public:
    PlainDayPage(const Fixture& f, app::EngineExecutor& lane, GivenDaySource& source)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        const app::Place city = f.city;
        const engine::CivilDate date = f.day.panchang.date;
        lane.run(
            this, [&source, city, date] { return source.day(date, city, {}); },
            [this, city](const screens::PanchangDay& day) {
                const app::PlaceClock clock(velari::test::testPlaceZones(), city, false);
                const std::string text = screens::panchangCopyText(
                    city.name, day.panchang, day.timings, clock, { 2026, 12, 17, 9, 30, 0, 0 });
                auto* content = new QWidget;
                auto* column = new QVBoxLayout(content);
                for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n')))
                    column->addWidget(new QLabel(line));
                setWidget(content);
                m_shown = true;
                if (onShown) onShown();
            },
            [](const std::exception_ptr&) {});
    }
    [[nodiscard]] bool shown() const { return m_shown; }
    std::function<void()> onShown;

private:
    bool m_shown = false;
};

struct VisitTimes {
    double afterDataMs = 0;
    double filledMs = 0; // from the data to the page's cards holding it
    double visitMs = 0; // the benchmark's time
    double cpuMs = 0;
};

// Builds a page with build(), shows it in the host and waits for the first
// frame after shows() holds; the page goes untimed.
template <typename Build, typename Shows> VisitTimes visit(Fixture& f, Build build, Shows shows)
{
    f.moment.reset();
    FrameWatch frames(f.host);
    bool done = false;
    bool armed = false;
    VisitTimes times;
    const double cpuStart = threadCpuMs();
    const double start = f.moment.nowMs();
    std::unique_ptr<QWidget> page(build());
    f.column->addWidget(page.get());
    page->show();
    std::function<void()> check;
    if (auto* screen = qobject_cast<screens::PanchangScreen*>(page.get()))
        QObject::connect(screen, &screens::PanchangScreen::stateChanged, screen, [&] { check(); });
    else if (auto* plain = dynamic_cast<PlainDayPage*>(page.get()))
        plain->onShown = [&] { check(); };
    check = [&] {
        if (armed || !shows(page.get())) return;
        armed = true;
        times.filledMs = f.moment.msSinceReady();
        frames.arm([&] {
            times.afterDataMs = f.moment.msSinceReady();
            times.visitMs = f.moment.nowMs() - start;
            times.cpuMs = threadCpuMs() - cpuStart;
            done = true;
        });
        page->update();
    };
    check();
    waitFor([&] {
        check();
        return done;
    });
    page.reset();
    QApplication::processEvents();
    return times;
}

void report(benchmark::State& state, const VisitTimes& sum)
{
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["after_data_ms"] = benchmark::Counter(sum.afterDataMs, avg);
    state.counters["filled_ms"] = benchmark::Counter(sum.filledMs, avg);
    state.counters["ui_cpu_ms"] = benchmark::Counter(sum.cpuMs, avg);
}

void wrapperPanchangFirstVisit(benchmark::State& state)
{
    Fixture& f = fixture();
    VisitTimes sum;
    for (auto _ : state) {
        screens::PanchangScreenDeps deps;
        deps.source = std::make_shared<GivenDaySource>(f.day, f.moment);
        deps.cities = [&f] { return f.cities; };
        const VisitTimes times = visit(
            f,
            [&]() -> QWidget* {
                // Made in its window, as the shell makes its tabs.
                auto* screen = new screens::PanchangScreen(f.services->services(), deps, &f.host);
                screen->setDaySlot(new screens::DayTimelineSlot(f.services->services(),
                    std::make_shared<screens::ServiceMuhurtaSource>(*f.engine)));
                return screen;
            },
            [](QWidget* page) {
                return static_cast<screens::PanchangScreen*>(page)->panchang() != nullptr;
            });
        state.SetIterationTime(times.visitMs / 1000.0);
        sum.afterDataMs += times.afterDataMs;
        sum.filledMs += times.filledMs;
        sum.cpuMs += times.cpuMs;
    }
    report(state, sum);
}

void nativePanchangFirstVisit(benchmark::State& state)
{
    Fixture& f = fixture();
    VisitTimes sum;
    GivenDaySource source(f.day, f.moment);
    for (auto _ : state) {
        const VisitTimes times = visit(
            f,
            [&]() -> QWidget* {
                return new PlainDayPage(f, f.services->services().engineLane, source);
            },
            [](QWidget* page) { return static_cast<PlainDayPage*>(page)->shown(); });
        state.SetIterationTime(times.visitMs / 1000.0);
        sum.afterDataMs += times.afterDataMs;
        sum.filledMs += times.filledMs;
        sum.cpuMs += times.cpuMs;
    }
    report(state, sum);
}

} // namespace

BENCHMARK(wrapperPanchangFirstVisit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(nativePanchangFirstVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// With VELARI_SNAPSHOT_DIR set, the day view's pictures at 1400 and 800 px,
// in English and in Hindi, instead of the timings.
void saveSnapshots(const QString& folder)
{
    Fixture& f = fixture();
    for (const bool hindi : { false, true }) {
        app::AppSettings settings = f.controller->settings();
        settings.interpretationLanguage
            = hindi ? app::InterpretationLanguage::hi : app::InterpretationLanguage::en;
        f.controller->setDisplaySettings(settings);
        for (const int width : { 1400, 800 }) {
            f.host.resize(width, 1600);
            screens::PanchangScreenDeps deps;
            deps.source = std::make_shared<GivenDaySource>(f.day, f.moment);
            deps.cities = [&f] { return f.cities; };
            auto screen = std::make_unique<screens::PanchangScreen>(f.services->services(), deps);
            screen->setDaySlot(new screens::DayTimelineSlot(f.services->services(),
                std::make_shared<screens::ServiceMuhurtaSource>(*f.engine)));
            f.column->addWidget(screen.get());
            screen->show();
            waitFor([&] { return screen->panchang() != nullptr; });
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            f.host.grab().save(QStringLiteral("%1/panchang-%2-%3.png")
                                   .arg(folder, hindi ? QStringLiteral("hi") : QStringLiteral("en"))
                                   .arg(width));
        }
    }
}

int main(int argc, char** argv)
{
    return bench::runAppLookBench(
        argc, argv, [] { fixture(); }, [](const QString& folder) { saveSnapshots(folder); });
}
