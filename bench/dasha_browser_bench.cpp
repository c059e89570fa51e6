// The dasha browser keeps up with the hand: a drill step (sub-periods from
// the cache or computed, then every part and row rebuilt) goal 2 ms at every
// level; the life timeline paints 1200 pixels of twelve segments in under
// 1 ms; one frame of the 220 ms list switch paints well inside 16 ms.

#include "app/clock/clock.h"
#include "bench/widget_frame.h"
#include "engine/chart/vedic_chart.h"
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "screens/chart/dasha/dasha_life_timeline.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/dasha/dasha_period_list.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace velari;

const engine::CivilDateTime Now { 2026, 6, 1, 12, 0 };
// Now on the birth's clock (IST), as the browser reads it.
const app::Clock NowClock = app::Clock::fixedAt(engine::instantFromCivilAtOffset(Now, 330));
// The kundli's wall clock: India's, which keeps one offset all year.
engine::CivilDateTime indianWallClock(engine::Instant instant)
{
    return engine::civilAtOffset(instant, 330);
}
const engine::CivilDateTime Birth { 1990, 8, 15, 14, 20 };

engine::VedicChart chartWithMoon(double longitudeDeg)
{
    engine::VedicChart chart;
    engine::ChartPlanet moon;
    moon.position.planet = engine::Planet::moon;
    moon.position.longitude = longitudeDeg;
    chart.planets.push_back(moon);
    chart.houses.ascendant = 125.0;
    return chart;
}

screens::DashaBrowserInput vimshottari()
{
    screens::DashaBrowserInput input;
    input.title = "Vimshottari";
    input.system = engine::DashaSystemType::vimshottari;
    input.birthDateTime = Birth;
    input.mahas = engine::VimshottariDashaCalculator {}.mahadashaList(chartWithMoon(201.0), Birth);
    return input;
}

// Drills from the level range(0) (0 = the maha list) into the running period
// there; with range(1) = 1 every step starts from an empty cache.
void BM_DashaDrillStep(benchmark::State& state)
{
    const auto depth = static_cast<std::size_t>(state.range(0));
    const bool cold = state.range(1) == 1;
    auto browser
        = std::make_unique<screens::DashaPeriodBrowser>(vimshottari(), NowClock, indianWallClock);
    browser->resize(1000, 900);
    for (auto _ : state) {
        state.PauseTiming();
        if (cold)
            browser = std::make_unique<screens::DashaPeriodBrowser>(
                vimshottari(), NowClock, indianWallClock);
        const auto running = browser->state().running();
        browser->jumpToDepth(0);
        for (std::size_t i = 0; i < depth; ++i)
            browser->drillInto(running[i]);
        state.ResumeTiming();
        browser->drillInto(running[depth]);
        benchmark::DoNotOptimize(browser->state().listKey());
    }
}
BENCHMARK(BM_DashaDrillStep)
    ->ArgsProduct({ { 0, 1, 2, 3 }, { 0, 1 } })
    ->Unit(benchmark::kMicrosecond);

void BM_DashaTimelinePaint1200(benchmark::State& state)
{
    // Twelve sign periods of a Char timeline.
    auto mahas = engine::mahadashas(
        engine::CharDashaCalculator {}.dashaTimeline(chartWithMoon(201.0), Birth));
    mahas.resize(12);
    screens::DashaLifeTimeline timeline;
    timeline.resize(1200, timeline.sizeHint().height());
    timeline.setData(mahas, mahas[3], Now);
    QImage image(timeline.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bench::renderWidgetFrame(timeline, image);
    }
}
BENCHMARK(BM_DashaTimelinePaint1200)->Unit(benchmark::kMicrosecond);

void BM_DashaListSwitchFrame(benchmark::State& state)
{
    const screens::DashaBrowserInput input = vimshottari();
    screens::DashaPeriodListView list;
    list.resize(1000, 600);
    list.showRows(screens::dashaRows(input.mahas, {}, Now, Birth), false);
    QImage image(list.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bench::renderWidgetFrame(list, image);
    }
}
BENCHMARK(BM_DashaListSwitchFrame)->Unit(benchmark::kMicrosecond);

} // namespace
