// The Shodashvarga grid lays out and paints its sixteen tiles at 1500 pixels
// in under 50 ms; the Yogas & Doshas page with its insights builds in under
// 20 ms. India's independence chart, both on the offscreen platform.

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "app/storage/storage_repository.h"
#include "bench/widget_frame.h"
#include "engine/jyotish.h"
#include "screens/chart/analysis/static_analysis_pages.h"
#include "screens/chart/vargas/vargas_tab_page.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velari;

// Members are destroyed in reverse order, so the temporary directory, declared first, outlives the
// controller that was given its path.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<app::AppController> controller;
    std::unique_ptr<app::JyotishService> service;
    app::KundliProfile profile;
    engine::VedicChart chart;

    Fixture()
    {
        controller = test::temporaryController(dir.path(), std::chrono::milliseconds(2000));
        service = test::startedTestAssetsService();
        profile = screens::testing::india();
        // Needs the started service and the profile from the lines above. The chart is computed
        // once here, so no benchmark times its calculation.
        chart = service->chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
    }
};

Fixture& fixture()
{
    // Built on the first call, which comes from a benchmark body ahead of its timed loop, and then
    // shared by all benchmarks and their repeated runs.
    static Fixture made;
    return made;
}

// Each iteration makes a new tab, so the time covers construction, layout, painting and the tab's
// destruction. The image is allocated once outside the loop and reused.
void BM_ShodashvargaGridLayoutAndPaint1500(benchmark::State& state)
{
    Fixture& f = fixture();
    QImage image(1500, 4000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screens::VargasTabPage tab(*f.controller, *f.service);
        tab.resize(1500, 4000); // every tile in view
        tab.setShowGrid(true);
        tab.setChart(f.chart);
        tab.show();
        // Handles the events posted so far, so that pending layout work is done before the frame
        // is painted and falls within the measured time.
        QCoreApplication::processEvents();
        bench::renderWidgetFrame(tab, image, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        // Assigned, not added up: the report shows the tile count of the last iteration, a check
        // that the grid was really drawn.
        state.counters["tiles"] = tab.drawnTiles();
    }
}
// A fixed count replaces the library's own search for a suitable number of iterations.
BENCHMARK(BM_ShodashvargaGridLayoutAndPaint1500)->Unit(benchmark::kMillisecond)->Iterations(12);

// The two halves of the above: building and laying out the tiles, and
// painting them.
void BM_ShodashvargaGridBuild1500(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        screens::VargasTabPage tab(*f.controller, *f.service);
        tab.resize(1500, 4000);
        tab.setShowGrid(true);
        tab.setChart(f.chart);
        tab.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(tab.drawnTiles());
    }
}
BENCHMARK(BM_ShodashvargaGridBuild1500)->Unit(benchmark::kMillisecond);

// The tab is built and its events handled before the loop, so only rendering the same finished tab
// is timed.
void BM_ShodashvargaGridPaint1500(benchmark::State& state)
{
    Fixture& f = fixture();
    screens::VargasTabPage tab(*f.controller, *f.service);
    tab.resize(1500, 4000);
    tab.setShowGrid(true);
    tab.setChart(f.chart);
    tab.show();
    QCoreApplication::processEvents();
    QImage image(1500, 4000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bench::renderWidgetFrame(tab, image, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}
BENCHMARK(BM_ShodashvargaGridPaint1500)->Unit(benchmark::kMillisecond);

void BM_YogasDoshasPageBuild(benchmark::State& state)
{
    Fixture& f = fixture();
    screens::testing::FakeRouter router;
    const test::TestScreenServices services(*f.controller, *f.service, router);
    // Cast once outside the loop, so the figure holds the page's construction and not the
    // preparation of its data.
    const app::CastKundli cast = app::castKundliOf(
        velari::test::testPlaceZones(), f.profile, f.chart, app::DefaultChartPreferences);
    for (auto _ : state) {
        // The pointer deletes the page at the end of each iteration, so its destruction is timed
        // too. The page is never shown, so painting is not part of the figure.
        std::unique_ptr<QWidget> page(screens::makeYogasDoshasPage({ services, cast }));
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(BM_YogasDoshasPageBuild)->Unit(benchmark::kMillisecond);

} // namespace
