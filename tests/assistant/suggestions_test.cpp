/*
 * Checks what is offered around an answer's text: follow-up chips, links to screens, calculator
 * buttons and "did you mean" questions. The lookups go by intent, some also by whether a kundli is
 * present or by the slots. buildReply joins them with the caller's ReplyParts into one GuruReply,
 * and withoutRepeats then takes such a reply and drops the questions which a router sends back to
 * the same answer. The last test covers nearQuestionsFor, which ranks the alternatives of an
 * ambiguous question by the words they share with it.
 */
#include "assistant/suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;
    using L = GuruDeepLink;
    using Texts = std::vector<std::string>;

    // The flag says whether a kundli is present. Without one, a chip about the chart gives way to
    // a general one: "Summarize my chart" becomes "Explain numerology". The vectors are compared
    // whole, so the order of the chips is part of the contract.
    TEST(Suggestions, ChipsFollowTheKundliWhereTheTableSaysSo)
    {
        EXPECT_EQ(followUpChipsFor(I::myNumerology, true),
            (Texts { "Summarize my chart", "How is this year for me?" }));
        EXPECT_EQ(followUpChipsFor(I::myNumerology, false),
            (Texts { "Explain numerology", "How is this year for me?" }));
        EXPECT_EQ(followUpChipsFor(I::myGemstones, true).size(), 5u);
        EXPECT_EQ(followUpChipsFor(I::fallback, false),
            (Texts { "What is manglik dosha?", "Explain lagna", "How to read a kundli?" }));
        EXPECT_EQ(followUpChipsFor(I::prashnaQuestion, false).back(), "What is manglik dosha?");
        EXPECT_EQ(followUpChipsFor(I::guideTopic, false),
            (Texts { "Explain lagna", "What is nakshatra?" }));
    }

    TEST(Suggestions, ScreensOfferedAsLinksAreNoChips)
    {
        EXPECT_EQ(followUpChipsFor(I::marriageTiming, true),
            (Texts { "Match compatibility with partner" }));
        EXPECT_EQ(followUpChipsFor(I::myDivisional, true),
            (Texts { "Summarize my chart", "Career outlook for my chart" }));
        // Runs over each intent with and without a kundli, so a new chip that starts with "Open "
        // fails wherever it is added. rfind with position 0 tests the prefix alone: it returns 0
        // when the text starts there and npos otherwise.
        for (I intent : allChatIntents())
            for (bool kundli : { true, false })
                for (const std::string& chip : followUpChipsFor(intent, kundli))
                    EXPECT_NE(chip.rfind("Open ", 0), 0u) << chip;
    }

    TEST(Suggestions, LinksAndCalculators)
    {
        // An empty list is a valid entry: these intents offer no link. For the others the order
        // counts, with the weekly screen before the daily one for a weekly question.
        EXPECT_TRUE(deepLinksFor(I::myYogas).empty());
        EXPECT_TRUE(deepLinksFor(I::myRemedies).empty());
        EXPECT_TRUE(deepLinksFor(I::fallback).empty());
        EXPECT_EQ(deepLinksFor(I::weeklyGuidance),
            (std::vector<L> { L::weeklyForecast, L::dailyForecast }));
        EXPECT_EQ(deepLinksFor(I::myMuhurtaScan),
            (std::vector<L> { L::panchangToday, L::marriageMuhurta }));

        // Calculator ids are not the slot values: "kaal_sarp" must be mapped to "kaalsarpa", and
        // "sade_sati" to "sadesati".
        EXPECT_EQ(calculatorIdsFor(I::doshaRemedy, { { "dosha", "kaal_sarp" } }),
            (Texts { "kaalsarpa" }));
        // With no dosha named the answer falls back to Manglik's calculator. This differs from a
        // named dosha that has none, which gives an empty list below.
        EXPECT_EQ(calculatorIdsFor(I::doshaRemedy, {}), (Texts { "manglik" }));
        EXPECT_EQ(
            calculatorIdsFor(I::myDoshas, { { "dosha", "sade_sati" } }), (Texts { "sadesati" }));
        EXPECT_EQ(calculatorIdsFor(I::myGemstones, {}), (Texts { "gemstone", "rudraksha" }));
        EXPECT_TRUE(calculatorIdsFor(I::myYogas, {}).empty());
        // Doshas without a calculator of their own get no button, not Manglik's.
        for (const char* dosha : { "grahan", "guru_chandal", "shrapit", "gandmool", "vish" }) {
            EXPECT_FALSE(calculatorIdForDosha(std::string(dosha))) << dosha;
            EXPECT_TRUE(calculatorIdsFor(I::doshaRemedy, { { "dosha", dosha } }).empty());
        }
        // "kuja" is an alias and shares the id of Manglik.
        EXPECT_EQ(calculatorIdForDosha(std::string("kuja")), "manglik");
        EXPECT_EQ(calculatorIdForDosha(std::string("pitra")), "pitra");
    }

    TEST(Suggestions, DidYouMeanTakesThreeDistinctCanonicalQuestions)
    {
        // Both intents lead to the same question, which is offered once. One hit is enough: the
        // list is not padded up to three.
        EXPECT_EQ(didYouMeanSuggestions({ I::planetPlacement, I::myNakshatra }, true),
            (Texts { "Summarize my chart" }));
        // An intent that yields no question leaves the list empty, and then a default set of three
        // is used. The set differs without a kundli, as the next check shows.
        EXPECT_EQ(didYouMeanSuggestions({ I::followUp }, true),
            (Texts { "Summarize my chart", "How is my day today?", "Today's panchang" }));
        EXPECT_EQ(didYouMeanSuggestions({}, false),
            (Texts { "What is manglik dosha?", "Rahu Kaal today", "Today's panchang" }));
        // fallback adds nothing, the next three intents fill the three places in the order given,
        // and myKpQuery comes after the list is full.
        EXPECT_EQ(didYouMeanSuggestions(
                      { I::fallback, I::myPanchang, I::myFestival, I::todayMuhurta, I::myKpQuery },
                      false),
            (Texts { "Today's panchang", "Festivals this month", "Rahu Kaal today" }));
    }

    // The list mixes chart questions with general ones. Without a kundli the two about the running
    // dasha and Sade Sati must be left out; with one, the first alternative leads the result.
    TEST(Suggestions, DidYouMeanWithoutAKundliOffersNoChartQuestion)
    {
        const std::vector<ChatIntentType> near { I::myRunningDasha, I::myPanchang, I::mySadeSati,
            I::explainTerm };
        for (const std::string& question : didYouMeanSuggestions(near, false)) {
            SCOPED_TRACE(question);
            EXPECT_NE(question, canonicalQuestionFor(I::myRunningDasha));
            EXPECT_NE(question, canonicalQuestionFor(I::mySadeSati));
        }
        EXPECT_EQ(
            didYouMeanSuggestions(near, true).front(), canonicalQuestionFor(I::myRunningDasha));
    }

    // The slots in parts do more than travel along: "pitra" picks the calculator id. Year and
    // didYouMean are copied to the reply, while the partner and the analysis tab stay unset
    // because nothing here supplies them.
    TEST(Suggestions, BuildReplyTakesTheTablesAndNoPartner)
    {
        ReplyParts parts;
        parts.year = 2027;
        parts.slotMap = { { "dosha", "pitra" } };
        parts.didYouMean = { "x" };
        const GuruReply reply = buildReply(I::doshaRemedy, "text", false, parts);
        EXPECT_EQ(reply.text, "text");
        EXPECT_EQ(reply.intent, I::doshaRemedy);
        // Without a kundli the chart's chips are not offered.
        EXPECT_EQ(reply.followUps,
            (Texts { "Mark today's remedy done", "Remind me for remedies daily" }));
        // Same intent and parts, but with a kundli: now the chips are the table's full list for
        // that state.
        EXPECT_EQ(buildReply(I::doshaRemedy, "text", true, parts).followUps,
            followUpChipsFor(I::doshaRemedy, true));
        EXPECT_EQ(reply.deepLinks, std::vector<L> { L::calculator });
        EXPECT_EQ(reply.calculatorIds, Texts { "pitra" });
        EXPECT_EQ(reply.year, 2027);
        EXPECT_EQ(reply.didYouMean, Texts { "x" });
        EXPECT_FALSE(reply.matchPartnerId);
        EXPECT_FALSE(reply.analysisTab);
    }

    // Two questions repeat each other when the intent is equal and so are the slots that matter to
    // it. For myDoshas a "term" is ignored but a "dosha" counts; for explainTerm the term itself
    // decides, so lagna and manglik dosha are different answers.
    TEST(Suggestions, RepeatsCompareTheIntentAndTheSlotsThatChooseTheAnswer)
    {
        IntentMatch offered;
        offered.type = I::myDoshas;
        offered.slotMap = { { "term", "doshas" } };
        EXPECT_TRUE(repeatsAnswer(offered, I::myDoshas, {}));
        EXPECT_FALSE(repeatsAnswer(offered, I::myYogas, {}));
        offered.slotMap = { { "dosha", "manglik" } };
        EXPECT_FALSE(repeatsAnswer(offered, I::myDoshas, {}));
        EXPECT_TRUE(repeatsAnswer(offered, I::myDoshas, { { "dosha", "manglik" } }));
        offered.type = I::explainTerm;
        offered.slotMap = { { "term", "lagna" } };
        EXPECT_FALSE(repeatsAnswer(offered, I::explainTerm, { { "term", "manglik dosha" } }));

        // The router sends each text to an intent of its own by its first word.
        const QuestionRouter route = [](const std::string& text) {
            IntentMatch match;
            match.type = text.rfind("How", 0) == 0 ? I::myVarshaphal : I::myYogas;
            return match;
        };
        // The answer just given is myVarshaphal, so a text starting with "How" counts as its
        // repeat. "How is it?" goes, "Yogas" stays, and the follow-up chips pass through the same
        // filter.
        GuruReply reply = buildReply(I::myVarshaphal, "text", true);
        reply.didYouMean = { "How is it?", "Yogas" };
        const GuruReply kept = withoutRepeats(reply, {}, route);
        EXPECT_EQ(kept.followUps, (Texts { "My varshaphal year", "When does my dasha change?" }));
        EXPECT_EQ(kept.didYouMean, (Texts { "Yogas" }));
        // A quick action is never parsed, so never dropped.
        const GuruReply remedies
            = withoutRepeats(buildReply(I::myRemedies, "t", true), {}, [](const std::string&) {
                  // This router sends any text to the intent just answered, so a chip that is
                  // parsed would count as a repeat. The two that remain are quick actions.
                  IntentMatch match;
                  match.type = I::myRemedies;
                  return match;
              });
        EXPECT_EQ(remedies.followUps,
            (Texts { "Mark today's remedy done", "Remind me for remedies daily" }));
    }

} // namespace
} // namespace velari::assistant

namespace velari::assistant {
namespace {

    // What an ambiguous question may have meant: only what shares a word of
    // substance with it, in its own life area, nearest first.
    TEST(NearQuestions, OnlyAlternativesThatShareTheQuestionsSubjectAreOffered)
    {
        using I = ChatIntentType;
        using Texts = std::vector<std::string>;
        // The alternatives stand in the parser's order, the expected questions in order of words
        // shared. "sade sati kab khatam hogi dasha" shares two words with the Sade Sati question
        // and one with the dasha question, so the second alternative comes out first. When nothing
        // is shared the result is empty; there is no default set as in didYouMeanSuggestions.
        const struct {
            const char* question;
            std::vector<ChatIntentType> alternatives;
            bool kundli;
            Texts expected;
        } cases[] {
            // "will I" is how the question is asked, not what about.
            { "When will I get married?", { I::prashnaQuestion }, true, {} },
            { "मेरी शादी कब होगी", { I::myTransitTimeline, I::prashnaQuestion }, true, {} },
            { "What is dasha?", { I::myRunningDasha }, true, { "What is my current dasha?" } },
            // Without a kundli a chart question could only say to make one.
            { "What is dasha?", { I::myRunningDasha }, false, {} },
            // The partner match is a marriage question, not a career one.
            { "Is my career compatible with my skills?", { I::compatibilityCheck }, true, {} },
            { "Is my marriage compatible?", { I::compatibilityCheck }, true,
                { "Match compatibility with partner" } },
            // More in common comes first, whatever the parser's order.
            { "sade sati kab khatam hogi dasha", { I::myRunningDasha, I::mySadeSatiTimeline }, true,
                { "When does Sade Sati end?", "What is my current dasha?" } },
            { "hmm", { I::myYogas }, true, {} },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.question);
            EXPECT_EQ(nearQuestionsFor(c.question, c.alternatives, c.kundli), c.expected);
        }
    }

} // namespace
} // namespace velari::assistant
