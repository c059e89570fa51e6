/*
 * Checks the rules that the table of intents must keep for scoring and routing to work. The first
 * tests walk the declared rows and the rules built from them, looking for missing entries, rank
 * gaps and phrasings that could never win. The later ones check that keyword groups are shared by
 * address, and that a row's follow-up words let a later question refer back to its answer.
 */
#include "assistant/guru_chat_controller.h"
#include "assistant/intent_rules.h"
#include "assistant/intent_table.h"
#include "assistant/intents/intent_words.h"
#include "assistant/query_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;
    using F = AnswerFamily;

    // Pairs one list of rows with the families allowed in it. The span only views the rows, so
    // they must outlive this object; the label is used in failure messages.
    struct DeclaredEntries {
        const char* file;
        std::span<const IntentRow> rows;
        std::set<AnswerFamily> families;
    };

    // A further list of rows has to be added here too, or its intents are counted as having no
    // entry.
    std::vector<DeclaredEntries> declaredEntries()
    {
        return {
            { "natal", natalChartIntents(), { F::natalChart } },
            { "time and place", timeAndPlaceIntents(), { F::timeAndPlace } },
            { "knowledge", knowledgeIntents(),
                { F::term, F::guide, F::followUp, F::capabilities } },
        };
    }

    TEST(IntentEntries, EveryIntentHasExactlyOneEntryWithAnAnswerRoutine)
    {
        std::map<ChatIntentType, int> entries;
        for (const DeclaredEntries& declared : declaredEntries())
            for (const IntentRow& row : declared.rows) {
                SCOPED_TRACE(std::string(app::enumName(row.intent)));
                ++entries[row.intent];
                EXPECT_NE(row.answer, nullptr);
                // Each family's entries stand in the family's own file.
                EXPECT_TRUE(declared.families.contains(row.family)) << declared.file;
            }
        // Indexing the map inserts a zero for an intent that no row named, so a missing entry
        // fails here just as a double one does.
        for (const ChatIntentType intent : engine::enumValues<ChatIntentType>())
            EXPECT_EQ(entries[intent], 1) << app::enumName(intent);
        // By now the loop has put every listed intent into the map, so a larger size means that
        // some row names a value outside the enumeration.
        EXPECT_EQ(entries.size(), engine::enumCount<ChatIntentType>());
    }

    TEST(IntentEntries, PhrasingRanksRunFromOneWithoutGapsOrRepeats)
    {
        std::vector<int> ranks;
        for (const IntentRow& row : intentRows())
            for (const Phrasing& phrasing : row.phrasings)
                ranks.push_back(phrasing.rank);
        // After sorting, position i must hold rank i + 1. Ranks 1, 2, 2 fail at the third place,
        // which expects 3, and 1, 3 fail at the second.
        std::sort(ranks.begin(), ranks.end());
        // Without this an empty table would pass the loop below without checking anything.
        ASSERT_FALSE(ranks.empty());
        for (std::size_t i = 0; i < ranks.size(); ++i)
            EXPECT_EQ(ranks[i], static_cast<int>(i) + 1);
        // Each phrasing must yield one rule, neither dropped nor doubled on the way.
        EXPECT_EQ(ranks.size(), intentRules().size());
    }

    // Two phrasings of the same keyword groups and priority always score
    // alike: the rank alone would choose between them, and the later one
    // could never win. Within one intent they would be one phrasing twice.
    TEST(IntentEntries, NoPhrasingIsClaimedTwiceAtOnePriority)
    {
        struct Claim {
            ChatIntentType intent;
            std::optional<std::string> slotKey;
        };
        // The key is the priority with the set of group addresses, so the order in which a
        // phrasing lists its groups makes no difference. Addresses can stand for the groups
        // because one keyword list gives one group, which the next test checks.
        std::map<std::pair<int, std::set<const KeywordGroup*>>, std::vector<Claim>> claims;
        for (const IntentRule& rule : intentRules()) {
            const std::set<const KeywordGroup*> groups(
                rule.keywordGroups.begin(), rule.keywordGroups.end());
            claims[{ rule.priority, groups }].push_back({ rule.intent, rule.slotKey });
        }
        for (const auto& [phrasing, claimants] : claims) {
            if (claimants.size() < 2) continue;
            // An intent that claims the same phrasing twice appears twice in this message.
            std::string names;
            for (const Claim& claim : claimants)
                names += std::string(app::enumName(claim.intent)) + " ";
            ADD_FAILURE() << "priority " << phrasing.first << " claimed by " << names;
        }
    }

    TEST(IntentEntries, PhrasingsNameTheVocabularysGroups)
    {
        const KeywordGroups& groups = keywordGroups();
        // These compare addresses, not contents: a copy with equal words would fail, and would
        // also hide duplicates from the test above.
        EXPECT_EQ(&keywordGroupOf(words::kpWords), &groups.kpWords);
        EXPECT_EQ(&keywordGroupOf(DoshaKeys), &groups.doshaKeys);
        EXPECT_EQ(&keywordGroupOf(LifeAreaKeys), &groups.lifeAreaKeys);
        // A list an intent keeps of its own is one group, built once.
        static constexpr std::string_view Own[] { "tarot", "टैरो" };
        const KeywordGroup& own = keywordGroupOf(Own);
        EXPECT_EQ(&keywordGroupOf(Own), &own);
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].text, "tarot");
        EXPECT_TRUE(own[1].compact == "टैरो");
        EXPECT_TRUE(groupMatches(own, "is tarot vedic"));
    }

    TEST(IntentEntries, FollowUpWordsAreWordsOfANormalisedQuestion)
    {
        for (const IntentRow& row : intentRows())
            for (const char* word : row.followUpWords)
                EXPECT_EQ(normaliseQuery(word), word) << app::enumName(row.intent);
    }

    struct TopicCase {
        const char* question;
        ChatIntentType earlier;
        bool named;
    };

    TEST(IntentEntries, AFollowUpNamesAnEarlierAnswerByItsEntrysWords)
    {
        // Each question is tested against one earlier intent only, so a word may serve several:
        // "mahadasha" names both myRunningDasha and myDashaTimeline.
        const TopicCase cases[] {
            { "tell me more about the navamsa", I::myDivisional, true },
            { "and the mahadasha", I::myRunningDasha, true },
            { "and the mahadasha", I::myDashaTimeline, true },
            { "more on lal kitab", I::myLalKitab, true },
            { "what about my yoni", I::myAvakhada, true },
            { "और पंचांग बताएं", I::myPanchang, true },
            { "tell me more about the wedding", I::marriageTiming, true },
            // Whole words only: "gemstones" is not "gem".
            { "more about gemstones", I::myGemstones, false },
            // An intent without follow-up words is never named.
            { "more about my doshas", I::myDoshas, false },
            { "more about the navamsa", I::myYearlyForecast, false },
        };
        for (const TopicCase& c : cases) {
            SCOPED_TRACE(c.question);
            EXPECT_EQ(
                GuruChatController::mentionsIntentTopic(normaliseQuery(c.question), c.earlier),
                c.named);
        }
    }

} // namespace
} // namespace velari::assistant
