// Ten typical questions about the selected kundli, each from send to its
// reply in the chat's model, beside the same chat answering "Hello". Goals:
// every reply within ten times "Hello"; the first Sade Sati question about a
// kundli (its chart not cached) within 300 ms on a quiet core.

#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "bench/guru_reply_kundli.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace velari;

constexpr std::array<const char*, 11> Questions { "What is my current dasha?", "Am I in Sade Sati?",
    "How is my career?", "Current transits", "Today's panchang", "Do I have any doshas?",
    "When will I get married?", "Remedies for Saturn", "मेरी कुंडली में राजयोग है?",
    "kya aaj griha pravesh ke liye shubh hai", "When is the next Ekadashi?" };

struct ReplyChat {
    app::EngineExecutor worker;
    assistant::GuruChatController controller { test::sharedTestAssetsService(), worker,
        app::Clock(bench::replyBenchNow), velari::test::testPlaceZones() };

    ReplyChat() { controller.selectKundli(bench::replyBenchKundli("asha", 6)); }

    // Sends and waits for the reply to reach the chat's messages; the reply.
    std::string ask(const char* question)
    {
        controller.send(question);
        while (controller.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::string reply = controller.messages().back().text;
        benchmark::DoNotOptimize(reply.data());
        controller.clearChat();
        return reply;
    }
};

ReplyChat& replyChat()
{
    static ReplyChat shared;
    return shared;
}

void BM_Hello(benchmark::State& state)
{
    replyChat().ask("What is my current dasha?"); // the chart cached, as for the questions
    for (auto _ : state)
        replyChat().ask("Hello");
}
BENCHMARK(BM_Hello)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Question(benchmark::State& state)
{
    const char* question = Questions[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(question);
    // Its calendars read once; a reply that is no answer spoils the figure.
    const std::string first = replyChat().ask(question);
    if (first.find("create or select a kundli") != std::string::npos
        || first.find("Could not") != std::string::npos) {
        state.SkipWithError(first.c_str());
        return;
    }
    for (auto _ : state)
        replyChat().ask(question);
}
BENCHMARK(BM_Question)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstSadeSatiQuestion(benchmark::State& state)
{
    for (auto _ : state) {
        replyChat().controller.clearChartCache();
        replyChat().ask("Am I in Sade Sati?");
    }
}
BENCHMARK(BM_FirstSadeSatiQuestion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
