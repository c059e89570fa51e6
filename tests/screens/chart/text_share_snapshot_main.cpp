// Renders the chart result screen while it prepares all calculations (the
// busy card) and after a failed copy (its message), wide and narrow, with
// English and Hindi readings, to PNG files for looking at:
// velari_text_share_snapshot [output folder, default /tmp].

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/chart_text_share.h"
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

#include <future>

using namespace velari;

// Runs through two languages, two widths and two outcomes. Each of the eight passes saves one
// picture: the busy card when the build succeeds, the message when it fails.
int textShareSnapshot(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when it is constructed.
    test::preferOffscreenPlatform();
    QApplication application(argc, argv);
    test::applySnapshotLook(application);
    const QString folder = test::snapshotFolder(argc, argv, QStringLiteral("/tmp"));

    const auto serviceHolder = test::startedTestAssetsService();
    QTemporaryDir dir;
    const auto controllerHolder
        = test::temporaryController(dir.path(), std::chrono::milliseconds(2000));
    app::AppController& controller = *controllerHolder;
    screens::testing::FakeRouter router;
    const test::TestScreenServices services(controller, *serviceHolder, router);

    for (const auto language :
        { app::InterpretationLanguage::en, app::InterpretationLanguage::hi }) {
        // Applied before the screen is built, so the screen starts in the language of this pass.
        controller.setDisplaySettings(controller.settings().copyWith(
            { .interpretationLanguage = language, .seenContextualTermHelp = true }));
        const char* lang = language == app::InterpretationLanguage::en ? "en" : "hi";
        for (const int width : { 1400, 800 }) {
            for (const bool failing : { false, true }) {
                screens::ChartResultScreen screen(
                    services, screens::testing::india(), std::nullopt, 5, nullptr);
                screen.resize(width, 1000);
                screen.show();
                test::settle();
                // Holds the builder back until the picture of the busy card is taken. The future
                // is shared because the lambda that captures it must be copyable.
                auto gate = std::make_shared<std::promise<void>>();
                auto opened = gate->get_future().share();
                screen.textShare()->setBuilder(
                    [opened, failing](const app::CastKundli&,
                        const reports::FullCalculationsRequest&) -> std::string {
                        // Blocks the thread that builds the text, so it can't be the main one:
                        // that thread has to go on painting and later open the gate.
                        opened.wait();
                        if (failing) throw engine::CalculationException("no ephemeris");
                        return "text";
                    });
                screen.copyFullCalculations();
                // Gives the busy card time to appear while the builder is still waiting.
                test::settleFor(200);
                // The busy card looks the same before a failure, so one picture for each width and
                // language is enough.
                if (!failing) {
                    test::saveSnapshot(screen,
                        QDir(folder).filePath(
                            QStringLiteral("preparing_%1_%2.png").arg(lang).arg(width)));
                }
                // Must happen in both outcomes and before the wait below; with the gate closed,
                // the preparation would never end.
                gate->set_value();
                // Waits for the screen's own flag and not just for the builder, because the result
                // still has to come back to the screen.
                test::waitUntil([&] { return !screen.preparingCalculations(); });
                test::settleFor(400); // the message fades in
                if (failing) {
                    test::saveSnapshot(screen,
                        QDir(folder).filePath(
                            QStringLiteral("copy_failed_%1_%2.png").arg(lang).arg(width)));
                }
            }
        }
    }
    return 0;
}
