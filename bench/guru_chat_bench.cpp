// A question about the selected kundli goes from the chat to the engine
// worker and back: parsed, its chart taken from the cache or computed with its
// insights, dispatched, and delivered on the UI thread. Goals: under 50 ms
// from a cached chart, under 300 ms for the first question about a kundli,
// shown beside the chart and insights computed alone.

#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "engine/interpretation/insights_engine.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace velari;

// 15 August 1947, 00:00 at New Delhi.
app::KundliProfile india()
{
    app::KundliProfile profile;
    profile.id = "india-1947";
    profile.name = "India";
    profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.2090;
    profile.placeLabel = "New Delhi";
    profile.utcOffsetMinutes = 330;
    return profile;
}

engine::Instant benchNow()
{
    return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
}

struct Chat {
    app::EngineExecutor worker;
    assistant::GuruChatController controller { test::sharedTestAssetsService(), worker,
        app::Clock(benchNow), velari::test::testPlaceZones() };

    Chat() { controller.selectKundli(india()); }

    // Sends and waits for the reply to reach the UI thread.
    void ask(const char* question)
    {
        controller.send(question);
        while (controller.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        controller.clearChat();
    }
};

void BM_ChartAndInsightsAlone(benchmark::State& state)
{
    app::JyotishService& service = test::sharedTestAssetsService();
    const app::KundliProfile profile = india();
    for (auto _ : state) {
        const auto chart = service.chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        const auto insights = engine::InsightsEngine {}.analyse(profile.birthDateTime, chart,
            engine::InterpretationLocale::en, { 2026, 3, 10, 11, 30 });
        benchmark::DoNotOptimize(insights.dashaSummary.data());
    }
}
BENCHMARK(BM_ChartAndInsightsAlone)->Unit(benchmark::kMillisecond);

void BM_FirstQuestionAboutAKundli(benchmark::State& state)
{
    Chat chat;
    for (auto _ : state) {
        chat.controller.clearChartCache();
        chat.ask("What is my current dasha?");
    }
}
BENCHMARK(BM_FirstQuestionAboutAKundli)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuestionFromCachedChart(benchmark::State& state)
{
    Chat chat;
    chat.ask("What is my current dasha?");
    for (auto _ : state)
        chat.ask("What is my current dasha?");
}
BENCHMARK(BM_QuestionFromCachedChart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
