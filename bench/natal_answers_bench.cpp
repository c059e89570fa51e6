// Each answer read from the natal chart composes its reply from a computed
// chart in under 20 ms; the match answer, which computes the partner's
// chart, in under 150 ms. They run beside the chart computation itself, on a
// real kundli, bilingual and at the detailed length (the longest replies).

#include "app/jyotish_service.h"
#include "assistant/answers/compatibility_answer.h"
#include "assistant/answers/dasha_answers.h"
#include "assistant/answers/dosha_yoga_answers.h"
#include "assistant/answers/placement_answers.h"
#include "assistant/answers/remedy_answers.h"
#include "assistant/answers/special_system_answers.h"
#include "assistant/answers/summary_strength_answers.h"
#include "engine/interpretation/insights_engine.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velari;
using namespace velari::assistant;

constexpr auto Locale = engine::InterpretationLocale::bilingual;
constexpr auto Detail = GuruReplyDetail::detailed;
// One fixed moment feeds the insights, the yogini dasha answer and the match answer, so the
// replies do not change with the day the benchmark is run.
const engine::CivilDateTime Now { 2026, 6, 15, 12, 0, 0, 0 };

app::JyotishService& service()
{
    return test::sharedTestAssetsService();
}

// The chart and insights are built on the first call and kept for the whole process. Later calls
// only return the same const reference, so the benchmarks all read one chart.
const GuruChartContext& context()
{
    static const GuruChartContext value = [] {
        GuruChartContext c;
        c.profile = app::testing::sampleProfile("asha", "Asha");
        c.chart = service().chartForProfile(
            velari::test::testPlaceZones(), c.profile, app::DefaultChartPreferences);
        // The insights are read from the chart, so this step must follow the chart computation.
        // They are also made in Locale, the same language the answers are asked for.
        c.insights
            = engine::InsightsEngine().analyse(c.profile.birthDateTime, c.chart, Locale, Now);
        return c;
    }();
    return value;
}

// Builds by hand the intent an answer expects, so no parsing of a question enters the timings.
// Without a second argument the slots are empty.
IntentMatch match(ChatIntentType type, SlotMap found = {})
{
    return IntentMatch { type, std::move(found), 0 };
}

void chartComputation(benchmark::State& state)
{
    // Taking the profile here also forces the shared context to be built before the loop, which
    // keeps that one-time work out of the first iteration.
    const auto profile = context().profile;
    for (auto _ : state)
        benchmark::DoNotOptimize(service().chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences));
}
BENCHMARK(chartComputation)->Unit(benchmark::kMicrosecond);

// The call to context() before the loop pays for the chart and insights up front. Inside the loop
// it is only a reference lookup, so the time is that of the answer.
template <class Answer> void run(benchmark::State& state, Answer answer)
{
    (void)context();
    for (auto _ : state)
        benchmark::DoNotOptimize(answer(context()));
}

// The expression sees the context as c. The lambda captures nothing, so beyond c it can use only
// names from namespace scope. Commas must stay inside parentheses, because braces alone would
// split the macro argument. The closing semicolon comes from the place of use.
#define ANSWER_BENCH(name, expression)                                                             \
    void name(benchmark::State& state)                                                             \
    {                                                                                              \
        run(state, [](const GuruChartContext& c) { return expression; });                          \
    }                                                                                              \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)

ANSWER_BENCH(runningDasha, answerRunningDasha(c, Locale, Detail, true));
ANSWER_BENCH(dashaTimeline, answerDashaTimeline(c, Locale, Detail).text);
ANSWER_BENCH(doshas, answerDoshas(c, match(ChatIntentType::myDoshas), Locale, Detail).text);
// The slot initialiser's commas are protected by the parentheses of match().
ANSWER_BENCH(doshaRemedy,
    answerDoshaRemedy(
        match(ChatIntentType::doshaRemedy, { { "dosha", "manglik" } }), c, Locale, std::nullopt));
ANSWER_BENCH(yogas, answerYogas(c, match(ChatIntentType::myYogas), Locale, Detail));
ANSWER_BENCH(planetPlacement,
    answerPlanetPlacement(
        c, match(ChatIntentType::planetPlacement, { { "planet", "ketu" } }), Locale));
ANSWER_BENCH(nakshatra, answerNakshatra(c, Locale));
ANSWER_BENCH(lifeArea, answerLifeArea(c, match(ChatIntentType::lifeAreaOutlook), Locale));
ANSWER_BENCH(chartSummary, answerChartSummary(c, Locale, Detail, true).text);
ANSWER_BENCH(planetStrength, answerPlanetStrength(c, Locale, Detail).text);
ANSWER_BENCH(ashtakavarga, answerAshtakavarga(c, Locale, Detail).text);
ANSWER_BENCH(remedies, answerRemedies(c, Locale, std::nullopt));
ANSWER_BENCH(gemstones, answerGemstones(c, Locale, std::nullopt, Detail).text);
ANSWER_BENCH(lalKitab, answerLalKitab(c, Locale, Detail));
ANSWER_BENCH(divisional,
    answerDivisional(c, match(ChatIntentType::myDivisional, { { "varga", "d10" } }), Locale, Detail)
        .text);
// This answer takes the moment as an argument, and gets the one the insights were computed for.
ANSWER_BENCH(yoginiDasha, answerYoginiDasha(c, Locale, Detail, Now).text);
ANSWER_BENCH(jaimini, answerJaimini(c, Locale, Detail).text);
ANSWER_BENCH(avakhada, answerAvakhada(c, Locale, Detail).text);

void compatibilityWithPartnerChart(benchmark::State& state)
{
    const auto& c = context();
    app::KundliProfile partner = app::testing::sampleProfile("priya", "Priya");
    partner.birthDateTime = { 1992, 8, 20, 6, 15, 0, 0 };
    const std::vector<app::KundliProfile> profiles { c.profile, partner };
    // Handed over as a callback, so a partner chart requested by the answer is computed within the
    // timed loop.
    const PartnerChartSource charts = [](const app::KundliProfile& p) {
        return service().chartForProfile(
            velari::test::testPlaceZones(), p, app::DefaultChartPreferences);
    };
    // Reads the civil time as UTC, 12:00 on 15 June 2026, once outside the loop.
    const auto now = engine::instantFromCivilUtc(Now);
    for (auto _ : state) {
        benchmark::DoNotOptimize(answerCompatibility(c.profile, c,
            match(ChatIntentType::compatibilityCheck, { { "partner", "priya" } }), profiles, Locale,
            Detail, charts, now));
    }
}
// Reported in microseconds like the others, so the 150 ms goal reads as 150,000.
BENCHMARK(compatibilityWithPartnerChart)->Unit(benchmark::kMicrosecond);

} // namespace
