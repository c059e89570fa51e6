// Renders the Dasha tab of a real kundli to PNG files, for looking at:
// velari_dasha_snapshot [output folder, default /tmp] [width, default 1000] [hi].
// The tiles, then Vimshottari and Char at levels 1, 3 and 5; with "hi" the
// interpretation language is Hindi (the Char signs read in Hindi).

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "tests/support/screen_services.h"
#include "tests/support/snapshot_frame.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>

#include <memory>

namespace {

using namespace velari;

void save(QWidget& widget, const QString& path)
{
    test::settleFor(400);
    test::saveSnapshot(widget, path);
}

} // namespace

int dashaSnapshot(int argc, char** argv)
{
    test::preferOffscreenPlatform();
    QApplication application(argc, argv);
    test::applySnapshotLook(application);
    const QString folder = test::snapshotFolder(argc, argv, QStringLiteral("/tmp"));
    const int width = test::snapshotWidth(argc, argv, 1000);

    const auto service = test::startedTestAssetsService();
    const app::KundliProfile profile = test::snapshotSampleKundli();
    const auto cast = std::make_shared<const app::CastKundli>(
        service->castKundli(velari::test::testPlaceZones(), profile, app::DefaultChartPreferences));

    const test::OwnScreenServices services({}, service.get());
    const bool hindi = argc > 3 && QString(argv[3]) == "hi";
    if (hindi)
        services.controller().setDisplaySettings(services.controller().settings().copyWith(
            { .interpretationLanguage = app::InterpretationLanguage::hi }));
    screens::DashaTab tab(services);
    tab.resize(width, 900);
    tab.setKundli(cast);
    tab.show();
    const QString prefix = folder + "/dasha-w" + QString::number(width) + (hindi ? "-hi" : "");
    save(tab, prefix + "-tiles.png");
    for (int system : { 0, 2 }) {
        tab.chooseSystem(system);
        const QString name = prefix + "-system" + QString::number(system);
        save(tab, name + "-level1.png");
        screens::DashaPeriodBrowser* browser = tab.browser();
        browser->goDeeper();
        browser->jumpToDepth(2);
        save(tab, name + "-level3.png");
        browser->goDeeper(); // the running Praana, periods of hours
        save(tab, name + "-level5.png");
    }
    tab.showTiles();
    return 0;
}
