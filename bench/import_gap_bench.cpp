// How long the window cannot answer while a bundle file of 40,000 and of
// 1,000,000 kundlis is imported through the app's own flow (the file read,
// the one transaction, the list on show taking the rows), and then written by
// "Export all": a UI-thread timer fires as often as the event loop lets it,
// and the longest time between two of its firings is printed ("gap_ms"),
// beside the whole time of the step. The goal is a longest gap under 100 ms.
//
// Each bundle file is written once per run, into a temporary folder, outside
// the timing. The 1,000,000 case takes about a minute and a half (its import
// a minute of it) and nearly 1 GiB of memory, so it runs only when asked for:
//   velari_page_bench --benchmark_filter=importThenExportAll/1000000
#include "app/bundle/bundle_export.h"
#include "app/controller/app_controller.h"
#include "app/storage/storage_repository.h"
#include "bench/bench_kundlis.h"
#include "bench/bench_teardown.h"
#include "screens/home/kundli_list/kundli_list_model.h"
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
#include <filesystem>
#include <map>
#include <memory>

using namespace velari;

namespace {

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

// The bundle of count kundlis, written on first use and kept for the run.
std::filesystem::path bundleOf(int count)
{
    static QTemporaryDir folder;
    static std::map<int, std::filesystem::path> written;
    if (const auto found = written.find(count); found != written.end()) return found->second;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString())
        / ("bundle_" + std::to_string(count) + ".json");
    {
        std::vector<app::KundliProfile> profiles;
        profiles.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            profiles.push_back(bench::benchKundli(i));
        app::writeAllProfiles(
            profiles, file, engine::Instant(std::chrono::milliseconds(1'750'000'000'000LL)));
    }
    written.emplace(count, file);
    return file;
}

void runUntil(const std::function<bool()>& done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

bool anyVisible(QWidget* parent, const char* name)
{
    for (QWidget* dialog : parent->findChildren<QWidget*>(name))
        if (dialog->isVisible()) return true;
    return false;
}

void importThenExportAll(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    if (count > 100'000
        && benchmark::GetBenchmarkFilter().find(std::to_string(count)) == std::string::npos) {
        state.SkipWithError("runs only when named: --benchmark_filter=importThenExportAll/1000000");
        return;
    }
    const std::filesystem::path bundle = bundleOf(static_cast<int>(count));
    for (auto _ : state) {
        state.PauseTiming();
        EmptyStoreWithList fixture;
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        qint64 importGap = 0;
        {
            const test::UiGapProbe probe;
            screens::importKundlisFlow(fixture.list.get(), fixture.services->services(),
                [&](QWidget*, std::function<void(std::optional<std::filesystem::path>)> onPicked) {
                    onPicked(bundle);
                });
            // Done when the list shows every kundli and no dialog is left.
            const screens::KundliListModel& model = *fixture.list->model();
            runUntil([&] {
                return !model.preparing() && model.totalCount() == count
                    && !anyVisible(fixture.list.get(), "importProgress");
            });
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
                return std::filesystem::exists(file)
                    && !anyVisible(fixture.list.get(), "exportProgress");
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
