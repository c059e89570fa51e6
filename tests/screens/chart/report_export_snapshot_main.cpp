// Renders the chart screen with the report options sheet (standard and
// summary) and with an export's progress message to PNG files, writes a full
// report made from the Dasha tab and the chart image shared from there, for
// looking at: velari_report_export_snapshot [output folder, default /tmp].

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/kundli_pdf_flow.h"
#include "screens/chart/report_options_sheet.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/share/share_dialog.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/snapshot_frame.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <condition_variable>
#include <cstdio>
#include <mutex>

using namespace velari;

int reportExportSnapshot(int argc, char** argv)
{
    test::preferOffscreenPlatform();
    QApplication application(argc, argv);
    test::applySnapshotLook(application);
    const QString folder = test::snapshotFolder(argc, argv, QStringLiteral("/tmp"));

    const auto serviceHolder = test::startedTestAssetsService();
    QTemporaryDir dir;
    const auto controller = test::temporaryController(dir.path(), std::chrono::milliseconds(2000));
    controller->setDisplaySettings(
        controller->settings().copyWith({ .seenContextualTermHelp = true }));
    screens::testing::FakeRouter router;
    const test::TestScreenServices services(*controller, *serviceHolder, router);

    app::KundliProfile hindi = screens::testing::india();
    hindi.name = "आशा राव";
    for (const auto& [profile, tag] :
        { std::pair { screens::testing::india(), "en" }, std::pair { hindi, "hi" } }) {
        for (int width : { 800, 1400 }) {
            screens::ChartResultScreen screen(services, profile, std::nullopt, 0, nullptr);
            screen.resize(width, 1000);
            screen.show();
            test::settle();
            screens::showReportOptions(&screen, controller->settings(), [](auto) {});
            test::settleFor(50);
            test::saveSnapshot(screen,
                QDir(folder).filePath(
                    QStringLiteral("report_sheet_standard_%1_%2.png").arg(tag).arg(width)));
            auto* sheet = screen.findChild<screens::ReportOptionsSheet*>();
            sheet->presetButton(engine::KundliReportPreset::summary)->click();
            test::settleFor(50);
            test::saveSnapshot(screen,
                QDir(folder).filePath(
                    QStringLiteral("report_sheet_summary_%1_%2.png").arg(tag).arg(width)));
            sheet->parentWidget()->hide();

            // An export held in its data step: the message and the bar.
            auto& hooks = screen.reportFlow()->hooks();
            hooks.options = [](QWidget*, const app::AppSettings&, auto answer) {
                answer(screens::ExportOptions { engine::KundliReportPreset::full, true, false });
            };
            hooks.makePdf = [](const reports::KundliPdfJob&, std::stop_token stop,
                                const std::function<void(double)>& progress) {
                progress(0.35);
                // Held until the screen goes and cancels it.
                std::mutex mutex;
                std::condition_variable_any cancelled;
                std::unique_lock lock(mutex);
                cancelled.wait(lock, stop, [] { return false; });
                return QByteArray();
            };
            screen.exportKundliReport();
            test::waitUntil([&] { return screen.exportProgress()->fraction() > 0.3; });
            test::settleFor(700); // past the bar's half-second delay
            test::saveSnapshot(screen,
                QDir(folder).filePath(
                    QStringLiteral("report_progress_%1_%2.png").arg(tag).arg(width)));
        }
    }

    // A real export of the full report from the Dasha tab, the sheet and the
    // dialog answered at once: report_full.pdf, for looking at its pages; and
    // the chart image shared from the same tab: chart_share.png.
    {
        screens::ChartResultScreen screen(services, screens::testing::india(), std::nullopt,
            static_cast<int>(screens::ChartResultTab::dasha));
        screen.resize(1400, 1000);
        screen.show();
        test::settle();
        auto& hooks = screen.reportFlow()->hooks();
        hooks.options = [](QWidget*, const app::AppSettings&, auto answer) {
            answer(screens::ExportOptions { engine::KundliReportPreset::full, true, false });
        };
        const QString path = QDir(folder).filePath(QStringLiteral("report_full"));
        hooks.save = [path](QWidget*, const QString&, auto answer) { answer(path); };
        QString outcome;
        QObject::connect(screen.reportFlow(), &screens::KundliPdfFlow::statusShown,
            [&](const QString& text) { outcome = text; });
        screen.exportKundliReport();
        test::waitUntil([&] { return !screen.reportFlow()->isBusy(); }, 120000);
        std::printf("%s\n", qPrintable(outcome));

        screen.shareChartImage();
        for (screens::ShareDialog* dialog :
            screen.window()->findChildren<screens::ShareDialog*>()) {
            const QString shared = QDir(folder).filePath(QStringLiteral("chart_share.png"));
            QFile::remove(shared);
            QFile::copy(dialog->request().filePath, shared);
            std::printf("%s\n", qPrintable(shared));
            delete dialog;
        }
    }
    // The held jobs end once their screens are gone; let them before the engine goes.
    app::EngineExecutor::instance().waitForIdle();
    app::EngineExecutor::files().waitForIdle();
    return 0;
}
