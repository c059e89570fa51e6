// The day timeline paints in well under a frame: the goal is 1 ms for a day
// of sixteen choghadiya bands with its three strips and the now marker, at
// 1200 x 56, into an image like the widget's backing store.

#include "engine/timing/day_timings.h"
#include "screens/tools/muhurta/day_timeline.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace velari;

screens::TimelineBands sixteenBands()
{
    const auto at = [](int h, int m) {
        return engine::instantFromCivilUtc({ 2026, 3, 10, h, m, 0, 0 });
    };
    // A day at a place on UTC+5:30: sunrise 00:52, sunset 12:50, next sunrise 00:51 UTC.
    const auto timings = engine::dayTimingsFromEvents(
        { 2026, 3, 10 }, at(0, 52), at(12, 50), at(0, 51) + std::chrono::hours(24));
    return { timings.choghadiya, timings.rahukaal, timings.gulika, timings.abhijit, at(6, 0) };
}

void BM_DayTimelinePaint1200(benchmark::State& state)
{
    const auto bands = sixteenBands();
    QImage image(1200, 56, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        screens::paintDayTimeline(painter, image.size(), bands);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DayTimelinePaint1200)->Unit(benchmark::kMicrosecond);

} // namespace
