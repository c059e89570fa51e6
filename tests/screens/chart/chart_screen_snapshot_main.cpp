// Renders the chart result screen's Charts and Summary tabs and its Analysis pages
// for a real kundli in both chart styles to PNG files, for looking at:
// velari_chart_screen_snapshot [output folder, default /tmp].

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "engine/jyotish.h"
#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/summary/summary_tab.h"
#include "screens/chart/vargas/vargas_tab_page.h"
#include "screens/kit/controls/expandable_section.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/fake_router.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <iostream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace velari;

void settle()
{
    for (int i = 0; i < 6; ++i) {
        app::EngineExecutor::instance().waitForIdle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::registerAppFonts(QDir(VELARI_TEST_ASSETS_DIR).filePath("fonts"));
    screens::applyAppTheme(application, app::fullTheme());
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");

    app::EphemerisFolders folders;
    folders.executableDir = fs::path(VELARI_TEST_ASSETS_DIR).parent_path();
    folders.documentsDir = []() -> fs::path { throw std::runtime_error("no documents folder"); };
    app::JyotishService service(std::make_unique<engine::Jyotish>(), folders);
    service.ensureInitialized();

    QTemporaryDir dir;
    auto storage = std::make_unique<app::StorageRepository>(
        [&dir] { return fs::path(dir.path().toStdString()); }, std::chrono::milliseconds(2000));
    storage->initStorage();
    app::AppController controller(std::move(storage), [](engine::InterpretationLocale) {});
    controller.loadAppState();
    controller.setDisplaySettings(
        controller.settings().copyWith({ .seenContextualTermHelp = true }));

    app::KundliProfile india;
    india.id = "india-1947";
    india.name = "India";
    india.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
    india.latitude = 28.6139;
    india.longitude = 77.2090;
    india.placeLabel = "New Delhi";
    india.utcOffsetMinutes = 330;

    screens::testing::FakeRouter router;
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        for (int width : { 800, 1000, 1500 }) {
            screens::setLastAnalysisTile(std::nullopt);
            screens::ChartResultScreen charts(
                controller, router, india, std::nullopt, 0, nullptr, &service);
            charts.resize(width, 1700);
            charts.show();
            settle();
            const QString file = QDir(folder).filePath(
                QStringLiteral("charts_%1_%2.png").arg(styleName).arg(width));
            charts.grab().save(file);
            std::cout << file.toStdString() << "\n";
        }
        for (int width : { 800, 1500 }) {
            screens::ChartResultScreen analysis(controller, router, india, std::nullopt, 4, nullptr,
                &service, screens::analysis_tile::transits);
            analysis.resize(width, 2600);
            analysis.show();
            settle();
            const QString file = QDir(folder).filePath(
                QStringLiteral("transits_%1_%2.png").arg(styleName).arg(width));
            analysis.grab().save(file);
            std::cout << file.toStdString() << "\n";
            if (width == 1500) {
                screens::setLastAnalysisTile(std::nullopt);
                screens::ChartResultScreen hub(
                    controller, router, india, std::nullopt, 4, nullptr, &service);
                hub.resize(width, 900);
                hub.show();
                settle();
                const QString hubFile
                    = QDir(folder).filePath(QStringLiteral("hub_%1.png").arg(styleName));
                hub.grab().save(hubFile);
                std::cout << hubFile.toStdString() << "\n";
            }
        }
    }
    // The Vargas tab in both views and both styles, and the Planets tab.
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        for (bool grid : { false, true }) {
            screens::ChartResultScreen vargas(
                controller, router, india, std::nullopt, 3, nullptr, &service);
            vargas.resize(1000, 1200);
            vargas.show();
            settle();
            if (grid) vargas.vargasTab()->setShowGrid(true);
            settle();
            const QString file = QDir(folder).filePath(
                QStringLiteral("vargas_%1_%2.png").arg(styleName, grid ? "grid" : "detail"));
            vargas.grab().save(file);
            std::cout << file.toStdString() << "\n";
        }
    }
    for (bool table : { false, true }) {
        controller.setDisplaySettings(
            controller.settings().copyWith({ .compactPlanetTable = table }));
        screens::ChartResultScreen planets(
            controller, router, india, std::nullopt, 1, nullptr, &service);
        planets.resize(1000, 1300);
        planets.show();
        settle();
        const QString file = QDir(folder).filePath(
            QStringLiteral("planets_%1.png").arg(table ? "table" : "cards"));
        planets.grab().save(file);
        std::cout << file.toStdString() << "\n";
    }

    // The KP, Varshaphal and Birth Details pages in both styles and two widths.
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        const std::pair<int, const char*> loaded[] = { { screens::analysis_tile::kp, "kp" },
            { screens::analysis_tile::varshaphal, "varshaphal" },
            { screens::analysis_tile::details, "details" } };
        for (const auto& [tile, name] : loaded) {
            for (int width : { 1000, 1500 }) {
                screens::setLastAnalysisTile(std::nullopt);
                screens::ChartResultScreen page(
                    controller, router, india, std::nullopt, 4, nullptr, &service, tile);
                page.resize(width, 2400);
                page.show();
                settle();
                const QString file = QDir(folder).filePath(
                    QStringLiteral("%1_%2_%3.png").arg(name, styleName).arg(width));
                page.grab().save(file);
                std::cout << file.toStdString() << "\n";
            }
        }
    }

    // The Summary tab in both styles, narrow and beside the D1 chart.
    app::KundliProfile noted = india;
    noted.notes = "Tryst with destiny: the transfer of power at midnight.";
    for (app::ChartStyle style : { app::ChartStyle::northIndian, app::ChartStyle::southIndian }) {
        controller.setChartStyle(style);
        const char* styleName = style == app::ChartStyle::northIndian ? "north" : "south";
        for (int width : { 1000, 1500 }) {
            screens::ChartResultScreen summary(
                controller, router, noted, std::nullopt, 5, nullptr, &service);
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
            summary.grab().save(file);
            std::cout << file.toStdString() << "\n";
        }
    }

    // The read-only pages of the hub, once each.
    const std::pair<int, const char*> pages[] = { { screens::analysis_tile::yogas, "yogas" },
        { screens::analysis_tile::ashtakavarga, "ashtakavarga" },
        { screens::analysis_tile::remedies, "remedies" },
        { screens::analysis_tile::jaimini, "jaimini" } };
    for (const auto& [tile, name] : pages) {
        screens::ChartResultScreen page(
            controller, router, india, std::nullopt, 4, nullptr, &service, tile);
        page.resize(1000, 1800);
        page.show();
        settle();
        const QString file = QDir(folder).filePath(QStringLiteral("page_%1.png").arg(name));
        page.grab().save(file);
        std::cout << file.toStdString() << "\n";
    }
    return 0;
}
