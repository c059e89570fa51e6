// The strength page of the Planets tab: Shadbala bars strongest first and
// full, Vimshopaka out of 20, and an engine that cannot answer.

#include "screens/chart/strength_panel.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "screens/chart/planets_tab_page.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/blocks/value_bar.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace velari::screens {
namespace {

    using engine::Planet;

    TEST(StrengthBars, ShadbalaSortsStrongestFirstAndScalesToIt)
    {
        engine::PlanetMap<engine::ShadbalaEntry> shadbala;
        engine::ShadbalaEntry weak;
        weak.sthana = 10;
        engine::ShadbalaEntry strong;
        strong.sthana = 50;
        strong.uccha = 20; // counts 0.15 of itself
        // The weaker planet is entered first, so the order of the bars must come from sorting and
        // not from the input.
        shadbala.entries = { { Planet::sun, weak }, { Planet::moon, strong } };
        const auto bars = shadbalaBars(shadbala);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].planet, Planet::moon);
        // The Moon's total is 50 + 0.15 × 20 = 53, and as the largest value it also becomes the
        // scale.
        EXPECT_DOUBLE_EQ(bars[0].value, 53);
        EXPECT_DOUBLE_EQ(shadbalaScale(bars), 53);
        // An empty list gives 1 rather than 0, so a value can still be divided by the scale.
        EXPECT_DOUBLE_EQ(shadbalaScale({}), 1);

        engine::PlanetMap<engine::VimshopakaScore> scores;
        // The two scores differ so that the result shows which one the bar takes: the second.
        scores.entries = { { Planet::mars, { 12, 14.5 } } };
        EXPECT_DOUBLE_EQ(vimshopakaBars(scores)[0].value, 14.5);
    }

    TEST(StrengthPanel, StrongestBarIsFullAndVimshopakaIsOutOfTwenty)
    {
        const auto started = velari::test::startedTestAssetsService();
        app::JyotishService& service = *started;
        const engine::VedicChart chart = service.chartForProfile(
            velari::test::testPlaceZones(), testing::india(), app::DefaultChartPreferences);
        // Made without a parent, so the test owns the panel and has to delete it.
        std::unique_ptr<QWidget> panel(makeStrengthPanel(service, chart, nullptr));
        auto* shadbala = panel->findChild<QWidget*>("shadbalaCard");
        ASSERT_NE(shadbala, nullptr);
        const auto bars = shadbala->findChildren<ValueBar*>();
        ASSERT_EQ(bars.size(), 7u);
        // Bars are sorted strongest first and measured against the strongest, so the first is
        // exactly full and none of the others can pass it.
        EXPECT_DOUBLE_EQ(bars.front()->ratio(), 1.0);
        for (const ValueBar* bar : bars)
            EXPECT_LE(bar->ratio(), 1.0);
        const auto vimshopaka
            = panel->findChild<QWidget*>("vimshopakaCard")->findChildren<ValueBar*>();
        ASSERT_EQ(vimshopaka.size(), 7u);
        const auto scores = service.engine().vimshopakaCalculator().vimshopakaScores(chart);
        // The first bar belongs to the first entry the calculator returns, and its share is the
        // score over 20: a score of 15 would fill 0.75 of the bar.
        EXPECT_NEAR(
            vimshopaka.front()->ratio(), scores.entries.front().second.shodashavarga / 20.0, 1e-9);
    }

    TEST(StrengthPanel, AnEngineThatCannotAnswerShowsItsErrorInTheTab)
    {
        // Nothing starts this service, so a request for strengths fails with the message for an
        // engine that is still starting.
        app::JyotishService starting(std::make_unique<engine::Jyotish>(), app::EphemerisFolders {});
        PlanetsTabPage tab(&starting);
        tab.setChart(test::chartWith(10.0, { { Planet::sun, 40.0 } }));
        // Both sub-tabs are there although the engine cannot answer. The failure shows inside the
        // Strength view, not as a missing tab.
        ASSERT_EQ(tab.subTabs()->count(), 2);
        EXPECT_EQ(tab.subTabs()->tabText(1), "Strength");
        tab.showSubTab(1);
        // The cast gives null when the view is an ordinary panel, so the check that follows also
        // proves that the error took its place.
        auto* error = qobject_cast<ErrorCard*>(tab.strengthView());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->message(),
            "The astrology engine is still starting. Please wait a moment and try again.");
        ASSERT_NE(error->retryButton(), nullptr);
        // The positions are still there to go back to.
        tab.showSubTab(0);
        EXPECT_NE(tab.positionsView(), nullptr);
    }

} // namespace
} // namespace velari::screens
