// Start-up with saved kundlis: the shell's first frame comes before the
// kundlis are adopted; until then every screen that shows or acts on them
// shows their loading state, then their content.
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/storage/storage_repository.h"
#include "assistant/guru_chat_controller.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/home/dashboard/home_screen.h"
#include "screens/home/kundli_list/kundli_list_model.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/state/saved_kundlis_state.h"
#include "screens/tools/match/kundli_chooser.h"
#include "screens/tools/match/match_screen.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/main_shell.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/paint_watch.h"
#include "tests/support/test_paths.h"

#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace velari::shell {
namespace {

    using testing::bootLogMessages;
    using testing::findMessage;
    using testing::waitUntil;

    // More than the 5 rows the home page lists and the 3 in the settings, so those checks also
    // prove that the lists are cut short. The texts "(300)" in the expectations below repeat this
    // number and must change with it.
    constexpr int Saved = 300;

    // Holds the file lane until opened, so that the read of the kundlis
    // waits behind it and the screens can be looked at before it lands.
    class LaneLatch {
    public:
        // Queues a job that blocks the lane, so whatever is queued later waits behind it. The
        // latch therefore has to be made before the AppRoot whose read it is to hold back.
        explicit LaneLatch(app::EngineExecutor& lane)
        {
            lane.run(
                nullptr,
                [this] {
                    std::unique_lock lock(m_mutex);
                    // The condition covers an open() that comes before the job has started, when
                    // the notification would find nobody waiting, as well as spurious wake-ups.
                    m_wake.wait(lock, [this] { return m_open; });
                },
                [] {}, {});
        }
        // Opens the lane also when a failed ASSERT leaves the test early; otherwise TearDown()
        // would wait forever for the file lane to become idle.
        ~LaneLatch() { open(); }
        void open()
        {
            {
                const std::lock_guard lock(m_mutex);
                m_open = true;
            }
            m_wake.notify_all();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_wake;
        // Guarded by m_mutex, and never set back to false: a latch is good for one hold.
        bool m_open = false;
    };

    // Each test starts on a folder of its own in which the kundlis are already stored, as after an
    // earlier run of the program. The store is written in SetUp() and closed before any AppRoot
    // opens it.
    class AppRootKundlisTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // The same folder that options() hands to the AppRoot; if the two differed, the start
            // would find an empty store.
            const auto support = m_home.path() / "support";
            StorageRepository stored([support] { return support; });
            stored.initStorage();
            std::vector<KundliProfile> profiles;
            // The ids k0 to k299 are distinct, so no profile replaces another. The remainders keep
            // the last two arguments within 0-23 and 0-59: for i = 100 they are 4 and 40.
            for (int i = 0; i < Saved; ++i)
                profiles.push_back(testing::sampleProfile(
                    "k" + std::to_string(i), "Kundli " + std::to_string(i), i % 24, i % 60));
            stored.putProfiles(profiles);
        }
        void TearDown() override
        {
            // The lanes are shared by the whole process and outlive the test. A job still running
            // could use the temporary folder, which is removed with the fixture after this method.
            app::EngineExecutor::files().waitForIdle();
            app::EngineExecutor::instance().waitForIdle();
        }
        StartupOptions options()
        {
            StartupOptions o;
            o.bootLog = { m_home.path().string(), std::nullopt, m_home.path().string() };
            const auto support = m_home.path() / "support";
            o.appSupportDirectory = [support] { return support; };
            o.fontsDir = QString::fromStdString(velari::test::testAssetsPath("fonts"));
            // These tests need the stored kundlis only, so the start leaves the engine out.
            o.startEngine = false;
            // The program's real pages, without which pageOf() would not find the screens it looks
            // for.
            o.pages = applicationPages;
            return o;
        }
        std::filesystem::path logFile() const { return m_home.path() / "Velari" / "boot.log"; }

        // Selects the tab and then polls, since its page may not be built at once. On a timeout
        // the expectation fails and null is returned, so callers assert the pointer before using
        // it; an ASSERT cannot be used here, as it needs a function returning void.
        template <typename Page> static Page* pageOf(MainShell& shell, int tab)
        {
            shell.selectTab(tab);
            Page* page = nullptr;
            EXPECT_TRUE(waitUntil([&] {
                QWidget* built = shell.tabPage(tab);
                page = built != nullptr ? built->findChild<Page*>() : nullptr;
                return page != nullptr;
            }));
            return page;
        }

        testing::TempFolder m_home;
    };

    TEST_F(AppRootKundlisTest, TheFirstFrameComesBeforeTheKundlisAndThenEveryListShowsThem)
    {
        // Declared before the root, so that it outlives the root whose signal handlers write to
        // it.
        std::vector<std::string> events;
        std::unique_ptr<test::PaintWatch> firstPaint;
        AppRoot root(options());
        // Connected before show(), so the signal cannot be missed. The shell to watch and the
        // controller's signal are taken inside the handler, because both objects exist by then.
        QObject::connect(&root, &AppRoot::shellShown, &root, [&] {
            // Kundlis adopted too early would give "shown with kundlis" and fail the comparison of
            // the events below.
            events.push_back(root.controller()->profilesLoaded() ? "shown with kundlis" : "shown");
            firstPaint = std::make_unique<test::PaintWatch>(*root.shell(), [&] {
                // The shell is painted many times; only the first paint counts for the order.
                if (std::find(events.begin(), events.end(), "painted") == events.end())
                    events.push_back("painted");
            });
            QObject::connect(root.controller(), &AppController::profilesArrived, &root,
                [&] { events.push_back("arrived"); });
        });
        root.resize(1200, 800);
        root.show();
        // The controller is null until the start-up has made it, so it is tested before it is
        // asked.
        ASSERT_TRUE(waitUntil(
            [&] { return root.controller() != nullptr && root.controller()->profilesLoaded(); }));
        EXPECT_EQ(events, (std::vector<std::string> { "shown", "painted", "arrived" }));
        EXPECT_EQ(root.controller()->profiles().size(), std::size_t(Saved));

        const auto messages = bootLogMessages(logFile());
        const int shown = findMessage(messages, "bootstrap: showing main shell");
        const int reading = findMessage(messages, "bootstrap: reading kundlis");
        const int adopted = findMessage(messages, "bootstrap: kundlis adopted (300)");
        // findMessage() gives -1 for a missing line. With shown at 0 or more, the two comparisons
        // below prove both the order and that the other two lines were written.
        ASSERT_GE(shown, 0);
        EXPECT_GT(reading, shown);
        EXPECT_GT(adopted, reading);

        MainShell& shell = *root.shell();
        auto* home = pageOf<screens::HomeScreen>(shell, HomeTab);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->recentRows().size(), 5u);
        EXPECT_EQ(home->recentLoadingState(), nullptr);
        auto* list = pageOf<screens::KundliListScreen>(shell, KundliTab);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->model()->totalCount(), std::size_t(Saved));
        EXPECT_EQ(list->loadingState(), nullptr);
        auto* settings = pageOf<screens::SettingsScreen>(shell, SettingsTab);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->savedRows().size(), 3u);
        EXPECT_EQ(settings->exportAllButton()->text(), "Export all kundlis (300)");
        EXPECT_TRUE(settings->exportAllButton()->isEnabled());
        auto* guru = pageOf<screens::GuruChatScreen>(shell, GuruTab);
        ASSERT_NE(guru, nullptr);
        EXPECT_NE(guru->picker(), nullptr);
        EXPECT_TRUE(root.chatController()->selectedKundli().has_value());
        EXPECT_EQ(root.chatController()->profiles().size(), std::size_t(Saved));
        auto* match = pageOf<screens::MatchScreen>(shell, MatchTab);
        ASSERT_NE(match, nullptr);
        match->selectMatchInputMode(screens::MatchInputMode::saved);
        // isVisibleTo() asks whether the widget would show if the match page did, so the answer
        // does not depend on the window itself.
        EXPECT_TRUE(match->picker(true)->isVisibleTo(match));
        EXPECT_TRUE(match->calculateButton()->isVisibleTo(match));
    }

    // With the file lane held, the read of the kundlis waits: every screen
    // that shows or acts on them shows their loading state, their actions over
    // the whole list wait; once the lane goes on, their content.
    TEST_F(AppRootKundlisTest, EveryScreenShowsTheLoadingStateUntilTheKundlisArrive)
    {
        // Queued before the root exists, and so ahead of its read of the kundlis.
        auto latch = std::make_unique<LaneLatch>(app::EngineExecutor::files());
        AppRoot root(options());
        root.resize(1200, 800);
        root.show();
        // Waits for the theme, not the kundlis: this also shows that the start-up gets this far
        // while the file lane is held.
        ASSERT_TRUE(waitUntil([&] { return root.fullThemeApplied(); }));
        ASSERT_FALSE(root.controller()->profilesLoaded());
        MainShell& shell = *root.shell();

        auto* home = pageOf<screens::HomeScreen>(shell, HomeTab);
        ASSERT_NE(home, nullptr);
        // An ASSERT, because the next line uses the pointer.
        ASSERT_NE(home->recentLoadingState(), nullptr);
        EXPECT_EQ(home->recentLoadingState()->objectName(), "savedKundlisLoading");
        EXPECT_TRUE(home->recentRows().empty());
        EXPECT_EQ(home->recentEmptyState(), nullptr); // not "No saved kundlis yet"
        for (QWidget* prompt : home->promptTiles())
            EXPECT_FALSE(prompt->isVisibleTo(home));

        auto* list = pageOf<screens::KundliListScreen>(shell, KundliTab);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->loadingState(), nullptr);
        EXPECT_EQ(list->kundlisGate()->state(), screens::ViewState::loading);
        EXPECT_EQ(list->emptyState(), nullptr); // not "No saved kundlis"

        auto* settings = pageOf<screens::SettingsScreen>(shell, SettingsTab);
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(settings->savedKundlisLoadingState(), nullptr);
        EXPECT_FALSE(settings->exportAllButton()->isEnabled());
        // Import waits as well, not just the export of the whole list.
        EXPECT_FALSE(settings->importButton()->isEnabled());
        EXPECT_TRUE(settings->savedRows().empty());

        auto* guru = pageOf<screens::GuruChatScreen>(shell, GuruTab);
        ASSERT_NE(guru, nullptr);
        EXPECT_EQ(guru->picker(), nullptr);
        EXPECT_NE(guru->pickerLoadingState(), nullptr);
        EXPECT_FALSE(root.chatController()->selectedKundli().has_value());
        // Gives a greeting sent too early the chance to arrive; without these rounds the check
        // could pass merely because queued events had not been handled yet.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The greeting names the selected kundli: it waits for them.
        EXPECT_FALSE(root.chatController()->greeted());

        auto* match = pageOf<screens::MatchScreen>(shell, MatchTab);
        ASSERT_NE(match, nullptr);
        match->selectMatchInputMode(screens::MatchInputMode::saved);
        auto* inputs = qobject_cast<QStackedWidget*>(match->inputs());
        ASSERT_NE(inputs, nullptr);
        // The stack shows the pending widget in place of the saved pickers, and the cast gives
        // null for any other page.
        EXPECT_NE(qobject_cast<screens::SavedKundlisPending*>(inputs->currentWidget()), nullptr);
        EXPECT_FALSE(match->calculateButton()->isVisibleTo(match));

        // From here on the same page pointers are checked again without selecting their tabs, so
        // the screens must change in place when the kundlis arrive, including those on tabs not
        // shown at the moment.
        latch->open();
        ASSERT_TRUE(waitUntil([&] { return root.controller()->profilesLoaded(); }));
        EXPECT_EQ(home->recentRows().size(), 5u);
        EXPECT_EQ(home->recentLoadingState(), nullptr);
        EXPECT_EQ(list->loadingState(), nullptr);
        EXPECT_EQ(list->model()->totalCount(), std::size_t(Saved));
        EXPECT_EQ(settings->savedKundlisLoadingState(), nullptr);
        EXPECT_EQ(settings->savedRows().size(), 3u);
        EXPECT_TRUE(settings->exportAllButton()->isEnabled());
        EXPECT_TRUE(settings->importButton()->isEnabled());
        EXPECT_NE(guru->picker(), nullptr);
        EXPECT_EQ(guru->pickerLoadingState(), nullptr);
        EXPECT_TRUE(root.chatController()->selectedKundli().has_value());
        // The counterpart of the check above: the greeting was held back, not dropped.
        EXPECT_TRUE(root.chatController()->greeted());
        EXPECT_TRUE(match->picker(true)->isVisibleTo(match));
        EXPECT_TRUE(match->calculateButton()->isVisibleTo(match));
    }

} // namespace
} // namespace velari::shell
