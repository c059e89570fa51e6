#include "assistant/guru_chat_controller.h"

#include "app/jyotish_service.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    TEST(GuruChatController, StartsEmptyIdleWithDefaultsAndNewDelhi)
    {
        GuruChatController chat(app::JyotishService::instance());
        EXPECT_TRUE(chat.messages().empty());
        EXPECT_FALSE(chat.busy());
        EXPECT_EQ(chat.settings(), app::DefaultAppSettings);
        EXPECT_TRUE(chat.profiles().empty());
        EXPECT_FALSE(chat.selectedKundli().has_value());
        EXPECT_EQ(chat.storage(), nullptr);
        EXPECT_EQ(chat.defaultCity(), "New Delhi");
        EXPECT_TRUE(chat.followUps().empty());
        EXPECT_TRUE(chat.didYouMean().empty());
        EXPECT_TRUE(chat.partnerChoices().empty());
        EXPECT_TRUE(chat.recentKundliIds().empty());
        EXPECT_EQ(&chat.engine(), &app::JyotishService::instance());
    }

    TEST(GuruChatController, SendTrimsAndIgnoresBlankQuestions)
    {
        GuruChatController chat(app::JyotishService::instance());
        int notified = 0;
        QObject::connect(&chat, &GuruChatController::changed, [&] { ++notified; });
        chat.send(" \t\n ");
        EXPECT_TRUE(chat.messages().empty());
        EXPECT_EQ(notified, 0);
        chat.send("  Today's panchang\n");
        ASSERT_EQ(chat.messages().size(), 1u);
        EXPECT_EQ(chat.messages()[0].text, "Today's panchang");
        EXPECT_EQ(chat.messages()[0].id.size(), 36u);
        EXPECT_EQ(chat.messages()[0].id[14], '4'); // UUID version 4
        EXPECT_EQ(notified, 1);
    }

} // namespace
} // namespace velari::assistant
