/*
 * Puts the main shell into a real window and checks how it builds, shows and keeps its tabs, swaps
 * its layout by width, and answers shortcuts, menu choices and hand-offs. The fixture joins a
 * controller over a temporary store, a chat and a router that records routes; most tests call
 * start(), act on the shell or the controller, then let the event loop settle before they look.
 * Page building and hand-offs run through that loop, so a check made without settling is about the
 * state before the next frame. Counting pages stand in for the screens where the number of builds
 * matters.
 */
#include "shell/main_shell.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "screens/guru/guru_chat_actions.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/home/dashboard/home_screen.h"
#include "screens/home/guides/about_card.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/shell_page_header.h"
#include "screens/kit/controls/keep_alive_page.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/tools/match/match_screen.h"
#include "screens/tools/panchang/panchang_screen.h"
#include "shell/application_pages.h"
#include "shell/navigation_menu.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/paint_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/screen_services.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

namespace velari::shell {
namespace {

    using testing::isBlank;
    using testing::settle;
    using testing::waitUntil;

    // A chat controller that is composing a reply.
    class BusyChat : public assistant::GuruChatController {
    public:
        using GuruChatController::GuruChatController;
        // Lets a test switch the busy state by hand, so a reply can seem to be under way with no
        // question asked.
        void composing(bool busy) { setBusy(busy); }
    };

    // The window: a page stack whose root is the shell, as the application has.
    class MainShellTest : public ::testing::Test {
    protected:
        // The order matters: the store is set up before the controller loads from it, and the
        // controller exists before the services that refer to it.
        MainShellTest()
        {
            const auto dir = m_folder.path();
            auto repository = std::make_unique<StorageRepository>([dir] { return dir; });
            repository->initStorage();
            m_controller = std::make_unique<AppController>(std::move(repository));
            m_controller->loadAppState();
            m_services = std::make_unique<velari::test::TestScreenServices>(
                *m_controller, JyotishService::instance(), m_navigator);
            m_window.setLayout(new QVBoxLayout);
            m_window.layout()->setContentsMargins(0, 0, 0, 0);
            // The layout gives m_stack to m_window as its child, so the window deletes the stack
            // and the pages in it.
            m_window.layout()->addWidget(m_stack);
        }

        // Shows a shell at this width and returns once Home is ready and queued work has run. The
        // width picks the layout: 1200 gives the rail, 700 the bar and menu. Without a builder the
        // shell falls back on its own placeholders.
        MainShell& start(int width, ShellPagesBuilder pages = {})
        {
            m_shell = new MainShell(*m_services, m_chat, pages);
            m_stack->addWidget(m_shell);
            m_window.resize(width, 800);
            m_window.show();
            // Qt delivers shortcuts to the active window, so press() would have no effect without
            // this and the focus below.
            QApplication::setActiveWindow(&m_window);
            m_shell->setFocus();
            EXPECT_TRUE(waitUntil([&] { return m_shell->homeReady(); }));
            settle();
            return *m_shell;
        }

        // The layout swap is checked after the event loop has run, hence the settling here.
        void resizeTo(int width)
        {
            m_window.resize(width, 800);
            settle();
        }

        // The keys go to the window and not to a particular page, so it is the shell's shortcuts
        // that have to pick them up.
        void press(QKeySequence keys)
        {
            QTest::keySequence(&m_window, keys);
            settle();
        }

        // Reads through m_shell, which start() sets; a test that makes its own shell leaves it
        // null and cannot use this.
        QString snackbarText() { return screens::SnackbarHost::of(m_shell)->message(); }

        testing::TempFolder m_folder;
        std::unique_ptr<AppController> m_controller;
        // The controller and the chat are declared before m_window, so they are destroyed after
        // the window and the shell inside it.
        BusyChat m_chat { JyotishService::instance(), app::EngineExecutor::instance(), app::Clock(),
            velari::test::testPlaceZones() };
        QWidget m_window;
        QStackedWidget* m_stack = new QStackedWidget;
        // Built from *m_stack, so it has to stay below that member: members are initialised in the
        // order of their declaration.
        screens::testing::FakeRouter m_navigator { *m_stack };
        std::unique_ptr<velari::test::TestScreenServices> m_services;
        MainShell* m_shell = nullptr;
    };

    // Every tab built by a factory that counts its calls; Match has a form.
    struct CountingPages {
        // One slot per tab, indexed by the tab's number. A 2 in a slot would mean that its page
        // was thrown away and built again.
        std::array<int, ShellTabCount> builds {};
        // Turns null when the field is deleted, so a test can tell a hidden page from a destroyed
        // one.
        QPointer<QLineEdit> matchField;

        // The builder and the factories keep a pointer to this object, so it must not move or go
        // away while the shell can still build a tab.
        ShellPagesBuilder builder()
        {
            return [this](MainShell&) {
                ShellPages pages;
                // The index is captured by value, so each factory counts for its own tab and not
                // for the last value of the loop.
                for (int i = 0; i < ShellTabCount; ++i)
                    pages.tabs[static_cast<std::size_t>(i)]
                        = [this, i](QWidget* parent) -> QWidget* {
                        ++builds[static_cast<std::size_t>(i)];
                        if (i != MatchTab) return new QLabel(QString("tab %1").arg(i), parent);
                        auto* field = new QLineEdit(parent);
                        matchField = field;
                        return field;
                    };
                return pages;
            };
        }
    };

    // Text typed into Match has to survive a trip to Home. The same text together with a build
    // count of 1 shows that the page was hidden, not rebuilt.
    TEST_F(MainShellTest, BuildsEachTabOnItsFirstVisitAndKeepsItsState)
    {
        CountingPages pages;
        MainShell& shell = start(1200, pages.builder());
        EXPECT_EQ(shell.visitedTabs(), std::set<int>({ HomeTab }));
        EXPECT_EQ(pages.builds, (std::array<int, 6> { 1, 0, 0, 0, 0, 0 }));
        EXPECT_NE(shell.tabPage(HomeTab), nullptr);
        // A tab that was not visited has no page at all, so the lookup gives null and not an empty
        // widget.
        EXPECT_EQ(shell.tabPage(MatchTab), nullptr);

        shell.selectTab(MatchTab);
        settle();
        ASSERT_TRUE(pages.matchField);
        EXPECT_TRUE(pages.matchField->isVisible());
        EXPECT_TRUE(screens::KeepAlivePage::isKeptAlive(shell.tabPage(MatchTab)));
        pages.matchField->setText("Asha, 12 Mar");

        shell.selectTab(HomeTab);
        settle();
        EXPECT_FALSE(pages.matchField->isVisible());
        shell.selectTab(MatchTab);
        settle();
        ASSERT_TRUE(pages.matchField);
        EXPECT_EQ(pages.matchField->text(), "Asha, 12 Mar");
        EXPECT_EQ(pages.builds[MatchTab], 1);
    }

    // Right after a choice, before the event loop runs, the widgets on view
    // are what the next frame paints.
    TEST_F(MainShellTest, AChosenTabShowsItsOwnLoadingStateInTheNextFrameNeverThePreviousPage)
    {
        CountingPages pages;
        MainShell& shell = start(1200, pages.builder());
        auto* rail = shell.findChild<screens::NavigationRail*>();
        ASSERT_NE(rail, nullptr);
        // Holds the page shown before the current choice; it moves on at the end of each round, so
        // the next round checks that this page has gone.
        QWidget* previous = shell.tabPage(HomeTab);
        for (const int tab : { PanchangTab, GuruTab, SettingsTab }) {
            SCOPED_TRACE(tab);
            shell.selectTab(tab);
            // There is no settling between the choice and these checks: the event loop would build
            // the page and take the loading state away.
            QWidget* loading = shell.tabLoadingState(tab);
            ASSERT_NE(loading, nullptr);
            EXPECT_TRUE(loading->isVisibleTo(&m_window));
            EXPECT_FALSE(previous->isVisibleTo(&m_window));
            EXPECT_EQ(pages.builds[static_cast<std::size_t>(tab)], 0);
            // Counts the checked buttons, so a rail that lights the new entry but leaves the old
            // one lit gives 2 and fails.
            int lit = 0;
            for (int i = 0; i < ShellTabCount; ++i)
                lit += rail->destinationButton(i)->isChecked() ? 1 : 0;
            EXPECT_EQ(lit, 1);
            EXPECT_TRUE(rail->destinationButton(tab)->isChecked());

            // The page is built after the frame with the loading state is painted.
            int builtAtPaint = -1;
            // The callback notes the build count at the moment of painting. A result of -1 would
            // mean the loading state was not painted, and 1 that the page was built first.
            velari::test::PaintWatch watch(
                *loading, [&] { builtAtPaint = pages.builds[static_cast<std::size_t>(tab)]; });
            ASSERT_TRUE(waitUntil([&] {
                return shell.tabPage(tab) != nullptr && shell.tabPage(tab)->isVisibleTo(&m_window);
            }));
            EXPECT_EQ(builtAtPaint, 0);
            EXPECT_EQ(shell.tabLoadingState(tab), nullptr);
            previous = shell.tabPage(tab);
        }
        // A tab already built shows its page in the next frame.
        shell.selectTab(PanchangTab);
        // Checked without settling: a page that exists needs no loading state in between.
        EXPECT_TRUE(shell.tabPage(PanchangTab)->isVisibleTo(&m_window));
        EXPECT_EQ(shell.tabLoadingState(PanchangTab), nullptr);
    }

    // Makes the shell by hand, because start() returns only after Home is ready, and the watch has
    // to be in place before the window is shown.
    TEST_F(MainShellTest, TheFirstFramePaintsTheRailAndAnIndicatorBeforeAnyPageIsBuilt)
    {
        CountingPages pages;
        auto* shell = new MainShell(*m_services, m_chat, pages.builder());
        m_stack->addWidget(shell);
        int pagesAtFirstPaint = -1;
        auto* rail = shell->findChild<screens::NavigationRail*>();
        ASSERT_NE(rail, nullptr);
        velari::test::PaintWatch watch(*rail, [&] {
            // Keeps the first paint's count: once the value is 0 or more, later paints leave it
            // alone, even after Home has been built.
            if (pagesAtFirstPaint < 0) pagesAtFirstPaint = pages.builds[HomeTab];
        });
        m_window.resize(1200, 800);
        m_window.show();
        // show() returns before the event loop has run, so the pages are still waiting here.
        EXPECT_FALSE(shell->pagesReady());
        ASSERT_TRUE(waitUntil([&] { return shell->homeReady() && shell->tabPage(HomeTab); }));
        EXPECT_EQ(pagesAtFirstPaint, 0);
        EXPECT_EQ(pages.builds[HomeTab], 1);
    }

    // The first frame draws the rail's texts, of three font faces; the
    // brand's and the header's texts come in the frame after it.
    TEST_F(MainShellTest, TheBrandAndHeaderTextsPaintInTheFrameAfterTheFirst)
    {
        // Made by hand as well, since start() would run past the first frame that is looked at
        // here.
        auto* shell = new MainShell(*m_services, m_chat);
        m_stack->addWidget(shell);
        m_window.resize(1200, 800);
        m_window.show();
        auto* header = shell->findChild<screens::ShellPageHeader*>();
        auto* rail = shell->findChild<screens::NavigationRail*>();
        ASSERT_NE(header, nullptr);
        ASSERT_NE(rail, nullptr);
        const auto brandTexts = rail->findChildren<QLabel*>();
        ASSERT_FALSE(brandTexts.isEmpty());
        // Painted now, as the first frame paints them.
        EXPECT_TRUE(isBlank(header->grab().toImage()));
        // The labels inside the rail are the brand's texts, and each has to be blank by itself; a
        // grab of the whole rail would also take in its entries.
        for (QLabel* text : brandTexts)
            EXPECT_TRUE(isBlank(text->grab().toImage())) << text->text().toStdString();
        // A strip of the rail from 90 to 149 pixels down. It has to show something while the brand
        // is blank, so it is the brand's texts that are held and not the rail.
        EXPECT_FALSE(isBlank(rail->grab(QRect(0, 90, rail->width(), 60)).toImage()));

        // After this point the held texts are released, and the same grabs have to give the
        // opposite result.
        ASSERT_TRUE(waitUntil([&] { return shell->pagesReady(); }));
        EXPECT_FALSE(isBlank(header->grab().toImage()));
        for (QLabel* text : brandTexts)
            EXPECT_FALSE(isBlank(text->grab().toImage())) << text->text().toStdString();
        // A header made later, for another tab, is never held.
        shell->selectTab(KundliTab);
        // Grabbed straight after the choice, with no turn of the event loop, so the header has to
        // paint its texts at once.
        auto* next = shell->findChild<screens::ShellPageHeader*>();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(isBlank(next->grab().toImage()));
    }

    // The application has every tab's screen: none says it is missing.
    TEST_F(MainShellTest, TheApplicationsPagesGiveEveryTabItsScreen)
    {
        MainShell& shell = start(1200, applicationPages);
        // Visits each tab first, because a page exists only after its tab was chosen and the
        // lookups below would otherwise go through null.
        for (int tab = 0; tab < ShellTabCount; ++tab) {
            shell.selectTab(tab);
            settle();
        }
        EXPECT_NE(shell.tabPage(HomeTab)->findChild<screens::HomeScreen*>(), nullptr);
        EXPECT_NE(shell.tabPage(GuruTab)->findChild<screens::GuruChatScreen*>(), nullptr);
        EXPECT_NE(shell.tabPage(KundliTab)->findChild<screens::KundliListScreen*>(), nullptr);
        EXPECT_NE(shell.tabPage(PanchangTab)->findChild<screens::PanchangScreen*>(), nullptr);
        EXPECT_NE(shell.tabPage(MatchTab)->findChild<screens::MatchScreen*>(), nullptr);
        EXPECT_NE(shell.tabPage(SettingsTab)->findChild<screens::SettingsScreen*>(), nullptr);
        // Looks through the labels of the built pages for the placeholder's wording, in either
        // case of letters, so a tab that was left without a screen fails with its number.
        for (int tab = 0; tab < ShellTabCount; ++tab)
            for (const QLabel* label : shell.tabPage(tab)->findChildren<QLabel*>())
                EXPECT_FALSE(label->text().contains("not available yet", Qt::CaseInsensitive))
                    << tab;
    }

    // Control+1 is the first tab, Home; Control+4 the fourth, Panchang.
    TEST_F(MainShellTest, ControlDigitsSelectTabsOnBothLayoutsAndControl7DoesNothing)
    {
        MainShell& shell = start(1200);
        for (int width : { 1200, 700 }) {
            SCOPED_TRACE(width);
            resizeTo(width);
            // Home is already selected at the first width, so Control+1 would pass without doing
            // anything. Starting from Settings makes it a real change.
            shell.selectTab(SettingsTab);
            press(QKeySequence(Qt::CTRL | Qt::Key_1));
            EXPECT_EQ(shell.selectedIndex(), HomeTab);
            press(QKeySequence(Qt::CTRL | Qt::Key_4));
            EXPECT_EQ(shell.selectedIndex(), PanchangTab);
            EXPECT_TRUE(shell.tabPage(PanchangTab)->isVisible());
            // There are six tabs, so the digit 7 has no tab to go to and the selection has to stay
            // on Panchang.
            press(QKeySequence(Qt::CTRL | Qt::Key_7));
            EXPECT_EQ(shell.selectedIndex(), PanchangTab);
            press(QKeySequence(Qt::CTRL | Qt::Key_6));
            EXPECT_EQ(shell.selectedIndex(), SettingsTab);
        }
    }

    TEST_F(MainShellTest, ControlNOpensTheWizardAndPushedPagesStopTheShortcuts)
    {
        CountingPages pages;
        MainShell& shell = start(1200, pages.builder());
        press(QKeySequence(Qt::CTRL | Qt::Key_N));
        ASSERT_EQ(m_navigator.routes.size(), 1u);
        EXPECT_EQ(m_navigator.routes[0].name, "wizard");
        // The route carries no profile, so the wizard is not asked to open a saved kundli.
        EXPECT_FALSE(m_navigator.routes[0].profile.has_value());
        auto* wizard = new QLabel("wizard");
        // The router has recorded the route; the page that covers the shell is pushed by the test
        // itself.
        m_navigator.pushPage(wizard);
        // Under a pushed page the shell's shortcuts rest.
        wizard->setFocus();
        // Control+3 would select the third tab if the shell still listened, so staying on Home
        // shows that it does not.
        press(QKeySequence(Qt::CTRL | Qt::Key_3));
        EXPECT_EQ(shell.selectedIndex(), HomeTab);
        m_navigator.popPage(wizard);
        settle();
    }

    TEST_F(MainShellTest, ResizingAcross900SwapsRailForBarAndMenuAndKeepsTheTabs)
    {
        CountingPages pages;
        MainShell& shell = start(1200, pages.builder());
        shell.selectTab(KundliTab);
        // Two choices in a row without settling: Kundli still counts as visited and gets built, as
        // the counts at the end show.
        shell.selectTab(MatchTab);
        settle();
        QWidget* match = shell.tabPage(MatchTab);
        EXPECT_TRUE(shell.isWideLayout());
        EXPECT_FALSE(shell.scaffold()->hasDrawer());
        EXPECT_EQ(shell.scaffold()->bottomBar(), nullptr);

        // The limit belongs to the wide layout: 899 is the last narrow width and 900 the first
        // wide one.
        resizeTo(899);
        EXPECT_FALSE(shell.isWideLayout());
        EXPECT_TRUE(shell.scaffold()->hasDrawer());
        auto* bar = qobject_cast<screens::NavigationBar*>(shell.scaffold()->bottomBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->selectedIndex(), MatchTab);
        EXPECT_EQ(shell.selectedIndex(), MatchTab);
        EXPECT_EQ(shell.visitedTabs(), std::set<int>({ HomeTab, KundliTab, MatchTab }));
        // The same pointer, not just an equal page: the swap moves the built page over, so what
        // the user typed stays.
        EXPECT_EQ(shell.tabPage(MatchTab), match);
        EXPECT_TRUE(match->isVisible());

        resizeTo(900);
        EXPECT_TRUE(shell.isWideLayout());
        EXPECT_FALSE(shell.scaffold()->hasDrawer());
        EXPECT_EQ(shell.selectedIndex(), MatchTab);
        EXPECT_EQ(shell.tabPage(MatchTab), match);
        // After both swaps Home, Kundli and Match have one build each, and the tabs that were not
        // visited still have none.
        EXPECT_EQ(pages.builds, (std::array<int, 6> { 1, 0, 1, 0, 1, 0 }));
    }

    TEST_F(MainShellTest, ChoosingANeverVisitedTabInTheMenuBuildsAndShowsIt)
    {
        CountingPages pages;
        // The menu sits in the drawer, which the wide layout does not have, so this test needs a
        // width below 900.
        MainShell& shell = start(700, pages.builder());
        shell.scaffold()->openDrawer();
        settle();
        NavigationMenu* menu = shell.navigationMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->tabEntry(HomeTab)->isSelected());
        menu->tabEntry(SettingsTab)->click();
        settle();
        // One click has to do two things: close the drawer and select the tab.
        EXPECT_FALSE(shell.scaffold()->isDrawerOpen());
        EXPECT_EQ(shell.selectedIndex(), SettingsTab);
        EXPECT_EQ(pages.builds[SettingsTab], 1);
        EXPECT_TRUE(shell.tabPage(SettingsTab)->isVisible());
        EXPECT_TRUE(menu->tabEntry(SettingsTab)->isSelected());
    }

    TEST_F(MainShellTest, LalKitabWithoutAKundliAsksForOneAndCalculatorsOpenWithout)
    {
        CountingPages pages;
        MainShell& shell = start(700, pages.builder());
        NavigationMenu* menu = shell.navigationMenu();
        shell.scaffold()->openDrawer();
        menu->toolEntry(ShellTool::lalKitab)->click();
        settle();
        EXPECT_EQ(snackbarText(), "Create a kundli first for Lal Kitab");
        // No page was pushed: without a kundli the tool ends in the message alone.
        EXPECT_EQ(m_navigator.depth(), 0);
        m_navigator.tools = { screens::tool_id::calculators };
        shell.scaffold()->openDrawer();
        menu->toolEntry(ShellTool::calculators)->click();
        settle();
        // There may be no route yet, so this is asserted before the lines below read through it.
        ASSERT_TRUE(m_navigator.lastRoute());
        EXPECT_EQ(m_navigator.lastRoute()->name, "tool");
        EXPECT_EQ(m_navigator.lastRoute()->id, "calculators");
        shell.scaffold()->openDrawer();
        menu->toolEntry(ShellTool::prashna)->click();
        settle();
        EXPECT_EQ(m_navigator.lastRoute()->id, "prashna");
    }

    TEST_F(MainShellTest, APendingGuruQuestionIsSentOnceAfterTheTabIsShown)
    {
        MainShell& shell = start(1200);
        // The spaces around the question are there to be trimmed; the message below has to come
        // out without them.
        m_controller->setPendingGuruQuestion("  What is my dasha?  ");
        settle();
        // The hand-off itself switches to the Guru tab.
        EXPECT_EQ(shell.selectedIndex(), GuruTab);
        // The question and its answer.
        ASSERT_EQ(m_chat.messages().size(), 2u);
        EXPECT_EQ(m_chat.messages()[0].text, "What is my dasha?");
        EXPECT_TRUE(m_chat.messages()[0].isUser);
        EXPECT_FALSE(m_chat.messages()[1].isUser);
        // Sending takes the question out of the controller, which is why the second visit below
        // finds nothing to send.
        EXPECT_FALSE(m_controller->pendingGuruQuestion().has_value());
        shell.selectTab(HomeTab);
        shell.selectTab(GuruTab);
        settle();
        EXPECT_EQ(m_chat.messages().size(), 2u);
    }

    TEST_F(MainShellTest, AQuestionPendingWhileAReplyIsComposedWaitsForTheNextVisit)
    {
        MainShell& shell = start(1200);
        // With the chat busy the question must neither be sent nor lost, so it stays in the
        // controller.
        m_chat.composing(true);
        m_controller->setPendingGuruQuestion("Should I travel tomorrow?");
        settle();
        EXPECT_TRUE(m_chat.messages().empty());
        EXPECT_TRUE(m_controller->pendingGuruQuestion().has_value());
        m_chat.composing(false);
        // The hand-off has already led to the Guru tab, so the test goes to Home and back to make
        // a new visit, which is what sends the question.
        shell.selectTab(HomeTab);
        shell.selectTab(GuruTab);
        settle();
        ASSERT_EQ(m_chat.messages().size(), 2u);
        EXPECT_EQ(m_chat.messages()[0].text, "Should I travel tomorrow?");
        // A blank question is never sent.
        m_controller->setPendingGuruQuestion("   ");
        shell.selectTab(GuruTab);
        settle();
        EXPECT_EQ(m_chat.messages().size(), 2u);
    }

    TEST_F(MainShellTest, HandOffsSwitchOnceToTheirTab)
    {
        MainShell& shell = start(1200);
        // The 2 is a value for the Panchang page and not one of the shell's tab numbers; the shell
        // has to go to PanchangTab whatever it is.
        m_controller->setPendingPanchangTab(2);
        settle();
        EXPECT_EQ(shell.selectedIndex(), PanchangTab);
        // The placeholder does not take the value; other changes do not pull
        // the user back to it.
        shell.selectTab(HomeTab);
        // Any change will do here: the Panchang value is still pending, and the shell must not
        // take this notice for a new hand-off.
        m_controller->setChartStyle(ChartStyle::southIndian);
        settle();
        EXPECT_EQ(shell.selectedIndex(), HomeTab);
        // A hand-off of another kind still switches, even though the Panchang value was left
        // untaken.
        m_controller->setPendingMatchPartner(testing::sampleProfile("a", "Asha"));
        settle();
        EXPECT_EQ(shell.selectedIndex(), MatchTab);
    }

} // namespace
} // namespace velari::shell

namespace velari::shell {
namespace {

    TEST_F(MainShellTest, TheApplicationsPagesFillKundliSettingsAndNewKundli)
    {
        MainShell& shell = start(1200, applicationPages);
        // Both tabs are chosen before the loop runs, and one settling is enough to build both
        // pages.
        shell.selectTab(KundliTab);
        shell.selectTab(SettingsTab);
        settle();
        EXPECT_NE(shell.tabPage(KundliTab)->findChild<screens::KundliListScreen*>(), nullptr);
        auto* settings = shell.tabPage(SettingsTab)->findChild<screens::SettingsScreen*>();
        ASSERT_NE(settings, nullptr);
        // The about section and the guides card fill the places the screen keeps for them.
        EXPECT_NE(settings->findChild<screens::AboutCard*>(), nullptr);
        // The card is looked up by its title, so a change of that text has to be made here too.
        EXPECT_NE(settings->card(QStringLiteral("Help & Guides")), nullptr);
        press(QKeySequence(Qt::CTRL | Qt::Key_N));
        ASSERT_TRUE(m_navigator.lastRoute());
        EXPECT_EQ(m_navigator.lastRoute()->name, "wizard");
    }

    // Below 900 the drawer holds the quick action and the tools: the Kundli
    // tab's header leads with its menu button like every other tab's.
    TEST_F(MainShellTest, BelowNineHundredTheKundliTabOffersTheMenuButton)
    {
        // A width of 800 is below the limit of 900, so the drawer exists and the header has
        // something to open.
        MainShell& shell = start(800, applicationPages);
        shell.selectTab(KundliTab);
        settle();
        auto* list = shell.tabPage(KundliTab)->findChild<screens::KundliListScreen*>();
        ASSERT_NE(list, nullptr);
        auto* menu = list->header()->findChild<screens::DrawerMenuButton*>();
        ASSERT_NE(menu, nullptr);
        // The button may be present in the header without being offered, so finding it is not
        // enough.
        EXPECT_TRUE(menu->isOffered());
        menu->click();
        settle();
        EXPECT_TRUE(shell.findChild<screens::AppPageScaffold*>()->isDrawerOpen());
    }

    TEST_F(MainShellTest, AGuruRepliesActionsReachTheShellsTabsAndOpenPrashnaOnce)
    {
        // The chat's actions have tab numbers of their own. They must equal the shell's, or a link
        // in a reply would open the wrong tab.
        EXPECT_EQ(screens::GuruChatActions::PanchangTab, PanchangTab);
        EXPECT_EQ(screens::GuruChatActions::MatchTab, MatchTab);
        MainShell& shell = start(1200);
        screens::GuruChatActions actions(*m_services, m_chat, shell);
        // Saved first, because the reply below names its kundli by this id.
        m_controller->saveProfile(testing::sampleProfile("a", "Asha"));
        assistant::ChatMessage reply;
        reply.id = "reply";
        reply.kundliId = "a";
        // The hand-offs the shell follows to their tabs.
        actions.openDeepLink(reply, GuruDeepLink::panchangToday);
        settle();
        EXPECT_EQ(shell.selectedIndex(), PanchangTab);
        actions.openDeepLink(reply, GuruDeepLink::compatibility);
        settle();
        EXPECT_EQ(shell.selectedIndex(), MatchTab);

        // A Prashna card with its question: one Prashna page, not two.
        assistant::GuruChartCard card;
        card.opensPrashna = true;
        card.question = "Will I move abroad?";
        // Counted just before the card is opened, so the check below measures this one step: one
        // more route is right, two would be a page opened twice.
        const std::size_t before = m_navigator.routes.size();
        actions.openChartCard(reply, card);
        settle();
        ASSERT_EQ(m_navigator.routes.size(), before + 1);
        EXPECT_EQ(m_navigator.lastRoute()->id, screens::tool_id::prashna);
    }

} // namespace
} // namespace velari::shell
