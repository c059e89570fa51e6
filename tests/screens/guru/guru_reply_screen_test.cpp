// The cards and buttons of replies as the chat screen places them: below the
// painted text of their row, relabelled with the language, and acting for the
// kundli of their own reply.

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "assistant/guru_chat_controller.h"
#include "screens/guru/chat_message_list.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/guru/guru_reply_cards.h"
#include "tests/app/sample_profiles.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using app::testing::sampleProfile;

    // Runs the real chat controller and screen over two saved kundlis, with a fake router that
    // records where buttons lead. The order of the members matters: services, chat and screen are
    // given the members above them, so they are built after those and destroyed before them.
    struct GuruReplyScreenTest : ::testing::Test {
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());
        testing::FakeRouter router;
        app::JyotishService& engine = test::sharedTestAssetsService();
        test::TestScreenServices services { *app, engine, router };
        app::EngineExecutor worker;
        // The controller works to a fixed time, 06:00 UTC on 10 March 2026, so an answer about the
        // current dasha does not change with the day of the run.
        assistant::GuruChatController chat { engine, worker,
            app::Clock([] {
                return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
            }),
            velari::test::testPlaceZones() };
        std::unique_ptr<GuruChatScreen> screen;

        // The profiles are saved before the chat is synced with the app, so that both are there to
        // be picked up; the first test relies on Asha being the one selected. Ravi gets a birth
        // moment of his own.
        GuruReplyScreenTest()
        {
            app->saveProfile(sampleProfile("asha", "Asha", 12));
            app::KundliProfile ravi = sampleProfile("ravi", "Ravi", 11);
            ravi.birthDateTime = { 1985, 11, 2, 22, 15, 0, 0 };
            app->saveProfile(ravi);
            chat.syncChatWithAppState(*app);
            screen = std::make_unique<GuruChatScreen>(services, chat);
            testing::showAtWidth(screen.get(), 1000, 760);
            test::settle(worker);
        }
        ~GuruReplyScreenTest() override
        {
            // The screen goes first, so no widget is left to react while the shared executor and
            // then the fixture's worker are waited for. This body runs before any member is
            // destroyed, so the chat and engine still exist for work that is finishing.
            screen.reset();
            app::EngineExecutor::instance().waitForIdle();
            test::settle(worker);
        }

        // Sends a question the way the input field does and returns the reply, which is the last
        // message once the chat is no longer busy. It is returned by value, so it stays usable
        // after more messages arrive or the chat is cleared.
        assistant::ChatMessage ask(const QString& question)
        {
            screen->sendFromInput(question);
            // A fatal assertion cannot be used in a function that returns a value, so a timeout is
            // recorded as a failure and the test goes on.
            EXPECT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
            test::settle(worker);
            testing::processEvents();
            return chat.messages().back();
        }

        // Looks only among the link buttons and returns null when none has exactly this text, so a
        // test that clicks the result relies on the button being there.
        QPushButton* button(GuruReplyExtras& extras, const QString& text)
        {
            for (QPushButton* b : extras.linkButtons())
                if (b->text() == text) return b;
            return nullptr;
        }
    };

    TEST_F(GuruReplyScreenTest, AReplysButtonsSitBelowItsTextAndOpenForItsOwnKundli)
    {
        ASSERT_EQ(chat.selectedKundli()->id, "asha");
        const assistant::ChatMessage first = ask("What is my current dasha?");
        ASSERT_EQ(first.kundliId, "asha");
        GuruReplyExtras* extras = screen->replyExtras(first.id);
        ASSERT_NE(extras, nullptr);
        ASSERT_NE(button(*extras, "Open dasha view"), nullptr);

        // Below the painted text of its own row, within the row.
        ChatMessageView* view = screen->messageView();
        // The reply is the newest message, and the model has one row per message in the same
        // order, so its row is the message count less one.
        const int row = static_cast<int>(chat.messages().size()) - 1;
        const QRect rowRect = view->visualRect(view->messageModel()->index(row));
        QWidget* holder = view->indexWidget(view->messageModel()->index(row));
        ASSERT_EQ(extras->parentWidget(), holder);
        const int painted = view->messageDelegate()->paintedHeight(view->itemOption(), first);
        // The extras are a child of the row's widget, so their top is measured from the top of the
        // row. It has to equal the painted text's height, with neither an overlap nor a gap.
        EXPECT_EQ(extras->geometry().top(), painted);
        // The row's widget and the row's rectangle are both placed in the view's viewport, so
        // adding the widget's top brings the extras' bottom into the same coordinates. One pixel
        // of slack is allowed.
        EXPECT_LE(holder->geometry().top() + extras->geometry().bottom(), rowRect.bottom() + 1);
        EXPECT_GT(extras->height(), 0);

        // The chat now reads Ravi; the older reply still opens Asha's chart.
        for (const auto& profile : app->profiles())
            if (profile.id == "ravi") screen->announceKundliSwitch(profile);
        const assistant::ChatMessage second = ask("What is my current dasha?");
        EXPECT_EQ(second.kundliId, "ravi");
        // The extras are looked up by id again, because the earlier pointer need not still be the
        // live widget after the switch and a second reply. The older button is clicked first, so
        // the first route must be Asha's.
        button(*screen->replyExtras(first.id), "Open dasha view")->click();
        button(*screen->replyExtras(second.id), "Open dasha view")->click();
        ASSERT_EQ(router.routes.size(), 2u);
        EXPECT_EQ(router.routes[0].profile->id, "asha");
        EXPECT_EQ(router.routes[0].tab, app::DefaultChartTab::dasha);
        EXPECT_EQ(router.routes[1].profile->id, "ravi");
    }

    TEST_F(GuruReplyScreenTest, TheButtonsFollowTheDisplayLanguage)
    {
        const assistant::ChatMessage reply = ask("What is my current dasha?");
        ASSERT_NE(screen->replyExtras(reply.id), nullptr);
        EXPECT_NE(button(*screen->replyExtras(reply.id), "Open dasha view"), nullptr);
        // The settings are copied and only the language is changed, so the other display settings
        // keep their values.
        app::AppSettings settings = app->settings();
        settings.interpretationLanguage = app::InterpretationLanguage::hi;
        app->setDisplaySettings(settings);
        testing::processEvents();
        // Looked up afresh after events have run, so the test holds whether the buttons were
        // relabelled or replaced.
        GuruReplyExtras* relabelled = screen->replyExtras(reply.id);
        ASSERT_NE(relabelled, nullptr);
        EXPECT_NE(button(*relabelled, "दशा देखें"), nullptr);
        settings.interpretationLanguage = app::InterpretationLanguage::bilingual;
        app->setDisplaySettings(settings);
        testing::processEvents();
        EXPECT_NE(button(*screen->replyExtras(reply.id), "Open dasha view · दशा देखें"), nullptr);
    }

    TEST_F(GuruReplyScreenTest, ClearingTheChatDropsTheRepliesButtons)
    {
        const assistant::ChatMessage reply = ask("What is my current dasha?");
        ASSERT_NE(screen->replyExtras(reply.id), nullptr);
        screen->clearButton()->click();
        testing::processEvents();
        // The id comes from the copy that ask() returned, so it can still be looked up once the
        // message itself is gone. Null means that no extras are kept for a cleared reply.
        EXPECT_EQ(screen->replyExtras(reply.id), nullptr);
    }

} // namespace
} // namespace velari::screens
