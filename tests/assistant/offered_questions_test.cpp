/*
 * Feeds a table of questions to one parser and compares the intent and slots it returns with those
 * written in the row. The parser runs on a fixed clock, because several questions speak of today,
 * tomorrow or this month and their slots hold the resolved numbers. A second test guards the table
 * itself against repeated questions. Nothing is sent to a chat, so a question like "Tell me more
 * about my dasha" has to be recognised as a follow-up from its words alone.
 */
#include "assistant/intent_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// Every question the assistant itself offers (follow-up chips, canonical and
// did-you-mean questions, greeting chips, the examples quoted in its replies
// and prompts, the starter sets, partner choices and the questions a picked
// date sends) reaches the intent it is offered for, with its slots. Here the
// questions are a fixed list; the tables that offer them replace it as they
// come.
namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    // One row of the table. A question offered in several places still gets one row, since the
    // second test rejects a repeated text.
    struct Offered {
        // Says where the question is offered. It appears in failure messages and has no effect on
        // any check.
        const char* source;
        // Must be the exact text that is offered, punctuation included: "Explain lagna" and
        // "Explain lagna." are separate rows because both forms are in use.
        const char* question;
        ChatIntentType intent;
        SlotMap expectedSlots; // every slot but "term", which every question carries
    };

    // 15 June 2026: "tomorrow" is 16 June, "this month" June.
    const std::vector<Offered>& offeredQuestions()
    {
        // Slots hold what the parser makes of the words, not the words themselves. "Match with Dr.
        // Amit" gives the hint "dr amit", without capitals or the full stop. "This month" gives
        // month 6 and dayCount 30 but no year, while "in Mar 2026" gives month 3 and year 2026 but
        // no dayCount. A slot can also come from a word that is not the subject: "Rahu Kaal today"
        // carries the planet rahu. The list is built on the first call and lives until the program
        // ends, so the returned reference stays valid.
        static const std::vector<Offered> questions {
            { "chip", "When does my dasha change?", I::myDashaTimeline, {} },
            { "chip", "Tell me more about my dasha", I::followUp, {} },
            { "chip", "How is my day today?", I::todayGuidance, {} },
            { "chip", "What is my current dasha?", I::myRunningDasha, {} },
            { "chip", "How is this year for me?", I::myYearlyForecast, { { "year", "2026" } } },
            { "chip", "Career outlook for my chart", I::lifeAreaOutlook,
                { { "lifeArea", "career" } } },
            { "chip", "Remedy for manglik dosha", I::doshaRemedy, { { "dosha", "manglik" } } },
            { "chip", "Tell me more about first dosha", I::followUp, {} },
            { "chip", "Yogas in my chart", I::myYogas, {} },
            { "chip", "Do I have any doshas?", I::myDoshas, {} },
            { "chip", "Summarize my chart", I::myChartSummary, {} },
            { "chip", "Remedies for my chart", I::myRemedies, {} },
            { "chip", "Where is my Moon?", I::planetPlacement, { { "planet", "moon" } } },
            { "chip", "Current transits for me", I::myTransits, {} },
            { "chip", "How is my week?", I::weeklyGuidance, {} },
            { "chip", "How is this month for me?", I::myMonthlyForecast,
                { { "month", "6" }, { "dayCount", "30" } } },
            { "chip", "Marriage muhurta dates", I::marriageTiming,
                { { "lifeArea", "marriage" }, { "purpose", "marriage" } } },
            { "chip", "Match compatibility with partner", I::compatibilityCheck,
                { { "lifeArea", "marriage" } } },
            { "chip", "Explain numerology", I::explainTerm, {} },
            { "chip", "When does Sade Sati end?", I::mySadeSatiTimeline,
                { { "dosha", "sade_sati" } } },
            { "chip", "Weak planets in my chart", I::myPlanetStrength, {} },
            { "chip", "Festivals this month", I::myFestival,
                { { "month", "6" }, { "dayCount", "30" } } },
            { "chip", "Rahu Kaal today", I::todayMuhurta, { { "planet", "rahu" } } },
            { "chip", "Today's panchang", I::myPanchang, {} },
            { "chip", "Am I in Sade Sati?", I::mySadeSati, { { "dosha", "sade_sati" } } },
            { "chip", "My varshaphal year", I::myVarshaphal, {} },
            { "chip", "My navamsa lagna", I::myDivisional, { { "varga", "d9" } } },
            { "chip", "My gana and yoni", I::myAvakhada, {} },
            { "chip", "KP sub-lord of 7th cusp", I::myKpQuery, { { "house", "7" } } },
            { "chip", "How to read a kundli?", I::guideTopic, { { "topic", "read a kundli" } } },
            { "chip", "What is manglik dosha?", I::explainTerm, { { "dosha", "manglik" } } },
            { "chip", "Explain lagna", I::explainTerm, {} },
            { "chip", "What is nakshatra?", I::explainTerm, {} },
            { "canonical", "Yogini dasha", I::myYoginiDasha, {} },
            { "canonical", "When does Saturn change house?", I::myTransitTimeline,
                { { "planet", "saturn" } } },
            { "canonical", "Should I travel tomorrow?", I::prashnaQuestion,
                { { "lifeArea", "travel" }, { "month", "6" }, { "year", "2026" }, { "day", "16" },
                    { "purpose", "travel" } } },
            { "canonical", "Which gemstone for me?", I::myGemstones, {} },
            { "canonical", "My atmakaraka", I::myJaimini, {} },
            { "canonical", "Best muhurta this week", I::myMuhurtaScan, { { "dayCount", "7" } } },
            { "canonical", "My SAV score", I::myAshtakvarga, {} },
            { "dispatch", "Explain lagna.", I::explainTerm, {} },
            { "dispatch", "क्या मुझे यात्रा करनी चाहिए?", I::prashnaQuestion,
                { { "lifeArea", "travel" }, { "purpose", "travel" } } },
            { "dispatch", "Marriage muhurta with Priya", I::marriageTiming,
                { { "lifeArea", "marriage" }, { "purpose", "marriage" },
                    { "partnerHint", "priya" } } },
            { "compatibility", "Match with Priya", I::compatibilityCheck,
                { { "partnerHint", "priya" } } },
            { "compatibility", "Match with Priya Sharma", I::compatibilityCheck,
                { { "partnerHint", "priya sharma" } } },
            { "compatibility", "Match with Dr. Amit", I::compatibilityCheck,
                { { "partnerHint", "dr amit" } } },
            { "term answer", "What is lagna?", I::explainTerm, {} },
            { "term answer", "Explain dasha.", I::explainTerm, {} },
            { "guide answer", "How to read dasha?", I::guideTopic, { { "topic", "read dasha" } } },
            { "guide answer", "What is ayanamsa?", I::explainTerm, {} },
            { "dosha answer", "Remedy for manglik", I::doshaRemedy, { { "dosha", "manglik" } } },
            { "dosha answer", "Kaal sarp upay.", I::doshaRemedy, { { "dosha", "kaal_sarp" } } },
            { "dosha answer", "मांगलिक उपाय", I::doshaRemedy, { { "dosha", "manglik" } } },
            { "dosha answer", "कालसर्प निवारण।", I::doshaRemedy, { { "dosha", "kaal_sarp" } } },
            { "planet answer", "Jupiter in my chart.", I::planetPlacement,
                { { "planet", "jupiter" } } },
            { "planet answer", "मेरा चंद्र कहाँ है?", I::planetPlacement, { { "planet", "moon" } } },
            { "planet answer", "मेरे चार्ट में गुरु", I::planetPlacement, { { "planet", "jupiter" } } },
            { "starter", "How is tomorrow for me?", I::myDateForecast,
                { { "month", "6" }, { "year", "2026" }, { "day", "16" } } },
            { "starter", "D10 for career", I::myDivisional,
                { { "lifeArea", "career" }, { "varga", "d10" } } },
            { "starter", "My numerology", I::myNumerology, {} },
            { "starter", "What is Vimshottari dasha?", I::explainTerm, {} },
            { "starter", "What is Shadbala?", I::explainTerm, {} },
            { "starter", "Remedy for kaal sarp dosha", I::doshaRemedy,
                { { "dosha", "kaal_sarp" } } },
            { "starter", "Should I accept this offer?", I::prashnaQuestion, {} },
            { "picked date", "Forecast for 5 Mar 2026 for me", I::myDateForecast,
                { { "month", "3" }, { "year", "2026" }, { "day", "5" } } },
            { "picked date", "Panchang for 5 Mar 2026", I::myPanchang,
                { { "month", "3" }, { "year", "2026" }, { "day", "5" } } },
            { "picked date", "Festivals in Mar 2026", I::myFestival,
                { { "month", "3" }, { "year", "2026" } } },
            { "picked date", "Varshaphal 2027", I::myVarshaphal, { { "year", "2027" } } },
        };
        return questions;
    }

    // Quick actions run a reminder or remedy action and are never parsed.
    const std::set<std::string> QuickActions { "Remind me before Ekadashi",
        "Remind me when dasha changes", "Mark today's remedy done", "Remind me for remedies daily",
        "Alert me when Saturn changes sign", "Alert me when Jupiter enters my 7th house" };

    TEST(OfferedQuestions, EachReachesItsIntentWithItsSlots)
    {
        // Noon UTC is 17:30 at +05:30, so the date is 15 June by either clock and "tomorrow"
        // cannot slip to another day. If this date changes, the month, day, year and dayCount
        // values of the relative questions in the table must change with it.
        const GuruIntentParser parser(
            app::Clock::fixedAt(engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 })));
        for (const auto& offered : offeredQuestions()) {
            // Names the row in each failure below, for example "chip: Explain lagna". The checks
            // do not stop the loop, so one run reports all the rows that fail.
            SCOPED_TRACE(std::string(offered.source) + ": " + offered.question);
            // A quick action in the table would test a path the user never takes, since its text
            // is not parsed when it is tapped.
            EXPECT_FALSE(QuickActions.contains(offered.question));
            const auto result = parser.parse(offered.question);
            // Comparing the names instead of the enum values makes a failure show readable
            // intents.
            EXPECT_EQ(app::enumName(result.best.type), app::enumName(offered.intent));
            SlotMap found;
            // Drops the term slot and leaves the others in their original order, which the
            // comparison below relies on.
            std::copy_if(result.best.slotMap.begin(), result.best.slotMap.end(),
                std::back_inserter(found), [](const auto& slot) { return slot.first != "term"; });
            EXPECT_EQ(found, offered.expectedSlots);
            // Only the presence of the term is required; its value is not looked at, so rows need
            // not spell it out.
            EXPECT_TRUE(result.best.hasSlot("term"));
        }
    }

    TEST(OfferedQuestions, NoQuestionIsListedTwiceWithTwoExpectations)
    {
        // Only the question text goes into the set. A second row with the same text therefore
        // fails even if its intent and slots agree with the first.
        std::set<std::string> seen;
        // insert reports false in second when the text is already there. The comparison is exact,
        // so "Remedy for manglik" and "Remedy for manglik dosha" count as two questions.
        for (const auto& offered : offeredQuestions())
            EXPECT_TRUE(seen.insert(offered.question).second) << offered.question;
    }

} // namespace
} // namespace velari::assistant
