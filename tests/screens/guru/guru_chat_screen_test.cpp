/*
 * Runs the chat screen with a controller, an engine worker and an app kept in a temporary folder,
 * and checks what a user would see: the empty state, sending by key and chip, keyboard focus,
 * suggestions, switching kundlis, clearing and date questions. Most tests start with open(), which
 * syncs the chat with the app, shows the screen and settles the worker, so the greeting is already
 * message 0 when the test acts. Questions then enter through the field, a chip or sendFromInput,
 * and a test waits until the controller is no longer busy before it reads the messages. State a
 * test needs at the start, such as saved profiles, must be in the app before that first sync.
 */
#include "screens/guru/guru_chat_screen.h"

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/chat_prompts.h"
#include "assistant/guru_chat_controller.h"
#include "screens/guru/chat_kundli_picker.h"
#include "screens/guru/chat_message_list.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/snackbar.h"
#include "tests/app/sample_profiles.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"
#include "tests/support/window_keys.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using app::testing::sampleProfile;

    // The controller with its busy flag in the test's hands.
    class TestChat : public assistant::GuruChatController {
    public:
        using GuruChatController::GuruChatController;
        // Lets a test hold the busy state for as long as it needs, with no real reply to race
        // against.
        void composing(bool busy) { setBusy(busy); }
    };

    // Member order matters here. Each member is built from those above it and destroyed before
    // them: the folder outlives the app that uses its path, and the worker outlives the chat that
    // refers to it.
    struct GuruChatScreenTest : ::testing::Test {
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());
        testing::FakeRouter router;
        test::TestScreenServices services { *app, app::JyotishService::instance(), router };
        app::EngineExecutor worker;
        // The clock is fixed at 10 March 2026, 06:00 UTC, so an answer that depends on the current
        // time does not change with the day the tests run.
        TestChat chat { app::JyotishService::instance(), worker, app::Clock([] {
                           return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
                       }),
            velari::test::testPlaceZones() };
        // Held by pointer because a test first prepares the app and chat, then builds the screen.
        // Declared last, it is destroyed first, while the services and chat it was given are still
        // alive.
        std::unique_ptr<GuruChatScreen> screen;

        GuruChatScreenTest()
        {
            // Stands in for the real chart source: it passes the profile through, leaves the rest
            // of the context at its defaults and ignores preferences, locale and instant. No chart
            // is computed in these tests.
            chat.setChartSource([](const app::KundliProfile& profile, const app::ChartPreferences&,
                                    engine::InterpretationLocale, engine::Instant) {
                assistant::GuruChartContext context;
                context.profile = profile;
                return context;
            });
        }

        GuruChatScreen& open(int width = 1000)
        {
            // The sync comes before construction so that the screen starts from the profiles and
            // settings saved so far.
            chat.syncChatWithAppState(*app);
            screen = std::make_unique<GuruChatScreen>(services, chat);
            testing::showAtWidth(screen.get(), width, 760);
            test::settle(worker);
            return *screen;
        }

        // Sends through the screen but bypasses the field, as a chip does, so text already typed
        // there must survive. It needs open() to have run, because it uses the fixture's screen. A
        // timeout in the ASSERT ends only this helper, not the calling test.
        void ask(const QString& question)
        {
            screen->sendFromInput(question);
            ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
            test::settle(worker);
        }

        // Returns the texts in child order. Visibility is judged relative to the given widget, so
        // this also works on a screen that was never shown, where plain isVisible() would be false
        // for each chip.
        QStringList chipTexts(QWidget* within) const
        {
            QStringList texts;
            // The shown chips: the bars keep spare ones hidden.
            for (const Chip* chip : within->findChildren<Chip*>())
                if (chip->isVisibleTo(within)) texts << chip->text();
            return texts;
        }

        // Changes one field in a copy of the settings, so the others keep their values. The chat
        // is then synced by hand, which also carries over profiles saved just before the call.
        void setLanguage(app::InterpretationLanguage language)
        {
            app::AppSettings settings = app->settings();
            settings.interpretationLanguage = language;
            app->setDisplaySettings(settings);
            chat.syncChatWithAppState(*app);
            testing::processEvents();
        }
    };

    TEST_F(GuruChatScreenTest, TheEmptyStateOffersTheStarterSetOfItsKind)
    {
        // Before its first frame the screen has not greeted: the empty state.
        chat.composing(true);
        // The screen is built here without open(), because showing it would bring the greeting and
        // end the empty state.
        chat.syncChatWithAppState(*app);
        screen = std::make_unique<GuruChatScreen>(services, chat);
        GuruChatScreen& s = *screen;
        EXPECT_EQ(s.picker(), nullptr);
        ASSERT_TRUE(chat.messages().empty());
        ASSERT_NE(s.emptyState(), nullptr);
        QStringList expected;
        // The expected list is flattened group by group, and the comparison is order-sensitive, so
        // the chips must follow the order of the prompt set as well as its content.
        for (const auto& group : assistant::starterPromptSet(false, false))
            for (const auto& q : group.questions)
                expected << QString::fromStdString(q);
        EXPECT_EQ(chipTexts(s.emptyState()), expected);
        bool intro = false;
        for (const QLabel* label : s.emptyState()->findChildren<QLabel*>())
            intro = intro || label->text().startsWith("Offline rule-based Jyotish guide.");
        EXPECT_TRUE(intro);
        // Busy: chips off.
        for (const Chip* chip : s.emptyState()->findChildren<Chip*>())
            EXPECT_FALSE(chip->isEnabled());

        // Saved before the language change, so the single sync in setLanguage() brings both the
        // profile and the language to the empty state.
        app->saveProfile(sampleProfile("a", "Asha"));
        setLanguage(app::InterpretationLanguage::hi);
        bool personal = false;
        for (const QLabel* label : s.emptyState()->findChildren<QLabel*>()) {
            personal = personal || label->text().startsWith("Offline rule-based Jyotish for Asha");
        }
        EXPECT_TRUE(personal);
        // The question chip is still expected in English after the switch to Hindi; the group
        // title checked below is the part that is translated.
        EXPECT_TRUE(chipTexts(s.emptyState()).contains("Am I in Sade Sati?"));
        bool hindiTitle = false;
        for (const QLabel* label : s.emptyState()->findChildren<QLabel*>())
            hindiTitle = hindiTitle || label->text() == QStringLiteral("मेरी कुंडली");
        EXPECT_TRUE(hindiTitle);
    }

    TEST_F(GuruChatScreenTest, EnterSendsTheFieldAndAChipLeavesAHalfTypedQuestion)
    {
        GuruChatScreen& s = open();
        ASSERT_EQ(chat.messages().size(), 1u); // the greeting
        // Blank input is not sent and stays.
        s.input()->setPlainText("   ");
        // keyClick delivers the key to the field itself, so this test does not depend on window
        // activation or focus.
        QTest::keyClick(s.input(), Qt::Key_Return);
        EXPECT_EQ(chat.messages().size(), 1u);
        EXPECT_EQ(s.input()->toPlainText(), "   ");
        // Shift+Enter breaks the line.
        s.input()->setPlainText("What is");
        // setPlainText leaves the cursor at the start, so without this move the line break would
        // land before "What is" instead of after it.
        s.input()->moveCursor(QTextCursor::End);
        QTest::keyClick(s.input(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(s.input()->toPlainText(), "What is\n");
        s.input()->setPlainText("What is lagna?");
        QTest::keyClick(s.input(), Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
        test::settle(worker);
        EXPECT_TRUE(s.input()->toPlainText().isEmpty());
        // Greeting, question and at least one reply make three, which puts the question at index
        // 1.
        ASSERT_GE(chat.messages().size(), 3u);
        EXPECT_EQ(chat.messages()[1].text, "What is lagna?");
        EXPECT_TRUE(s.messageView()->isVisible());
        EXPECT_EQ(s.messageView()->model()->rowCount(), static_cast<int>(chat.messages().size()));

        s.input()->setPlainText("Half typ");
        ask(QStringLiteral("What is nakshatra?"));
        EXPECT_EQ(s.input()->toPlainText(), "Half typ");
        // With greeting, two questions and two replies there are five messages, and index 5 - 2 =
        // 3 is the second question. The check therefore also requires exactly one message after
        // it.
        EXPECT_EQ(chat.messages()[chat.messages().size() - 2].text, "What is nakshatra?");
    }

    TEST_F(GuruChatScreenTest, WhileBusySendAndChipsAreOffButTheFieldKeepsTheKeyboard)
    {
        GuruChatScreen& s = open();
        ASSERT_TRUE(test::activateWindow(s));
        // Focus arrives through the event loop after the window is activated, so it is waited for
        // rather than read at once.
        ASSERT_TRUE(test::waitUntil([&] { return s.input()->hasFocus(); }));
        chat.composing(true);
        testing::processEvents();
        EXPECT_TRUE(s.input()->isEnabled());
        EXPECT_TRUE(s.input()->hasFocus());
        EXPECT_FALSE(s.sendButton()->isEnabled());
        for (const Chip* chip : s.suggestionBars()->findChildren<Chip*>())
            EXPECT_FALSE(chip->isEnabled());
        // Clear chat stays on.
        EXPECT_TRUE(s.clearButton()->isEnabled());
        // Typed while the reply is composed: kept, and Enter waits.
        const std::size_t before = chat.messages().size();
        test::typeIntoWindow(s, QStringLiteral("What is tithi?"));
        test::keyIntoWindow(s, Qt::Key_Return);
        EXPECT_EQ(chat.messages().size(), before);
        // The exact match shows that Enter while busy neither clears the field nor adds a line
        // break to it.
        EXPECT_EQ(s.input()->toPlainText(), "What is tithi?");
        chat.composing(false);
        testing::processEvents();
        EXPECT_TRUE(s.input()->hasFocus());
        EXPECT_TRUE(s.sendButton()->isEnabled());
        // Once the reply is in, Enter sends.
        test::keyIntoWindow(s, Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
        test::settle(worker);
        // The old count is the index of the next message: with only the greeting, before is 1, the
        // question lands at index 1 and the reply at 2.
        ASSERT_GE(chat.messages().size(), before + 2);
        EXPECT_EQ(chat.messages()[before].text, "What is tithi?");
        EXPECT_TRUE(s.input()->toPlainText().isEmpty());
    }

    TEST_F(GuruChatScreenTest, AConversationTypedIntoTheWindowKeepsTheFocusInTheField)
    {
        GuruChatScreen& s = open();
        ASSERT_TRUE(test::activateWindow(s));
        ASSERT_TRUE(test::waitUntil([&] { return s.input()->hasFocus(); }));
        const QString questions[] { QStringLiteral("What is lagna?"),
            QStringLiteral("What is nakshatra?"), QStringLiteral("दशा क्या है?") };
        for (const QString& question : questions) {
            SCOPED_TRACE(question.toStdString());
            const std::size_t before = chat.messages().size();
            test::typeIntoWindow(s, question);
            test::keyIntoWindow(s, Qt::Key_Return);
            // The count is waited for first, because busy() is also false before the question has
            // been taken up, and waiting on that alone could end too early.
            ASSERT_TRUE(test::waitUntil([&] { return chat.messages().size() >= before + 2; }));
            ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
            test::settle(worker);
            EXPECT_EQ(QString::fromStdString(chat.messages()[before].text), question);
            EXPECT_TRUE(s.input()->hasFocus());
            EXPECT_TRUE(s.input()->textCursor().atEnd());
        }
        // A chip tapped from the keyboard: the answer gives the keyboard back.
        Chip* chip = nullptr;
        // Takes the first chip that is on screen and enabled, since the bars also hold hidden
        // spare ones that could not take the focus.
        for (Chip* c : s.suggestionBars()->findChildren<Chip*>())
            if (chip == nullptr && c->isVisible() && c->isEnabled()) chip = c;
        ASSERT_NE(chip, nullptr);
        chip->setFocus();
        const std::size_t before = chat.messages().size();
        test::keyIntoWindow(s, Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return chat.messages().size() >= before + 2; }));
        ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
        test::settle(worker);
        EXPECT_TRUE(s.input()->hasFocus());
    }

    TEST_F(GuruChatScreenTest, BackOnViewTheFieldHasTheKeysAndAHiddenChatGetsNone)
    {
        chat.syncChatWithAppState(*app);
        // The window owns the stack and its pages through the layout. As a local it is destroyed
        // before the fixture's chat and services, which the page still uses.
        QWidget window;
        auto* stack = new QStackedWidget;
        auto* chatPage = new GuruChatScreen(services, chat);
        auto* other = new QLineEdit;
        stack->addWidget(chatPage);
        stack->addWidget(other);
        (new QVBoxLayout(&window))->addWidget(stack);
        testing::showAtWidth(&window, 1000, 760);
        ASSERT_TRUE(test::activateWindow(window));
        test::settle(worker);
        ASSERT_TRUE(test::waitUntil([&] { return chatPage->input()->hasFocus(); }));
        // A page opened over the chat; a late reply does not pull the keys back.
        stack->setCurrentWidget(other);
        other->setFocus();
        // Sent directly on the page rather than with ask(), which would use the fixture's own
        // screen, and that is null in this test.
        chatPage->sendFromInput(QStringLiteral("What is lagna?"));
        ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
        test::settle(worker);
        // Window keys go to whichever widget has the focus, so the text ending up in the other
        // field shows that the reply did not move it.
        test::typeIntoWindow(window, QStringLiteral("abc"));
        EXPECT_EQ(other->text(), "abc");
        EXPECT_TRUE(chatPage->input()->toPlainText().isEmpty());
        // Back to the chat: the field has the keyboard again.
        stack->setCurrentWidget(chatPage);
        ASSERT_TRUE(test::waitUntil([&] { return chatPage->input()->hasFocus(); }));
        test::typeIntoWindow(window, QStringLiteral("What is karana?"));
        EXPECT_EQ(chatPage->input()->toPlainText(), "What is karana?");
        EXPECT_EQ(other->text(), "abc");
    }

    TEST_F(GuruChatScreenTest, FollowUpsShowAtMostThreeAndOtherwiseTheStarterStrip)
    {
        GuruChatScreen& s = open();
        // The greeting has no follow-ups: the starter strip, without a label.
        QStringList strip = chipTexts(s.suggestionBars());
        EXPECT_TRUE(strip.contains("What is manglik dosha?"));
        ask(QStringLiteral("What is manglik dosha?"));
        const QStringList shown = chipTexts(s.suggestionBars());
        const auto& followUps = chat.followUps();
        // With five follow-ups, indexes 0 to 2 must be shown and 3 and 4 must not. With none, the
        // loop checks nothing and the label test below expects no label.
        for (std::size_t i = 0; i < followUps.size(); ++i)
            EXPECT_EQ(shown.contains(QString::fromStdString(followUps[i])), i < 3) << i;
        bool label = false;
        for (const QLabel* l : s.suggestionBars()->findChildren<QLabel*>())
            label = label || (l->isVisible() && l->text() == "Suggested follow-ups");
        EXPECT_EQ(label, !chat.followUps().empty());
    }

    TEST_F(GuruChatScreenTest, ThePickerListsRecentThenAllAndSwitchesOnce)
    {
        // Saved before open(), whose sync hands them to the chat; with no saved kundli the screen
        // has no picker.
        for (const char* id : { "a", "b", "c", "d", "e" })
            app->saveProfile(sampleProfile(id, std::string("Name ") + id));
        GuruChatScreen& s = open();
        ASSERT_NE(s.picker(), nullptr);
        const auto profiles = app->sortedProfiles();
        // Selected in reverse, so profiles[0] is chosen last and is the current kundli in the
        // checks that follow.
        chat.selectKundli(profiles[2]);
        chat.selectKundli(profiles[1]);
        chat.selectKundli(profiles[0]);
        testing::processEvents();
        ASSERT_EQ(s.recentKundlis().size(), 3u);
        QMenu* menu = s.picker()->buildMenu();
        QStringList rows;
        for (QAction* action : menu->actions())
            rows << (action->isSeparator() ? QStringLiteral("--") : action->text());
        // Eight rows: the "Recent" heading with three kundlis (0 to 3), the separator (4), the
        // "All kundlis" heading (5) and the two remaining kundlis (6 and 7). Five profiles less
        // three recent ones leave two, so a recent kundli is not listed twice.
        ASSERT_EQ(rows.size(), 4 + 1 + 1 + 2);
        EXPECT_EQ(rows[0], "Recent");
        EXPECT_EQ(rows[4], "--");
        EXPECT_EQ(rows[5], "All kundlis");
        EXPECT_TRUE(rows[1].endsWith(QStringLiteral("✓")));
        EXPECT_FALSE(rows[6].endsWith(QStringLiteral("✓")));
        // The menu is only built, not shown, and the test deletes it once the row texts have been
        // copied.
        delete menu;

        // The same kundli: no snackbar.
        s.announceKundliSwitch(profiles[0]);
        EXPECT_FALSE(SnackbarHost::of(&s)->isShowing());
        // Announcing a different kundli also selects it in the chat, so both the selection and the
        // message are checked.
        s.announceKundliSwitch(profiles[4]);
        EXPECT_EQ(chat.selectedKundli()->id, profiles[4].id);
        EXPECT_EQ(SnackbarHost::of(&s)->message(),
            QString::fromStdString("Now reading chart for " + profiles[4].name));
    }

    TEST_F(GuruChatScreenTest, ClearChatLeavesOnlyTheGreeting)
    {
        GuruChatScreen& s = open();
        ask(QStringLiteral("What is lagna?"));
        ASSERT_GT(chat.messages().size(), 1u);
        s.clearButton()->click();
        testing::processEvents();
        // Clearing does not go back to the empty state: one message that is not the user's
        // remains, and the view's model drops to one row with it.
        ASSERT_EQ(chat.messages().size(), 1u);
        EXPECT_FALSE(chat.messages()[0].isUser);
        EXPECT_EQ(s.messageView()->model()->rowCount(), 1);
    }

    TEST_F(GuruChatScreenTest, APickedDateIsSentAsItsQuestion)
    {
        GuruChatScreen& s = open();
        s.askForPickedDate(
            QDateTime(QDate(2026, 3, 5), QTime(10, 0)), app::DatePromptKind::forecast);
        ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
        ASSERT_GE(chat.messages().size(), 2u);
        // The day has no leading zero and the picked time, 10:00, does not appear. The question
        // sits at index 1, right after the greeting.
        EXPECT_EQ(chat.messages()[1].text, "Forecast for 5 Mar 2026 for me");
    }

} // namespace
} // namespace velari::screens
