// Renders the panchang tab over the hand-made days and calendars to PNG
// files, for looking at: "Today" at two widths and each calendar tab.

#include "screens/kit/theme/apply_theme.h"
#include "screens/tools/panchang/panchang_screen.h"
#include "tests/screens/tools/panchang/panchang_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/snapshot_frame.h"

#include <QApplication>
#include <QDir>

using namespace velari;
using namespace velari::screens;
using namespace velari::screens::testing;

int panchangSnapshot(int argc, char** argv)
{
    QApplication application(argc, argv);
    velari::test::applySnapshotLook(application);
    // The argument is a path prefix, not a folder, because each suffix is appended straight to it:
    // the default gives /tmp/panchang-today-1000.png and /tmp/panchang-tab1.png.
    const QString out
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/panchang");

    ControllerFixture fixture;
    app::KundliProfile k;
    k.id = "k-1";
    k.name = "Asha";
    k.birthDateTime = { 1990, 5, 1, 10, 0, 0, 0 };
    // The profile must be in the controller before the overlay is chosen, since the loop below
    // selects it by the same id, "k-1".
    fixture.controller->saveProfile(k);
    FakeRouter router;
    auto source = std::make_shared<FakePanchangSource>();
    PanchangScreenDeps deps;
    deps.source = source;
    deps.cities = [] { return std::vector<app::Place> { delhi(), pune() }; };
    // 09:30 in India.
    PanchangScreen screen(fixture.servicesFor(router,
                              [] {
                                  // 10 March 2026 is a Tuesday, the weekday panchangOf writes for
                                  // every date.
                                  return engine::instantFromCivilUtc({ 2026, 3, 10, 4, 0, 0, 0 });
                              }),
        deps);
    for (int width : { 1000, 1500 }) {
        screen.resize(width, 1000);
        screen.show();
        // The day arrives as a reply through the event loop, so grabbing before this would picture
        // the screen without it.
        settle();
        screen.grab().save(out + QStringLiteral("-today-%1.png").arg(width));
    }
    screen.resize(1200, 900);
    for (int tab = 1; tab <= 3; ++tab) {
        screen.selectPanchangTab(tab);
        // Tab 3 needs a kundli chosen before settle, so that the reply carrying the overlay chart
        // is in the picture.
        if (tab == 3) screen.selectOverlayKundli(std::string("k-1"));
        settle();
        screen.grab().save(out + QStringLiteral("-tab%1.png").arg(tab));
    }
    return 0;
}
