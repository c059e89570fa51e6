/*
 * Pins down the basic conversation types: which intents need a chart, how slots are read and
 * copied, which fields start out empty, and when two reply cards are equal. The tests work on
 * plain values and need no engine or parser.
 */
#include "assistant/conversation_types.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    TEST(ConversationTypes, TwelveIntentsNeedNoChartAndEveryOtherDoes)
    {
        const std::vector<ChatIntentType> withoutChart { ChatIntentType::doshaRemedy,
            ChatIntentType::marriageTiming, ChatIntentType::todayMuhurta,
            ChatIntentType::myMuhurtaScan, ChatIntentType::myPanchang, ChatIntentType::myFestival,
            ChatIntentType::myNumerology, ChatIntentType::prashnaQuestion, ChatIntentType::followUp,
            ChatIntentType::explainTerm, ChatIntentType::guideTopic, ChatIntentType::fallback };
        int charted = 0;
        // Walking over all enum values means a new intent is checked as well: unless it is listed
        // above, it is expected to need a chart.
        for (const auto type : app::enumValues<ChatIntentType>()) {
            SCOPED_TRACE(std::string(app::enumName(type)));
            const bool listed
                = std::find(withoutChart.begin(), withoutChart.end(), type) != withoutChart.end();
            EXPECT_EQ(requiresChart(type), !listed);
            // The method on a match must agree with the free function, even with no slots filled.
            const IntentMatch match { type, {}, 0 };
            EXPECT_EQ(match.requiresChart(), !listed);
            charted += requiresChart(type) ? 1 : 0;
        }
        // A fixed count beside the list, so adding an intent that needs a chart fails here until
        // the number is raised.
        EXPECT_EQ(charted, 29);
        EXPECT_TRUE(requiresChart(ChatIntentType::compatibilityCheck));
    }

    TEST(ConversationTypes, SlotsKeepTheirOrderAndACopyAddsOrReplacesOne)
    {
        const IntentMatch match { ChatIntentType::compatibilityCheck,
            { { "partnerHint", "priya" }, { "term", "match with priya" } }, 128 };
        EXPECT_EQ(match.slot("partnerHint"), "priya");
        EXPECT_EQ(match.slot("partner"), std::nullopt);
        const IntentMatch withPartner = match.withSlot(slot_name::partner, "id-1");
        EXPECT_FALSE(match.hasSlot(slot_name::partner)); // the original stays as it was
        // The match had two slots, and a new one goes to the end, making three.
        ASSERT_EQ(withPartner.slotMap.size(), 3u);
        EXPECT_EQ(withPartner.slotMap.back(),
            (std::pair<std::string, std::string> { "partner", "id-1" }));
        // Replacing keeps the slot's place at the front and the count at three.
        const IntentMatch replaced = withPartner.withSlot("partnerHint", "asha");
        EXPECT_EQ(replaced.slotMap.front().second, "asha");
        EXPECT_EQ(replaced.slotMap.size(), 3u);
    }

    TEST(ConversationTypes, AReplyWithoutYearOrPageLeavesThemEmpty)
    {
        const GuruReply reply;
        EXPECT_FALSE(reply.year.has_value());
        EXPECT_FALSE(reply.analysisTab.has_value());
        EXPECT_FALSE(reply.matchPartnerId.has_value());
        const ChatMessage message;
        EXPECT_FALSE(message.kundliId.has_value());
        EXPECT_FALSE(message.pending);
    }

    TEST(ConversationTypes, ChartCardsCompareByTheChartTheyShow)
    {
        GuruChartCard a;
        a.title = "D9";
        a.chart.planets.resize(2);
        GuruChartCard b = a;
        EXPECT_EQ(GuruReplyCard(a), GuruReplyCard(b));
        // Changing the house of one planet is enough to make the cards differ, though their titles
        // are still the same.
        b.chart.planets[1].house = 7;
        EXPECT_NE(GuruReplyCard(a), GuruReplyCard(b));
        // Cards of different types are unequal even when they share a title.
        EXPECT_NE(GuruReplyCard(a), GuruReplyCard(GuruFactCard { "D9", "", "" }));
    }

} // namespace
} // namespace velari::assistant
