// How long the window cannot answer while 40,000 and 1,000,000 kundlis are
// imported into the kundli list on show, and then written by "Export all":
// a UI-thread timer fires as often as the event loop lets it, and the longest
// time between two of its firings is printed ("gap_ms"), beside the whole
// time of the step. The goal is a longest gap under 100 ms.
#include "app/bundle/kundli_import.h"
#include "app/controller/app_controller.h"
#include "app/storage/storage_repository.h"
#include "bench/bench_teardown.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_flows.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/ui_gap_probe.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

using namespace velari;

namespace {

app::KundliProfile gapProfile(int i)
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
    return p;
}

// An empty store with the kundli list on show over it.
struct EmptyStoreWithList {
    EmptyStoreWithList()
    {
        const std::filesystem::path base = dir.path().toStdString();
        auto repository = std::make_unique<app::StorageRepository>([base] { return base; });
        repository->initStorage();
        controller = std::make_unique<app::AppController>(
            std::move(repository), [](engine::InterpretationLocale) {});
        controller->loadAppState();
        services = std::make_unique<test::TestScreenServices>(*controller, engine, router);
        list = std::make_unique<screens::KundliListScreen>(*services);
        list->resize(1000, 800);
        list->show();
        QApplication::processEvents();
    }
    ~EmptyStoreWithList()
    {
        list.reset();
        services.reset();
        controller.reset();
    }
    QTemporaryDir dir;
    std::unique_ptr<app::AppController> controller;
    screens::testing::FakeRouter router;
    app::JyotishService engine { std::make_unique<engine::Jyotish>(),
        test::testAssetsEphemerisFolders() };
    std::unique_ptr<test::TestScreenServices> services;
    std::unique_ptr<screens::KundliListScreen> list;
};

void runUntil(const std::function<bool()>& done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void importThenExportAll(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<app::KundliProfile> incoming;
    incoming.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        incoming.push_back(gapProfile(i));
    for (auto _ : state) {
        state.PauseTiming();
        EmptyStoreWithList fixture;
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        qint64 importGap = 0;
        {
            const test::UiGapProbe probe;
            bool done = false;
            fixture.controller->importProfilesOn(
                fixture.services->services().fileLane, incoming,
                app::ImportConflictPolicy::importAsNew,
                [&](const app::ImportResult&) { done = true; },
                [&](const std::exception_ptr&) { done = true; });
            runUntil([&] { return done; });
            QApplication::processEvents();
            importGap = probe.longestGapMs();
        }
        const auto imported = std::chrono::steady_clock::now();
        qint64 exportGap = 0;
        {
            const std::filesystem::path file
                = std::filesystem::path(fixture.dir.path().toStdString()) / "all.json";
            const test::UiGapProbe probe;
            screens::exportAllKundlisFlow(fixture.list.get(), fixture.services->services(),
                [&](QWidget*, const QString&,
                    std::function<void(std::optional<std::filesystem::path>)> onPicked) {
                    onPicked(file);
                });
            runUntil([&] {
                if (!std::filesystem::exists(file)) return false;
                for (QWidget* dialog : fixture.list->findChildren<QWidget*>("exportProgress"))
                    if (dialog->isVisible()) return false;
                return true;
            });
            QApplication::processEvents();
            exportGap = probe.longestGapMs();
        }
        const auto exported = std::chrono::steady_clock::now();
        state.counters["import_gap_ms"] = static_cast<double>(importGap);
        state.counters["export_gap_ms"] = static_cast<double>(exportGap);
        state.counters["import_s"] = std::chrono::duration<double>(imported - started).count();
        state.counters["export_s"] = std::chrono::duration<double>(exported - imported).count();
    }
}

} // namespace

BENCHMARK(importThenExportAll)
    ->Arg(40'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
