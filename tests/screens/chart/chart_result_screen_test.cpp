// The chart result screen over the real engine (Swiss Ephemeris with the
// shipped data files) and a real app controller on a temporary store.

#include "screens/chart/chart_result_screen.h"
#include "screens/kit/theme/bidi_text.h"

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/jyotish.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_profile_header.h"
#include "screens/chart/chart_views_panel.h"
#include "screens/chart/charts_tab_page.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/dasha/dasha_period_list.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/chart/planets_tab_page.h"
#include "screens/chart/transit_day_state.h"
#include "screens/chart/vargas/vargas_tab_page.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/drawing/chart_view.h"
#include "screens/drawing/planets_table_rows.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/navigation.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/controls/segmented_button.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/controls/tab_strip.h"
#include "screens/kit/layout/page_scroll.h"
#include "tests/app/store_lock.h"
#include "tests/support/fake_router.h"
#include "tests/support/paint_watch.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace velari::screens {
namespace {

    using testing::india;
    using testing::settle;
    using testing::waitUntil;

    // The entry of a menu by its label; the menu's order depends on the width.
    const ActionMenuItem& itemLabeled(
        const std::vector<ActionMenuItem>& items, const QString& label)
    {
        // The result refers into the caller's list. With a temporary list, as in
        // itemLabeled(screen->overflowMenuItems(), ...).enabled, it is valid only to the end of
        // that full expression, so read the field there and do not keep the reference.
        for (const ActionMenuItem& item : items)
            if (item.label == label) return item;
        // Static because the reference outlives the call. ADD_FAILURE records the failure without
        // leaving the function, so there must still be an entry to return.
        static const ActionMenuItem none { QStringLiteral("(missing)"), std::nullopt, {}, false };
        ADD_FAILURE() << "no entry " << label.toStdString();
        return none;
    }

    app::EphemerisFolders testFolders()
    {
        return velari::test::testAssetsEphemerisFolders();
    }

    // The service that open() uses by default. It is shared, so a case that needs an engine not
    // yet started builds its own JyotishService over testFolders() and leaves this one alone.
    app::JyotishService& readyService()
    {
        return velari::test::sharedTestAssetsService();
    }

    // Keeps pushed pages and records pops without closing anything.
    class RecordingNavigator : public velari::screens::testing::FakeRouter {
    public:
        // Takes ownership: the page is destroyed with the navigator, not when it is popped.
        void pushPage(QWidget* page) override { pushed.emplace_back(page); }
        // Keeps the bare pointer only. The tests own their screens through unique_ptr, so deleting
        // the page here would destroy it twice.
        void popPage(QWidget* page) override { popped.push_back(page); }
        [[nodiscard]] QWidget* topPage() const override
        {
            // A pop does not shrink the pushed list, so topPage() and depth() tell what was pushed
            // and ignore what was closed.
            return pushed.empty() ? nullptr : pushed.back().get();
        }
        [[nodiscard]] int depth() const override { return static_cast<int>(pushed.size()); }

        std::vector<std::unique_ptr<QWidget>> pushed;
        std::vector<QWidget*> popped;
    };

    // Gives each test a controller on its own temporary store with one saved kundli, and open() to
    // build a screen on it. A load's reply arrives only when events are processed, so checks made
    // right after open() see the loading state, and checks after settle() or waitUntil() see the
    // outcome.
    class ChartResultScreenTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_controller = velari::test::temporaryController(m_dir.path());
            // The kundli is stored before a screen opens so that the delete and edit cases work on
            // a profile the store knows.
            m_controller->saveProfile(india());
        }
        // The screens local to a test are gone by now while the controller and the services still
        // live, so replies under way are taken in before those are destroyed.
        void TearDown() override { settle(); }

        // Without a chart the screen computes one itself; with one it only adds the Bhava Chalit
        // houses. The service is dereferenced unchecked, so it must not be null, and it must
        // outlive the screen: tests with their own service declare it first.
        std::unique_ptr<ChartResultScreen> open(
            std::optional<engine::VedicChart> chart = std::nullopt, int initialTab = 0,
            app::JyotishService* service = &readyService(), app::KundliProfile profile = india())
        {
            auto screen = std::make_unique<ChartResultScreen>(servicesWith(*service, m_navigator),
                std::move(profile), std::move(chart), initialTab);
            // The screen is sized but not shown. Tests that ask isVisible() have to call show()
            // first, while isVisibleTo(screen) also answers for a hidden screen.
            screen->resize(1000, 900);
            return screen;
        }

        static std::string lagnaOf(const engine::VedicChart& chart)
        {
            // Makes a string of its own, so the result can outlive the chart, which is a temporary
            // in some calls.
            return std::string(chart.ascendantSign());
        }

        // The services of each screen the test opens, kept while the screens live.
        const velari::test::TestScreenServices& servicesWith(
            app::JyotishService& service, Router& router)
        {
            // Each bundle is allocated on its own, so the vector can grow without moving the
            // services that earlier screens were given by reference.
            return *m_services.emplace_back(
                std::make_unique<velari::test::TestScreenServices>(*m_controller, service, router));
        }

        // Members are destroyed in reverse order: the navigator with the pages it owns, then the
        // services, then the controller, and last the folder with its store. Moving this line down
        // would take the folder away while the controller still exists.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
        std::vector<std::unique_ptr<velari::test::TestScreenServices>> m_services;
        RecordingNavigator m_navigator;
    };

    // Right after a choice, before the event loop runs, the widgets on view
    // are what the next frame paints.
    TEST_F(ChartResultScreenTest, AChosenTabShowsItsLoadingStateInTheNextFrameThenItsPage)
    {
        auto screen = open();
        screen->show();
        // Waits for both conditions: a chart alone is not enough, as the screen can hold one while
        // it is still loading the houses.
        ASSERT_TRUE(waitUntil([&] { return screen->chart() && !screen->isLoading(); }));
        settle();
        // Follows the page that was last on view, so that every round can also check that the page
        // it leaves is gone.
        QWidget* previous = screen->chartsTab();
        ASSERT_TRUE(previous->isVisibleTo(screen.get()));
        const std::pair<ChartResultTab, QWidget*> tabs[] = {
            { ChartResultTab::planets, screen->planetsTab() },
            { ChartResultTab::dasha, screen->dashaTab() },
            { ChartResultTab::vargas, screen->vargasTab() },
        };
        for (const auto& [tab, page] : tabs) {
            SCOPED_TRACE(static_cast<int>(tab));
            screen->selectTab(tab);
            // No events are processed between the choice and these checks. Doing so would let the
            // page replace its loading state before it could be seen.
            QWidget* loading = screen->tabLoadingState(tab);
            ASSERT_NE(loading, nullptr);
            EXPECT_TRUE(loading->isVisibleTo(screen.get()));
            EXPECT_FALSE(page->isVisibleTo(screen.get()));
            EXPECT_FALSE(previous->isVisibleTo(screen.get()));

            // The tab takes the chart after the frame with its loading state.
            bool pageAtPaint = true;
            // Notes, when the loading state is painted, whether the page was already on view. The
            // flag starts as true, so a loading state that is never painted fails the check below
            // as well.
            velari::test::PaintWatch watch(
                *loading, [&] { pageAtPaint = page->isVisibleTo(screen.get()); });
            ASSERT_TRUE(waitUntil([&] { return page->isVisibleTo(screen.get()); }));
            EXPECT_GE(watch.paints(), 1);
            EXPECT_FALSE(pageAtPaint);
            EXPECT_FALSE(loading->isVisibleTo(screen.get()));
            previous = page;
        }
        // A tab that has the chart shows it in the next frame.
        screen->selectTab(ChartResultTab::planets);
        // Checked with no wait: the first round already gave this tab the chart, so it needs no
        // loading frame.
        EXPECT_TRUE(screen->planetsTab()->isVisibleTo(screen.get()));
        EXPECT_FALSE(screen->tabLoadingState(ChartResultTab::planets)->isVisibleTo(screen.get()));
    }

    TEST_F(ChartResultScreenTest, WithoutAChartItShowsTheStagesThenTheComputedChart)
    {
        auto screen = open();
        // The reply to the load cannot come in before settle() processes events, so the loading
        // state up to there does not depend on how fast the engine is.
        EXPECT_TRUE(screen->isLoading());
        EXPECT_FALSE(screen->chart());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->stagePage());
        // The overlay exists only during a load and is null afterwards, so it is asked for again
        // each time and not kept.
        ASSERT_NE(screen->loadingOverlay(), nullptr);
        EXPECT_EQ(screen->loadingOverlay()->message(), "Calculating chart...");
        EXPECT_FALSE(screen->errorCard()->isVisibleTo(screen.get()));
        EXPECT_EQ(screen->titleLabel()->text(), bidiIsolated("India"));

        settle();
        EXPECT_FALSE(screen->isLoading());
        ASSERT_TRUE(screen->chart());
        EXPECT_EQ(lagnaOf(*screen->chart()), "Taurus");
        ASSERT_TRUE(screen->chalitHouses());
        EXPECT_FALSE(screen->chalitHouses()->empty());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->contentPage());
        EXPECT_EQ(screen->loadingOverlay(), nullptr);
        ASSERT_NE(screen->chartsTab()->profileHeader(), nullptr);
        // Lagna is the first chip. Its value goes on with degrees after the sign, so only the
        // start is compared.
        EXPECT_TRUE(
            screen->chartsTab()->profileHeader()->chips().front()->value().startsWith("Taurus "));
        ASSERT_NE(screen->chartsTab()->chartView(), nullptr);
        EXPECT_EQ(screen->chartsTab()->chartView()->chartLayout()->lagnaSign, "Taurus");
    }

    TEST_F(ChartResultScreenTest, AReadyMadeChartGetsItsBhavaChalitHousesAndIsNotRecomputed)
    {
        // Set before open(), because a screen takes the house view when it is built and does not
        // follow later changes of that setting.
        m_controller->setDisplaySettings(m_controller->settings().copyWith(
            { .defaultHouseView = app::DefaultHouseView::chalit }));
        engine::VedicChart given = readyService().chartForProfile(
            velari::test::testPlaceZones(), india(), app::DefaultChartPreferences);
        given.utcOffsetMinutes = 12345; // a mark a recomputed chart would not carry
        auto screen = open(given);
        // A given chart is there at once, without a settle(); only the Chalit houses are still to
        // come.
        ASSERT_TRUE(screen->chart());
        EXPECT_TRUE(screen->showChalit());
        // Until the houses arrive the D1 card draws whole-sign houses, and
        // says so.
        ASSERT_NE(screen->chartsTab()->chartView(), nullptr);
        EXPECT_EQ(*screen->chartsTab()->chartView()->chartLayout(), chartLayoutFromChart(given));

        settle();
        ASSERT_TRUE(screen->chalitHouses());
        // The mark is still there after the load, so the houses were added to the given chart and
        // no new one replaced it.
        EXPECT_EQ(screen->chart()->utcOffsetMinutes, 12345);
        ASSERT_NE(screen->chartsTab()->chartView(), nullptr);
        EXPECT_EQ(*screen->chartsTab()->chartView()->chartLayout(),
            bhavaChalitLayout(given, *screen->chalitHouses()));
    }

    TEST_F(ChartResultScreenTest, AStartingEngineShowsTheErrorAndChartUnavailableAndRetryRecovers)
    {
        // ensureInitialized() is not called yet, so loads through this service fail with the error
        // for a starting engine. It is declared before the screen because the screen keeps using
        // it.
        app::JyotishService starting(std::make_unique<engine::Jyotish>(), testFolders());
        auto screen = open(std::nullopt, 0, &starting);
        screen->show();
        settle();
        ASSERT_TRUE(screen->error());
        EXPECT_EQ(*screen->error(),
            "The astrology engine is still starting. Please wait a moment and try again.");
        EXPECT_TRUE(screen->errorCard()->isVisible());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->unavailableState());
        EXPECT_EQ(screen->unavailableState()->titleLabel()->text(), "Chart unavailable");
        EXPECT_EQ(screen->unavailableState()->messageLabel()->text(),
            "Click Retry above or edit birth details.");
        EXPECT_FALSE(screen->tabBar()->isVisible());
        EXPECT_FALSE(screen->rail()->isVisible());

        // The screen keeps the same service, so once that is started a retry can succeed without
        // opening a new screen.
        starting.ensureInitialized();
        ASSERT_NE(screen->errorCard()->retryButton(), nullptr);
        // click() runs its handler before it returns, so the checks up to settle() see the new
        // load under way, with the old error already cleared.
        screen->errorCard()->retryButton()->click();
        EXPECT_TRUE(screen->isLoading());
        EXPECT_FALSE(screen->error());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->stagePage());
        ASSERT_NE(screen->loadingOverlay(), nullptr);
        settle();
        ASSERT_TRUE(screen->chart());
        EXPECT_FALSE(screen->error());
        EXPECT_FALSE(screen->errorCard()->isVisible());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->contentPage());
    }

    TEST_F(ChartResultScreenTest, AFailedReloadShowsTheNewErrorInsteadOfTheOldChart)
    {
        app::JyotishService starting(std::make_unique<engine::Jyotish>(), testFolders());
        // The chart comes from the ready service and the screen gets the starting one. Opening
        // therefore has something to show, and everything the screen asks for itself fails.
        auto screen = open(readyService().chartForProfile(velari::test::testPlaceZones(), india(),
                               app::DefaultChartPreferences),
            0, &starting);
        screen->show();
        settle();
        // The Chalit step failed: the chart stays on view under the error.
        ASSERT_TRUE(screen->chart());
        EXPECT_TRUE(screen->error());
        EXPECT_FALSE(screen->chalitHouses());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->contentPage());
        EXPECT_TRUE(screen->errorCard()->isVisible());

        // Computes the whole chart again, not just the houses. As a chart is still on view, the
        // load shows as a thin bar.
        screen->loadChart();
        EXPECT_TRUE(screen->progressBar()->isVisible());
        EXPECT_EQ(screen->progressBar()->height(), 3);
        settle();
        // Once the full load has failed the old chart is dropped, unlike after the failed Chalit
        // step above, which left it in place.
        EXPECT_FALSE(screen->chart());
        EXPECT_TRUE(screen->error());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->unavailableState());
    }

    TEST_F(ChartResultScreenTest, OnlyTheNewestLoadIsAppliedAndAClosedScreenTakesNothing)
    {
        app::KundliProfile noon = india();
        noon.birthDateTime.hour = 12;
        const std::string noonLagna = lagnaOf(readyService().chartForProfile(
            velari::test::testPlaceZones(), noon, app::DefaultChartPreferences));
        // The test tells the two loads apart by their ascendants. If noon gave Taurus as well, a
        // stale result would pass unnoticed.
        ASSERT_NE(noonLagna, "Taurus");

        auto screen = open();
        std::vector<std::string> shown;
        // Records the ascendant at every state change that has a chart, so a first result that
        // shows only briefly before the second is caught too.
        QObject::connect(screen.get(), &ChartResultScreen::stateChanged, [&] {
            if (screen->chart()) shown.push_back(lagnaOf(*screen->chart()));
        });
        // Called with no settle() after open(), so the load of the first birth time is still under
        // way when the edit starts another.
        screen->editProfile();
        ASSERT_TRUE(m_navigator.wizard.onEdited);
        m_navigator.wizard.onEdited(noon); // saved at once, before the first load returns
        settle();
        // With nothing recorded the loop below would pass without checking a single chart.
        ASSERT_FALSE(shown.empty());
        for (const std::string& lagna : shown)
            EXPECT_EQ(lagna, noonLagna);

        auto closing = open();
        // Destroys the screen while its load is running.
        closing.reset();
        settle(); // its reply finds no screen
    }

    TEST_F(ChartResultScreenTest, EditReturnsTheChangedProfileAndRecomputesAndCancelKeepsAll)
    {
        auto screen = open();
        settle();
        // A copy, since the edit further down replaces the chart that it came from.
        const engine::Instant before = screen->chart()->dateTime;
        // The menu's edit and editProfile() lead to the same wizard route. The fake router opens
        // no wizard; it keeps the callback, and calling that callback stands for saving.
        screen->chartMenuAction("edit");
        const auto route = m_navigator.lastRoute();
        ASSERT_TRUE(route);
        EXPECT_EQ(route->name, "wizard");
        EXPECT_EQ(route->profile, india());
        // Closing the wizard without saving: nothing changes.
        EXPECT_EQ(screen->profile(), india());
        EXPECT_EQ(screen->chart()->dateTime, before);

        screen->editProfile();
        const std::function<void(const app::KundliProfile&)> save = m_navigator.wizard.onEdited;
        ASSERT_TRUE(save);
        app::KundliProfile edited = india();
        edited.name = "Bharat";
        edited.birthDateTime.hour = 6;
        // The callback changes the screen before it returns: the profile is the new one, the old
        // chart is dropped because it belongs to another birth time, and the stages are back until
        // the new chart arrives.
        save(edited);
        EXPECT_EQ(screen->profile(), edited);
        EXPECT_FALSE(screen->chart());
        EXPECT_TRUE(screen->isLoading());
        EXPECT_EQ(screen->stateStack()->currentWidget(), screen->stagePage());
        settle();
        ASSERT_TRUE(screen->chart());
        // Only the hour was edited, from 0 to 6, so the instant moves by exactly six hours.
        EXPECT_EQ(screen->chart()->dateTime, before + std::chrono::hours(6));
        EXPECT_EQ(screen->titleLabel()->text(), bidiIsolated("Bharat"));
    }

    TEST_F(ChartResultScreenTest, DeleteClosesTheScreenOnlyWhenTheKundliWasDeleted)
    {
        auto screen = open();
        settle();
        bool confirm = false;
        int asked = 0;
        // Stands for the confirmation dialog. The flow does the deleting itself and reports
        // through done(); the screen only reacts to the answer. As confirm is captured by
        // reference, the same flow first refuses and later agrees.
        screen->setFlows({ [&](QWidget*, const app::KundliProfile& profile, auto done) {
            ++asked;
            if (confirm) m_controller->deleteProfile(profile.id);
            done(confirm);
        } });
        // Answered with false: the flow was asked once, the page was not closed and the profile is
        // still stored.
        screen->chartMenuAction("delete");
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(m_navigator.popped.empty());
        EXPECT_EQ(m_controller->profiles().size(), 1u);

        confirm = true;
        screen->deleteFromChartScreen();
        ASSERT_EQ(m_navigator.popped.size(), 1u);
        // popPage() here only records, so the screen is still alive and its address can be
        // compared.
        EXPECT_EQ(m_navigator.popped.front(), screen.get());
        EXPECT_TRUE(m_controller->profiles().empty());
    }

    TEST_F(ChartResultScreenTest, MenuOffersEditThroughTheRouterAndDeleteOnceItsFlowIsPluggedIn)
    {
        auto screen = open();
        auto items = screen->overflowMenuItems();
        // Guards the index size() - 2, which would wrap around for a shorter list.
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items[items.size() - 2].label, "Edit");
        EXPECT_EQ(items.back().label, "Delete");
        EXPECT_TRUE(items.back().destructive);
        EXPECT_TRUE(itemLabeled(items, "Edit").enabled);
        // Edit needs nothing but the router, while Delete is off until setFlows() has supplied a
        // flow to run.
        EXPECT_FALSE(itemLabeled(items, "Delete").enabled);
        screen->setFlows({ [](QWidget*, const app::KundliProfile&, auto done) { done(false); } });
        // The list is a snapshot, so it has to be fetched again to show the effect of setFlows().
        items = screen->overflowMenuItems();
        EXPECT_TRUE(itemLabeled(items, "Edit").enabled);
        EXPECT_TRUE(itemLabeled(items, "Delete").enabled);
    }

    TEST_F(ChartResultScreenTest, MenuRoutesToTheForecastYearlyLalKitabAndToolPages)
    {
        // The tools this router offers. The menu asks the router whenever it is built, which is
        // why clearing the set further down turns the entries off on the same screen.
        m_navigator.tools = { QString::fromLatin1(tool_id::calculators),
            QString::fromLatin1(tool_id::prashna), QString::fromLatin1(tool_id::numerology) };
        auto screen = open();
        // Before settle() there is no chart yet, and both forecasts need one.
        EXPECT_FALSE(itemLabeled(screen->overflowMenuItems(), "Daily forecast").enabled);
        EXPECT_FALSE(itemLabeled(screen->overflowMenuItems(), "Yearly forecast").enabled);
        // The tools need no chart.
        EXPECT_TRUE(itemLabeled(screen->overflowMenuItems(), "Calculators").enabled);
        settle();
        ASSERT_TRUE(screen->chart().has_value());
        auto items = screen->overflowMenuItems();
        for (const char* label : { "Daily forecast", "Yearly forecast", "Lal Kitab" })
            EXPECT_TRUE(itemLabeled(items, label).enabled) << label;
        // chartMenuAction() takes the id of a menu entry, not its label.
        screen->chartMenuAction("daily");
        ASSERT_TRUE(m_navigator.lastRoute().has_value());
        EXPECT_EQ(m_navigator.lastRoute()->name, "daily");
        EXPECT_EQ(m_navigator.lastRoute()->profile->id, screen->profile().id);
        screen->chartMenuAction("yearly");
        EXPECT_EQ(m_navigator.lastRoute()->name, "yearly");
        EXPECT_FALSE(m_navigator.lastRoute()->year.has_value()); // the current year
        screen->chartMenuAction("lal_kitab");
        EXPECT_EQ(m_navigator.lastRoute()->name, "lal_kitab");
        // Calculators and numerology open with this kundli, Prashna without.
        screen->chartMenuAction("calculators");
        EXPECT_EQ(m_navigator.lastRoute()->id, QString::fromLatin1(tool_id::calculators));
        EXPECT_EQ(m_navigator.lastRoute()->profile->id, screen->profile().id);
        screen->chartMenuAction("numerology");
        EXPECT_EQ(m_navigator.lastRoute()->id, QString::fromLatin1(tool_id::numerology));
        EXPECT_EQ(m_navigator.lastRoute()->profile->id, screen->profile().id);
        screen->chartMenuAction("prashna");
        EXPECT_EQ(m_navigator.lastRoute()->id, QString::fromLatin1(tool_id::prashna));
        EXPECT_TRUE(m_navigator.pushed.empty()); // the screen builds no page itself
        // A router without the tools: their entries stay off, the chart's
        // own pages stay on.
        m_navigator.tools.clear();
        // Built anew after the tools were cleared; the earlier list would still show them enabled.
        items = screen->overflowMenuItems();
        for (const char* label : { "Calculators", "Prashna (Horary)", "Numerology" })
            EXPECT_FALSE(itemLabeled(items, label).enabled) << label;
        for (const char* label : { "Daily forecast", "Yearly forecast", "Lal Kitab" })
            EXPECT_TRUE(itemLabeled(items, label).enabled) << label;
    }

    TEST_F(ChartResultScreenTest, MenuOpensTheGuidesWhenTheRouterOffersThem)
    {
        auto screen = open();
        EXPECT_FALSE(itemLabeled(screen->overflowMenuItems(), "Help & Guides").enabled);
        // The screen is already open here, so the entry follows what the router offers now, not
        // what it offered when the screen was built.
        m_navigator.tools.insert(QString::fromLatin1(tool_id::helpGuides));
        EXPECT_TRUE(itemLabeled(screen->overflowMenuItems(), "Help & Guides").enabled);
        screen->chartMenuAction("guides");
        ASSERT_TRUE(m_navigator.lastRoute());
        // The guides have no route of their own: they go out as a tool, told apart by the id.
        EXPECT_EQ(m_navigator.lastRoute()->name, "tool");
        EXPECT_EQ(m_navigator.lastRoute()->id, QString::fromLatin1(tool_id::helpGuides));
    }

    TEST_F(ChartResultScreenTest, InitialTabIsClampedAndTabsSwitchByBarAndRail)
    {
        // This screen is a temporary: it is destroyed at the end of the statement, with its load
        // still under way.
        EXPECT_EQ(open(std::nullopt, -1)->currentTab(), ChartResultTab::charts);
        EXPECT_EQ(open(std::nullopt, 9)->currentTab(), ChartResultTab::summary);
        auto screen = open(std::nullopt, 1);
        EXPECT_EQ(screen->currentTab(), ChartResultTab::planets);
        // The stage page follows the chosen tab too, so the stages shown during the load are
        // already those of tab 1. The index is read by name as a Qt property, so the test does not
        // depend on the class of the page.
        EXPECT_EQ(screen->stagePage()->property("currentIndex").toInt(), 1);
        settle();

        // At 700 pixels the tabs stand in a bar and at 900 in the rail, and only one of the two
        // shows at a time.
        screen->resize(700, 900);
        screen->show();
        // Lets the resize and its layout take effect before visibility is asked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen->tabBar()->isVisible());
        EXPECT_FALSE(screen->rail()->isVisible());
        screen->tabBar()->setCurrentIndex(0);
        EXPECT_EQ(screen->currentTab(), ChartResultTab::charts);
        EXPECT_EQ(screen->contentPage()->property("currentIndex").toInt(), 0);

        screen->resize(900, 900);
        QCoreApplication::processEvents();
        EXPECT_FALSE(screen->tabBar()->isVisible());
        EXPECT_TRUE(screen->rail()->isVisible());
        screen->rail()->destinationButton(1)->click();
        EXPECT_EQ(screen->currentTab(), ChartResultTab::planets);
        // Chosen on the rail, yet the hidden bar has moved along. Both controls follow one current
        // tab, so a later resize swaps them without changing the page.
        EXPECT_EQ(screen->tabBar()->currentIndex(), 1);
    }

    TEST_F(ChartResultScreenTest, ChartsTabSplitsFrom1400)
    {
        auto screen = open();
        settle();
        // 1400 is the first width that splits; 1399 below checks the other side of the limit.
        screen->resize(1400, 900);
        screen->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen->chartsTab()->isSplit());
        screen->resize(1399, 900);
        QCoreApplication::processEvents();
        EXPECT_FALSE(screen->chartsTab()->isSplit());
    }

    TEST_F(ChartResultScreenTest, TheD1ChartGrowsAndShrinksWithItsPane)
    {
        auto screen = open();
        settle();
        screen->show();
        std::vector<double> sides;
        // Every width is at least 1400, so the tab stays split. The order matters: the last step
        // down catches a chart that grows with its pane but then holds it open and never shrinks.
        for (int width : { 1400, 1900, 1500 }) {
            SCOPED_TRACE(width);
            screen->resize(width, 1000);
            settle();
            ChartsTabPage* tab = screen->chartsTab();
            ASSERT_TRUE(tab->isSplit());
            ChartView* chart = tab->chartView();
            ASSERT_NE(chart, nullptr);
            QScrollArea* pane = nullptr;
            // Climbs from the chart to the nearest scroll area around it, and leaves the pane null
            // if there is none.
            for (QWidget* p = chart->parentWidget(); p != nullptr && pane == nullptr;
                 p = p->parentWidget())
                pane = qobject_cast<QScrollArea*>(p);
            ASSERT_NE(pane, nullptr);
            // The card fills the pane's width and nothing of it is cut off.
            QWidget* card = tab->lagnaPanel()->lagnaCard();
            // The card's right edge in the coordinates of the viewport, so that it can be compared
            // with the viewport's width directly.
            const int cardRight = card->mapTo(pane->viewport(), QPoint(card->width(), 0)).x();
            EXPECT_LE(cardRight, pane->viewport()->width());
            // A quarter of the card's width is left for what surrounds the chart.
            EXPECT_GE(chart->side(), 0.75 * card->width()) << "the chart takes the card's width";
            sides.push_back(chart->side());
        }
        // The screen gains 500 pixels between the first two widths. Asking for more than 100 makes
        // sure that the chart itself takes a good share of them.
        EXPECT_GT(sides[1], sides[0] + 100);
        EXPECT_LT(sides[2], sides[1]);
    }

    TEST_F(ChartResultScreenTest, AChoiceTheStoreRefusesIsToldAndTheStoredChoiceStays)
    {
        auto screen = open();
        screen->show();
        settle();
        // The style in force is read, not assumed, so the test tries the other one whichever the
        // default is.
        const app::ChartStyle style = m_controller->chartStyle();
        const QString otherStyle = style == app::ChartStyle::northIndian ? "South" : "North";
        {
            // Another writer holds the store: every write times out.
            app::testing::StoreLock lock(m_controller->storage().storeFile());
            // Without the lock the writes below would succeed and the test would prove nothing.
            // The lock is released at the end of this block.
            ASSERT_TRUE(lock.held());
            screen->chartsTab()->chipButton("Bhava Chalit")->click();
            settle();
            // The refused choice leaves no trace: the screen, the setting and the checked chip all
            // still say whole sign.
            EXPECT_FALSE(screen->showChalit());
            EXPECT_EQ(m_controller->settings().defaultHouseView, app::DefaultHouseView::wholeSign);
            SnackbarHost* host = SnackbarHost::of(screen.get());
            ASSERT_NE(host, nullptr);
            EXPECT_FALSE(host->message().isEmpty());
            EXPECT_TRUE(screen->chartsTab()->chipButton("D1 Whole Sign")->isChecked());

            // Clears the first message, so that the one found after the style click can only come
            // from the second refusal.
            host->dismiss();
            auto* toggle = screen->chartsTab()->styleToggle();
            ASSERT_NE(toggle, nullptr);
            // Finds the button by its text, because which style is the other one is known only at
            // run time.
            for (QAbstractButton* button : toggle->findChildren<QAbstractButton*>())
                if (button->text() == otherStyle) button->click();
            settle();
            EXPECT_EQ(m_controller->chartStyle(), style);
            EXPECT_FALSE(host->message().isEmpty());
            // Fetched again instead of using the pointer from before the click, so the check is on
            // the toggle now on view.
            EXPECT_EQ(screen->chartsTab()->styleToggle()->style(), style);
        }
        // With the store free again, the choice is stored.
        screen->chartsTab()->chipButton("Bhava Chalit")->click();
        settle();
        EXPECT_TRUE(screen->showChalit());
        EXPECT_EQ(m_controller->settings().defaultHouseView, app::DefaultHouseView::chalit);
    }

    // Cast in Bhava Chalit houses, the chart opens its D1 card on them whatever
    // the stored card view, so that it places each body in the house the
    // Planets tab lists; its chips say so.
    TEST_F(ChartResultScreenTest, UnderChalitHousesTheD1CardDrawsTheHousesThePlanetsTabLists)
    {
        // Two separate settings are at work: houseMode in the preferences decides how the kundli
        // is cast, defaultHouseView only how the D1 card is drawn.
        app::ChartPreferences chalitHouses = app::DefaultChartPreferences;
        chalitHouses.houseMode = engine::VedicHouseMode::chalit;
        m_controller->setChartPreferences(chalitHouses);
        // The stored view must still be whole sign here, otherwise the Chalit card below could
        // come from that setting and not from the house mode.
        ASSERT_EQ(m_controller->settings().defaultHouseView, app::DefaultHouseView::wholeSign);
        auto screen = open();
        settle();
        EXPECT_TRUE(screen->showChalit());
        ASSERT_TRUE(screen->chalitHouses());
        EXPECT_TRUE(screen->chartsTab()->d1DrawsChalit());
        EXPECT_TRUE(screen->chartsTab()->chipButton("Bhava Chalit")->isChecked());
        EXPECT_FALSE(screen->chartsTab()->chipButton("D1 Whole Sign")->isChecked());
        ASSERT_NE(screen->chartsTab()->chartView(), nullptr);
        const ChartLayout& drawn = *screen->chartsTab()->chartView()->chartLayout();
        int differs = 0;
        for (const PlanetTableRow& row : planetTableRows(*screen->chart())) {
            SCOPED_TRACE(row.name);
            // The chart's cells carry the first two letters of the name, so "Sun" is looked up as
            // "Su".
            const std::string abbreviation = row.name.substr(0, 2);
            const auto& cells = drawn.cellsInHouse(row.house);
            EXPECT_TRUE(std::ranges::any_of(
                cells, [&](const ChartCell& cell) { return cell.abbreviation == abbreviation; }));
            // The same chart laid out by whole signs. A body missing there from the house of its
            // table row is one that only the Chalit drawing places correctly, and it is counted.
            const ChartLayout wholeSigns = chartLayoutFromChart(*screen->chart());
            if (!std::ranges::any_of(wholeSigns.cellsInHouse(row.house),
                    [&](const ChartCell& cell) { return cell.abbreviation == abbreviation; }))
                ++differs;
        }
        // The birth is one where the two house systems part for some body.
        EXPECT_GT(differs, 0);
    }

    TEST_F(ChartResultScreenTest, HouseViewChoiceIsStoredButSettingsChangesLeaveAnOpenScreen)
    {
        auto screen = open();
        settle();
        EXPECT_FALSE(screen->showChalit());
        QAbstractButton* chalit = screen->chartsTab()->chipButton("Bhava Chalit");
        ASSERT_NE(chalit, nullptr);
        chalit->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen->showChalit());
        EXPECT_EQ(m_controller->settings().defaultHouseView, app::DefaultHouseView::chalit);
        // Compares the whole layout with one built from the screen's own chart and houses, so the
        // drawing has changed and not only the flag.
        EXPECT_EQ(*screen->chartsTab()->chartView()->chartLayout(),
            bhavaChalitLayout(*screen->chart(), *screen->chalitHouses()));

        auto reopened = open();
        // A new screen starts from the stored choice, with no settle() needed.
        EXPECT_TRUE(reopened->showChalit());
        m_controller->setDisplaySettings(m_controller->settings().copyWith(
            { .defaultHouseView = app::DefaultHouseView::wholeSign, .compactPlanetTable = true }));
        // The open screen keeps the values it was built with: still Chalit, and still not the
        // compact table that was just stored.
        EXPECT_TRUE(reopened->showChalit());
        EXPECT_FALSE(reopened->compactTable());
    }

    TEST_F(ChartResultScreenTest, StyleChipsAndTabActionsSetTheChartStyle)
    {
        auto screen = open();
        settle();
        screen->chartsTab()->styleToggle()->button(app::ChartStyle::southIndian)->click();
        // The click stores the style at once. The drawn chart is checked only after events were
        // processed, when the view has taken the style over.
        EXPECT_EQ(m_controller->chartStyle(), app::ChartStyle::southIndian);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->chartsTab()->chartView()->style(), app::ChartStyle::southIndian);

        const auto actions = screen->tabActions(ChartResultTab::charts);
        // The divider counts as an entry, so five actions make a list of six, and the style
        // actions start at index 4.
        ASSERT_EQ(actions.size(), 6u);
        EXPECT_EQ(actions[0].label, "Copy all calculations");
        EXPECT_EQ(actions[1].label, "Share chart image");
        EXPECT_EQ(actions[2].label, "Export report…");
        EXPECT_TRUE(actions[3].divider);
        EXPECT_EQ(actions[4].label, "Toggle North Indian chart");
        EXPECT_EQ(actions[5].label, "Toggle South Indian chart");
        actions[5].onSelected(); // sets the style named, does not flip it
        EXPECT_EQ(m_controller->chartStyle(), app::ChartStyle::southIndian);
        actions[4].onSelected();
        EXPECT_EQ(m_controller->chartStyle(), app::ChartStyle::northIndian);
    }

    TEST_F(ChartResultScreenTest, PlanetsViewSwitchIsStoredAndTheCopyActionNeedsAChart)
    {
        // Stored before open(), because the screen reads the table form when it is built.
        m_controller->setDisplaySettings(
            m_controller->settings().copyWith({ .compactPlanetTable = true }));
        auto screen = open(std::nullopt, 1);
        EXPECT_TRUE(screen->compactTable());
        // Before settle() there are no positions to copy, so the tab offers no actions at all.
        EXPECT_TRUE(screen->tabActions(ChartResultTab::planets).empty());
        settle();
        // Segment 1 is the compact table and segment 0 the other view, which is clicked at the
        // end.
        EXPECT_EQ(screen->planetsTab()->viewSwitch()->selectedIndex(), 1);
        const auto actions = screen->tabActions(ChartResultTab::planets);
        ASSERT_EQ(actions.size(), 3u);
        EXPECT_EQ(actions[0].label, "Copy all calculations");
        EXPECT_EQ(actions[1].label, "Copy planet positions");
        EXPECT_EQ(actions[2].label, "Copy Shadbala summary");
        actions[2].onSelected();
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Shadbala summary\n"));
        // One line for each of the seven classical planets. The heading does not contain the word,
        // so it adds nothing to the count.
        EXPECT_EQ(QApplication::clipboard()->text().count("virupas"), 7);

        screen->planetsTab()->viewSwitch()->segmentButton(0)->click();
        EXPECT_FALSE(screen->compactTable());
        EXPECT_FALSE(m_controller->settings().compactPlanetTable);
    }

    // The tip tells the user to tap the "?" beside headings: it waits until
    // headings have them.
    TEST_F(ChartResultScreenTest, TheTermHelpTipWaitsForHelpButtons)
    {
        auto screen = open();
        // The screen has to be shown, as isVisible() is false for everything inside a hidden one
        // and the check would pass for the wrong reason.
        screen->show();
        settle();
        EXPECT_FALSE(screen->termHelpTip()->isVisible());
    }

    TEST_F(ChartResultScreenTest, DismissingTheTermHelpTipHidesItOnEveryChartScreen)
    {
        // It is enough that the router has a factory for help buttons. This one returns no button,
        // and the tip shows all the same.
        m_navigator.helpButtonFor = [](const QString&, QWidget*) -> QWidget* { return nullptr; };
        // Both screens share one controller. The second learns of the dismissal through the stored
        // setting, not from the first screen.
        auto first = open();
        auto second = open();
        first->show();
        second->show();
        settle();
        EXPECT_TRUE(first->termHelpTip()->isVisible());
        EXPECT_TRUE(second->termHelpTip()->isVisible());
        QPushButton* dismiss = first->termHelpTip()->findChild<QPushButton*>();
        ASSERT_NE(dismiss, nullptr);
        EXPECT_EQ(dismiss->text(), "Dismiss");
        dismiss->click();
        EXPECT_TRUE(m_controller->settings().seenContextualTermHelp);
        // Checked without processing events: both tips are gone by the time the click returns.
        EXPECT_FALSE(first->termHelpTip()->isVisible());
        EXPECT_FALSE(second->termHelpTip()->isVisible());
    }

    // At 800x700 the tip, the tab strip and the running card leave the first
    // period row below the fold: the keys go to it without scrolling the
    // page, so the system's title stands in full under the tip.
    TEST_F(ChartResultScreenTest, TheVimshottariPageOpensWithItsTitleInSightUnderTheTip)
    {
        m_navigator.helpButtonFor = [](const QString&, QWidget*) -> QWidget* { return nullptr; };
        auto screen = open(std::nullopt, static_cast<int>(ChartResultTab::dasha));
        screen->resize(800, 700);
        screen->show();
        // Qt reports a focus widget only within the active window, and the wait for the list
        // further down depends on it.
        QApplication::setActiveWindow(screen.get());
        DashaTab* tab = screen->dashaTab();
        // The tiles appear only once the tab has taken the chart, and a system can be chosen only
        // then.
        ASSERT_TRUE(waitUntil([tab] { return !tab->tiles().empty() && tab->isVisible(); }));
        tab->chooseSystem(0);
        ASSERT_NE(tab->browser(), nullptr);
        DashaPeriodListView* list = tab->browser()->periodList();
        // Taking the focus is what could scroll the page, so nothing is measured until the list
        // has it.
        ASSERT_TRUE(waitUntil([list] { return QApplication::focusWidget() == list; }));
        QCoreApplication::processEvents();

        QWidget* tip = screen->termHelpTip();
        ASSERT_TRUE(tip->isVisible());
        QScrollArea* page = enclosingPageScroll(tab->systemTitle());
        ASSERT_NE(page, nullptr);
        // The page's visible part, the title and the tip are all mapped to the screen's
        // coordinates, because rectangles of different parents cannot be compared.
        const QRect view(
            page->viewport()->mapTo(screen.get(), QPoint(0, 0)), page->viewport()->size());
        const QLabel* title = tab->systemTitle();
        ASSERT_EQ(title->text(), "Vimshottari");
        const QRect titleRect(title->mapTo(screen.get(), QPoint(0, 0)), title->size());
        EXPECT_TRUE(view.contains(titleRect)) << "title " << titleRect.y() << ".."
                                              << titleRect.bottom() << ", page from " << view.y();
        // The tip stands above the page, not over it.
        const QRect tipRect(tip->mapTo(screen.get(), QPoint(0, 0)), tip->size());
        // QRect::bottom() is the last row inside the rectangle: a tip of height 40 at y 0 ends at
        // 39, and the page may start at 40.
        EXPECT_LE(tipRect.bottom(), view.top());
        // The keys are on the first period even though its row may lie below the visible part.
        EXPECT_EQ(list->currentIndex().row(), 0);
    }

    TEST_F(ChartResultScreenTest, OnARealNavigatorBackAndDeleteCloseThePage)
    {
        QStackedWidget stack;
        stack.addWidget(new QWidget); // the shell
        // Built over a real stack, this router does push and close pages, unlike the recording one
        // of the fixture.
        velari::screens::testing::FakeRouter navigator(stack);
        // A QPointer turns null when its widget is destroyed, which is how the test sees that the
        // page is really gone.
        QPointer<ChartResultScreen> screen = new ChartResultScreen(
            servicesWith(readyService(), navigator), india(), std::nullopt, 0);
        navigator.pushPage(screen);
        EXPECT_EQ(navigator.topPage(), screen.data());
        settle();
        QToolButton* back = screen->appBar()->findChild<QToolButton*>();
        ASSERT_NE(back, nullptr);
        back->click();
        EXPECT_EQ(navigator.depth(), 0);
        // A page closed by its own button is deleted later, through a posted event. The test runs
        // no event loop that would carry this out, so it sends the deferred deletions itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull());

        screen = new ChartResultScreen(
            servicesWith(readyService(), navigator), india(), std::nullopt, 0);
        navigator.pushPage(screen);
        // Agrees without deleting anything: the answer alone closes the page.
        screen->setFlows({ [](QWidget*, const app::KundliProfile&, auto done) { done(true); } });
        screen->chartMenuAction("delete"); // before its load has returned
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull());
        settle(); // the load's reply finds no page
    }

    TEST_F(ChartResultScreenTest, HeaderShowsTheEstimatedOffsetWhenNoneIsStored)
    {
        app::KundliProfile profile = india();
        profile.name = "";
        // Without a stored offset the header has to show the one estimated from the place and the
        // birth time.
        profile.utcOffsetMinutes = std::nullopt;
        const engine::VedicChart chart = readyService().chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
        ChartProfileHeader header(profile, chart,
            app::effectiveUtcOffsetMinutes(velari::test::testPlaceZones(), profile),
            app::DefaultAppSettings.use24HourTime);
        EXPECT_EQ(header.avatarText(), "?");
        const int estimate
            = app::effectiveUtcOffsetMinutes(velari::test::testPlaceZones(), profile);
        // A zero estimate would read the same as no offset at all, and the check of the text's
        // ending would then prove little.
        EXPECT_NE(estimate, 0);
        EXPECT_TRUE(header.birthLineText().endsWith(
            QString::fromStdString(" · " + app::formatUtcOffset(estimate))));
        EXPECT_FALSE(header.birthLineText().endsWith("UTC+0"));
        EXPECT_EQ(header.placeText(), "New Delhi");
    }

    // Renders the screen for a look when VELARI_SCREENSHOT_DIR names a folder.
    TEST_F(ChartResultScreenTest, RendersForALook)
    {
        const QString folder = qEnvironmentVariable("VELARI_SCREENSHOT_DIR");
        if (folder.isEmpty()) GTEST_SKIP() << "set VELARI_SCREENSHOT_DIR to render";
        // Two styles, two widths and two tabs make eight pictures; the Chalit, failed and loading
        // screens after the loops add three.
        for (const app::ChartStyle style :
            { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
            m_controller->setChartStyle(style);
            for (const int width : { 1400, 700 }) {
                for (const int tab : { 0, 1 }) {
                    auto screen = open(std::nullopt, tab);
                    screen->resize(width, 900);
                    screen->show();
                    settle();
                    QCoreApplication::processEvents();
                    const QString name
                        = QString("%1/chart_%2_%3_tab%4.png")
                              .arg(
                                  folder, style == app::ChartStyle::northIndian ? "north" : "south")
                              .arg(width)
                              .arg(tab);
                    // save() returns false when the file cannot be written, so the folder named
                    // must already exist.
                    EXPECT_TRUE(screen->grab().save(name));
                }
            }
        }
        m_controller->setDisplaySettings(m_controller->settings().copyWith(
            { .defaultHouseView = app::DefaultHouseView::chalit }));
        auto chalit = open(readyService().chartForProfile(
            velari::test::testPlaceZones(), india(), app::DefaultChartPreferences));
        chalit->resize(1000, 900);
        chalit->show();
        settle();
        QCoreApplication::processEvents();
        EXPECT_TRUE(chalit->grab().save(folder + "/chart_chalit.png"));

        // Never initialized, so the load fails and the error state can be rendered.
        app::JyotishService starting(std::make_unique<engine::Jyotish>(), testFolders());
        auto failed = open(std::nullopt, 0, &starting);
        failed->resize(1000, 900);
        failed->show();
        settle();
        EXPECT_TRUE(failed->grab().save(folder + "/chart_failed.png"));
        auto loading = open(std::nullopt, 0);
        loading->resize(1000, 900);
        loading->show(); // grabbed before the reply can be delivered
        EXPECT_TRUE(loading->grab().save(folder + "/chart_loading.png"));
    }

} // namespace
} // namespace velari::screens

namespace velari::screens {
namespace {

    // A change of the chart preferences casts the kundli again; the pages on
    // view show the new chart, the one the engine casts under them.
    TEST_F(ChartResultScreenTest, APreferencesChangeCastsAgainAndThePagesOnViewShowTheNewChart)
    {
        auto screen = open(std::nullopt, 2); // the Dasha tab
        screen->show();
        ASSERT_TRUE(waitUntil([&] { return screen->cast() && !screen->isLoading(); }));
        // Holding the old cast keeps its memory in use. The new one therefore cannot get the same
        // address, and comparing the two pointers below is a sure sign of a new cast.
        const std::shared_ptr<const app::CastKundli> lahiri = screen->cast();
        EXPECT_EQ(lahiri->preferences.siderealMode, engine::SiderealMode::lahiri);

        app::ChartPreferences raman = app::DefaultChartPreferences;
        raman.siderealMode = engine::SiderealMode::raman;
        // Only the controller is told. The screen has to notice the change and cast again by
        // itself.
        m_controller->setChartPreferences(raman);
        ASSERT_TRUE(waitUntil(
            [&] { return screen->cast() && screen->cast() != lahiri && !screen->isLoading(); }));
        // Refers into the cast that the screen holds, so use it only until another change of
        // preferences replaces that cast.
        const app::CastKundli& cast = *screen->cast();
        EXPECT_EQ(cast.preferences, raman);
        EXPECT_EQ(screen->shownPreferences(), raman);
        const engine::VedicChart expected
            = readyService().chartForProfile(velari::test::testPlaceZones(), india(), raman);
        // Exact equality of doubles is meant: the same birth under the same preferences goes
        // through the same computation.
        EXPECT_EQ(cast.chart.houses.ascendant, expected.houses.ascendant);
        // The two sidereal modes count from different zero points, so an unchanged ascendant would
        // mean that the new mode was not applied.
        EXPECT_NE(cast.chart.houses.ascendant, lahiri->chart.houses.ascendant);

        // The Dasha tab on view rebuilt on the new cast; the Charts tab takes it when chosen.
        settle();
        // Unlike selectTab(), this gives the tab its chart without a loading frame first, so its
        // data can be checked in the next line.
        screen->selectTabNow(ChartResultTab::charts);
        ASSERT_TRUE(screen->chartsTab()->data().has_value());
        // Compares pointers: the tab must share the very cast of the screen, not hold an equal
        // copy. The transit state below is checked in the same way, by address.
        EXPECT_EQ(screen->chartsTab()->data()->cast, screen->cast());
        ASSERT_NE(screen->chartsTab()->transitState(), nullptr);
        EXPECT_EQ(&screen->chartsTab()->transitState()->cast(), screen->cast().get());

        // A display setting sharing the signal leaves the chart as cast.
        const std::shared_ptr<const app::CastKundli> before = screen->cast();
        m_controller->setDisplaySettings(
            m_controller->settings().copyWith({ .compactPlanetTable = true }));
        settle();
        // The same pointer, so the kundli was not cast again, not even to an equal result.
        EXPECT_EQ(screen->cast(), before);
    }

} // namespace
} // namespace velari::screens
