// The Analysis hub: its start rule, grid columns, tiles, page cache and the
// way back, with stand-in pages; and the chart result screen's links to it.

#include "screens/chart/analysis/analysis_hub.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/charts_tab_page.h"
#include "screens/chart/transit_day_state.h"
#include "screens/kit/blocks/analysis_hub_tile.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/blocks/states.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "tests/screens/chart/cast_fixture.h"
#include "tests/support/screen_services.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace velari::screens {
namespace {

    using testing::india;
    using testing::settle;

    // Counts each call of standInPage, also those that throw. SetUp sets both globals back, so a
    // count or a failure asked for in one test does not reach the next.
    int g_builds = 0;
    bool g_failBuild = false;

    // Labels the page with the profile's name and needs nothing else from the context. The plain
    // QLabel lets a test tell a built page from an error page with a cast.
    QWidget* standInPage(const AnalysisPageContext& context)
    {
        ++g_builds;
        // Thrown after the count has gone up, so a failed build is counted too. The retry test
        // expects the error card to show its own sentence for this exception type and not the text
        // given here.
        if (g_failBuild) throw engine::EngineNotInitializedException("the page cannot be built");
        return new QLabel(QString::fromStdString(context.cast.profile.name));
    }

    // The indexes have gaps on purpose: 4 and 8 lie inside the range 0 to 10 but have no page,
    // which the link test relies on. Adding either of them would change what that test proves.
    std::vector<AnalysisTile> standInTiles()
    {
        std::vector<AnalysisTile> tiles;
        for (int index : { 0, 3, 5, 7, 10 })
            tiles.push_back({ index, "Tile", "Subtitle", Icons::star, 0xFF7B1E1E, standInPage });
        return tiles;
    }

    // The remembered tile outlives a hub, so it is cleared before and after each test. A value
    // left behind would beat the initial tile that the next test passes to hub().
    class AnalysisHubTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            setLastAnalysisTile(std::nullopt);
            g_builds = 0;
            g_failBuild = false;
        }
        void TearDown() override
        {
            // TearDown runs before the fixture's members are destroyed, so settle() still finds
            // the controller, the service and the router alive.
            setLastAnalysisTile(std::nullopt);
            settle();
        }

        std::unique_ptr<AnalysisHub> hub(int initialTile)
        {
            // Each hub keeps its own services while the test lives.
            const auto& services
                = *m_services.emplace_back(std::make_unique<velari::test::TestScreenServices>(
                    *m_controller, m_service, m_router));
            return std::make_unique<AnalysisHub>(
                services, test::castOf(india(), engine::VedicChart {}), initialTile);
        }

        // Members are destroyed in reverse order. The services refer to the controller, the
        // service and the router, so they are declared after them, and the directory comes first
        // so that it outlasts the controller using its path.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        app::JyotishService m_service { std::make_unique<engine::Jyotish>(),
            app::EphemerisFolders {} };
        testing::FakeRouter m_router;
        std::vector<std::unique_ptr<velari::test::TestScreenServices>> m_services;
        ScopedAnalysisTiles m_tiles { standInTiles() };
    };

    TEST(AnalysisHubStart, ARememberedTileWinsAndInitialTilesAreClamped)
    {
        struct Case {
            int initial;
            std::optional<int> remembered;
            // Empty means that the grid is shown. The prebuilt tile is set in both cases: it is
            // the selected tile, or 0 for the grid.
            std::optional<int> selected;
            int prebuilt;
        };
        // The largest tile index is 10, so 25 is cut to 10, and -3 is raised to 0, which means the
        // grid. A remembered tile is taken before the initial one is looked at.
        const Case cases[] = {
            { 0, std::nullopt, std::nullopt, 0 }, // the grid, tile 0 built ahead
            { 10, std::nullopt, 10, 10 },
            { 25, std::nullopt, 10, 10 },
            { -3, std::nullopt, std::nullopt, 0 },
            { 7, 5, 5, 5 }, // KP remembered beats the link's 7
            { 0, 5, 5, 5 },
        };
        for (const Case& c : cases) {
            const AnalysisHubStart start = analysisHubStart(c.initial, c.remembered);
            EXPECT_EQ(start.selected, c.selected) << c.initial;
            EXPECT_EQ(start.prebuilt, c.prebuilt) << c.initial;
        }
    }

    // The window is asked first: at 1400 even a grid only 300 wide gets four columns. Below that
    // the grid's own width decides, with three columns from 720 on; 719.9 shows that the width is
    // not rounded up before the comparison.
    TEST(AnalysisHubColumns, FollowTheWindowThenTheGridsOwnWidth)
    {
        EXPECT_EQ(analysisHubColumns(1400, 300), 4);
        EXPECT_EQ(analysisHubColumns(1399, 720), 3);
        EXPECT_EQ(analysisHubColumns(1399, 719.9), 2);
        EXPECT_EQ(analysisHubColumns(500, 480), 2);
    }

    TEST_F(AnalysisHubTest, AFirstVisitShowsTheGridWithTileZeroBuiltAhead)
    {
        auto shown = hub(0);
        EXPECT_FALSE(shown->selectedTile());
        EXPECT_NE(shown->cachedPage(0), nullptr);
        EXPECT_EQ(g_builds, 1);
        // Building a page ahead does not count as opening it, so nothing is remembered yet.
        EXPECT_FALSE(lastAnalysisTile());
    }

    TEST_F(AnalysisHubTest, OpeningATileRemembersItForTheNextHubUntilBackToTheGrid)
    {
        auto first = hub(0);
        first->resize(1000, 800);
        first->show();
        first->tileWidget(5)->card()->setHovered(true);
        QTest::mouseClick(first->tileWidget(5)->card(), Qt::LeftButton);
        ASSERT_EQ(first->selectedTile(), 5);
        EXPECT_EQ(lastAnalysisTile(), 5);
        EXPECT_TRUE(first->backButton()->isVisible());
        EXPECT_EQ(first->backButton()->text(), "Back to chart hub");
        // With the first hub gone, only the remembered tile can carry the choice over to the next
        // one.
        first.reset();

        // The initial tile 7 loses to the remembered 5, as in the start rule above.
        auto second = hub(7);
        EXPECT_EQ(second->selectedTile(), 5);
        second->resize(1000, 800);
        second->show();
        second->backButton()->click();
        EXPECT_FALSE(second->selectedTile());
        EXPECT_FALSE(lastAnalysisTile());
        EXPECT_NE(second->cachedPage(5), nullptr) << "cached pages stay";

        // Going back to the grid has cleared the remembered tile, so a new hub starts on the grid
        // although the second one still holds its cached page 5.
        auto third = hub(0);
        EXPECT_FALSE(third->selectedTile());
    }

    TEST_F(AnalysisHubTest, ReopeningATileShowsTheSamePageWithoutBuildingItAgain)
    {
        auto shown = hub(0);
        shown->openTile(3);
        QWidget* page = shown->cachedPage(3);
        // Read after the first opening, so it already includes tile 0, built ahead, and tile 3.
        // From here on any further build is a fault.
        const int builds = g_builds;
        shown->backToGrid();
        shown->openTile(3);
        EXPECT_EQ(shown->cachedPage(3), page);
        EXPECT_EQ(g_builds, builds);
    }

    TEST_F(AnalysisHubTest, PagesInTheInterpretationLanguageAreBuiltAgainWhenItChanges)
    {
        // This list takes the place of the fixture's tiles while the test runs. The last value,
        // true, marks the first tile as depending on the interpretation language; the second
        // leaves it at its default.
        ScopedAnalysisTiles tiles({ { 0, "Yogas", "", Icons::star, 0xFF7B1E1E, standInPage, true },
            { 3, "Transits", "", Icons::star, 0xFF7B1E1E, standInPage } });
        auto shown = hub(0);
        shown->openTile(3);
        // Tile 0 is opened last, so the page to be replaced is the one on show, while page 3 waits
        // in the cache.
        shown->openTile(0);
        QWidget* language = shown->cachedPage(0);
        QWidget* kept = shown->cachedPage(3);
        const int builds = g_builds;
        m_controller->setDisplaySettings(m_controller->settings().copyWith(
            { .interpretationLanguage = app::InterpretationLanguage::hi }));
        // Checked without settle(): the page is built again within the settings call itself.
        EXPECT_EQ(g_builds, builds + 1);
        EXPECT_NE(shown->cachedPage(0), language);
        EXPECT_EQ(shown->cachedPage(3), kept) << "its state stays";
        EXPECT_EQ(shown->selectedTile(), 0);
        // Other settings rebuild nothing.
        m_controller->setDisplaySettings(
            m_controller->settings().copyWith({ .use24HourTime = true }));
        EXPECT_EQ(g_builds, builds + 1);
    }

    TEST_F(AnalysisHubTest, ALinkToATileWithoutAPageShowsTheGrid)
    {
        // Index 4 is within the clamped range, so it is the lack of a page, not the range, that
        // leads to the grid. openTile(8) must come to the same result on a hub that is already
        // open.
        auto linked = hub(4);
        EXPECT_FALSE(linked->selectedTile());
        linked->openTile(8);
        EXPECT_FALSE(linked->selectedTile());
        EXPECT_EQ(linked->tileWidget(8), nullptr);
    }

    TEST_F(AnalysisHubTest, TheGridHasFourColumnsOnAWideWindowAndTwoOrThreeBelow)
    {
        auto shown = hub(0);
        // 1500 is over the window limit of 1400. At 1000 the grid still has its 720 for three
        // columns, and at 700 it cannot have them.
        for (const auto& [window, columns] :
            std::vector<std::pair<int, int>> { { 1500, 4 }, { 1000, 3 }, { 700, 2 } }) {
            shown->resize(window, 800);
            shown->show();
            // The new size has to reach the layout before the columns and the tile heights are
            // read.
            QCoreApplication::processEvents();
            EXPECT_EQ(shown->columns(), columns) << window;
            // Every tile as tall as its content: no empty band under the
            // texts however wide the column (a tile of a 4-column row on a
            // 1500-pixel window is over 300 pixels wide).
            const QWidget* tile = shown->tileWidget(0);
            // Wrapped text makes the height depend on the width, so the tile is asked for its
            // height at its present width where it supports that. The size hint alone could belong
            // to another width.
            const int content = tile->hasHeightForWidth() ? tile->heightForWidth(tile->width())
                                                          : tile->sizeHint().height();
            EXPECT_LE(tile->height(), content + 1) << window;
            EXPECT_GE(tile->height(), content) << window;
            EXPECT_LT(tile->height(), tile->width() / 1.5) << window;
        }
    }

    TEST_F(AnalysisHubTest, APageThatFailsToBuildShowsItsErrorAndRetryBuildsItAgain)
    {
        // Set before the hub is made, so the page for tile 0, built ahead, fails as well and the
        // hub must survive that.
        g_failBuild = true;
        auto shown = hub(0);
        shown->openTile(3);
        // A failed build still leaves a widget in the cache, and that widget holds the error card
        // with its retry button.
        auto* error = shown->cachedPage(3)->findChild<ErrorCard*>();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->message(),
            "The astrology engine is still starting. Please wait a moment and try again.");

        g_failBuild = false;
        error->retryButton()->click();
        ASSERT_NE(shown->cachedPage(3), nullptr);
        // The cached widget itself is now the label from standInPage, so the error page has been
        // replaced and not merely hidden. The error pointer is not used after the click.
        EXPECT_NE(qobject_cast<QLabel*>(shown->cachedPage(3)), nullptr);
        EXPECT_EQ(shown->selectedTile(), 3);
    }

    // Opens the hub through the whole chart result screen, with the shared assets service so that
    // a real chart can be cast. The tiles and the remembered tile are still handled by the base
    // fixture.
    class AnalysisLinkTest : public AnalysisHubTest {
    protected:
        std::unique_ptr<ChartResultScreen> openScreen(int initialAnalysisTab)
        {
            const auto& services
                = *m_services.emplace_back(std::make_unique<velari::test::TestScreenServices>(
                    *m_controller, test::sharedTestAssetsService(), m_router));
            auto screen = std::make_unique<ChartResultScreen>(services, india(),
                test::sharedTestAssetsService().chartForProfile(
                    velari::test::testPlaceZones(), india(), app::DefaultChartPreferences),
                static_cast<int>(ChartResultTab::analysis), nullptr, initialAnalysisTab);
            screen->resize(1000, 800);
            settle();
            return screen;
        }
    };

    // Unlike a hub made directly, where the remembered 5 beats a 7, a link through the screen wins
    // and becomes the remembered tile itself.
    TEST_F(AnalysisLinkTest, ALinkLandsOnItsTileOverTheRememberedOne)
    {
        setLastAnalysisTile(5);
        auto screen = openScreen(7);
        ASSERT_NE(screen->analysisHub(), nullptr);
        EXPECT_EQ(screen->analysisHub()->selectedTile(), 7);
        EXPECT_EQ(lastAnalysisTile(), 7);
    }

    TEST_F(AnalysisLinkTest, OpenAnalysisTileStartsAFreshHubOnThatTile)
    {
        auto screen = openScreen(0);
        AnalysisHub* first = screen->analysisHub();
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(first->selectedTile());
        // Leaves the Analysis tab first, so openAnalysisTile has to bring it back as well as open
        // the tile.
        screen->setCurrentTabPosition(0);
        screen->openAnalysisTile(10);
        EXPECT_EQ(screen->currentTab(), ChartResultTab::analysis);
        ASSERT_NE(screen->analysisHub(), first);
        EXPECT_EQ(screen->analysisHub()->selectedTile(), 10);
    }

    TEST_F(AnalysisLinkTest, AnEditBuildsTheHubAndTheTransitCardAfreshForTheNewBirthDetails)
    {
        auto screen = openScreen(0);
        screen->analysisHub()->openTile(3);
        AnalysisHub* before = screen->analysisHub();
        // Each tab takes the chart when it is first chosen.
        screen->selectTab(ChartResultTab::charts);
        settle();
        // A QPointer turns null when its object is deleted, which lets the test see below that the
        // former state was destroyed and not just replaced.
        QPointer<TransitDayState> transits = screen->chartsTab()->transitState();
        ASSERT_NE(transits, nullptr);
        screen->selectTab(ChartResultTab::analysis);
        settle();
        // Changing tabs alone keeps the hub, so a different hub further down can only come from
        // the edit.
        ASSERT_EQ(screen->analysisHub(), before);

        screen->editProfile();
        // The fake router keeps the callback given to the wizard, and the test calls it with the
        // edited profile in place of the user finishing the wizard.
        ASSERT_TRUE(m_router.wizard.onEdited);
        app::KundliProfile edited = india();
        // Only the hour differs and the id stays the same, so the screen must react to the birth
        // details and not to a change of profile.
        edited.birthDateTime.hour = 12;
        m_router.wizard.onEdited(edited);
        settle();
        ASSERT_NE(screen->analysisHub(), nullptr);
        EXPECT_NE(screen->analysisHub(), before);
        const int tile = screen->analysisHub()->selectedTile().value_or(-1);
        screen->selectTab(ChartResultTab::charts);
        settle();
        EXPECT_TRUE(transits.isNull()) << "the former day state is gone";
        EXPECT_EQ(screen->chartsTab()->transitState()->profile().birthDateTime.hour, 12);
        // The remembered tile stays: the fresh hub opens it for the new chart.
        EXPECT_EQ(tile, 3);
    }

} // namespace
} // namespace velari::screens
