#include "assistant/intent_parser.h"

#include "app/places/place_clock.h"
#include "assistant/intent_rules.h"
#include "assistant/query_text.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    // 15 June 2026, 12:00 UTC: mid-month and mid-day in every zone.
    const engine::Instant Noon = engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 });

    GuruIntentParser parserAt(engine::Instant now = Noon)
    {
        return GuruIntentParser(app::Clock::fixedAt(now));
    }

    struct ParseCase {
        const char* question;
        ChatIntentType intent;
        int score;
        std::vector<ChatIntentType> alternatives;
        bool ambiguous;
    };

    void expectParse(const GuruIntentParser& parser, const ParseCase& c)
    {
        SCOPED_TRACE(c.question);
        const auto result = parser.parse(c.question);
        EXPECT_EQ(app::enumName(result.best.type), app::enumName(c.intent));
        EXPECT_EQ(result.best.score, c.score);
        EXPECT_EQ(result.alternatives, c.alternatives);
        EXPECT_EQ(result.ambiguous, c.ambiguous);
    }

    TEST(GuruIntentParser, ScoresWinnersAlternativesAndAmbiguity)
    {
        const ParseCase cases[] {
            { "?!", I::fallback, 0, {}, false },
            { "   ", I::fallback, 0, {}, false },
            { "tell me more", I::followUp, 142, {}, false },
            // Row 5 (128 + "when does" + "dasha") beats the transit timeline's 140.
            { "When does my dasha change?", I::myDashaTimeline, 142,
                { I::myTransitTimeline, I::myRunningDasha }, true },
            { "What is my current dasha?", I::myRunningDasha, 117, { I::explainTerm }, true },
            // The day slot turns only chart questions into a date forecast.
            { "should i sign the deal tomorrow", I::prashnaQuestion, 140, {}, false },
            { "Should I travel tomorrow?", I::prashnaQuestion, 140, {}, false },
            { "When does Sade Sati end?", I::mySadeSatiTimeline, 183, { I::mySadeSati }, false },
            { "sade sati kab khatam hoga", I::mySadeSatiTimeline, 164, { I::mySadeSati }, true },
            { "When does Saturn change house?", I::myTransitTimeline, 12, {}, false },
            { "saturn transit", I::myTransitTimeline, 12, {}, false },
            { "shani", I::planetPlacement, 10, {}, false },
            { "manglik", I::explainTerm, 10, {}, false },
            // "dosh" no longer matches inside "doshas"; "dosha" takes the "s".
            { "Do I have any doshas?", I::myDoshas, 100, {}, true },
            // "mar" is no longer found in "summarize".
            { "Summarize my chart", I::myChartSummary, 115, {}, true },
            { "When does Saturn enter my 7th house", I::myTransitTimeline, 148,
                { I::planetPlacement }, false },
            { "show my dashamsha", I::myDivisional, 129, {}, true },
            { "How is my marriage?", I::lifeAreaOutlook, 106, {}, false },
        };
        const auto parser = parserAt();
        for (const auto& c : cases)
            expectParse(parser, c);
    }

    TEST(GuruIntentParser, WinnerCarriesEveryExtractedSlot)
    {
        const auto parser = parserAt();
        const auto saturn = parser.parse("When does Saturn enter my 7th house");
        EXPECT_EQ(saturn.best.slot("planet"), "saturn");
        EXPECT_EQ(saturn.best.slot("house"), "7");
        // A rule with a slot key keeps its own slot under the extracted ones.
        const auto topic = parser.parse("How to read dasha?");
        EXPECT_EQ(topic.best.type, I::guideTopic);
        EXPECT_EQ(topic.best.slot("topic"), "read dasha");
        EXPECT_EQ(topic.best.slot("term"), "how to read dasha");
        const auto remedy = parser.parse("Remedy for manglik dosha");
        EXPECT_EQ(remedy.best.type, I::doshaRemedy);
        EXPECT_EQ(remedy.best.slot("dosha"), "manglik");
        EXPECT_EQ(remedy.best.slot("planet"), std::nullopt); // "mangal" is not written
    }

    TEST(GuruIntentParser, ChartWordsAloneDoNotMakeASummary)
    {
        const auto parser = parserAt();
        const ParseCase cases[] {
            { "Yogas in my chart", I::myYogas, 94, {}, true },
            { "Jupiter in my chart.", I::planetPlacement, 102, {}, true },
            { "Career outlook for my chart", I::lifeAreaOutlook, 105, {}, true },
        };
        for (const auto& c : cases)
            expectParse(parser, c);
        // With a real summary word, the summary stays.
        EXPECT_EQ(parser.parse("Summary of my chart").best.type, I::myChartSummary);
        // With no other chart question, "my chart" alone is a summary.
        EXPECT_EQ(parser.parse("my chart").best.type, I::myChartSummary);
    }

    TEST(GuruIntentParser, TermQuestionsReachTheGlossary)
    {
        const auto parser = parserAt();
        struct TermCase {
            const char* question;
            ChatIntentType intent;
            int score;
        };
        const TermCase cases[] {
            { "Explain lagna", I::explainTerm, 77 },
            { "What is Shadbala?", I::explainTerm, 77 },
            { "Explain numerology", I::explainTerm, 77 },
            // The dosha row of explainTerm scores best here.
            { "What is sade sati?", I::explainTerm, 84 },
            // No glossary entry: the chart answer stays.
            { "What is yogini dasha?", I::myYoginiDasha, 134 },
            // A possessive question asks about the chart.
            { "What is my lagna?", I::myChartSummary, 103 },
            // Not a chart intent: nothing to override.
            { "What is rahu kaal today?", I::todayMuhurta, 136 },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.question);
            const auto result = parser.parse(c.question);
            EXPECT_EQ(app::enumName(result.best.type), app::enumName(c.intent));
            EXPECT_EQ(result.best.score, c.score);
        }
        EXPECT_EQ(parser.parse("What is Shadbala?").best.slot("term"), "shadbala");
    }

    TEST(GuruIntentParser, DaySlotOverridesOnlyChartQuestions)
    {
        const auto parser = parserAt();
        EXPECT_EQ(parser.parse("Rahu Kaal tomorrow").best.type, I::todayMuhurta);
        EXPECT_EQ(parser.parse("Panchang for tomorrow").best.type, I::myPanchang);
        const auto forecast = parser.parse("my transits tomorrow");
        EXPECT_EQ(forecast.best.type, I::myDateForecast);
        // Won by the date row (121 + "my" + "tomorrow"), then the day slot.
        EXPECT_EQ(forecast.best.score, 121 + 2 + 8 + 15);
        EXPECT_EQ(forecast.alternatives, (std::vector<ChatIntentType> { I::myTransits }));
        // A month word keeps the monthly answer even with a day in the text.
        EXPECT_EQ(parser.parse("my monthly forecast from 12 jan").best.type, I::myMonthlyForecast);
    }

    TEST(GuruIntentParser, BadInputGivesFallbackAndNeverThrows)
    {
        const auto parser = parserAt();
        std::string longWords;
        while (longWords.size() < 10'000)
            longWords += "lorem ipsum ";
        const std::vector<std::string> questions { std::string(10'000, 'x'), longWords,
            "... ??? !!!", "🙏✨🔮", "\xff\xfe\xfd\xc3", std::string("\0\0\0", 3), "\xe0\xa4" };
        for (const auto& question : questions) {
            SCOPED_TRACE(question.substr(0, 12));
            IntentParseResult result;
            EXPECT_NO_THROW(result = parser.parse(question));
            EXPECT_EQ(result.best.type, I::fallback);
            EXPECT_TRUE(result.alternatives.empty());
        }
    }

    TEST(GuruIntentParser, HindiAndHinglishPossessivesCount)
    {
        const auto parser = parserAt();
        EXPECT_EQ(parser.parse("मेरी दशा").best.type, I::myRunningDasha);
        EXPECT_EQ(parser.parse("मेरी दशा").best.score, 110 + 4 + 3);
        EXPECT_EQ(parser.parse("meri dasha kya hai").best.type, I::myRunningDasha);
        EXPECT_EQ(parser.parse("mujhe sade sati hai kya").best.type, I::mySadeSati);
    }

    TEST(GuruIntentParser, DevanagariDateWordsAreWholeWords)
    {
        const auto parser = parserAt();
        const auto tomorrow = parser.parse("मेरा कल कैसा रहेगा");
        EXPECT_EQ(tomorrow.best.slot("day"), "16");
        EXPECT_EQ(parser.parse("मेरा परसों").best.slot("day"), "17");
    }

    // Relative dates count calendar days on the clock the question is asked
    // on (here London's), never the machine's: across a summer-time change a
    // day is 23 or 25 hours long.
    GuruIntentParser londonParserAt(engine::Instant now)
    {
        const app::Place london { "London", 51.5074, -0.1278, 0, 0, "Europe/London" };
        return GuruIntentParser(app::Clock::fixedAt(now),
            [clock = app::PlaceClock(velari::test::testPlaceZones(), london, false)](
                engine::Instant at) { return clock.today(at); });
    }

    TEST(GuruIntentParser, TomorrowIsTheNextCalendarDateAcrossSummerTimeChanges)
    {
        // 25 October 2026 00:30 BST (23:30 UTC the day before); the night that
        // follows is 25 hours long.
        const auto autumn
            = londonParserAt(engine::instantFromCivilUtc({ 2026, 10, 24, 23, 30, 0, 0 }));
        ASSERT_EQ(autumn.today(), (engine::CivilDate { 2026, 10, 25 }));
        const auto after = autumn.parse("my forecast tomorrow");
        EXPECT_EQ(after.best.slot("day"), "26");
        EXPECT_EQ(after.best.slot("month"), "10");
        EXPECT_EQ(autumn.parse("my forecast day after tomorrow").best.slot("day"), "27");
        // 28 March 2026 23:30 GMT; the night that follows is 23 hours long.
        const auto spring
            = londonParserAt(engine::instantFromCivilUtc({ 2026, 3, 28, 23, 30, 0, 0 }));
        ASSERT_EQ(spring.today(), (engine::CivilDate { 2026, 3, 28 }));
        EXPECT_EQ(spring.parse("my forecast tomorrow").best.slot("day"), "29");
        EXPECT_EQ(spring.parse("my forecast day after tomorrow").best.slot("day"), "30");
    }

    TEST(IntentRules, TableHoldsItsRowsAndGroups)
    {
        const auto& rules = intentRules();
        ASSERT_EQ(rules.size(), 87u);
        EXPECT_EQ(rules.front().intent, I::followUp);
        EXPECT_EQ(rules[72].intent, I::myRunningDasha);
        EXPECT_EQ(rules[72].priority, 55);
        EXPECT_EQ(rules.back().intent, I::todayGuidance);
        int slotted = 0;
        for (const auto& rule : rules) {
            EXPECT_GE(rule.priority, 55);
            EXPECT_LE(rule.priority, 134);
            slotted += rule.slotKey ? 1 : 0;
        }
        EXPECT_EQ(slotted, 13);
        const auto& groups = keywordGroups();
        EXPECT_EQ(groups.possessiveWords.size(), 23u);
        EXPECT_EQ(groups.ashtakvargaWords.size(), 13u);
        EXPECT_EQ(groups.monthWords.size(), 38u);
        EXPECT_EQ(groups.lifeAreaKeys.size(), 56u);
        // "साढ़े" is stored with its nukta as a sign of its own.
        EXPECT_EQ(groups.sadeSatiWords[5].text,
            "\xE0\xA4\xB8\xE0\xA4\xBE\xE0\xA4\xA2\xE0\xA4\xBC"
            "\xE0\xA5\x87 \xE0\xA4\xB8\xE0\xA4\xBE\xE0\xA4\xA4"
            "\xE0\xA5\x80");
        EXPECT_EQ(groups.sadeSatiWords[5].length, 10);
    }

    TEST(IntentRules, ScoresCountEveryKeywordFound)
    {
        const auto& rules = intentRules();
        // Row 3: "when does sade sati" and "sade sati end" both count.
        EXPECT_EQ(ruleScore(rules[2], "when does sade sati end"), 131 + 19 + 13);
        EXPECT_EQ(ruleScore(rules[2], "sade sati"), 0);
        EXPECT_FALSE(ruleMatches(rules[3], "when does dasha change"));
        // "ashtakavarga" (the answer's own spelling) reaches the Ashtakavarga rows.
        EXPECT_EQ(ruleScore(rules[39], "sarvashtakavarga"), 108 + 16 + 12);
    }

    TEST(IntentRules, SharedGroupScoresEqualRuleByRuleScores)
    {
        const auto& rules = intentRules();
        for (const char* text : { "when does my dasha change", "my weak planets in my chart",
                 "मेरी दशा कब बदलेगी", "sade sati kab khatam hoga", "" }) {
            SCOPED_TRACE(text);
            const auto scores = ruleScores(text);
            ASSERT_EQ(scores.size(), rules.size());
            for (std::size_t r = 0; r < rules.size(); ++r)
                EXPECT_EQ(scores[r], ruleScore(rules[r], text)) << "row " << r + 1;
        }
    }

} // namespace
} // namespace velari::assistant
