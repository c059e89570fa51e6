// A chart view paints in well under a frame: the goal is 2 ms for a 600 x 600
// chart of a real kundli, in either style, into the widget's backing image.

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "screens/chart/chart_layout.h"
#include "screens/chart/chart_view.h"
#include "screens/chart/north_indian_chart_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace velari;

// India's independence chart: a crowded third house, both nodes, a
// retrograde mark.
std::shared_ptr<const screens::ChartLayout> realLayout()
{
    static const std::shared_ptr<const screens::ChartLayout> layout = [] {
        app::EphemerisFolders folders;
        folders.executableDir = fs::path(VELARI_TEST_ASSETS_DIR).parent_path();
        folders.documentsDir
            = []() -> fs::path { throw std::runtime_error("no documents folder"); };
        app::JyotishService service(std::make_unique<engine::Jyotish>(), folders);
        service.ensureInitialized();
        app::KundliProfile profile;
        profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.2090;
        profile.utcOffsetMinutes = 330;
        return std::make_shared<const screens::ChartLayout>(
            screens::chartLayoutFromChart(service.chartForProfile(profile)));
    }();
    return layout;
}

void paintChart(benchmark::State& state, app::ChartStyle style)
{
    std::unique_ptr<screens::ChartView> view(screens::makeChartView(style, realLayout(), 600));
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
