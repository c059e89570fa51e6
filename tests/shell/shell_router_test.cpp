// The application's router: the chart result screen opened through the
// kundli list's openChartScreen, the wizard it opens and the after-save
// path, and the delete flow, over the real engine.

#include "shell/shell_router.h"

#include "app/clock/clock.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/chart/insights/insights_page.h"
#include "screens/chart/lal_kitab/lal_kitab_page.h"
#include "screens/chart/yearly/yearly_forecast_page.h"
#include "screens/home/guides/guide_reader_page.h"
#include "screens/home/guides/help_guides_screen.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/inputs/birth_details_card.h"
#include "screens/kit/navigation/calculator_route.h"
#include "screens/kit/navigation/couple_route.h"
#include "screens/kit/navigation/page_navigator.h"
#include "screens/tools/calculators/calculator_tool_screen.h"
#include "screens/tools/calculators/calculators_hub_screen.h"
#include "screens/tools/muhurta/marriage_muhurta_screen.h"
#include "screens/tools/numerology/numerology_page.h"
#include "screens/tools/prashna/prashna_screen.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace velari::shell {
namespace {

    using namespace velari::screens;

    using screens::testing::india;

    namespace fs = std::filesystem;

    // Fixture for the tests that need real charts: one kundli is saved, and the router works over
    // a stack whose bottom page is a bare widget. That widget is not counted by depth(), so 0
    // means back at the shell and 1 means one page pushed over it.
    class ChartResultRoutesTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // The process-wide engine, over the data files beside this runner.
            app::JyotishService::instance().ensureInitialized();
            // The controller comes first because the router is built over it, and india() is saved
            // before any page opens so that pages reading the saved kundlis find exactly one.
            m_controller = velari::test::temporaryController(m_dir.path());
            m_controller->saveProfile(india());
            m_stack.addWidget(new QWidget); // the shell
            m_router = std::make_unique<ShellRouter>(*m_controller, m_stack,
                app::JyotishService::instance(), app::EngineExecutor::instance(),
                app::EngineExecutor::files(), m_clock, velari::test::testPlaceZones());
        }
        // Runs before the fixture's members are destroyed, so work a page has started can end
        // while the router, the stack and the controller still exist.
        void TearDown() override { screens::testing::settle(); }

        // Null when the page on top is of another type, for example while the wizard covers the
        // chart. Tests that need the chart screen afterwards keep its pointer instead of asking
        // again.
        ChartResultScreen* topScreen() const
        {
            return qobject_cast<ChartResultScreen*>(m_router->topPage());
        }

        // The order of these members matters. They are destroyed in reverse, so the router goes
        // first, then the clock, the stack with its pages and the controller it was built over,
        // and the folder last. Moving the router up would leave it outliving what it was given.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        QStackedWidget m_stack;
        const app::Clock m_clock;
        std::unique_ptr<ShellRouter> m_router; // over the controller made in SetUp
    };

    TEST_F(ChartResultRoutesTest, TheListOpensTheScreenOnTheAskedOrTheDefaultTab)
    {
        // The tab is named in the call, so this half of the test does not depend on the stored
        // setting.
        openChartScreen(*m_router, india(), app::DefaultChartTab::planets);
        ChartResultScreen* screen = topScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->currentTab(), ChartResultTab::planets);
        // The screen is on the stack as soon as the call returns, but its chart is computed later.
        // It reports loading here, and chart() may be read only after settle().
        EXPECT_TRUE(screen->isLoading());
        screens::testing::settle();
        ASSERT_TRUE(screen->chart());
        EXPECT_EQ(screen->chart()->ascendantSign(), "Taurus");

        // Changes the stored default, which the next opening has to pick up because it names no
        // tab.
        m_controller->setDisplaySettings(m_controller->settings().copyWith(
            { .defaultChartTab = app::DefaultChartTab::planets }));
        openChartScreen(*m_router, india());
        ASSERT_NE(topScreen(), nullptr);
        // The second opening must push a new screen. Without this check the tab expectation below
        // could pass on the first screen, which already stands on planets.
        EXPECT_NE(topScreen(), screen);
        EXPECT_EQ(topScreen()->currentTab(), ChartResultTab::planets);
    }

    TEST_F(ChartResultRoutesTest, EditPushesTheWizardAndItsSavedProfileIsRecomputed)
    {
        openChartScreen(*m_router, india(), app::DefaultChartTab::charts);
        // Kept in a variable because topScreen() gives null once the wizard lies on top, while
        // this screen stays alive beneath it.
        ChartResultScreen* screen = topScreen();
        // The first chart has to be there before the edit. Otherwise the later check that the
        // chart is gone would pass without the edit having cleared anything.
        screens::testing::settle();
        screen->chartMenuAction("edit");
        auto* wizard = qobject_cast<KundliWizardPage*>(m_router->topPage());
        ASSERT_NE(wizard, nullptr);
        EXPECT_TRUE(wizard->isEditing());

        app::KundliProfile edited = india();
        edited.name = "Bharat";
        // A new hour moves the birth moment, so a chart left over from the old details would fail
        // the dateTime comparison at the end. The new name alone could not show that.
        edited.birthDateTime.hour = 6;
        // The signal is raised by hand, which bypasses the wizard's form and tests only what the
        // router and the screen do with it. The next two checks run without settle(), so the
        // screen must react within this call.
        emit wizard->profileEdited(edited);
        EXPECT_EQ(screen->profile(), edited);
        // The old chart is dropped at once, so the screen does not pair the new profile with
        // positions of the old hour while the new chart is computed.
        EXPECT_FALSE(screen->chart());
        screens::testing::settle();
        ASSERT_TRUE(screen->chart());
        // The expected moment is worked out from the edited profile with the same place zones the
        // router was given, so both sides turn local time into UTC by the same rules.
        EXPECT_EQ(
            screen->chart()->dateTime, app::birthMomentUtc(velari::test::testPlaceZones(), edited));
    }

    TEST_F(ChartResultRoutesTest, DeleteWithoutConfirmationRemovesTheKundliAndClosesTheScreen)
    {
        // With the question switched off, the whole deletion happens inside chartMenuAction, and
        // the checks after it need no waiting and no dialog to answer.
        m_controller->setDisplaySettings(
            m_controller->settings().copyWith({ .confirmBeforeDelete = false }));
        openChartScreen(*m_router, india(), app::DefaultChartTab::charts);
        // A QPointer turns null when its object is destroyed. A plain pointer would dangle here
        // and could not show that the screen is gone.
        QPointer<ChartResultScreen> screen = topScreen();
        screens::testing::settle();
        screen->chartMenuAction("delete");
        EXPECT_TRUE(m_controller->profiles().empty());
        EXPECT_EQ(m_router->depth(), 0);
        // Deletions queued by deleteLater are carried out only when their event is delivered. No
        // event loop is running at this point, so they are delivered by hand before the pointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull());
    }

    TEST_F(ChartResultRoutesTest, AfterSavingTheChartScreenReplacesTheWizardWithItsChart)
    {
        m_router->openWizard({});
        QPointer<QWidget> wizard = m_router->topPage();
        ASSERT_NE(qobject_cast<KundliWizardPage*>(wizard.data()), nullptr);
        // Computed directly in the test, so the router receives a finished chart as it would after
        // a save.
        const engine::VedicChart chart = app::JyotishService::instance().chartForProfile(
            velari::test::testPlaceZones(), india(), app::DefaultChartPreferences);
        // One page leaves and one arrives, so the depth is 1 before the call and 1 after it. A
        // plain push would have made it 2 and left the wizard underneath.
        ASSERT_TRUE(m_router->replaceWithChart(wizard, india(), chart));
        // Back from the chart screen returns to the page the wizard was opened from.
        EXPECT_EQ(m_router->depth(), 1);
        ChartResultScreen* screen = topScreen();
        ASSERT_NE(screen, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wizard.isNull());
        // Present without settle() because it was handed over and not computed by the screen.
        ASSERT_TRUE(screen->chart());
        // The chalit houses are not part of what was handed over. They are absent now and arrive
        // with the work that settle() waits for, which is why they are checked on both sides of
        // it.
        EXPECT_FALSE(screen->chalitHouses());
        screens::testing::settle();
        EXPECT_TRUE(screen->chalitHouses());
        EXPECT_EQ(screen->chart()->dateTime, chart.dateTime);
    }

} // namespace
} // namespace velari::shell

namespace velari::shell {
namespace {

    // The guide routes and the glossary help buttons, which need no engine.
    TEST_F(ChartResultRoutesTest, TheLalKitabToolOpensTheFirstKundlisReading)
    {
        // openTool takes only the tool's id and no kundli, so the page has to find one itself.
        // SetUp saved a single one, which makes india() the first.
        const QString tool = QString::fromLatin1(screens::tool_id::lalKitab);
        ASSERT_TRUE(m_router->canOpenTool(tool));
        m_router->openTool(tool);
        auto* page = qobject_cast<screens::LalKitabPage*>(m_router->topPage());
        ASSERT_NE(page, nullptr);
        screens::testing::settle(); // the page computes the kundli's chart first
        ASSERT_NE(page->tab(), nullptr);
        EXPECT_NE(page->tab()->houseGrid(), nullptr);
        ASSERT_NE(page->tab()->annualCard(), nullptr); // a profile brings the annual part
    }

    TEST_F(ChartResultRoutesTest,
        TheChartMenuOpensTheForecastAndLalKitabPagesAndInsightsOpensByItsRoute)
    {
        openChartScreen(*m_router, india(), app::DefaultChartTab::charts);
        ChartResultScreen* screen = topScreen();
        screens::testing::settle();
        ASSERT_TRUE(screen->chart());
        screen->chartMenuAction("daily");
        EXPECT_NE(qobject_cast<screens::DailyForecastPage*>(m_router->topPage()), nullptr);
        // The action is sent to the chart screen although the daily page now covers it, so the
        // pages pile up: the chart is 1, the daily forecast 2 and this reading 3.
        screen->chartMenuAction("lal_kitab");
        auto* reading = qobject_cast<screens::LalKitabPage*>(m_router->topPage());
        ASSERT_NE(reading, nullptr);
        EXPECT_NE(reading->tab(), nullptr); // handed the computed chart, it computes none
        EXPECT_EQ(m_router->depth(), 3);
        // The Insights page by its route, over the same computed chart.
        m_router->openKundliPage(screens::Router::KundliPage::insights, *screen->cast());
        auto* insights = qobject_cast<screens::InsightsPage*>(m_router->topPage());
        ASSERT_NE(insights, nullptr);
        ASSERT_NE(insights->tab(), nullptr);
        EXPECT_EQ(m_router->depth(), 4);
    }

    TEST_F(ChartResultRoutesTest, TheChartMenuReachesEveryToolAndTheYearlyForecastOfAYear)
    {
        openChartScreen(*m_router, india(), app::DefaultChartTab::charts);
        ChartResultScreen* screen = topScreen();
        screens::testing::settle();
        ASSERT_TRUE(screen->chart());
        screen->chartMenuAction("yearly");
        auto* yearly = qobject_cast<screens::YearlyForecastPage*>(m_router->topPage());
        ASSERT_NE(yearly, nullptr);
        // Asserted first because cast() is dereferenced on the next line and again for the route
        // below.
        ASSERT_TRUE(screen->cast());
        // The expected year comes from the clock the router also uses, seen through the cast's own
        // idea of today. A fixed number here would fail once the year changed.
        EXPECT_EQ(yearly->view()->year(), screen->cast()->today(m_clock.now()).year);
        // The route opens on the year it is given.
        m_router->openKundliPage(
            screens::Router::KundliPage::yearlyForecast, *screen->cast(), 2031);
        // The variable now points to the second yearly page. The two pops below take that one off
        // and then the first, bringing the depth from 3 to 1 with the chart on top again.
        yearly = qobject_cast<screens::YearlyForecastPage*>(m_router->topPage());
        ASSERT_NE(yearly, nullptr);
        EXPECT_EQ(yearly->view()->year(), 2031);
        EXPECT_EQ(yearly->pageAppBar()->title(), QStringLiteral("Yearly Forecast 2031"));
        m_router->popPage(yearly);
        m_router->popPage(m_router->topPage());

        screen->chartMenuAction("calculators");
        EXPECT_NE(qobject_cast<screens::CalculatorsHubScreen*>(m_router->topPage()), nullptr);
        // Each page is removed before the next action, so the final depth counts only the chart
        // and the numerology page.
        m_router->popPage(m_router->topPage());
        screen->chartMenuAction("prashna");
        EXPECT_NE(qobject_cast<screens::PrashnaScreen*>(m_router->topPage()), nullptr);
        m_router->popPage(m_router->topPage());
        screen->chartMenuAction("numerology");
        EXPECT_NE(qobject_cast<screens::NumerologyPage*>(m_router->topPage()), nullptr);
        EXPECT_EQ(m_router->depth(), 2); // the chart and the page over the shell
        // Every entry of the menu is offered with a chart.
        for (const ActionMenuItem& item : screen->overflowMenuItems())
            EXPECT_TRUE(item.enabled) << item.label.toStdString();
    }

    TEST_F(ChartResultRoutesTest, TheWeddingDatesOfACoupleOpenWithTheirNamesAndTheNote)
    {
        openChartScreen(*m_router, india(), app::DefaultChartTab::charts);
        ChartResultScreen* screen = topScreen();
        screens::testing::settle();
        ASSERT_TRUE(screen->chart());
        screens::CoupleRoute route;
        route.couple.partnerNameA = "Asha";
        route.couple.partnerNameB = "Ravi";
        route.couple.kundliNameA = "Asha";
        route.couple.kundliNameB = "Ravi";
        // One chart serves for both partners, since the checks below look only at the names and
        // the note.
        route.couple.chartA = *screen->chart();
        route.couple.chartB = *screen->chart();
        route.note = QStringLiteral("Navamsha Moon: Aries & Leo");
        m_router->openWeddingDates(route);
        auto* wizard = qobject_cast<screens::MarriageMuhurtaScreen*>(m_router->topPage());
        ASSERT_NE(wizard, nullptr);
        ASSERT_NE(wizard->subtitleLabel(), nullptr);
        // This text and the note both contain an ampersand. text() returns the string as it was
        // set, so one doubled to escape a mnemonic would fail the comparison.
        EXPECT_EQ(wizard->subtitleLabel()->text(), QStringLiteral("For Asha & Ravi"));
        bool noteShown = false;
        // Searches labels at any depth below the screen, so the note may sit in any nested block,
        // but its text must match exactly.
        for (const QLabel* label : wizard->findChildren<QLabel*>())
            noteShown = noteShown || label->text() == route.note;
        EXPECT_TRUE(noteShown);
    }

    TEST_F(ChartResultRoutesTest, HeadingsOfferTermHelp)
    {
        EXPECT_TRUE(m_router->offersTermHelp());
    }

    // Like the fixture above, but it neither initialises the engine nor saves a kundli. The list
    // of profiles starts empty, and a test that needs one saves it itself. The Prashna and
    // calculator fixtures inherit this.
    class GuideRoutesTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            m_stack.addWidget(new QWidget); // the shell
            m_router = std::make_unique<ShellRouter>(*m_controller, m_stack,
                app::JyotishService::instance(), app::EngineExecutor::instance(),
                app::EngineExecutor::files(), m_clock, velari::test::testPlaceZones());
        }
        void TearDown() override { screens::testing::settle(); }

        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        QStackedWidget m_stack;
        const app::Clock m_clock;
        std::unique_ptr<ShellRouter> m_router;
    };

    TEST_F(GuideRoutesTest, TheGuidesToolAndEveryCatalogueGuideOpenOnTheStack)
    {
        const QString tool = QString::fromLatin1(screens::tool_id::helpGuides);
        ASSERT_TRUE(m_router->canOpenTool(tool));
        m_router->openTool(tool);
        EXPECT_NE(qobject_cast<screens::HelpGuidesScreen*>(m_router->topPage()), nullptr);

        EXPECT_TRUE(m_router->canOpenGuide(QStringLiteral("ashtakoota")));
        EXPECT_FALSE(m_router->canOpenGuide(QStringLiteral("lagna-moon-sun")));
        m_router->openGuide(QStringLiteral("ashtakoota"));
        auto* reader = qobject_cast<screens::GuideReaderPage*>(m_router->topPage());
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->guideId(), QStringLiteral("ashtakoota"));
        EXPECT_EQ(m_router->depth(), 2);
        m_router->openGuide(QStringLiteral("no-such-guide"));
        // An unknown id leaves the stack as it was: the guide list is 1, the open reader 2, and no
        // empty reader is added.
        EXPECT_EQ(m_router->depth(), 2);
    }

    TEST_F(GuideRoutesTest, HeadingsGetAHelpButtonOnlyForGlossaryTerms)
    {
        QWidget parent;
        QWidget* known
            = screens::createHelpButton(m_router.get(), QStringLiteral("ayanamsa"), &parent);
        ASSERT_NE(known, nullptr);
        EXPECT_EQ(known->toolTip(), QStringLiteral("Learn what Ayanamsa means"));
        // Null stands for no button, for an unknown term as well as an empty one, so whoever
        // builds a heading must check the result before using it.
        EXPECT_EQ(
            screens::createHelpButton(m_router.get(), QStringLiteral("nothing"), &parent), nullptr);
        EXPECT_EQ(screens::createHelpButton(m_router.get(), QString(), &parent), nullptr);
    }

} // namespace
} // namespace velari::shell

namespace velari::shell {
namespace {

    TEST_F(GuideRoutesTest, TheWeddingDateToolOpensTheWizardOnTheStack)
    {
        const QString tool = QString::fromLatin1(screens::tool_id::marriageMuhurta);
        ASSERT_TRUE(m_router->canOpenTool(tool));
        m_router->openTool(tool);
        auto* wizard = qobject_cast<screens::MarriageMuhurtaScreen*>(m_router->topPage());
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->step(), 0);
        EXPECT_EQ(m_router->depth(), 1);
    }

    // The Prashna page opens as a tool on the stack.
    class PrashnaRouteTest : public GuideRoutesTest { };

    TEST_F(PrashnaRouteTest, ThePrashnaToolOpensItsPageOnTheStack)
    {
        const QString tool = QString::fromLatin1(screens::tool_id::prashna);
        ASSERT_TRUE(m_router->canOpenTool(tool));
        m_router->openTool(tool);
        // The page opens although this fixture saved no kundli, so the tool does not depend on
        // one.
        EXPECT_NE(qobject_cast<screens::PrashnaScreen*>(m_router->topPage()), nullptr);
        EXPECT_EQ(m_router->depth(), 1);
    }

} // namespace
} // namespace velari::shell

namespace velari::shell {
namespace {

    // The calculators hub and each of its calculators open as tools.
    class CalculatorRouteTest : public GuideRoutesTest { };

    TEST_F(CalculatorRouteTest, EachCalculatorOpensOnTheStackWithTheKundliAndTheSavedOnes)
    {
        m_controller->saveProfile(india());
        app::KundliProfile asha = india();
        // Asha is a copy of india() under her own id and is never saved. Her name can therefore
        // reach a page only through openToolFor, while India can come from the saved list.
        asha.id = "asha";
        asha.name = "Asha";

        const QString hub = QString::fromLatin1(screens::tool_id::calculators);
        ASSERT_TRUE(m_router->canOpenTool(hub));
        m_router->openToolFor(hub, asha);
        auto* hubPage = qobject_cast<screens::CalculatorsHubScreen*>(m_router->topPage());
        ASSERT_NE(hubPage, nullptr);

        // A tile of the hub goes through this router to its calculator.
        const auto manglik = std::find_if(hubPage->tiles().begin(), hubPage->tiles().end(),
            [](const screens::CalculatorTile* tile) { return tile->entry().id == "manglik"; });
        // The iterator is dereferenced next, so a hub without this tile has to stop the test here.
        ASSERT_NE(manglik, hubPage->tiles().end());
        (*manglik)->open();
        auto* page = qobject_cast<screens::CalculatorToolScreen*>(m_router->topPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->entry().id, "manglik");
        EXPECT_EQ(m_router->depth(), 2);
        // The cast gives null if the calculator asks for something other than birth details, so
        // this also checks the kind of input card.
        auto* card = qobject_cast<screens::BirthDetailsCard*>(page->inputCard());
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->currentProfile().has_value());
        EXPECT_EQ(card->currentProfile()->name, "Asha"); // filled from the kundli at hand
        ASSERT_NE(card->prefillBox(), nullptr); // and offering the saved ones
        // findText returns -1 when no entry matches, so any other index means the saved kundli is
        // on offer.
        EXPECT_NE(card->prefillBox()->findText(QStringLiteral("India")), -1);

        // Any calculator by its tool id; numerology has its own page.
        const QString biorhythm = screens::calculatorToolId("biorhythm");
        ASSERT_TRUE(m_router->canOpenTool(biorhythm));
        m_router->openTool(biorhythm);
        page = qobject_cast<screens::CalculatorToolScreen*>(m_router->topPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->entry().id, "biorhythm");
        m_router->openTool(screens::calculatorToolId("numerology"));
        EXPECT_NE(qobject_cast<screens::NumerologyPage*>(m_router->topPage()), nullptr);
        // Nothing was popped on the way: the hub is 1, manglik 2, biorhythm 3 and numerology 4.
        // The refused id below must leave this at 4.
        EXPECT_EQ(m_router->depth(), 4);

        // An id outside the catalogue is not offered and opens nothing.
        const QString unknown = screens::calculatorToolId("no_such_calculator");
        EXPECT_FALSE(m_router->canOpenTool(unknown));
        m_router->openTool(unknown);
        EXPECT_EQ(m_router->depth(), 4);
    }

} // namespace
} // namespace velari::shell
