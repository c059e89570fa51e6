// The Home tab's first frame over a store of 10,000 kundlis, at 1400 px (two
// columns) and 800 px (one), with the cards' results given: the engine's
// work is done once before the runs. Beside it, a page of the same cards
// with plain labels: one frame per card, a label per text the dashboard
// shows on its first frame, in the same columns.
//
// Each run times the page's construction to the end of its first painted
// frame (the benchmark's time); "ui_cpu_ms" is the UI thread's CPU over it.
// For the dashboard, "filled_ms" runs on until every card shows its result
// (the forecasts wait their delay first) and "refill_frame_ms" is the
// longest frame after one of those arrivals.
#include "bench/bench_kundlis.h"
#include "bench/bench_teardown.h"
#include "bench/ratio_reporter.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/home/dashboard/day_cards.h"
#include "screens/home/dashboard/forecast_cards.h"
#include "screens/home/dashboard/guru_tip_card.h"
#include "screens/home/dashboard/home_screen.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "bench/app_look_main.h"
#include "bench/bench_wait.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

using namespace velari;

namespace {

using bench::threadCpuMs;

// Gives the waits in this file one shared failure message; the condition is the caller's.
void waitFor(const std::function<bool()>& done)
{
    bench::waitFor(done, "The page did not settle");
}

// Must stay at least 1, because the fixture takes the front of the sorted profiles to compute the
// results it hands out.
constexpr int KundliCount = 10'000;

// Notes the end of every frame painted in a window: its first paint event,
// then the return to the event loop; the frame's length runs from the
// first event handled after the previous frame ended.
class FrameWatch : public QObject {
public:
    // Starts the clock at once, so a page built after the watch has its construction counted in
    // the first frame's end. The filter sits on the application because paint events go to the
    // individual child widgets, not only to the window.
    explicit FrameWatch(QWidget& window)
        : m_window(window)
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~FrameWatch() override { qApp->removeEventFilter(this); }
    [[nodiscard]] int frames() const { return m_frames; }
    [[nodiscard]] double firstFrameEndMs() const { return m_firstEndMs; }
    [[nodiscard]] double lastFrameEndMs() const { return m_lastEndMs; }
    [[nodiscard]] double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }

protected:
    // Counts one frame for a whole burst of paints: the first paint in the window sets m_pending,
    // later ones are passed over, and the zero timer ends the frame. It returns false on every
    // path, so no event is held back from its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_pending) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Paints of other top-level windows do not count, whatever page is being timed.
        if (widget == nullptr || widget->window() != &m_window) return false;
        m_pending = true;
        // A zero timer fires only once control is back in the event loop, after the widgets of
        // this pass have painted. With the watch as its context object, a timer still waiting when
        // the watch is destroyed does not run.
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            m_lastEndMs = elapsedMs();
            if (m_frames++ == 0) m_firstEndMs = m_lastEndMs;
        });
        return false;
    }

private:
    QWidget& m_window;
    QElapsedTimer m_clock;
    bool m_pending = false;
    int m_frames = 0;
    // Stays at -1 until a frame has ended, so read it only after frames() has risen above 0.
    double m_firstEndMs = -1;
    double m_lastEndMs = -1;
};

// The cards' results, computed once by the engine and then handed out.
struct GivenResults {
    screens::ForecastLines forecast;
    screens::TransitSummary transits;
    screens::PanchangSummary panchang;
    std::vector<screens::CalendarEntry> calendar;
    engine::BilingualText tip;

    // The functions capture this object by pointer, so it must outlive every page built from them
    // and must not move. They ignore their arguments: each call returns a copy of the stored
    // result, whichever profile, place or language is asked for.
    [[nodiscard]] screens::HomeSources sources() const
    {
        screens::HomeSources s;
        s.forecast = [this](const auto&, const auto&, auto, auto) { return forecast; };
        s.transits = [this](const auto&, const auto&, auto, auto) { return transits; };
        s.panchang = [this](const auto&, const auto&, auto) { return panchang; };
        s.calendar = [this](const auto&, const auto&, auto) { return calendar; };
        s.tip = [this](const auto&, const auto&, const auto&, auto, auto) { return tip; };
        return s;
    }
};

struct Fixture {
    // Members are destroyed in reverse order, which matters here: the host goes first, then the
    // services, then the router, engine and controller they were built from, and the folder last.
    QTemporaryDir home;
    std::unique_ptr<app::AppController> controller;
    std::unique_ptr<app::JyotishService> engine;
    screens::testing::FakeRouter router;
    std::unique_ptr<velari::test::TestScreenServices> services;
    GivenResults given;
    QWidget host;
    QVBoxLayout* column = nullptr;

    Fixture()
    {
        // The store has to be on disk before the controller is made over the same folder, since a
        // profile is taken from that controller below.
        bench::writeKundliStore(home.path().toStdString(), KundliCount);
        controller = velari::test::temporaryController(home.path());
        controller->setDefaultCity(std::string("New Delhi, Delhi, India"));
        engine = velari::test::startedTestAssetsService();
        // A fixed moment, 04:00 UTC, which is 09:30 at the city's offset of 330 minutes. The
        // screen's clock returns the same instant, so it agrees with the results computed for it
        // here.
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 12, 17, 4, 0, 0, 0 });
        services = std::make_unique<velari::test::TestScreenServices>(
            *controller, *engine, router, [now] { return now; });
        // The real sources are called once each, outside the timed loops; afterwards the pages get
        // only the stored copies.
        const screens::HomeSources real
            = screens::engineHomeSources(*engine, velari::test::testPlaceZones());
        const app::KundliProfile first = controller->sortedProfiles().front();
        const app::ChartPreferences preferences = controller->chartPreferences();
        const auto locale = engine::InterpretationLocale::en;
        const app::Place city { "New Delhi, Delhi, India", 28.6139, 77.2090, 216, 330 };
        given.forecast = real.forecast(first, preferences, locale, now);
        given.transits = real.transits(first, preferences, locale, now);
        given.panchang = real.panchang(city, preferences, now);
        given.calendar = real.calendar(city, preferences, now);
        given.tip = real.tip(first, city, preferences, locale, now);
        column = new QVBoxLayout(&host);
        // Without margins the page gets the host's full width, so a benchmark argument of 800
        // really is an 800 px page.
        column->setContentsMargins(0, 0, 0, 0);
        host.resize(1400, 900);
        host.show();
        // The host is shown and its waiting events handled here, so that opening the window does
        // not fall into the first timed frame.
        waitFor([this] { return host.isVisible(); });
        QApplication::processEvents();
    }
};

// Built on the first call and shared by both benchmarks and the snapshots. It holds a widget, so a
// QApplication must exist by then, and it is deleted through the end-of-bench hook rather than as
// a static object, which would outlive that application.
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

// A card whose load ended in an error does not count as filled, so a failed source leaves the wait
// unmet instead of being timed as a result. The forecast and transits cards must also have dropped
// their placeholder lines, beyond reporting that their load is over.
bool filled(const screens::HomeScreen& home)
{
    const auto done
        = [](const screens::LoadableState& load) { return !load.isLoading() && !load.error(); };
    return done(home.panchangCard()->load()) && done(home.calendarCard()->load())
        && done(home.forecastCard()->load()) && done(home.transitsCard()->load())
        && done(home.tipCard()->load())
        && !home.forecastCard()->lineTexts().contains(QStringLiteral("Loading..."))
        && !home.transitsCard()->lineTexts().contains(QStringLiteral("Loading..."));
}

// Each run builds a new page in the shared host and takes two measurements: up to the first frame,
// which is the reported time, and then up to the filled page, which goes only into the counters.
void wrapperDashboardFirstFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    f.host.resize(int(state.range(0)), 900);
    // Handles the resize before the loop, so that its layout and repaint are not charged to the
    // first run.
    QApplication::processEvents();
    double cpuMs = 0;
    double filledMs = 0;
    double refillFrameMs = 0;
    for (auto _ : state) {
        FrameWatch frames(f.host);
        const double cpuStart = threadCpuMs();
        auto home
            = std::make_unique<screens::HomeScreen>(f.services->services(), f.given.sources());
        f.column->addWidget(home.get());
        home->show();
        waitFor([&] { return frames.frames() > 0; });
        cpuMs += threadCpuMs() - cpuStart;
        // The library takes seconds and the watch gives milliseconds: a first frame ending at 45
        // ms is reported as 0.045.
        state.SetIterationTime(frames.firstFrameEndMs() / 1000.0);

        state.PauseTiming();
        // Each arrival's frame, from the event that brought it.
        double arrivalStart = frames.elapsedMs();
        int seen = frames.frames();
        double longest = 0;
        // The condition keeps state between calls. If a frame has ended since the last call, its
        // length runs from the end of that call to the frame's end; then the start moves to now.
        // With the last call ending at 120 ms and the frame at 131 ms the length is 11 ms, and a
        // later frame of 8 ms leaves longest at 11.
        waitFor([&] {
            if (frames.frames() != seen) {
                longest = std::max(longest, frames.lastFrameEndMs() - arrivalStart);
                seen = frames.frames();
            }
            arrivalStart = frames.elapsedMs();
            return filled(*home);
        });
        // The cards can report their results before these are painted. Asking for one more paint
        // and waiting for a further frame puts the filled time after a paint, not merely after the
        // data's arrival.
        const int before = frames.frames();
        home->update();
        waitFor([&] { return frames.frames() > before; });
        filledMs += frames.lastFrameEndMs();
        refillFrameMs += longest;
        // Deleting the page also takes it out of the host and its layout, so the next run starts
        // with an empty column.
        home.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Divides each sum by the number of runs: 250 ms gathered over 10 runs is shown as 25.
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["ui_cpu_ms"] = benchmark::Counter(cpuMs, avg);
    state.counters["filled_ms"] = benchmark::Counter(filledMs, avg);
    state.counters["refill_frame_ms"] = benchmark::Counter(refillFrameMs, avg);
}

// What the dashboard shows on its first frame: per card (an AppCard, or the
// page itself for texts outside one), its visible texts in order, and the
// column it stands in.
struct ShownCard {
    bool card = false;
    bool right = false;
    QStringList texts;
};

// Walks the page's descendants and groups neighbouring texts that have the same owner. If texts of
// another owner come between, the card gets a second entry. The page must already be laid out,
// because positions decide the column.
std::vector<ShownCard> shownCards(QWidget& page)
{
    std::vector<ShownCard> cards;
    // Finds the nearest AppCard above the widget, stopping below the page; null means the text
    // stands outside a card.
    const auto ownerOf = [&page](QWidget* widget) -> QWidget* {
        for (QWidget* at = widget->parentWidget(); at != nullptr && at != &page;
             at = at->parentWidget())
            if (qobject_cast<screens::AppCard*>(at) != nullptr) return at;
        return nullptr;
    };
    QWidget* lastOwner = &page;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&page)) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* field = qobject_cast<QLineEdit*>(widget))
            text = field->placeholderText();
        if (text.isEmpty()) continue;
        QWidget* owner = ownerOf(widget);
        // Null owners always open a new entry, so loose texts are never merged with each other,
        // even when they follow one another.
        if (cards.empty() || owner != lastOwner || owner == nullptr) {
            const QPoint at = widget->mapTo(&page, QPoint());
            // Only an entry's first text decides its column. On a 1400 px page the limit is 740,
            // so a text starting at 860 goes right and one at 700 goes left.
            cards.push_back({ owner != nullptr, at.x() > page.width() / 2 + 40, {} });
            lastOwner = owner;
        }
        cards.back().texts << text;
    }
    return cards;
}

// The plain page: the same cards and texts in two columns (or one).
QWidget* plainDashboard(const std::vector<ShownCard>& cards)
{
    // Returned without a parent, so the caller owns it. Everything made below ends up under it
    // through the layouts and setWidget, and is deleted with it.
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The stretches share the free width 3 to 2, so 1,000 px would give 600 and 400 where the
    // contents allow it.
    row->addLayout(left, 3);
    row->addLayout(right, 2);
    for (const ShownCard& shown : cards) {
        QVBoxLayout* column = shown.right ? right : left;
        QVBoxLayout* into = column;
        if (shown.card) {
            auto* frame = new QFrame;
            frame->setFrameShape(QFrame::StyledPanel);
            into = new QVBoxLayout(frame);
            column->addWidget(frame);
        }
        for (const QString& text : shown.texts) {
            auto* label = new QLabel(text);
            label->setWordWrap(true);
            into->addWidget(label);
        }
    }
    // Takes up the spare height, so a shorter column keeps its cards at the top instead of
    // spreading them.
    left->addStretch(1);
    right->addStretch(1);
    // Set only after the content has its layout, as QScrollArea requires for the content to be
    // shown properly.
    scroller->setWidget(content);
    return scroller;
}

// First shows one real dashboard, untimed and at the same width, and copies its texts after the
// first frame, so placeholders of cards still loading are copied too. The loop then times plain
// pages made from that list, in the same way as the dashboard's first frame.
void nativeDashboardFirstFrame(benchmark::State& state)
{
    Fixture& f = fixture();
    f.host.resize(int(state.range(0)), 900);
    QApplication::processEvents();
    std::vector<ShownCard> cards;
    {
        FrameWatch frames(f.host);
        auto home
            = std::make_unique<screens::HomeScreen>(f.services->services(), f.given.sources());
        f.column->addWidget(home.get());
        home->show();
        waitFor([&] { return frames.frames() > 0; });
        cards = shownCards(*home);
    }
    QApplication::processEvents();
    double cpuMs = 0;
    for (auto _ : state) {
        FrameWatch frames(f.host);
        const double cpuStart = threadCpuMs();
        std::unique_ptr<QWidget> page(plainDashboard(cards));
        f.column->addWidget(page.get());
        page->show();
        waitFor([&] { return frames.frames() > 0; });
        cpuMs += threadCpuMs() - cpuStart;
        state.SetIterationTime(frames.firstFrameEndMs() / 1000.0);
        state.PauseTiming();
        page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ui_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    // Counts entries, so each text outside a card adds one as well.
    state.counters["cards"] = double(cards.size());
}

// With VELARI_SNAPSHOT_DIR set, the filled dashboard's pictures at 1400 and
// 800 px, in English and in Hindi, instead of the timings.
void saveSnapshots(const QString& folder)
{
    Fixture& f = fixture();
    for (const bool hindi : { false, true }) {
        app::AppSettings settings = f.controller->settings();
        settings.interpretationLanguage
            = hindi ? app::InterpretationLanguage::hi : app::InterpretationLanguage::en;
        // Applied before the page is built, so the new page starts out in this language.
        f.controller->setDisplaySettings(settings);
        for (const int width : { 1400, 800 }) {
            f.host.resize(width, 1300);
            auto home
                = std::make_unique<screens::HomeScreen>(f.services->services(), f.given.sources());
            f.column->addWidget(home.get());
            home->show();
            // A filled page may still have graphics effects on visible widgets; the picture waits
            // until none is left, so it does not catch them midway.
            waitFor([&] {
                if (!filled(*home)) return false;
                for (const QWidget* widget : home->findChildren<QWidget*>())
                    if (widget->isVisible() && widget->graphicsEffect() != nullptr) return false;
                return true;
            });
            QApplication::processEvents();
            // The first arg call fills the folder and language and the second the width, giving
            // names such as home-hi-800.png.
            f.host.grab().save(QStringLiteral("%1/home-%2-%3.png")
                                   .arg(folder, hindi ? QStringLiteral("hi") : QStringLiteral("en"))
                                   .arg(width));
        }
    }
}

} // namespace

// With manual time the reported figure is what SetIterationTime was given, not the loop's own
// clock, so filling and tearing down the page stay out of it.
BENCHMARK(wrapperDashboardFirstFrame)
    ->Arg(1400)
    ->Arg(800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(nativeDashboardFirstFrame)
    ->Arg(1400)
    ->Arg(800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char** argv)
{
    // The fixture is built once whichever caller comes first, since the benchmarks and snapshots
    // reach it through the same function.
    return bench::runAppLookBench(
        argc, argv, [] { fixture(); }, [](const QString& folder) { saveSnapshots(folder); });
}
