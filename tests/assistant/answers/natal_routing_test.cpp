/*
 * Takes the assistant's questions from text to answer: each one is parsed, and the match found is
 * passed to the engine's dispatch together with a chart, two profiles and a fixed time. A question
 * whose parsed intent is in the natal set must come back with that same intent and a text of its
 * own. The intents reached are collected and compared at the end, so one that no question leads to
 * is noticed.
 */
#include "assistant/guru_engine.h"
#include "assistant/intent_parser.h"
#include "engine/interpretation/insights_engine.h"
#include "tests/assistant/answers/answer_fixtures.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <set>

// Every chart question the assistant offers (its chips with a kundli and the
// canonical question of each intent) that the parser sends to an answer read
// from the natal chart now gets that answer, not the stand-in.
namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    // Used twice: to filter the parsed questions and as the base of the expected result. An intent
    // added here needs an offered question that leads to it, or an exception at the end of the
    // test.
    const std::set<ChatIntentType> NatalChartIntents { I::myRunningDasha, I::myDashaTimeline,
        I::myDoshas, I::doshaRemedy, I::myYogas, I::planetPlacement, I::myNakshatra,
        I::lifeAreaOutlook, I::myChartSummary, I::myRemedies, I::myPlanetStrength, I::myLalKitab,
        I::compatibilityCheck, I::myDivisional, I::myGemstones, I::myYoginiDasha, I::myJaimini,
        I::myAvakhada, I::myAshtakvarga };

    TEST(NatalChartRouting, EveryOfferedChartQuestionReachesItsAnswer)
    {
        const engine::Instant now = engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 });
        // Parser, engine and request all get the same instant, so the result does not depend on
        // the day of the run.
        const GuruIntentParser parser(app::Clock::fixedAt(now));
        const GuruEngine guru(app::Clock::fixedAt(now));

        const auto chart = engine::testing::quietChart().rahu(125.0).build();
        auto context = testing::contextOf(chart);
        context.insights = engine::InsightsEngine().analyse(context.profile.birthDateTime, chart,
            engine::InterpretationLocale::en, { 2026, 6, 15, 12, 0, 0, 0 });
        // The partner is a copy, birth data included; only the id and name set the two apart.
        app::KundliProfile partner = context.profile;
        partner.id = "partner-id";
        partner.name = "Priya";

        // A set, because the same chip may be offered after several intents and needs asking only
        // once.
        std::set<std::string> questions;
        for (const auto intent : allChatIntents()) {
            questions.insert(canonicalQuestionFor(intent));
            for (const auto& chip : followUpChipsFor(intent, true))
                questions.insert(chip);
        }
        std::set<ChatIntentType> reached;
        for (const auto& question : questions) {
            const auto parsed = parser.parse(question);
            if (!NatalChartIntents.contains(parsed.best.type)) continue;
            SCOPED_TRACE(question);
            GuruRequest request;
            request.profiles = { context.profile, partner };
            request.chartContext = context;
            request.kundli = context.profile;
            request.match = parsed.best;
            request.question = question;
            request.alternatives = parsed.alternatives;
            request.ambiguous = parsed.ambiguous;
            request.services.now = now;
            request.services.zones = velari::test::testPlaceZones();
            const GuruReply reply = guru.dispatch(request);
            // Comparing names instead of enum values makes a failure readable.
            EXPECT_EQ(app::enumName(reply.intent), app::enumName(parsed.best.type));
            EXPECT_FALSE(reply.text.empty());
            EXPECT_NE(reply.text, capabilitiesReply(true, engine::InterpretationLocale::en));
            reached.insert(reply.intent);
        }
        // No offered question asks for the nakshatra or the Lal Kitab reading.
        std::set<ChatIntentType> expected = NatalChartIntents;
        expected.erase(I::myNakshatra);
        expected.erase(I::myLalKitab);
        // Equality works both ways: an intent that is no longer reached fails, and so does one of
        // the two erased above once a question leads to it.
        EXPECT_EQ(reached, expected);
    }

} // namespace
} // namespace velari::assistant
