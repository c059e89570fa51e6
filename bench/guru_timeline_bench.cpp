// "When does Saturn enter my 7th house?" reads the calendar years ahead until
// it has found its dates or read thirty years. Goals: under 3 s with a cold
// calendar cache, under 50 ms asked again; shown beside the same thirty bare
// calendar scans.

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "assistant/answers/sky_answers.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"
#include "engine/timing/transit_events.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velari;

app::KundliProfile delhi(int utcOffsetMinutes)
{
    app::KundliProfile profile;
    profile.id = "delhi";
    profile.name = "Asha";
    profile.birthDateTime = { 1990, 5, 17, 6, 30, 15, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.209;
    profile.placeLabel = "New Delhi";
    profile.utcOffsetMinutes = utcOffsetMinutes;
    return profile;
}

assistant::TimeQuestion saturnIntoSeventh()
{
    assistant::TimeQuestion question;
    question.match.type = app::ChatIntentType::myTransitTimeline;
    question.match.slotMap = { { "planet", "saturn" }, { "house", "7" } };
    question.detail = app::GuruReplyDetail::detailed;
    question.now = engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
    return question;
}

constexpr const char* Asked = "When does Saturn enter my 7th house?";

// Each run a birth two hours later, so another Lagna keys its years and
// none of them is in the cache (the years are read on the zone's clock, which
// a birth offset does not change).
void BM_TimelineColdCache(benchmark::State& state)
{
    app::JyotishService& service = test::sharedTestAssetsService();
    const assistant::EngineSkySource sky(
        service, velari::test::testPlaceZones(), app::DefaultChartPreferences);
    int run = 0;
    for (auto _ : state) {
        app::KundliProfile profile = delhi(330);
        profile.birthDateTime.hour = 6 + 2 * (run++ % 9);
        const app::CastKundli natal = service.castKundli(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        benchmark::DoNotOptimize(
            assistant::answerTransitTimeline(sky, natal, saturnIntoSeventh(), Asked).text.data());
    }
}
BENCHMARK(BM_TimelineColdCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ThirtyBareCalendarScans(benchmark::State& state)
{
    app::JyotishService& service = test::sharedTestAssetsService();
    int offset = 200;
    for (auto _ : state) {
        const app::KundliProfile profile = delhi(++offset);
        const engine::VedicChart chart = service.chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        const app::EngineArguments arguments = app::engineArguments(app::DefaultChartPreferences);
        for (int year = 2026; year < 2026 + assistant::TimelineYearsAhead; ++year)
            benchmark::DoNotOptimize(service.engine().transitCalendar(chart, year,
                engine::OffsetClock::fixed(offset), arguments.flags, arguments.nodeType));
    }
}
BENCHMARK(BM_ThirtyBareCalendarScans)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TimelineAskedAgain(benchmark::State& state)
{
    app::JyotishService& service = test::sharedTestAssetsService();
    const assistant::EngineSkySource sky(
        service, velari::test::testPlaceZones(), app::DefaultChartPreferences);
    const app::KundliProfile profile = delhi(330);
    const app::CastKundli natal
        = service.castKundli(velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
    (void)assistant::answerTransitTimeline(sky, natal, saturnIntoSeventh(), Asked);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            assistant::answerTransitTimeline(sky, natal, saturnIntoSeventh(), Asked).text.data());
}
BENCHMARK(BM_TimelineAskedAgain)->Unit(benchmark::kMillisecond);

} // namespace
