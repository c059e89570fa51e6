// Renders the Daily Forecast, Insights and Lal Kitab pages of a real kundli to
// PNG files, for looking at: velari_pages_snapshot [folder, default /tmp] [width, default 1000].

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/chart/insights/insights_page.h"
#include "screens/chart/lal_kitab/lal_kitab_page.h"
#include "tests/support/screen_services.h"
#include "tests/support/snapshot_frame.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace velari;

// The widget is shown before the wait so that its layout and queued loading can run during waitMs.
// The picture is taken once, after that, and holds whatever the page shows by then.
void save(QWidget& widget, const QString& path, int waitMs)
{
    widget.show();
    test::settleFor(waitMs);
    test::saveSnapshot(widget, path);
}

} // namespace

int pagesSnapshot(int argc, char** argv)
{
    // Must come before the QApplication is built, because Qt chooses its platform plugin in that
    // constructor.
    test::preferOffscreenPlatform();
    QApplication application(argc, argv);
    test::applySnapshotLook(application);
    const QString folder = test::snapshotFolder(argc, argv, QStringLiteral("/tmp"));
    const int width = test::snapshotWidth(argc, argv, 1000);

    // Declared before the controller, so the folder is removed only after the controller that
    // stores into it has been destroyed.
    QTemporaryDir store;
    const auto controllerHolder
        = test::temporaryController(store.path(), std::chrono::milliseconds(500));
    app::AppController& controller = *controllerHolder;
    const auto serviceHolder = test::startedTestAssetsService();
    app::JyotishService& service = *serviceHolder;

    const app::KundliProfile profile = test::snapshotSampleKundli();
    // One cast serves the three pages, so their pictures show the same chart.
    const app::CastKundli cast
        = service.castKundli(velari::test::testPlaceZones(), profile, app::DefaultChartPreferences);
    // With folder /tmp and width 1000 the first picture becomes /tmp/pages-w1000-daily.png.
    const QString prefix = folder + "/pages-w" + QString::number(width);
    screens::testing::FakeRouter router;
    const test::TestScreenServices services(controller, service, router);

    screens::DailyForecastView daily(services, cast);
    daily.resize(width, 900);
    save(daily, prefix + "-daily.png", 6000);
    // Hidden before the next page opens, so one page at a time is on show while waiting.
    daily.hide();

    screens::InsightsTab insights(services, cast);
    insights.resize(width, 900);
    save(insights, prefix + "-insights.png", 3000);
    insights.hide();

    screens::LalKitabTab lalKitab(services, cast);
    lalKitab.resize(width, 900);
    save(lalKitab, prefix + "-lalkitab.png", 4000);
    return 0;
}
