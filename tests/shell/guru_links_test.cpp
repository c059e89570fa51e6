// The buttons under the Guru's replies over the application's own router and
// the real engine: every offered question is asked with a saved kundli, and
// each of its buttons and charts pushes a real page, selects a tab or leaves
// the hand-off the shell follows to one.

#include "shell/shell_router.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "screens/drawing/chart_view.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/guru/guru_reply_cards.h"
#include "screens/kit/controls/snackbar.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/offered_tables.h"
#include "tests/support/event_loop.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velari::shell {
namespace {

    // Notes the tabs it is asked for: here no shell shows them.
    class TabRecordingRouter : public ShellRouter {
    public:
        using ShellRouter::ShellRouter;
        void selectTab(int tab) override
        {
            // Noted first and then passed on, so the base router still does its own work for the
            // tab.
            selected = tab;
            ShellRouter::selectTab(tab);
        }
        // Empty until a tab is asked for. An optional keeps tab 0 apart from no tab at all.
        std::optional<int> selected;
    };

    class GuruLinksTest : public ::testing::Test {
    protected:
        // Builds from the bottom up: the saved profiles, then the router over the stack, then the
        // chat, which is synced with the controller once the profiles are in it, and last the
        // screen, which needs the router's services and the chat.
        void SetUp() override
        {
            app::JyotishService::instance().ensureInitialized();
            m_controller = velari::test::temporaryController(m_dir.path());
            m_controller->saveProfile(app::testing::sampleProfile("asha", "Asha", 12));
            app::KundliProfile ravi = app::testing::sampleProfile("ravi", "Ravi", 11);
            ravi.birthDateTime = { 1985, 11, 2, 22, 15, 0, 0 };
            m_controller->saveProfile(ravi);
            app::KundliProfile meera = app::testing::sampleProfile("meera", "Meera", 10);
            meera.birthDateTime = { 2001, 2, 28, 13, 5, 0, 0 };
            m_controller->saveProfile(meera);
            // Has to be the first widget added: the chat screen is later laid out inside
            // widget(0).
            m_stack.addWidget(new QWidget); // the shell
            m_router = std::make_unique<TabRecordingRouter>(*m_controller, m_stack,
                app::JyotishService::instance(), app::EngineExecutor::instance(),
                app::EngineExecutor::files(), m_clock, velari::test::testPlaceZones());
            m_chat = std::make_unique<assistant::GuruChatController>(
                app::JyotishService::instance(), m_worker, app::Clock([] {
                    // A fixed instant, so the chat's own clock does not move with the day the test
                    // runs.
                    return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
                }),
                velari::test::testPlaceZones());
            m_chat->syncChatWithAppState(*m_controller);
            m_screen = new screens::GuruChatScreen(m_router->services(), *m_chat);
            m_stack.widget(0)->setLayout(new QVBoxLayout);
            m_stack.widget(0)->layout()->addWidget(m_screen);
            m_stack.resize(1100, 800);
            m_stack.show();
        }
        void TearDown() override
        {
            // Pages are popped and pending work settled while the router, the chat and the
            // controller still exist; the members are destroyed only after this returns.
            while (m_router->depth() > 0)
                m_router->popPage(m_router->topPage());
            settle();
        }

        void settle()
        {
            // The chat was given m_worker instead of a process-wide executor, so that worker is
            // settled by a call of its own.
            velari::test::settle(m_worker, 3);
            velari::test::settle();
            QCoreApplication::processEvents();
        }

        [[nodiscard]] bool handedOff() const
        {
            // A button that pushes no page must leave one of these four marks. backToChat() has to
            // clear each mark read here, or the next button would seem to have worked before it
            // did anything.
            return m_router->selected || m_controller->pendingMatchPartnerA()
                || m_controller->pendingPanchangTab() || m_controller->pendingPrashnaQuestion();
        }

        void backToChat()
        {
            while (m_router->depth() > 0)
                m_router->popPage(m_router->topPage());
            // Reset after the pages are popped and before settling, so the chat screen catches up
            // with a state that holds no hand-off.
            m_router->selected.reset();
            m_controller->clearPendingMatch();
            m_controller->clearPendingPanchangTab();
            m_controller->clearPendingPrashnaQuestion();
            settle();
        }

        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        QStackedWidget m_stack;
        const app::Clock m_clock;
        std::unique_ptr<TabRecordingRouter> m_router;
        // Declared before m_chat, which is constructed with it, so it is destroyed after the chat.
        app::EngineExecutor m_worker;
        std::unique_ptr<assistant::GuruChatController> m_chat;
        // Owned by the widget tree: adding it to the layout makes widget(0) its parent.
        screens::GuruChatScreen* m_screen = nullptr;
    };

    TEST_F(GuruLinksTest, EveryButtonUnderAnOfferedAnswerOpensAPage)
    {
        // Distinct labels only: a button met under several answers counts once. The size check at
        // the end keeps the test from passing when the answers offer hardly any buttons.
        std::set<QString> pressed;
        for (const auto& item : assistant::test::offeredTexts()) {
            if (assistant::isQuickActionText(item.text)) continue;
            // Each question starts from a cleared chat, so back() below is the reply to this one.
            m_chat->clearChat();
            m_screen->sendFromInput(QString::fromStdString(item.text));
            ASSERT_TRUE(velari::test::waitUntil([this] { return !m_chat->busy(); }));
            settle();
            const assistant::ChatMessage reply = m_chat->messages().back();
            screens::GuruReplyExtras* extras = m_screen->replyExtras(reply.id);
            // A reply may have nothing under it; that is no failure.
            if (extras == nullptr) continue;
            std::vector<QPushButton*> buttons = extras->linkButtons();
            buttons.insert(buttons.end(), extras->calculatorButtons().begin(),
                extras->calculatorButtons().end());
            // Only the size of this first list is used. The widgets are fetched again by position
            // on each turn, links first and then calculators: with 2 links and 3 calculators, i =
            // 3 is the second calculator.
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                // The list is rebuilt when a hand-off changes the app state.
                extras = m_screen->replyExtras(reply.id);
                ASSERT_NE(extras, nullptr);
                std::vector<QPushButton*> now = extras->linkButtons();
                now.insert(now.end(), extras->calculatorButtons().begin(),
                    extras->calculatorButtons().end());
                // at() throws if the rebuilt list has become shorter, where plain indexing would
                // read past its end.
                QPushButton* button = now.at(i);
                // Read before the click, because the click can rebuild the list and take the
                // button with it, while the messages below still need the label.
                const QString label = button->text();
                pressed.insert(label);
                button->click();
                ASSERT_TRUE(velari::test::waitUntil(
                    [this] { return m_router->depth() > 0 || handedOff(); }, 20000))
                    << "\"" << item.text << "\": " << label.toStdString() << " opened nothing";
                // Looked at before going back: a page or hand-off alone is not enough, the press
                // must not have raised a snackbar either.
                EXPECT_FALSE(screens::SnackbarHost::of(m_screen)->isShowing())
                    << item.text << ": " << label.toStdString();
                backToChat();
            }
            const qsizetype charts = extras->findChildren<screens::MiniChartCard*>().size();
            for (qsizetype i = 0; i < charts; ++i) {
                extras = m_screen->replyExtras(reply.id);
                auto cards = extras->findChildren<screens::MiniChartCard*>();
                // The click is sent to the widget around the drawn chart, at the middle of that
                // widget's own rectangle.
                QWidget* chart = cards.at(i)->chartView()->parentWidget();
                QTest::mouseClick(chart, Qt::LeftButton, {}, chart->rect().center());
                ASSERT_TRUE(velari::test::waitUntil(
                    [this] { return m_router->depth() > 0 || handedOff(); }, 20000))
                    << "\"" << item.text << "\": a chart card opened nothing";
                // Brings the depth and the marks back to nothing, so the next card is judged by
                // its own click.
                backToChat();
            }
        }
        // The run met the buttons of most screens.
        EXPECT_GT(pressed.size(), 12u);
    }

} // namespace
} // namespace velari::shell
