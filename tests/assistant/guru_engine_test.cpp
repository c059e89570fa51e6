/*
 * Sends ready-made requests through one shared engine and checks the reply's text, intent,
 * prompts, chips and suggestions. Each request carries its intent already chosen, so these tests
 * cover what happens after a question has been understood, not how it is understood. A small
 * builder supplies the services and, unless told otherwise, a sample kundli; a test then changes
 * single fields, such as the alternatives or the ambiguity flag, and dispatches again to show what
 * that field alone does. The date prompts are also checked directly, without the engine.
 */
#include "assistant/guru_engine.h"

#include "app/jyotish_service.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/answer_test_support.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    using app::testing::sampleProfile;
    using engine::InterpretationLocale;
    using I = ChatIntentType;
    using Texts = std::vector<std::string>;

    // Offered questions are routed to an intent no test asks, so no offer is
    // filtered.
    const GuruEngine guru { [](const std::string&) {
        IntentMatch match;
        match.type = I::myLalKitab;
        return match;
    } };

    // Passing false for kundli leaves both the kundli and the chart context unset, which is how
    // the tests stand for a user without a chart. With true, both are set from the same profile,
    // so they cannot disagree.
    GuruRequest ask(I intent, const std::string& question, bool kundli = true)
    {
        GuruRequest request;
        // With no running engine behind the pointer, an answer that needs the sky comes back as
        // its error text; the panchang follow-up in the last test relies on that.
        request.services.engine = &app::JyotishService::instance(); // never started here
        request.services.zones = velari::test::testPlaceZones();
        request.match.type = intent;
        request.question = question;
        if (kundli) {
            request.kundli = sampleProfile("me", "Asha");
            GuruChartContext context;
            context.profile = *request.kundli;
            request.chartContext = context;
        }
        return request;
    }

    using testing::has;

    TEST(Dispatch, ChartQuestionWithoutKundliGetsThePrompt)
    {
        // The reply's intent becomes fallback, not myRunningDasha, because the question was not
        // answered.
        const GuruReply reply = guru.dispatch(ask(I::myRunningDasha, "What is my dasha?", false));
        EXPECT_EQ(reply.intent, I::fallback);
        EXPECT_EQ(reply.text, chartRequiredPrompt(InterpretationLocale::en));
        EXPECT_EQ(reply.followUps,
            (Texts { "What is manglik dosha?", "Explain lagna", "How to read a kundli?" }));
        // A real fallback question gets suggestions here, as a later test shows; this prompt
        // shares the fallback intent but must not bring them along.
        EXPECT_TRUE(reply.didYouMean.empty());
        // The Hindi prompt keeps its two example questions in English.
        EXPECT_EQ(chartRequiredPrompt(InterpretationLocale::hi),
            "शास्त्रीय ज्योतिष ग्रंथों के अनुसार:\n\nचार्ट आधारित प्रश्नों के लिए कृपया पहले कुंडली "
            "बनाएं या चुनें।\n\nआप अभी भी \"What is manglik dosha?\" या \"Explain lagna.\" जैसे "
            "प्रश्न पूछ सकते हैं।");
    }

    TEST(Dispatch, DatePrompts)
    {
        // An empty prompt means that no picker is due, either because the date is already settled
        // or because the intent takes none. The slots are given by hand in place of those a parser
        // would extract.
        struct Case {
            I intent;
            const char* question;
            SlotMap slotValues;
            std::optional<DatePromptKind> prompt;
        };
        // A date may come from the question's words or from a slot, and either one is enough to
        // drop the picker. "Varshaphal 120271" contains the digits 2027, but only inside a longer
        // number, so the year is still asked for. In the same way "kalash" and "kalam" merely
        // begin with "kal".
        const std::vector<Case> cases {
            { I::myPanchang, "Panchang please", {}, DatePromptKind::panchang },
            { I::myPanchang, "Today's panchang", {}, std::nullopt },
            { I::myPanchang, "panchang aaj", {}, std::nullopt },
            { I::myPanchang, "कल का पंचांग", {}, std::nullopt },
            // Date words count as whole words only.
            { I::myPanchang, "panchang for kalash sthapana", {}, DatePromptKind::panchang },
            { I::myPanchang, "panchang for the kalam", {}, DatePromptKind::panchang },
            { I::myPanchang, "panchang", { { "day", "5" } }, std::nullopt },
            { I::myDateForecast, "forecast please", {}, DatePromptKind::forecast },
            { I::myDateForecast, "forecast in march", { { "month", "3" } }, std::nullopt },
            { I::myFestival, "Festivals", {}, DatePromptKind::festival },
            { I::myFestival, "Festivals this month", {}, std::nullopt },
            { I::myFestival, "इस महीने के त्योहार", {}, std::nullopt },
            { I::myFestival, "Is it ekadashi today?", {}, std::nullopt },
            { I::myFestival, "festivals", { { "year", "2027" } }, std::nullopt },
            { I::myVarshaphal, "Varshaphal 2027", {}, std::nullopt },
            { I::myVarshaphal, "Varshaphal", {}, DatePromptKind::varshaphalYear },
            { I::myVarshaphal, "Varshaphal 120271", {}, DatePromptKind::varshaphalYear },
            { I::myVarshaphal, "Varshaphal", { { "year", "2030" } }, std::nullopt },
            { I::todayGuidance, "How is my day?", {}, std::nullopt },
        };
        for (const Case& c : cases) {
            IntentMatch match;
            match.type = c.intent;
            match.slotMap = c.slotValues;
            EXPECT_EQ(datePromptFor(match, c.question), c.prompt) << c.question;
        }
        // The same decision must also reach the reply. Unlike the chart prompt, a date prompt
        // keeps the intent that was asked, so the date picked next still belongs to a festival
        // question.
        GuruRequest request = ask(I::myFestival, "Festivals");
        const GuruReply reply = guru.dispatch(request);
        EXPECT_EQ(reply.datePrompt, DatePromptKind::festival);
        EXPECT_EQ(reply.text, "Pick a month below to list festivals and vratas.");
        EXPECT_EQ(reply.intent, I::myFestival);
    }

    TEST(Dispatch, EveryIntentReachesARoutineOfItsOwn)
    {
        // Only the fallback lists what the Guru can do; an intent that no
        // routine answers would fall through to that list.
        for (const ChatIntentType intent : engine::enumValues<ChatIntentType>()) {
            // The fallback's own answer is the very list the others are compared with, so it would
            // fail the check below.
            if (intent == I::fallback) continue;
            const std::string name(app::enumName(intent));
            const GuruReply reply = guru.dispatch(ask(intent, name));
            EXPECT_FALSE(reply.text.empty()) << name;
            // The list is built for a user with a kundli, because ask supplies one by default;
            // comparing with the other variant would let a fall-through go unnoticed.
            EXPECT_NE(reply.text, capabilitiesReply(true, InterpretationLocale::en)) << name;
        }
    }

    TEST(Dispatch, FallbackGetsTheCapabilitiesAndWhatTheUserMayHaveMeant)
    {
        // With neither a kundli nor alternatives, the suggestions are three stock questions.
        GuruRequest request = ask(I::fallback, "hmm", false);
        const GuruReply reply = guru.dispatch(request);
        EXPECT_TRUE(has(reply.text, "Fully offline rule-based Jyotish — no AI.\n\nLearn — "));
        EXPECT_EQ(reply.didYouMean,
            (Texts { "What is manglik dosha?", "Rahu Kaal today", "Today's panchang" }));
        request = ask(I::fallback, "hmm");
        // An alternative is given as an intent and comes back as a question the user can tap:
        // myYogas becomes "Yogas in my chart" and takes the place of the stock questions.
        request.alternatives = { I::myYogas };
        const GuruReply withKundli = guru.dispatch(request);
        EXPECT_TRUE(has(withKundli.text, "Namaste — here is what I can help with for your chart:"));
        EXPECT_EQ(withKundli.didYouMean, Texts { "Yogas in my chart" });
        // A clear question gets no did-you-mean list; an ambiguous one gets
        // the alternatives near it, and none that shares nothing with it.
        request = ask(I::explainTerm, "What is a yoga?");
        request.alternatives = { I::myYogas };
        EXPECT_TRUE(guru.dispatch(request).didYouMean.empty());
        request.ambiguous = true;
        EXPECT_EQ(guru.dispatch(request).didYouMean, Texts { "Yogas in my chart" });
        // Only the question changes, and the request stays ambiguous. "What is a yoga?" was close
        // to "Yogas in my chart", whereas "lagna" has nothing in common with it, so the single
        // alternative is dropped.
        request.question = "What is lagna?";
        EXPECT_TRUE(guru.dispatch(request).didYouMean.empty());
    }

    TEST(Dispatch, AnalysisPagesOfAshtakavargaAndKp)
    {
        EXPECT_EQ(guru.dispatch(ask(I::myAshtakvarga, "sav")).analysisTab, 2);
        EXPECT_EQ(guru.dispatch(ask(I::myKpQuery, "kp")).analysisTab, 5);
        // The page is optional, and this checks that it is absent. A page numbered 0 would still
        // count as a value and fail.
        EXPECT_FALSE(guru.dispatch(ask(I::myYogas, "yogas")).analysisTab);
    }

    TEST(Dispatch, MarriageQuestionOffersUpToFiveOtherKundlisAsPartners)
    {
        GuruRequest request = ask(I::marriageTiming, "Marriage muhurta dates");
        // "me" is also the id of the request's own kundli, so that profile is left out and two
        // profiles give one partner choice.
        request.profiles = { sampleProfile("me", "Asha"), sampleProfile("b", "Bela") };
        request.ambiguous = true;
        EXPECT_EQ(guru.dispatch(request).partnerChoices, Texts { "Marriage muhurta with Bela" });
        EXPECT_TRUE(guru.dispatch(request).didYouMean.empty());
        // Five more profiles make six possible partners with Bela, one over the limit of five.
        for (const char* id : { "c", "d", "e", "f", "g" })
            request.profiles.push_back(sampleProfile(id, std::string("P") + id));
        EXPECT_EQ(guru.dispatch(request).partnerChoices.size(), 5u);
        // The slot holds the profile's id, not the name. Once a partner is chosen there is nothing
        // left to offer.
        request.match.slotMap = { { "partner", "b" } };
        EXPECT_TRUE(guru.dispatch(request).partnerChoices.empty());
        EXPECT_TRUE(
            guru.dispatch(ask(I::marriageTiming, "Marriage dates", false)).partnerChoices.empty());
    }

    TEST(FollowUp, PriorDecidesBetweenThePromptsAndTheExpandedAnswer)
    {
        // Builds the request afresh on each call, so no prior leaks from one case into the next.
        // An empty prior leaves the field unset, as when the chat has just begun.
        const auto followUp = [](std::optional<I> prior, bool kundli) {
            GuruRequest request = ask(I::followUp, "Tell me more", kundli);
            if (prior) {
                IntentMatch match;
                match.type = *prior;
                request.prior = match;
            }
            return guru.dispatch(request);
        };
        const std::string askFirst
            = "Ask a specific question first — then I can expand with more detail.";
        const std::string tryAsking = "Try asking about dasha, doshas, transits, monthly "
                                      "forecast, or today's guidance.";
        EXPECT_EQ(followUp(std::nullopt, true).text, askFirst);
        EXPECT_EQ(followUp(std::nullopt, true).intent, I::fallback);
        EXPECT_EQ(followUp(std::nullopt, true).followUps.front(), "Summarize my chart");
        // A prior exists here but has no expanded answer, so the reply suggests topics instead of
        // asking for a first question.
        EXPECT_EQ(followUp(I::myNakshatra, true).text, tryAsking);
        // A prior that needs no chart is answered without one: the panchang
        // in detail (here without a sky: its error), never the prompt.
        EXPECT_EQ(followUp(I::myPanchang, false).text,
            "Could not load panchang. Check city in Settings.");
        EXPECT_EQ(followUp(I::myPanchang, false).followUps,
            (Texts { "What is manglik dosha?", "Explain lagna" }));
        // A chart prior without a kundli asks for one.
        EXPECT_EQ(
            followUp(I::myRunningDasha, false).text, chartRequiredPrompt(InterpretationLocale::en));
        // The text is the yoga answer, yet the reply keeps the followUp intent and does not take
        // over the prior's.
        const GuruReply yogas = followUp(I::myYogas, true);
        EXPECT_EQ(yogas.intent, I::followUp);
        EXPECT_EQ(yogas.text,
            "Namaste, Asha — here is what your chart shows:\n\nNo classical yogas were detected. "
            "Many charts express strongly through house lords and dashas.");
    }

} // namespace
} // namespace velari::assistant
