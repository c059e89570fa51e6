// Renders the chart result screen's Charts and Summary tabs and its Analysis pages
// for a real kundli in both chart styles to PNG files, for looking at:
// velari_chart_screen_snapshot [output folder, default /tmp].

#include "app/controller/app_controller.h"

#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/summary/summary_tab.h"
#include "screens/chart/vargas/vargas_tab_page.h"
#include "screens/kit/controls/expandable_section.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/snapshot_frame.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace velari;

using velari::test::settle;

} // namespace

// Works through groups of images in a fixed order, 43 files in a full run. Each image gets its own
// ChartResultScreen, which is built, sized, shown, settled so the engine worker's replies can
// arrive, and then saved. The screens share one controller, so chart style, preferences and
// language are set on it before a screen is built and stay in force for the groups after it.
// Moving a group can therefore change how its images look.
int chartScreenSnapshot(int argc, char** argv)
{
    // Must come before the QApplication is constructed, because Qt picks its platform plugin
    // during that construction.
    test::preferOffscreenPlatform();
    QApplication application(argc, argv);
    test::applySnapshotLook(application);
    // Read after QApplication has been constructed, since Qt removes the command-line options it
    // recognises from argc and argv.
    const QString folder = test::snapshotFolder(argc, argv, QStringLiteral("/tmp"));

    const auto serviceHolder = test::startedTestAssetsService();
    app::JyotishService& service = *serviceHolder;

    // Declared before the controller so that it is destroyed after it: the folder is deleted only
    // once the controller that was given its path is gone.
    QTemporaryDir dir;
    const auto controllerHolder
        = test::temporaryController(dir.path(), std::chrono::milliseconds(2000));
    app::AppController& controller = *controllerHolder;
    controller.setDisplaySettings(
        controller.settings().copyWith({ .seenContextualTermHelp = true }));

    const app::KundliProfile india = screens::testing::india();

    screens::testing::FakeRouter router;
    const test::TestScreenServices services(controller, service, router);
    // The Transit Analysis page at a width, as transits_<name>_<width>.png.
    const auto shootTransits = [&](const QString& name, int width) {
        // The fourth argument picks the tab (0 Charts, 1 Planets, 3 Vargas, 4 Analysis, 5 Summary)
        // and the last one picks a page within Analysis. Style and language are not parameters
        // here, so the caller sets them on the controller first.
        screens::ChartResultScreen analysis(
            services, india, std::nullopt, 4, nullptr, screens::analysis_tile::transits);
        analysis.resize(width, 2600);
        analysis.show();
        settle();
        // The name "north" at width 800 gives transits_north_800.png. The name must not contain a
        // marker such as %1, because the second arg() would fill that in as well.
        test::saveSnapshot(analysis,
            QDir(folder).filePath(QStringLiteral("transits_%1_%2.png").arg(name).arg(width)));
    };
    // Each style yields six files: Charts at three widths, Transits at two and the hub once.
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        for (int width : { 800, 1000, 1500 }) {
            screens::setLastAnalysisTile(std::nullopt);
            screens::ChartResultScreen charts(services, india, std::nullopt, 0, nullptr);
            charts.resize(width, 1700);
            charts.show();
            settle();
            const QString file = QDir(folder).filePath(
                QStringLiteral("charts_%1_%2.png").arg(styleName).arg(width));
            test::saveSnapshot(charts, file);
        }
        for (int width : { 800, 1500 }) {
            shootTransits(QString::fromLatin1(styleName), width);
            // The hub is shot at the wide size only, which is why its file name carries no width.
            if (width == 1500) {
                // shootTransits has just opened a screen on a tile. Clearing the remembered tile
                // keeps that from deciding what this screen shows, as it is given no tile of its
                // own.
                screens::setLastAnalysisTile(std::nullopt);
                screens::ChartResultScreen hub(services, india, std::nullopt, 4, nullptr);
                hub.resize(width, 900);
                hub.show();
                settle();
                const QString hubFile
                    = QDir(folder).filePath(QStringLiteral("hub_%1.png").arg(styleName));
                test::saveSnapshot(hub, hubFile);
            }
        }
    }
    // The Charts tab of a chart cast in Bhava Chalit houses, as charts_chalit.png:
    // the D1 card opens on those houses.
    {
        // Works on a copy of the current preferences, so only the house mode differs from the
        // images before it. The style loop above ended on southIndian.
        app::ChartPreferences chalit = controller.chartPreferences();
        chalit.houseMode = engine::VedicHouseMode::chalit;
        controller.setChartPreferences(chalit);
        screens::setLastAnalysisTile(std::nullopt);
        screens::ChartResultScreen charts(services, india, std::nullopt, 0, nullptr);
        charts.resize(1000, 1700);
        charts.show();
        settle();
        test::saveSnapshot(charts, QDir(folder).filePath(QStringLiteral("charts_chalit.png")));
        // Comes after the save, as the screen is still alive here. The later groups use the same
        // controller, so Chalit must not stay set.
        controller.setChartPreferences(app::DefaultChartPreferences);
    }
    // The Transits page's readings in Hindi and in both languages.
    for (const auto language :
        { app::InterpretationLanguage::hi, app::InterpretationLanguage::bilingual }) {
        controller.setDisplaySettings(
            controller.settings().copyWith({ .interpretationLanguage = language }));
        // The language takes the place of the style in the file name, as in transits_hi_800.png,
        // so these files do not overwrite the ones named north and south.
        const char* lang = language == app::InterpretationLanguage::hi ? "hi" : "bilingual";
        for (int width : { 800, 1500 })
            shootTransits(QString::fromLatin1(lang), width);
    }
    // The language loop ends on bilingual, which would otherwise carry over into the groups below.
    controller.setDisplaySettings(controller.settings().copyWith(
        { .interpretationLanguage = app::InterpretationLanguage::en }));
    // The Vargas tab in both views and both styles, and the Planets tab.
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        for (bool grid : { false, true }) {
            screens::ChartResultScreen vargas(services, india, std::nullopt, 3, nullptr);
            vargas.resize(1000, 1200);
            vargas.show();
            settle();
            // The detail image shows the view the page opens in, since false is never passed. The
            // switch to the grid needs the second settle before the save.
            if (grid) vargas.vargasTab()->setShowGrid(true);
            settle();
            const QString file = QDir(folder).filePath(
                QStringLiteral("vargas_%1_%2.png").arg(styleName, grid ? "grid" : "detail"));
            test::saveSnapshot(vargas, file);
        }
    }
    for (bool table : { false, true }) {
        // The loop ends with the table turned on, and that setting stays on the controller for the
        // remaining groups.
        controller.setDisplaySettings(
            controller.settings().copyWith({ .compactPlanetTable = table }));
        screens::ChartResultScreen planets(services, india, std::nullopt, 1, nullptr);
        planets.resize(1000, 1300);
        planets.show();
        settle();
        const QString file = QDir(folder).filePath(
            QStringLiteral("planets_%1.png").arg(table ? "table" : "cards"));
        test::saveSnapshot(planets, file);
    }

    // The KP, Varshaphal and Birth Details pages in both styles and two widths.
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        // Pairs each tile with the prefix of its file names: the first entry gives
        // kp_north_1000.png. Three tiles, two widths and two styles make twelve files.
        const std::pair<int, const char*> loaded[] = { { screens::analysis_tile::kp, "kp" },
            { screens::analysis_tile::varshaphal, "varshaphal" },
            { screens::analysis_tile::details, "details" } };
        for (const auto& [tile, name] : loaded) {
            for (int width : { 1000, 1500 }) {
                screens::setLastAnalysisTile(std::nullopt);
                screens::ChartResultScreen page(services, india, std::nullopt, 4, nullptr, tile);
                page.resize(width, 2400);
                page.show();
                settle();
                const QString file = QDir(folder).filePath(
                    QStringLiteral("%1_%2_%3.png").arg(name, styleName).arg(width));
                test::saveSnapshot(page, file);
            }
        }
    }

    // The Summary tab in both styles, narrow and beside the D1 chart.
    app::KundliProfile noted = india;
    // The note goes on a copy, so india stays without one for the pages after the Summary.
    noted.notes = "Tryst with destiny: the transfer of power at midnight.";
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        for (int width : { 1000, 1500 }) {
            screens::ChartResultScreen summary(services, noted, std::nullopt, 5, nullptr);
            summary.resize(width, 1500);
            summary.show();
            settle();
            // The wide one with its chart story open.
            if (width == 1500)
                for (auto* story :
                    summary.summaryTab()->findChildren<screens::ExpandableSection*>())
                    story->toggle();
            settle();
            const QString file = QDir(folder).filePath(
                QStringLiteral("summary_%1_%2.png").arg(styleName).arg(width));
            test::saveSnapshot(summary, file);
        }
    }

    // The read-only pages of the hub, once each.
    const std::pair<int, const char*> pages[] = { { screens::analysis_tile::yogas, "yogas" },
        { screens::analysis_tile::ashtakavarga, "ashtakavarga" },
        { screens::analysis_tile::remedies, "remedies" },
        { screens::analysis_tile::jaimini, "jaimini" } };
    // No style is set here, so these pages keep southIndian from the end of the Summary loop, and
    // their file names mention neither style nor width.
    for (const auto& [tile, name] : pages) {
        screens::ChartResultScreen page(services, india, std::nullopt, 4, nullptr, tile);
        page.resize(1000, 1800);
        page.show();
        settle();
        const QString file = QDir(folder).filePath(QStringLiteral("page_%1.png").arg(name));
        test::saveSnapshot(page, file);
    }
    return 0;
}
