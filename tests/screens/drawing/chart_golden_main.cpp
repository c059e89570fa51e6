// Renders the chart views of two real kundlis in both styles to PNG files,
// for looking at: velari_chart_golden [output folder, default /tmp].

#include "app/jyotish_service.h"
#include "engine/varga/varga_chart.h"
#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_selectors.h"
#include "screens/drawing/chart_view.h"
#include "screens/drawing/detail_sheets.h"
#include "screens/drawing/sign_strength_sheet.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/snapshot_frame.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

using namespace velari;

// Sets five fields and leaves the rest of the profile at its defaults. The birth time is civil
// time at the birth place and offsetMinutes its lead on UTC, so 330 means 5 h 30 min.
app::KundliProfile profile(const char* name, engine::CivilDateTime birth, double latitude,
    double longitude, int offsetMinutes)
{
    app::KundliProfile p;
    p.name = name;
    p.birthDateTime = birth;
    p.latitude = latitude;
    p.longitude = longitude;
    p.utcOffsetMinutes = offsetMinutes;
    return p;
}

// Stacks a title over a frame. The box starts without a parent; adding it to the page's grid makes
// the page its owner. The stretch at the bottom takes up spare height, so a short card next to a
// taller one keeps its title at the top of the row.
QWidget* card(const QString& title, QWidget* frame)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(screens::makeLabel(title, app::headingTextStyle(16)));
    column->addWidget(frame);
    column->addStretch(1);
    return box;
}

} // namespace

// Writes six pictures: a page of four charts for each of two kundlis in each of two styles, then
// one page of detail sheets and one of an open house sheet. Nothing is compared with a stored
// image, so a changed drawing does not alter the return value.
int chartGolden(int argc, char** argv)
{
    // Has to run before the QApplication is built, because Qt picks its platform plugin in that
    // constructor.
    test::preferOffscreenPlatform();
    QApplication application(argc, argv);
    test::applySnapshotLook(application);
    const QString folder = test::snapshotFolder(argc, argv, QStringLiteral("/tmp"));

    // The holder keeps the service alive to the end of the function; the reference below is only a
    // shorter name for what it holds.
    const auto serviceHolder = test::startedTestAssetsService();
    app::JyotishService& service = *serviceHolder;

    // The key goes into the file name, as in velari_golden_india_north.png.
    const std::pair<const char*, app::KundliProfile> kundlis[] = {
        { "india", profile("India", { 1947, 8, 15, 0, 0, 0, 0 }, 28.6139, 77.2090, 330) },
        // Local mean time of Porbandar (69.63° E: 4 h 38.5 min east).
        { "gandhi", profile("Gandhi", { 1869, 10, 2, 7, 11, 0, 0 }, 21.6417, 69.6293, 278) },
    };
    for (const auto& [key, kundli] : kundlis) {
        const engine::VedicChart chart = service.chartForProfile(
            velari::test::testPlaceZones(), kundli, app::DefaultChartPreferences);
        // The chalit houses depend on the kundli and not on the drawing style, so they are worked
        // out once and used for both pages.
        const auto chalit = service.bhavaChalitHouses(chart, kundli);
        for (app::ChartStyle style :
            { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
            // A fresh page for each style, on the stack: its cards, frames and views are its
            // children and go with it at the end of the pass.
            QWidget page;
            screens::setAppColors(&page, std::nullopt);
            page.setAutoFillBackground(true);
            auto* grid = new QGridLayout(&page);
            // Moves the layout into a shared constant object, so the view can hold on to it after
            // the temporary passed in is gone. Style, chart and kundli are taken by reference from
            // the current pass.
            const auto view = [&](screens::ChartLayout layout, double side) {
                return screens::makeChartView(style,
                    std::make_shared<const screens::ChartLayout>(std::move(layout)), side, chart,
                    kundli.birthDateTime);
            };
            grid->addWidget(
                card("D1 · Lagna Chart",
                    new screens::ChartFrame(view(screens::chartLayoutFromChart(chart), 340), true)),
                0, 0);
            grid->addWidget(
                card("D9 · Navamsha",
                    new screens::ChartFrame(view(screens::chartLayoutFromVarga(engine::vargaChart(
                                                     chart, engine::VargaType::d9)),
                                                340),
                        false)),
                0, 1);
            grid->addWidget(
                card("Moon Chart",
                    new screens::ChartFrame(view(screens::moonChartLayout(chart), 280), false)),
                1, 0);
            grid->addWidget(card("Bhava Chalit",
                                new screens::ChartFrame(
                                    view(screens::bhavaChalitLayout(chart, chalit), 280), false)),
                1, 1);
            // The page takes its size from the finished grid, is shown, and has its pending layout
            // and paint events handled before the picture is taken.
            page.adjustSize();
            page.show();
            QApplication::processEvents();
            const QString name
                = QStringLiteral("%1/velari_golden_%2_%3.png")
                      .arg(folder, key, style == app::ChartStyle::northIndian ? "north" : "south");
            test::saveSnapshot(page, name);
        }
    }
    // The detail sheets and the selectors of the first kundli.
    {
        const app::KundliProfile& kundli = kundlis[0].second;
        const engine::VedicChart chart = service.chartForProfile(
            velari::test::testPlaceZones(), kundli, app::DefaultChartPreferences);
        const screens::ChartLayout layout = screens::chartLayoutFromChart(chart);
        QWidget page;
        page.setAutoFillBackground(true);
        auto* grid = new QGridLayout(&page);
        // The width is fixed first because wrapped text decides the height. heightForWidth gives
        // -1 for a widget without such a rule, and the maximum then falls back to the size hint.
        // The white window colour is painted only because the background is set to fill.
        const auto framed = [](QWidget* sheet) {
            sheet->setFixedWidth(400);
            sheet->setMinimumHeight(
                std::max(sheet->sizeHint().height(), sheet->heightForWidth(400)));
            sheet->setAutoFillBackground(true);
            QPalette palette = sheet->palette();
            palette.setColor(QPalette::Window, Qt::white);
            sheet->setPalette(palette);
            return sheet;
        };
        grid->addWidget(
            framed(new screens::HouseDetailSheet(layout, 3, layout.cellsInHouse(3), chart)), 0, 0);
        grid->addWidget(
            framed(new screens::HouseDetailSheet(layout, 4, layout.cellsInHouse(4), chart)), 1, 0);
        screens::PlanetDetailRequest sun { chart, "Sun", engine::Planet::sun, kundli.birthDateTime,
            std::nullopt };
        grid->addWidget(framed(new screens::PlanetDetailSheet(sun)), 0, 1);
        // Ketu is asked for by name with no engine planet, unlike the Sun above, so the sheet is
        // also drawn without one.
        screens::PlanetDetailRequest ketu { chart, "Ketu", std::nullopt, kundli.birthDateTime,
            std::nullopt, false, true };
        grid->addWidget(framed(new screens::PlanetDetailSheet(ketu)), 1, 1);
        // The figures are literals and not taken from the chart, so this sheet does not change
        // with the computed positions.
        grid->addWidget(
            framed(new screens::SignStrengthSheet(engine::Planet::jupiter, 3, 5, 29)), 2, 0);
        auto* selectors = new QWidget;
        auto* column = new QVBoxLayout(selectors);
        // Both starting values of each selector are stacked in one column, so a single picture
        // shows them side by side with their counterparts.
        column->addWidget(new screens::ChartStyleToggle(app::ChartStyle::northIndian, {}, true));
        column->addWidget(new screens::ChartStyleToggle(app::ChartStyle::southIndian, {}, false));
        column->addWidget(new screens::ChartLabelSizePicker(true, {}, {}));
        column->addWidget(new screens::ChartLabelSizePicker(false, {}, {}));
        grid->addWidget(selectors, 2, 1);
        page.adjustSize();
        page.show();
        QApplication::processEvents();
        const QString name = folder + QStringLiteral("/velari_golden_sheets.png");
        test::saveSnapshot(page, name);
    }
    // A tapped house in its bottom sheet over a narrow window.
    {
        const app::KundliProfile& kundli = kundlis[0].second;
        const engine::VedicChart chart = service.chartForProfile(
            velari::test::testPlaceZones(), kundli, app::DefaultChartPreferences);
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(700, 800);
        // The view is a direct child of the window with no layout, so it is placed by hand: (700 -
        // 360) / 2 = 170 pixels from the left centres it.
        auto* view = screens::makeChartView(app::ChartStyle::northIndian,
            std::make_shared<const screens::ChartLayout>(screens::chartLayoutFromChart(chart)), 360,
            chart, kundli.birthDateTime, &window);
        view->move(170, 20);
        window.show();
        QApplication::processEvents();
        // Opens the sheet for house 3 by a direct call, without a simulated click. The layout is
        // read back from the view, so the sheet and the drawn chart share the same data.
        screens::showHouseDetail(view, kundli.birthDateTime, *view->chartLayout(), 3, chart,
            screens::houseOccupants(*view->chartLayout(), 3, app::ChartStyle::northIndian));
        // The second pass handles events that were queued while the first one ran, before the
        // window is captured.
        QApplication::processEvents();
        QApplication::processEvents();
        const QString name = folder + QStringLiteral("/velari_golden_tap.png");
        test::saveSnapshot(window, name);
    }
    return 0;
}
