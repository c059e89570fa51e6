// The Vargas tab: its chips, title and summaries, the grid's measures, and
// the chosen type kept across the two views.

#include "screens/chart/vargas/vargas_rows.h"

#include "screens/chart/vargas/vargas_tab_page.h"
#include "tests/support/event_loop.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "engine/jyotish.h"
#include "engine/varga/varga_chart.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/controls/chips.h"
#include "screens/kit/controls/snackbar.h"
#include "tests/app/store_lock.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace velari::screens {
namespace {

    using velari::test::settle;

    using testing::india;

    TEST(VargaGrid, ColumnsAndTileSides)
    {
        // The widths sit in pairs on both sides of a breakpoint, so a `>` in place of `>=` would
        // fail: 1200 already gives four columns and 1199 still three, 900 gives three and 899 two.
        EXPECT_EQ(vargaGridColumns(1200), 4);
        EXPECT_EQ(vargaGridColumns(1199), 3);
        EXPECT_EQ(vargaGridColumns(900), 3);
        EXPECT_EQ(vargaGridColumns(899), 2);
        // The divisor is the column count for that width: 1000 lies between 900 and 1199 and gives
        // three, while 500 and 300 lie below 900 and give two. The quotient is then held between
        // 150 and 240.
        EXPECT_DOUBLE_EQ(vargaTileChartSide(1000), 240); // (1000 - 40) / 3 = 320, held at 240
        EXPECT_DOUBLE_EQ(vargaTileChartSide(500), 235); // (500 - 30) / 2
        EXPECT_DOUBLE_EQ(vargaTileChartSide(300), 150); // (300 - 30) / 2 = 135, held at 150
    }

    TEST(ShodashvargaLagnaCopyText, ListsTheSixteenLagnasByNameAndCode)
    {
        // The lagna at 125 degrees falls in the fifth sign of 30 degrees, 120 to 150, which is
        // Leo.
        const engine::VedicChart chart = test::chartWith(125.0, { { engine::Planet::sun, 10.0 } });
        const std::string text = shodashvargaLagnaCopyText(chart);
        EXPECT_EQ(text.rfind("Shodashvarga Lagna\nRashi (D1): Leo\n", 0), 0u) << text;
        // A heading and sixteen lagna lines make seventeen lines, hence sixteen breaks between
        // them. The check on the last character below rules out a missing line made up for by a
        // trailing break.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
        EXPECT_NE(text.find("\nNavamsha (D9): "
                      + engine::vargaChart(chart, engine::VargaType::d9).lagnaSign),
            std::string::npos);
        EXPECT_NE(text.back(), '\n');
    }

    class VargasTabTest : public ::testing::Test {
    protected:
        void SetUp() override { m_controller = velari::test::temporaryController(m_dir.path()); }

        // The static local is cast on the first call and then shared by the tests of this process,
        // so the chart calculation runs once. It is const, so no test can change it for the next.
        static const engine::VedicChart& chart()
        {
            static const engine::VedicChart made
                = velari::test::startedTestAssetsService()->chartForProfile(
                    velari::test::testPlaceZones(), india(), app::DefaultChartPreferences);
            return made;
        }

        // Keep this before the controller: members are destroyed in reverse order, so the
        // controller is gone before its folder is removed.
        QTemporaryDir m_dir;
        std::unique_ptr<app::AppController> m_controller;
    };

    TEST_F(VargasTabTest, DetailShowsSixteenChipsTheTitleAndTheSummariesOfD9AndD10Only)
    {
        VargasTabPage tab(*m_controller, velari::test::sharedTestAssetsService());
        tab.resize(1000, 900);
        tab.setChart(chart());
        // This has to be an ASSERT, because front(), back() and the index below need a filled
        // list.
        ASSERT_EQ(tab.chips().size(), 16u);
        EXPECT_EQ(tab.chips().front()->text(), "D1");
        EXPECT_EQ(tab.chips().back()->text(), "D60");
        EXPECT_EQ(tab.selectedVarga(), engine::VargaType::d9);
        // The chips follow the order D1, D2, D3, D4, D7, D9, so D9 has index 5. Nothing was
        // selected yet, which makes it the type the tab opens on.
        EXPECT_TRUE(tab.chips()[5]->isChecked());
        EXPECT_EQ(tab.titleLabel()->text().toStdString(),
            "Navamsha · Lagna " + engine::vargaChart(chart(), engine::VargaType::d9).lagnaSign);
        ASSERT_NE(tab.summaryCard(), nullptr);
        // The static_cast checks nothing at run time, so it holds only while the summary card
        // really is a SectionCard.
        EXPECT_EQ(static_cast<SectionCard*>(tab.summaryCard())->titleLabel()->text(),
            "Navamsha (D9) — Marriage");

        tab.selectVarga(engine::VargaType::d10);
        ASSERT_NE(tab.summaryCard(), nullptr);
        EXPECT_EQ(static_cast<SectionCard*>(tab.summaryCard())->titleLabel()->text(),
            "Dashamsha (D10) — Career");
        tab.selectVarga(engine::VargaType::d3);
        // D3 has no summary, and the accessor must return null here instead of the D10 card shown
        // just before.
        EXPECT_EQ(tab.summaryCard(), nullptr);
    }

    TEST_F(VargasTabTest, TheGridDrawsTilesInViewAndSwitchingBackKeepsTheType)
    {
        VargasTabPage tab(*m_controller, velari::test::sharedTestAssetsService());
        tab.resize(1032, 700); // 1000 pixels for the grid
        tab.show();
        tab.setChart(chart());
        // D30 differs from the D9 the tab opens on, so finding it after the return shows that the
        // choice was kept and not reset.
        tab.selectVarga(engine::VargaType::d30);
        tab.setShowGrid(true);
        settle();
        EXPECT_EQ(tab.gridColumns(), 3);
        EXPECT_DOUBLE_EQ(tab.tileChartSide(), 240);
        ASSERT_EQ(tab.tiles().size(), 16u);
        EXPECT_GT(tab.drawnTiles(), 0);
        // Sixteen tiles in three columns need six rows. At 240 pixels for the chart alone that is
        // 1440 pixels, more than twice the 700 of the tab, so some tiles must lie out of view.
        EXPECT_LT(tab.drawnTiles(), 16) << "tiles out of view wait until they scroll in";

        tab.setShowGrid(false);
        EXPECT_EQ(tab.selectedVarga(), engine::VargaType::d30);
        EXPECT_TRUE(tab.chips()[12]->isChecked());
    }

    TEST_F(VargasTabTest, AStyleOrLabelSizeTheStoreRefusesIsToldAndTheStoredChoiceStays)
    {
        VargasTabPage tab(*m_controller, velari::test::sharedTestAssetsService());
        tab.resize(1000, 900);
        tab.show();
        tab.setChart(chart());
        settle();
        const app::ChartStyle style = m_controller->chartStyle();
        const app::ChartFontSize size = m_controller->settings().chartFontSize;
        // The other value is derived from the current one, so the click asks for a real change
        // whatever the default is.
        const app::ChartStyle other = style == app::ChartStyle::northIndian
            ? app::ChartStyle::southIndian
            : app::ChartStyle::northIndian;
        const app::ChartFontSize otherSize = size == app::ChartFontSize::large
            ? app::ChartFontSize::small
            : app::ChartFontSize::large;
        {
            // Another writer holds the store: every write times out.
            app::testing::StoreLock lock(m_controller->storage().storeFile());
            // Without the lock the writes would go through and the test would not exercise a
            // refusal.
            ASSERT_TRUE(lock.held());
            auto* toggle = tab.findChild<ChartStyleToggle*>();
            ASSERT_NE(toggle, nullptr);
            toggle->button(other)->click();
            settle();
            EXPECT_EQ(m_controller->chartStyle(), style);
            SnackbarHost* host = SnackbarHost::of(&tab);
            ASSERT_NE(host, nullptr);
            EXPECT_FALSE(host->message().isEmpty());
            // The rebuilt pickers show the stored choice.
            toggle = tab.findChild<ChartStyleToggle*>();
            ASSERT_NE(toggle, nullptr);
            EXPECT_EQ(toggle->style(), style);

            auto* sizes = tab.findChild<ChartLabelSizePicker*>();
            ASSERT_NE(sizes, nullptr);
            sizes->button(otherSize)->click();
            settle();
            EXPECT_EQ(m_controller->settings().chartFontSize, size);
            // The picker is looked up again because a rebuild replaces it, and the pointer used
            // for the click may no longer be valid.
            sizes = tab.findChild<ChartLabelSizePicker*>();
            ASSERT_NE(sizes, nullptr);
            EXPECT_TRUE(sizes->button(size)->isChecked());
        }
        // With the store free again, the choice is stored.
        tab.findChild<ChartStyleToggle*>()->button(other)->click();
        settle();
        // The same click that was refused under the lock now takes effect, so the refusal left
        // neither the tab nor the controller stuck on the old style.
        EXPECT_EQ(m_controller->chartStyle(), other);
    }

} // namespace
} // namespace velari::screens
