// The kundli list with 10,000 saved kundlis: showing the screen, one
// keystroke in its search, a save and a delete, and the memory the list adds
// to the process ("wrapperList/..."). Beside each, the same step for a lean
// list ("nativeList/..."): a QListView over a plain model of the same rows in
// the same order, filtered by a straight loop with the same rule, each row one
// line of text; main checks that both show the same rows before timing, and
// the ratios are printed after the table. The list that builds one widget
// per row and re-reads the store after every write, as the list once did, is
// timed too. Beside the list's show, the home dashboard's first frame over
// the same store and the load of each of its cards.
#include "app/controller/app_controller.h"
#include "app/places/places.h"
#include "app/storage/storage_repository.h"
#include "bench/bench_teardown.h"
#include "bench/resident_memory.h"
#include "screens/home/dashboard/home_screen.h"
#include "screens/home/dashboard/home_sources.h"
#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/home/kundli_list/kundli_list_row.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace velari;
using namespace velari::screens;

namespace {

constexpr int Count = 10'000;

app::KundliProfile profileNumber(int i)
{
    app::KundliProfile p;
    char id[48];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
    p.id = id;
    p.name = "Kundli " + std::to_string(i);
    p.birthDateTime = { 1950 + i % 70, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60, 0 };
    p.latitude = 8.0 + (i % 2800) / 100.0;
    p.longitude = 68.0 + (i % 2900) / 100.0;
    p.placeLabel = "Place " + std::to_string(i % 500);
    p.utcOffsetMinutes = 330;
    p.createdAt = engine::Instant(std::chrono::milliseconds(1'700'000'000'000LL + i));
    p.notes = i % 3 == 0 ? "Imported for the benchmark" : "";
    return p;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A controller over a fresh store of Count kundlis, written in one import.
// The controller is made as the first member after the folder: the services
// below refer to it.
std::unique_ptr<app::AppController> storeOfCount(const QTemporaryDir& dir, int count)
{
    const std::filesystem::path base = dir.path().toStdString();
    auto repository = std::make_unique<app::StorageRepository>([base] { return base; });
    repository->initStorage();
    auto controller = std::make_unique<app::AppController>(
        std::move(repository), [](engine::InterpretationLocale) {});
    controller->loadAppState();
    std::vector<app::KundliProfile> profiles;
    for (int i = 0; i < count; ++i)
        profiles.push_back(profileNumber(i));
    controller->importProfiles(profiles, app::ImportConflictPolicy::skip);
    return controller;
}

struct Store {
    explicit Store(int count = Count)
        : controller(storeOfCount(dir, count))
    {
    }
    QTemporaryDir dir;
    std::unique_ptr<app::AppController> controller;
    screens::testing::FakeRouter router;
    app::JyotishService engine { std::make_unique<engine::Jyotish>(),
        test::testAssetsEphemerisFolders() };
    test::TestScreenServices services { *controller, engine, router };
};

// The list as it was: a widget per matching row, all rebuilt on every change.
class WidgetRowList : public QScrollArea {
public:
    explicit WidgetRowList(const screens::ScreenServices& services)
        : m_services(services)
        , m_controller(services.controller)
    {
        setWidgetResizable(true);
        setWidget(new QWidget);
        new QVBoxLayout(widget());
        rebuild();
    }
    void setQuery(const QString& query)
    {
        m_query = searchQueryOf(query);
        rebuild();
    }
    void rebuild()
    {
        QLayout* column = widget()->layout();
        while (QLayoutItem* item = column->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const app::KundliProfile& profile : m_controller.sortedProfiles()) {
            if (!profileMatchesQuery(profile, m_query)) continue;
            column->addWidget(new KundliListRow(
                m_services, profile, false, [] {}, [](const QString&) {}, [] {}, widget()));
        }
    }

private:
    screens::ScreenServices m_services;
    app::AppController& m_controller;
    QString m_query;
};

// A window already on screen, as the shell's is when the user opens the
// Kundli tab: the list shows as a page inside it, without a new window and
// its first backing store.
struct HostWindow {
    HostWindow()
    {
        window.resize(1000, 800);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        window.show();
        settle();
    }
    void place(QWidget& page)
    {
        window.layout()->addWidget(&page);
        page.show();
        settle();
        window.repaint();
    }
    QWidget window;
};

struct PagedScreen {
    explicit PagedScreen(Store& store)
        : screen(store.services)
    {
    }
    void show()
    {
        screen.resize(1000, 800);
        screen.show();
        settle();
        screen.repaint();
    }
    void showIn(HostWindow& host) { host.place(screen); }
    void type(const QString& text)
    {
        screen.searchField()->setText(text);
        screen.repaint();
    }
    // Until the search keys made off the UI thread have come.
    void waitUntilSearchable()
    {
        while (!screen.model()->searchKeysReady())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    KundliListScreen screen;
};

struct WidgetScreen {
    explicit WidgetScreen(Store& store)
        : list(store.services)
        , controller(*store.controller)
    {
    }
    void show()
    {
        list.resize(1000, 800);
        list.show();
        settle();
        list.repaint();
    }
    void showIn(HostWindow& host) { host.place(list); }
    void type(const QString& text)
    {
        list.setQuery(text);
        settle();
        list.repaint();
    }
    WidgetRowList list;
    app::AppController& controller;
};

// ---- the lean list: a plain model of one line per row under a QListView.

class LeanModel final : public QAbstractListModel {
public:
    struct Row {
        std::string id;
        engine::Instant createdAt;
        QString name;
        QString place;
        QString notes;
    };

    explicit LeanModel(const std::vector<app::KundliProfile>& profiles)
    {
        m_all.reserve(profiles.size());
        for (const app::KundliProfile& p : profiles)
            m_all.push_back(rowOf(p));
        // Newest first, as the list's default order.
        std::ranges::stable_sort(m_all, std::ranges::greater {}, &Row::createdAt);
        filter();
    }
    void setQuery(const QString& query)
    {
        beginResetModel();
        m_query = query.trimmed();
        filter();
        endResetModel();
    }
    void store(const app::KundliProfile& profile)
    {
        remove(profile.id);
        Row row = rowOf(profile);
        const auto at = std::ranges::upper_bound(
            m_all, row.createdAt, std::ranges::greater {}, &Row::createdAt);
        const auto index = std::size_t(at - m_all.begin());
        m_all.insert(at, std::move(row));
        const auto shownAt = std::ranges::lower_bound(m_shown, index);
        const int r = int(shownAt - m_shown.begin());
        for (auto it = shownAt; it != m_shown.end(); ++it)
            ++*it;
        if (!matches(m_all[index])) return;
        beginInsertRows({}, r, r);
        m_shown.insert(m_shown.begin() + r, index);
        endInsertRows();
    }
    void remove(const std::string& id)
    {
        const auto at = std::ranges::find(m_all, id, &Row::id);
        if (at == m_all.end()) return;
        const auto index = std::size_t(at - m_all.begin());
        m_all.erase(at);
        const auto shownAt = std::ranges::lower_bound(m_shown, index);
        const bool shown = shownAt != m_shown.end() && *shownAt == index;
        const int r = int(shownAt - m_shown.begin());
        for (auto it = shown ? shownAt + 1 : shownAt; it != m_shown.end(); ++it)
            --*it;
        if (!shown) return;
        beginRemoveRows({}, r, r);
        m_shown.erase(m_shown.begin() + r);
        endRemoveRows();
    }
    [[nodiscard]] std::string idAt(int row) const { return m_all[m_shown[std::size_t(row)]].id; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        const Row& row = m_all[m_shown[std::size_t(index.row())]];
        return QString(row.name + QStringLiteral(" \u00b7 ") + row.place);
    }

private:
    static Row rowOf(const app::KundliProfile& p)
    {
        return { p.id, p.createdAt, QString::fromStdString(p.name),
            QString::fromStdString(p.placeLabel), QString::fromStdString(p.notes) };
    }
    [[nodiscard]] bool matches(const Row& row) const
    {
        return m_query.isEmpty() || row.name.contains(m_query, Qt::CaseInsensitive)
            || row.place.contains(m_query, Qt::CaseInsensitive)
            || row.notes.contains(m_query, Qt::CaseInsensitive);
    }
    void filter()
    {
        m_shown.clear();
        for (std::size_t i = 0; i < m_all.size(); ++i)
            if (matches(m_all[i])) m_shown.push_back(i);
    }

    std::vector<Row> m_all;
    std::vector<std::size_t> m_shown; // indices into m_all, in order
    QString m_query;
};

// A search field above the list, as the screen has.
class LeanList final : public QWidget {
public:
    explicit LeanList(app::AppController& controller)
        : m_model(controller.sortedProfiles())
    {
        auto* column = new QVBoxLayout(this);
        column->addWidget(&m_search);
        m_view.setModel(&m_model);
        m_view.setUniformItemSizes(true);
        column->addWidget(&m_view);
        connect(&m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.setQuery(text); });
        connect(&controller, &app::AppController::profileStored, this,
            [this](const app::KundliProfile& profile) { m_model.store(profile); });
        connect(&controller, &app::AppController::profileRemoved, this,
            [this](const std::string& id) { m_model.remove(id); });
    }
    QLineEdit m_search;
    QListView m_view;
    LeanModel m_model;
};

struct LeanScreen {
    explicit LeanScreen(Store& store)
        : list(*store.controller)
    {
    }
    void show()
    {
        list.resize(1000, 800);
        list.show();
        settle();
        list.repaint();
    }
    void showIn(HostWindow& host) { host.place(list); }
    void type(const QString& text)
    {
        list.m_search.setText(text);
        list.repaint();
    }
    void waitUntilSearchable() { }
    LeanList list;
};

// The lean list shows the rows the screen shows, in its order, for searches
// that match all, none and some, and after a save and a delete.
bool listsAgree()
{
    Store store;
    PagedScreen ours(store);
    LeanScreen lean(store);
    const auto same = [&](const char* what) {
        const KundliListModel& model = *ours.screen.model();
        bool equal = model.rowCount() == lean.list.m_model.rowCount();
        for (int r = 0; equal && r < model.rowCount(); ++r)
            equal = model.profileAt(r).id == lean.list.m_model.idAt(r);
        if (!equal)
            std::fprintf(stderr, "The lean list differs %s: %d rows against %d\n", what,
                lean.list.m_model.rowCount(), model.rowCount());
        return equal;
    };
    bool agree = same("unfiltered");
    for (const char* query : { "k", "kx", "Kundli 12", " place 7", "benchmark" }) {
        ours.type(QString::fromLatin1(query));
        lean.type(QString::fromLatin1(query));
        agree = agree && same(query);
    }
    const app::KundliProfile added = profileNumber(Count + 1);
    store.controller->saveProfile(added);
    settle();
    agree = agree && same("after a save");
    store.controller->deleteProfile(added.id);
    settle();
    return agree && same("after a delete");
}

// Registered first, so it runs before anything is timed: a lean list that
// shows other rows would make its ratios meaningless.
void leanListAgrees(benchmark::State& state)
{
    for (auto _ : state)
        if (!listsAgree()) std::exit(1);
}

// From making the screen until it has painted. InAppWindow: as a page of a
// window already shown; else as a window of its own.
template <typename Screen, bool InAppWindow> void showTheList(benchmark::State& state)
{
    Store store;
    std::unique_ptr<HostWindow> host;
    if constexpr (InAppWindow) host = std::make_unique<HostWindow>();
    for (auto _ : state) {
        state.PauseTiming();
        const double before = bench::residentMiB();
        state.ResumeTiming();
        auto screen = std::make_unique<Screen>(store);
        if constexpr (InAppWindow)
            screen->showIn(*host);
        else
            screen->show();
        state.PauseTiming();
        state.counters["addedMiB"] = bench::residentMiB() - before;
        screen.reset();
        settle();
        state.ResumeTiming();
    }
}

template <typename Screen> void typeOneLetter(benchmark::State& state)
{
    Store store;
    Screen screen(store);
    screen.show();
    bool flip = false;
    for (auto _ : state) {
        // "k" matches every row, "kx" none: the change each keystroke makes
        // alternates between the two largest.
        screen.type(flip ? QStringLiteral("k") : QStringLiteral("kx"));
        flip = !flip;
    }
}

// What start-up does before the list can show: every stored kundli read,
// parsed and put in order.
void loadTheStore(benchmark::State& state)
{
    Store store;
    for (auto _ : state)
        store.controller->loadAppState();
}

constexpr int FirstKeystrokeCount = 40'000;

// A store of 40,000 kundlis, written once for every run that needs it and
// ended by the main while its QApplication stands.
Store& storeOf40000()
{
    static Store* made = [] {
        auto* store = new Store(FirstKeystrokeCount);
        bench::atBenchEnd([store] { delete store; });
        return store;
    }();
    return *made;
}

// The first letter typed after the list shows, over 40,000 kundlis, to its
// repaint. The screen makes its search keys off the UI thread while it
// shows; their arrival is waited for untimed, as a person's first letter
// comes later. The lean list holds its texts from the start.
template <typename Screen> void firstKeystroke(benchmark::State& state)
{
    Store& store = storeOf40000();
    HostWindow host;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>(store);
        screen->showIn(host);
        screen->waitUntilSearchable();
        state.ResumeTiming();
        screen->type(QStringLiteral("k"));
        state.PauseTiming();
        screen.reset();
        settle();
        state.ResumeTiming();
    }
}

// A save of a new kundli and the delete of it, each until the list shows it.
template <typename Screen, bool Reload> void saveAndDelete(benchmark::State& state)
{
    Store store;
    Screen screen(store);
    screen.show();
    const app::KundliProfile added = profileNumber(Count + 1);
    for (auto _ : state) {
        store.controller->saveProfile(added);
        if constexpr (Reload) store.controller->loadAppState();
        settle();
        store.controller->deleteProfile(added.id);
        if constexpr (Reload) store.controller->loadAppState();
        settle();
    }
    state.SetItemsProcessed(2 * state.iterations()); // writes: one save, one delete
}

// The list's own part of a save and a delete: the controller's notices of
// the one profile, as its write sends them, until the list has repainted.
void listUpdateOfASaveAndADelete(benchmark::State& state)
{
    Store store;
    PagedScreen screen(store);
    screen.show();
    const app::KundliProfile added = profileNumber(Count + 1);
    for (auto _ : state) {
        emit store.controller->profileStored(added);
        screen.screen.repaint();
        emit store.controller->profileRemoved(added.id);
        screen.screen.repaint();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// The dashboard from its making until its first frame is painted, as a page
// of a window already shown: its cards show their loading state.
void showTheDashboard(benchmark::State& state)
{
    Store store;
    HostWindow host;
    for (auto _ : state) {
        auto screen = std::make_unique<HomeScreen>(store.services);
        host.place(*screen);
        state.PauseTiming();
        screen.reset();
        app::EngineExecutor::files().waitForIdle();
        app::EngineExecutor::instance().waitForIdle();
        settle();
        state.ResumeTiming();
    }
}

// What each card computes once its delay is over, on a started engine.
enum class Card { forecast, transits, panchang, calendar, tip };

void loadACard(benchmark::State& state, Card card)
{
    app::JyotishService& engine = test::sharedTestAssetsService();
    const HomeSources sources = engineHomeSources(engine, velari::test::testPlaceZones());
    const app::KundliProfile profile = profileNumber(42);
    const app::ChartPreferences preferences = app::DefaultChartPreferences;
    const app::Place city = app::loadCities().front();
    const engine::Instant now = engine::instantFromCivilUtc({ 2026, 12, 16, 6, 30, 0, 0 });
    for (auto _ : state) {
        switch (card) {
        case Card::forecast:
            benchmark::DoNotOptimize(
                sources.forecast(profile, preferences, engine::InterpretationLocale::en, now));
            break;
        case Card::transits:
            benchmark::DoNotOptimize(
                sources.transits(profile, preferences, engine::InterpretationLocale::en, now));
            break;
        case Card::panchang:
            benchmark::DoNotOptimize(sources.panchang(city, preferences, now));
            break;
        case Card::calendar:
            benchmark::DoNotOptimize(sources.calendar(city, preferences, now));
            break;
        case Card::tip:
            benchmark::DoNotOptimize(
                sources.tip(profile, city, preferences, engine::InterpretationLocale::en, now));
            break;
        }
    }
}

} // namespace

BENCHMARK(leanListAgrees)->Name("nativeList/agrees")->Iterations(1);
BENCHMARK(showTheDashboard)
    ->Name("dashboard/firstFrame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(loadACard, forecast, Card::forecast)
    ->Name("dashboard/card/forecast")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(loadACard, transits, Card::transits)
    ->Name("dashboard/card/transits")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(loadACard, panchang, Card::panchang)
    ->Name("dashboard/card/panchang")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(loadACard, calendar, Card::calendar)
    ->Name("dashboard/card/calendar")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(loadACard, tip, Card::tip)
    ->Name("dashboard/card/tip")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(listUpdateOfASaveAndADelete)
    ->Name("pagedList/listUpdateOfSaveThenDelete")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(showTheList<PagedScreen, false>)
    ->Name("wrapperList/show")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(showTheList<PagedScreen, true>)
    ->Name("wrapperList/showInAppWindow")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(typeOneLetter<PagedScreen>)
    ->Name("wrapperList/keystroke")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(loadTheStore)->Name("controller/load")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(firstKeystroke<PagedScreen>)
    ->Name("wrapperList/firstKeystroke40000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(firstKeystroke<LeanScreen>)
    ->Name("nativeList/firstKeystroke40000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(saveAndDelete<PagedScreen, false>)
    ->Name("wrapperList/saveThenDelete")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(showTheList<WidgetScreen, false>)
    ->Name("widgetRows/show")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(showTheList<WidgetScreen, true>)
    ->Name("widgetRows/showInAppWindow")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(typeOneLetter<WidgetScreen>)
    ->Name("widgetRows/keystroke")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(saveAndDelete<WidgetScreen, true>)
    ->Name("widgetRows/saveThenDelete")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(showTheList<LeanScreen, false>)
    ->Name("nativeList/show")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(showTheList<LeanScreen, true>)
    ->Name("nativeList/showInAppWindow")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(typeOneLetter<LeanScreen>)
    ->Name("nativeList/keystroke")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(saveAndDelete<LeanScreen, false>)
    ->Name("nativeList/saveThenDelete")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
