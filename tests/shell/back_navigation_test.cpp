// Back is one step: Esc, Alt+Left and the mouse's Back button, pressed on
// the window, go back one step in the innermost navigation shown, through
// the window's shortcut map as a user's keys do.

#include "shell/shell_router.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "screens/chart/analysis/analysis_hub.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/kit/actions/choice_dialog.h"
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/tab_strip.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/page_navigator.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"
#include "tests/support/window_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace velari::shell {
namespace {

    using namespace velari::screens;
    using screens::testing::india;

    class BackNavigationTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            app::JyotishService::instance().ensureInitialized();
            m_controller = velari::test::temporaryController(m_dir.path());
            m_controller->saveProfile(india());
            auto* column = new QVBoxLayout(&m_window);
            column->setContentsMargins(0, 0, 0, 0);
            m_stack = new QStackedWidget;
            column->addWidget(m_stack);
            m_list = new QWidget; // the shell's page: the kundli list
            m_list->setFocusPolicy(Qt::StrongFocus);
            m_stack->addWidget(m_list);
            m_router = std::make_unique<ShellRouter>(*m_controller, *m_stack,
                app::JyotishService::instance(), app::EngineExecutor::instance(),
                app::EngineExecutor::files(), m_clock, velari::test::testPlaceZones());
            m_window.resize(1400, 900);
            m_window.show();
            QApplication::setActiveWindow(&m_window);
            m_list->setFocus();
        }
        void TearDown() override { screens::testing::settle(); }

        ChartResultScreen* openChart(app::DefaultChartTab tab)
        {
            openChartScreen(*m_router, india(), tab);
            auto* screen = qobject_cast<ChartResultScreen*>(m_router->topPage());
            screens::testing::settle();
            return screen;
        }

        // A key on the window: the shortcut map finds the shortcut of the
        // focused page.
        void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        {
            QTest::keyClick(&m_window, key, modifiers);
            screens::testing::settle();
        }

        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        QWidget m_window;
        QStackedWidget* m_stack = nullptr;
        QWidget* m_list = nullptr;
        const app::Clock m_clock;
        std::unique_ptr<ShellRouter> m_router;
    };

    TEST_F(BackNavigationTest, EscFromPraanaClimbsOneLevelAtATimeThenTheSystemsThenTheList)
    {
        ChartResultScreen* screen = openChart(app::DefaultChartTab::dasha);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->chart());
        DashaTab* dasha = screen->dashaTab();
        ASSERT_NE(dasha, nullptr);
        dasha->chooseSystem(0);
        screens::testing::settle();
        DashaPeriodBrowser* browser = dasha->browser();
        ASSERT_NE(browser, nullptr);
        browser->goDeeper(); // to the running Praana
        screens::testing::settle();
        ASSERT_EQ(browser->state().path().size(), 4u);
        ASSERT_TRUE(screen->isAncestorOf(QApplication::focusWidget()));

        press(Qt::Key_Escape);
        EXPECT_EQ(browser->state().path().size(), 3u);
        press(Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(browser->state().path().size(), 2u);
        // The mouse's Back button over the page.
        QMouseEvent pressBack(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
            Qt::BackButton, Qt::BackButton, Qt::NoModifier);
        QMouseEvent releaseBack(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
            Qt::BackButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(browser, &pressBack);
        QApplication::sendEvent(browser, &releaseBack);
        screens::testing::settle();
        EXPECT_EQ(browser->state().path().size(), 1u);
        press(Qt::Key_Escape);
        EXPECT_TRUE(browser->state().path().empty());
        EXPECT_EQ(m_router->topPage(), screen); // still on the chart
        press(Qt::Key_Escape); // the system's top level: back to the system tiles
        EXPECT_EQ(m_router->topPage(), screen);
        // The keys go on from the tile of the system just left.
        ASSERT_FALSE(dasha->tiles().empty());
        EXPECT_EQ(QApplication::focusWidget(), dasha->tiles()[0]->card());
        press(Qt::Key_Escape); // the tab: back to the list
        EXPECT_EQ(m_router->depth(), 0);
    }

    TEST_F(BackNavigationTest, EscFromAnAnalysisPageReturnsToTheHubThenToTheList)
    {
        ChartResultScreen* screen = openChart(app::DefaultChartTab::analysis);
        ASSERT_NE(screen, nullptr);
        AnalysisHub* hub = screen->analysisHub();
        ASSERT_NE(hub, nullptr);
        hub->openTile(analysis_tile::yogas);
        screens::testing::settle();
        ASSERT_TRUE(hub->selectedTile().has_value());
        press(Qt::Key_Escape);
        EXPECT_FALSE(hub->selectedTile().has_value());
        EXPECT_EQ(m_router->topPage(), screen);
        press(Qt::Key_Escape);
        EXPECT_EQ(m_router->depth(), 0);
    }

    TEST_F(BackNavigationTest, AnAnalysisPageOpenedByKeysTakesTheFocusAndEscGivesItToItsTile)
    {
        ChartResultScreen* screen = openChart(app::DefaultChartTab::analysis);
        ASSERT_NE(screen, nullptr);
        AnalysisHub* hub = screen->analysisHub();
        ASSERT_NE(hub, nullptr);
        AnalysisHubTile* yogas = hub->tileWidget(analysis_tile::yogas);
        ASSERT_NE(yogas, nullptr);
        yogas->card()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.windowHandle(), Qt::Key_Return); // to the focused tile
        screens::testing::settle();
        ASSERT_EQ(hub->selectedTile(), analysis_tile::yogas);
        EXPECT_EQ(QApplication::focusWidget(), hub->backButton());
        press(Qt::Key_Escape);
        EXPECT_FALSE(hub->selectedTile().has_value());
        EXPECT_EQ(QApplication::focusWidget(), yogas->card());
    }

    TEST_F(BackNavigationTest, TabFromTheRailGoesStraightToTheControlsOfEachTab)
    {
        // Every stop of the Tab chain from the rail into a tab's content is a
        // control that shows the focus: none is a scroll area or a bare
        // container, which would take a key press and show nothing.
        ChartResultScreen* screen = openChart(app::DefaultChartTab::charts);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->chart());
        for (int tab = 0; tab < 6; ++tab) {
            SCOPED_TRACE(tab);
            screen->selectTab(static_cast<ChartResultTab>(tab));
            screens::testing::settle();
            // The last rail destination: the next Tab leaves the rail.
            screen->rail()->destinationButton(5)->setFocus(Qt::TabFocusReason);
            for (int step = 0; step < 8; ++step) {
                QTest::keyClick(m_window.windowHandle(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr) << step;
                if (!screen->isAncestorOf(focus)) break; // round to the app bar
                EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(focus), nullptr)
                    << step << ": " << focus->metaObject()->className();
                EXPECT_NE(QString(focus->metaObject()->className()), QString("QWidget")) << step;
            }
        }
    }

    // Below the rail's width the tabs stand in a strip over the page. From
    // the screen's first stop, Tab alone reaches every tab and Return opens it,
    // as the rail's destinations do on wider windows.
    TEST_F(BackNavigationTest, AtEightHundredPixelsTabReachesEveryChartTabAndReturnOpensIt)
    {
        m_window.resize(800, 900);
        ChartResultScreen* screen = openChart(app::DefaultChartTab::charts);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->chart());
        ASSERT_TRUE(screen->tabBar()->isVisible());
        ASSERT_FALSE(screen->rail()->isVisible());
        static constexpr std::pair<const char*, ChartResultTab> tabs[] = {
            { "Planets", ChartResultTab::planets },
            { "Dasha", ChartResultTab::dasha },
            { "Vargas", ChartResultTab::vargas },
            { "Analysis", ChartResultTab::analysis },
            { "Summary", ChartResultTab::summary },
            { "Charts", ChartResultTab::charts },
        };
        for (const auto& [label, tab] : tabs) {
            SCOPED_TRACE(label);
            bool reached = false;
            for (int step = 0; step < 80 && !reached; ++step) {
                QTest::keyClick(m_window.windowHandle(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                reached = focus != nullptr && focus->accessibleName() == label
                    && screen->tabBar()->isAncestorOf(focus);
            }
            ASSERT_TRUE(reached);
            QTest::keyClick(m_window.windowHandle(), Qt::Key_Return);
            screens::testing::settle();
            EXPECT_EQ(screen->currentTab(), tab);
            EXPECT_TRUE(screen->tabBar()->isAncestorOf(QApplication::focusWidget()));
        }
        // The arrows move along the strip as in a tab bar.
        QTest::keyClick(m_window.windowHandle(), Qt::Key_Right);
        EXPECT_EQ(screen->currentTab(), ChartResultTab::planets);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Planets");
    }

    // The pages the chart's menu pushes open with the keys on their first own
    // control, in sight, at 800 px; the Prashna page's controls come after its
    // place list loads, and take the focus from the app bar when they show.
    TEST_F(BackNavigationTest, PushedToolPagesOpenWithTheFocusOnTheirFirstControlInSight)
    {
        m_window.resize(800, 900);
        ASSERT_TRUE(velari::test::activateWindow(m_window));
        ChartResultScreen* screen = openChart(app::DefaultChartTab::charts);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->chart());
        for (const char* entry : { "numerology", "prashna", "calculators" }) {
            SCOPED_TRACE(entry);
            screen->chartMenuAction(entry);
            QWidget* page = m_router->topPage();
            ASSERT_NE(page, screen);
            ASSERT_TRUE(screens::testing::waitUntil(
                [page] {
                    QWidget* focus = QApplication::focusWidget();
                    return focus != nullptr && focus == firstControlOf(page);
                },
                10000))
                << (QApplication::focusWidget()
                           ? QApplication::focusWidget()->accessibleName().toStdString()
                           : std::string("no focus"));
            QWidget* focus = QApplication::focusWidget();
            auto* scaffold = qobject_cast<AppPageScaffold*>(page);
            ASSERT_NE(scaffold, nullptr);
            EXPECT_TRUE(scaffold->body()->isAncestorOf(focus)) << focus->metaObject()->className();
            EXPECT_TRUE(focus->isVisible());
            const QRect box(focus->mapTo(&m_window, QPoint(0, 0)), focus->size());
            EXPECT_TRUE(m_window.rect().intersects(box));
            EXPECT_FALSE(focus->visibleRegion().isEmpty());
            press(Qt::Key_Escape);
            ASSERT_EQ(m_router->topPage(), screen);
        }
    }

    // In the window, where Esc is also the shell's Back, the wizard takes it
    // as its own Back: one step at a time, and on the first step with a name
    // typed it asks before discarding. Enter in the name moves on.
    TEST_F(BackNavigationTest, TheWizardTakesEscAsOneStepBackAndEnterInTheNameAsNext)
    {
        m_router->openWizard(WizardRoute {});
        auto* wizard = qobject_cast<KundliWizardPage*>(m_router->topPage());
        ASSERT_NE(wizard, nullptr);
        screens::testing::settle();
        auto* name = wizard->findChild<QLineEdit*>("nameEdit");
        ASSERT_NE(name, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), name);
        // Keys as a user's come: to the window's focus widget, shortcuts first.
        const auto key = [this](Qt::Key k) {
            QTest::keyClick(m_window.windowHandle(), k);
            screens::testing::settle();
        };
        QTest::keyClicks(name, "Asha Rao");
        key(Qt::Key_Return);
        EXPECT_EQ(wizard->step(), 1);
        key(Qt::Key_Escape);
        EXPECT_EQ(wizard->step(), 0);
        EXPECT_EQ(m_router->topPage(), wizard);
        EXPECT_EQ(name->text(), "Asha Rao");
        key(Qt::Key_Escape);
        auto* question = m_window.findChild<ChoiceDialog*>("wizardDiscardDialog");
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(m_router->topPage(), wizard);
        question->button("Cancel")->click();
        screens::testing::settle();
        EXPECT_EQ(m_router->topPage(), wizard);
        EXPECT_EQ(name->text(), "Asha Rao");
    }

    TEST_F(BackNavigationTest, APushedPageGoesBackToWhatPushedItAndGivesTheFocusBack)
    {
        ChartResultScreen* screen = openChart(app::DefaultChartTab::charts);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->chart());
        for (const char* entry :
            { "daily", "yearly", "lal_kitab", "calculators", "numerology", "prashna", "guides" }) {
            screen->chartMenuAction(entry);
            screens::testing::settle();
            ASSERT_NE(m_router->topPage(), screen) << entry;
            EXPECT_EQ(m_router->depth(), 2) << entry;
            press(Qt::Key_Escape);
            EXPECT_EQ(m_router->topPage(), screen) << entry;
            EXPECT_EQ(m_router->depth(), 1) << entry;
            // The focus is back on the chart screen, so the next key is its own.
            EXPECT_TRUE(screen->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == screen)
                << entry;
        }
        press(Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(m_router->depth(), 0);
    }

} // namespace
} // namespace velari::shell
