// The whole window, typed at as a user does: a reply's link opens its page
// over the chat, Back returns to the chat, and what is typed next goes into
// the question field, never into a page that is not on view.

#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "assistant/guru_chat_controller.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/guru/guru_reply_cards.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/main_shell.h"
#include "shell/shell_router.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/test_paths.h"
#include "tests/support/window_keys.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velari::shell {
namespace {

    using testing::waitUntil;

    class GuruBackKeysTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // The profile is written through a repository that is gone before the test body runs;
            // the window finds it because options() names the same support folder.
            JyotishService::instance().ensureInitialized();
            StorageRepository stored([this] { return support(); });
            stored.initStorage();
            stored.putProfiles({ testing::sampleProfile("asha", "Asha", 12) });
        }
        void TearDown() override
        {
            // The window is local to the test body and already destroyed here. Work it left on the
            // two shared executors has to end before m_home is destroyed, which happens after this
            // returns.
            app::EngineExecutor::files().waitForIdle();
            app::EngineExecutor::instance().waitForIdle();
        }
        std::filesystem::path support() const { return m_home.path() / "support"; }
        StartupOptions options()
        {
            StartupOptions o;
            o.bootLog = { m_home.path().string(), std::nullopt, m_home.path().string() };
            // Captures the path itself rather than the fixture, so the callback does not depend on
            // this object.
            o.appSupportDirectory = [dir = support()] { return dir; };
            o.fontsDir = QString::fromStdString(velari::test::testAssetsPath("fonts"));
            o.startEngine = false; // the process-wide engine is started above
            o.pages = applicationPages;
            return o;
        }

        testing::TempFolder m_home;
    };

    QPushButton* buttonLabelled(const std::vector<QPushButton*>& buttons, const QString& label)
    {
        // The first match wins. A label that is not there gives null, which the caller has to
        // check before clicking.
        for (QPushButton* button : buttons)
            if (button->text() == label) return button;
        return nullptr;
    }

    TEST_F(GuruBackKeysTest, ALinkOpensItsPageBackReturnsToTheChatAndKeysGoToTheField)
    {
        AppRoot root(options());
        root.resize(1100, 800);
        ASSERT_TRUE(velari::test::activateWindow(root));
        // Waiting for the profiles as well as the window matters: front() is called on their list
        // below, and that is undefined on an empty one.
        ASSERT_TRUE(
            waitUntil([&] { return root.isReady() && root.controller()->profilesLoaded(); }));
        MainShell& shell = *root.shell();
        assistant::GuruChatController& chat = *root.chatController();
        shell.selectTab(GuruTab);
        screens::GuruChatScreen* screen = nullptr;
        // The page and its screen are looked up again on each poll, so the pointer kept is the one
        // found by the last, successful look.
        ASSERT_TRUE(waitUntil([&] {
            QWidget* page = shell.tabPage(GuruTab);
            screen = page != nullptr ? page->findChild<screens::GuruChatScreen*>() : nullptr;
            return screen != nullptr && screen->isVisible();
        }));
        chat.selectKundli(root.controller()->profiles().front());
        // Waits for the whole conversation to reach a given length with its last message finished.
        // Each question adds two messages, the user's and the reply, so the test expects before +
        // 2 and later before + 4.
        const auto answered = [&](std::size_t count) {
            return waitUntil([&] {
                return !chat.busy() && chat.messages().size() == count
                    && !chat.messages().back().pending;
            });
        };

        // Nothing clicks the field: selecting the tab and the kundli must be enough to bring the
        // focus there.
        ASSERT_TRUE(waitUntil([&] { return screen->input()->hasFocus(); }));
        const std::size_t before = chat.messages().size();
        velari::test::typeIntoWindow(root, "What is my current dasha?");
        velari::test::keyIntoWindow(root, Qt::Key_Return);
        ASSERT_TRUE(answered(before + 2));
        // A copy, because its id and text are still needed after the second question has
        // lengthened the list.
        const assistant::ChatMessage reply = chat.messages().back();
        // A finished message in the controller does not prove its widgets exist yet, so they are
        // waited for separately.
        ASSERT_TRUE(waitUntil([&] { return screen->replyExtras(reply.id) != nullptr; }));
        QPushButton* dasha
            = buttonLabelled(screen->replyExtras(reply.id)->linkButtons(), "Open dasha view");
        ASSERT_NE(dasha, nullptr);

        dasha->click();
        ASSERT_TRUE(waitUntil([&] { return root.router().depth() == 1; }));
        // Leaving the page may delete it. The QPointer then turns null, and the check after the
        // last Esc accepts either a deleted or a hidden page.
        const QPointer<QWidget> page = root.router().topPage();
        ASSERT_TRUE(waitUntil([&] { return page && page->isVisible() && !screen->isVisible(); }));
        // While the page is on view the hidden chat field gets nothing.
        velari::test::typeIntoWindow(root, "abc");
        // Empty also means that sending the first question cleared the field.
        EXPECT_TRUE(screen->input()->toPlainText().isEmpty());

        // The link lands on the running Antardasha with the keys there: Esc
        // climbs the page as everywhere (to the Mahadashas, to the systems),
        // then leaves it.
        auto* chart = qobject_cast<screens::ChartResultScreen*>(page.data());
        ASSERT_NE(chart, nullptr);
        screens::DashaTab* tab = chart->dashaTab();
        // Esc goes to whatever holds the focus, so the keys may start only once the period list
        // has it.
        ASSERT_TRUE(waitUntil([tab] {
            return tab->browser() != nullptr
                && QApplication::focusWidget() == tab->browser()->periodList();
        }));
        // One level down at the start, so three Escs are needed: the first empties the path, the
        // second replaces the browser with the tiles, the third pops the page.
        ASSERT_EQ(tab->browser()->state().path().size(), 1u);
        velari::test::keyIntoWindow(root, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([tab] { return tab->browser()->state().path().empty(); }));
        velari::test::keyIntoWindow(root, Qt::Key_Escape);
        ASSERT_TRUE(
            waitUntil([tab] { return tab->browser() == nullptr && !tab->tiles().empty(); }));
        // The first two Escs must stay inside the page; a depth of 0 here would mean one of them
        // had closed it.
        EXPECT_EQ(root.router().depth(), 1);
        velari::test::keyIntoWindow(root, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return root.router().depth() == 0 && screen->isVisible(); }));
        EXPECT_TRUE(page.isNull() || !page->isVisible());
        ASSERT_TRUE(waitUntil([&] { return screen->input()->hasFocus(); }));
        velari::test::typeIntoWindow(root, "Tell me more");
        // An exact match, so letters of the earlier "abc" arriving late would fail here as well.
        EXPECT_EQ(screen->input()->toPlainText(), "Tell me more");
        velari::test::keyIntoWindow(root, Qt::Key_Return);
        ASSERT_TRUE(answered(before + 4));
        // The second question sits right after the first exchange: if before is 1, the first
        // question and reply are messages 1 and 2, and this one is message 3.
        EXPECT_EQ(chat.messages()[before + 2].text, "Tell me more");
        EXPECT_TRUE(chat.messages()[before + 2].isUser);
        // The follow-up must get an answer of its own, not the first one again.
        EXPECT_NE(chat.messages().back().text, reply.text);
        // The keys opened no page on their way.
        EXPECT_EQ(root.router().depth(), 0);
        EXPECT_TRUE(screen->input()->hasFocus());
    }

} // namespace
} // namespace velari::shell
