/*
 * Exercises the chart widgets as a user meets them: the description read aloud, taps that open a
 * house, the planet legend and the frame around a chart. A layout is computed from a fixture
 * chart, given to a North or South Indian view, and the view is placed in a host window whose
 * width decides how the house sheet appears. Mouse clicks then go to fixed points in a 400 pixel
 * chart, and the result is read from the tap signal or from the sheet found beneath the window.
 * The window must be shown before the clicks, and it owns the view and whatever opens under it.
 */
#include "screens/drawing/chart_view.h"

#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_paint_style.h"
#include "screens/drawing/detail_sheets.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "tests/support/chart_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace velari::screens {
namespace {

    using engine::Planet;

    // Runs three passes so that events posted while earlier ones are handled, such as layout after
    // a show, get their turn as well.
    void processEvents()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A window of a given width holding one chart view at its top-left.
    struct ChartWindow {
        // The view gets its parent before the window is shown, because a child added to a visible
        // window stays hidden until it is shown itself. Parenting also passes ownership, which is
        // why the tests create views with new and never delete them.
        ChartWindow(ChartView* view, int width)
        {
            window = std::make_unique<QWidget>();
            window->resize(width, 800);
            view->setParent(window.get());
            view->move(0, 0);
            window->show();
            processEvents();
        }
        // Destroying the host deletes the view and the sheets found below it, so pointers taken
        // from it are valid only while the host lives.
        std::unique_ptr<QWidget> window;
    };

    // Signs follow from the longitude divided by 30: 125° gives index 4, Leo, which becomes house
    // 1. Saturn at 305° is index 10, Aquarius, so house 10 - 4 + 1 = 7. Rahu at 220° falls in
    // Scorpio, house 4, and Ketu opposite at 40° in Taurus, house 10.
    std::shared_ptr<const ChartLayout> leoLayout()
    {
        // Lagna Leo, Sun retrograde in house 1 with the Moon, Saturn in Aquarius.
        engine::VedicChart chart = test::chartWith(125.0,
            { { Planet::sun, 130.0 }, { Planet::moon, 140.0 }, { Planet::saturn, 305.0 } }, 220.0);
        // Relies on the fixture keeping the order of the list above, where the Sun comes first.
        chart.planets[0].position.isRetrograde = true;
        return std::make_shared<const ChartLayout>(chartLayoutFromChart(chart));
    }

    // Finds the heading by object name. The result is null when there is no such label, and
    // callers use it directly.
    QLabel* titleOf(QWidget* sheet)
    {
        return sheet->findChild<QLabel*>("sheetTitle");
    }

    TEST(ChartView, CarriesTheScreenReaderDescriptionAndItsSize)
    {
        NorthIndianChart north(leoLayout(), 300);
        // Empty houses are left out of the description and the rest are read in house order. Both
        // nodes are read as retrograde although only the Sun was marked by hand.
        EXPECT_EQ(north.accessibleName(),
            "North Indian chart. Lagna Leo. House 1: Su retrograde, Mo. House 4: Ra retrograde. "
            "House 7: Sa. House 10: Ke retrograde.");
        EXPECT_EQ(north.size(), QSize(300, 300));
        SouthIndianChart south(leoLayout(), 280);
        EXPECT_TRUE(south.accessibleName().startsWith("South Indian chart. Lagna Leo."));
    }

    TEST(ChartView, RepaintsOnlyForAnotherLayoutObject)
    {
        auto layout = leoLayout();
        NorthIndianChart view(layout, 300);
        // Setting the layout the view already holds must leave it in place.
        view.setChartLayout(layout);
        EXPECT_EQ(view.chartLayout(), layout);
        auto other
            = std::make_shared<const ChartLayout>(chartLayoutFromChart(test::chartWith(0, {})));
        view.setChartLayout(other);
        EXPECT_EQ(view.chartLayout(), other);
        // The description has to follow the new layout: a lagna at 0° is Aries, where the old one
        // was Leo.
        EXPECT_TRUE(view.accessibleName().contains("Lagna Aries"));
    }

    TEST(ChartView, NorthTapOpensTheHouseUnderThePoint)
    {
        auto* view = new NorthIndianChart(leoLayout(), 400);
        // At 1000 pixels the window still counts as narrow, while the dialog test below uses 1400.
        ChartWindow host(view, 1000);
        QSignalSpy taps(view, &ChartView::houseTapped);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(200, 200)); // the centre: house 4
        ASSERT_EQ(taps.count(), 1);
        EXPECT_EQ(taps.at(0).at(0).toInt(), 4);
        auto* sheet = host.window->findChild<HouseDetailSheet*>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(host.window->findChild<BottomSheet*>(), nullptr); // a narrow window: bottom sheet
        EXPECT_EQ(titleOf(sheet)->text(), "House 4 · Scorpio");
        // Rahu is the one body in Scorpio, and its entry carries the retrograde sign after the
        // sign name.
        EXPECT_EQ(sheet->content().occupants, QStringList { QString::fromUtf8("Ra · Scorpio ℞") });
    }

    TEST(ChartView, SouthTapOnTheBlankCentreOpensNothing)
    {
        auto* view = new SouthIndianChart(leoLayout(), 400);
        ChartWindow host(view, 1000);
        // With the detail switched off a tap still emits the signal but opens no sheet, as the
        // last check confirms.
        view->setOpensHouseDetail(false);
        QSignalSpy taps(view, &ChartView::houseTapped);
        // The South Indian grid has four cells of 100 pixels a side, so the middle from 100 to 300
        // belongs to no house.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(200, 200));
        EXPECT_EQ(taps.count(), 0);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(399, 399)); // Virgo: house 2 from Leo
        ASSERT_EQ(taps.count(), 1);
        EXPECT_EQ(taps.at(0).at(0).toInt(), 2);
        EXPECT_EQ(host.window->findChild<HouseDetailSheet*>(), nullptr);
    }

    TEST(ChartView, AChalitHouseTapListsTheBodiesDrawnInTheCell)
    {
        // Lagna Aries at 28°; the Sun at 29° Aries stands in Bhava Chalit house 2.
        const engine::VedicChart chart
            = test::chartWith(28.0, { { Planet::sun, 29.0 }, { Planet::moon, 45.0 } }, 100.0);
        // The houses are given by name and may differ from the sign count: the Sun stays in Aries,
        // the lagna's sign, yet is assigned to house 2.
        const auto chalit = std::make_shared<const ChartLayout>(bhavaChalitLayout(
            chart, { { "Sun", 2 }, { "Moon", 2 }, { "Rahu", 4 }, { "Ketu", 10 } }));
        // North: the cell is the house, so house 2 lists the Sun and the Moon.
        EXPECT_EQ(houseOccupants(*chalit, 2, app::ChartStyle::northIndian).size(), 2u);
        // House 1 is empty in the North style because the Sun has moved on to house 2, although
        // its sign is still Aries.
        EXPECT_TRUE(houseOccupants(*chalit, 1, app::ChartStyle::northIndian).empty());
        // South: the cell is the sign, so the Aries cell (house 1) lists the Sun
        // drawn there and the Taurus cell the Moon.
        auto* view = new SouthIndianChart(chalit, 400, chart);
        ChartWindow host(view, 1000);
        // Column 150 / 100 = 1 and row 50 / 100 = 0, the second cell of the top row.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(150, 50)); // Aries
        auto* sheet = host.window->findChild<HouseDetailSheet*>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(titleOf(sheet)->text(), "House 1 · Aries");
        EXPECT_EQ(sheet->content().occupants, QStringList { "Su · Aries" });
    }

    TEST(ChartView, WideWindowsShowTheHouseInADialog)
    {
        auto* view = new NorthIndianChart(leoLayout(), 400);
        ChartWindow host(view, 1400);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(200, 100)); // house 1
        auto* dialog = host.window->findChild<QDialog*>();
        ASSERT_NE(dialog, nullptr);
        // The dialog is capped at 480 by 560 however wide the window is.
        EXPECT_LE(dialog->maximumWidth(), 480);
        EXPECT_LE(dialog->maximumHeight(), 560);
        auto* sheet = dialog->findChild<HouseDetailSheet*>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(titleOf(sheet)->text(), "House 1 · Leo");
        // The dialog is read again after this click, so closing has to hide it without destroying
        // it at once.
        sheet->findChild<QToolButton*>("sheetClose")->click();
        processEvents();
        EXPECT_FALSE(dialog->isVisible());
    }

    TEST(PlanetLegend, NineChipsInTheChartColours)
    {
        PlanetLegend legend;
        const QList<LegendChip*> chips = legend.findChildren<LegendChip*>();
        // Guards the loop below, which indexes the chips up to 8.
        ASSERT_EQ(chips.size(), 9);
        const char* names[]
            = { "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn", "Rahu", "Ketu" };
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(chips[i]->name(), names[i]);
            // The colour is looked up by the abbreviation at the same index, so the legend and the
            // style table must keep the same planet order.
            EXPECT_EQ(chips[i]->colour(),
                planetColour(QString::fromLatin1(
                    ChartPlanetStyles[static_cast<std::size_t>(i)].abbreviation)));
        }
        // Narrower than one run: the chips wrap, each run centred.
        EXPECT_GT(legend.heightForWidth(200), legend.heightForWidth(2000));
    }

    TEST(ChartFrame, HoldsTheChartAndOptionallyTheLegend)
    {
        auto* view = new NorthIndianChart(leoLayout(), 300);
        ChartFrame withLegend(view, true);
        EXPECT_EQ(withLegend.child(), view);
        ASSERT_NE(withLegend.legend(), nullptr);
        // A frame with no parent layout has to be sized by hand, and the positions read below are
        // settled only after it is shown and events have run.
        withLegend.resize(withLegend.sizeHint());
        withLegend.show();
        processEvents();
        // The chart sits inside the frame's band and padding, the legend below it.
        const QPoint chartTop = view->mapTo(&withLegend, QPoint(0, 0));
        EXPECT_GE(chartTop.x(), 14);
        EXPECT_GE(withLegend.legend()->y(), chartTop.y() + view->height() + 12);
        // Without a legend the accessor returns null, so callers have to check it.
        ChartFrame plain(new SouthIndianChart(leoLayout(), 300), false);
        EXPECT_EQ(plain.legend(), nullptr);
    }

} // namespace
} // namespace velari::screens
