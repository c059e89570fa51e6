// A chart view paints in well under a frame: the goal is 2 ms for a 600 x 600
// chart of a real kundli, in either style, into the widget's backing image.

#include "app/jyotish_service.h"
#include "bench/widget_frame.h"
#include "engine/jyotish.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_view.h"
#include "screens/drawing/north_indian_chart_painter.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velari;

// India's independence chart: a crowded third house, both nodes, a
// retrograde mark.
std::shared_ptr<const screens::ChartLayout> realLayout()
{
    static const std::shared_ptr<const screens::ChartLayout> layout = [] {
        const auto service = test::startedTestAssetsService();
        return std::make_shared<const screens::ChartLayout>(
            screens::chartLayoutFromChart(service->chartForProfile(velari::test::testPlaceZones(),
                screens::testing::india(), app::DefaultChartPreferences)));
    }();
    return layout;
}

void paintChart(benchmark::State& state, app::ChartStyle style)
{
    std::unique_ptr<screens::ChartView> view(screens::makeChartView(style, realLayout(), 600));
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bench::renderWidgetFrame(*view, image);
    }
}

void BM_NorthIndianChartPaint600(benchmark::State& state)
{
    paintChart(state, app::ChartStyle::northIndian);
}
void BM_SouthIndianChartPaint600(benchmark::State& state)
{
    paintChart(state, app::ChartStyle::southIndian);
}
BENCHMARK(BM_NorthIndianChartPaint600)->Unit(benchmark::kMicrosecond);

// The painter alone, without the widget's render pass.
void BM_NorthIndianPainterOnly600(benchmark::State& state)
{
    const screens::NorthIndianChartPainter chartPainter(realLayout());
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        chartPainter.paint(
            painter, QSizeF(600, 600), velari::app::DefaultAppSettings.chartFontSize);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_NorthIndianPainterOnly600)->Unit(benchmark::kMicrosecond);
void BM_NorthIndianLabelsOnly600(benchmark::State& state)
{
    const screens::NorthIndianChartPainter chartPainter(realLayout());
    for (auto _ : state)
        benchmark::DoNotOptimize(chartPainter.labels(QSizeF(600, 600), 2.31));
}
BENCHMARK(BM_NorthIndianLabelsOnly600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SouthIndianChartPaint600)->Unit(benchmark::kMicrosecond);

} // namespace
