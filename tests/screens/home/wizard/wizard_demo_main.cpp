// Shows the kundli wizard and writes a PNG of each step at a window size:
//   velari_wizard_demo <output folder> [width height]
// Run it under Xvfb or with QT_QPA_PLATFORM=offscreen and open the PNGs.
#include "app/controller/app_controller.h"
#include "app/places/places.h"
#include "app/storage/storage_repository.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/kit/inputs/city_search_field.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/screens/home/wizard/wizard_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/snapshot_frame.h"

#include "tests/support/screen_services.h"
#include "tests/support/test_paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace velari;
using namespace velari::screens;

// Drives a KundliWizardPage through its three steps as a user would, typing into and clicking
// widgets found by object name, and saves a PNG of the states worth looking at. The page runs on a
// real AppController whose storage lives in a temporary folder, and a FakeRouter over a stacked
// widget stands in for navigation. Each picture shows what the earlier input left behind, so a
// step that is moved or dropped changes the ones after it.
int wizardDemo(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString out = argc > 1 ? argv[1] : QStringLiteral("/tmp/velari-wizard");
    // Both sizes count only when both are given: with a width alone argc is 3 and the window falls
    // back to 1400 by 900.
    const int width = argc > 3 ? QString(argv[2]).toInt() : 1400;
    const int height = argc > 3 ? QString(argv[3]).toInt() : 900;
    QDir().mkpath(out);
    velari::test::applySnapshotLook(application);
    app::setPlaceAssetsDir(velari::test::testAssetsDir());

    QTemporaryDir folder;
    // The folder is declared before the controller, so it is removed only after the controller
    // that takes over the storage is destroyed.
    const std::filesystem::path dir = folder.path().toStdString();
    auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
    storage->initStorage();
    app::AppController controller(std::move(storage));
    controller.loadAppState();

    QStackedWidget window;
    window.addWidget(new QLabel("Kundli list"));
    // Only the wizard: a saved kundli closes it, as without a chart screen.
    testing::FakeRouter navigator(window);
    navigator.chartAvailable = false;
    velari::test::TestScreenServices services(
        controller, velari::test::sharedTestAssetsService(), navigator);
    auto* wizard = new KundliWizardPage(services);
    navigator.pushPage(wizard);
    window.resize(width, height);
    window.show();
    testing::waitUntil([&] { return wizard->findChild<CitySearchField*>("cityField") != nullptr; });
    testing::settle();

    const QString tag = QStringLiteral("%1x%2").arg(width).arg(height);
    // Names join size and step, as in 1400x900-step1.png, so runs at several sizes can share a
    // folder.
    auto shot = [&](const QString& name) {
        QElapsedTimer slide; // let the step's slide finish
        slide.start();
        testing::waitUntil([&] { return slide.elapsed() > 400; });
        testing::settle();
        window.grab().save(QStringLiteral("%1/%2-%3.png").arg(out, tag, name));
    };
    auto* primary = wizard->findChild<QPushButton*>("primaryButton");
    QTest::keyClicks(wizard->findChild<QLineEdit*>("nameEdit"), "Asha Rao");
    shot("step1");
    primary->click();
    for (const char* row : { "dateRow", "timeRow" }) {
        // The timer is set before the row is clicked because a modal dialog can hold control until
        // it closes. The callback then runs inside the dialog's event loop, and its reject lets
        // the demo go on.
        QTimer::singleShot(300, [&, row] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->grab().save(QStringLiteral("%1/%2-picker-%3.png").arg(out, tag, row));
            dialog->reject();
        });
        QMetaObject::invokeMethod(wizard->findChild<QWidget*>(row), "clicked");
    }
    wizard->findChild<QLineEdit*>("secondsEdit")->setText("75");
    primary->click();
    shot("step2-error");
    wizard->findChild<QLineEdit*>("secondsEdit")->setText("5");
    primary->click();
    shot("step3");
    auto* field = wizard->findChild<CitySearchField*>("cityField");
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), "del");
    testing::waitUntil([&] { return field->isDropDownShown(); });
    shot("step3-search");
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    wizard->findChild<QAbstractButton*>("manualSwitch")->click();
    shot("step3-manual");
    wizard->findChild<QAbstractButton*>("dmsSwitch")->click();
    wizard->findChild<QLineEdit*>("latDeg")->setText("95");
    // 5.5 is not in the hours:minutes form and 95 is past 90 degrees, so one picture covers both
    // errors.
    wizard->findChild<QLineEdit*>("offsetEdit")->setText("5.5");
    primary->click();
    shot("step3-dms-errors");
    wizard->findChild<QLineEdit*>("latDeg")->setText("22");
    wizard->findChild<QLineEdit*>("offsetEdit")->setText("5:30");
    primary->click();
    // Grabbed directly, since shot waits over 400 ms first and the busy state could be gone by
    // then.
    window.grab().save(QStringLiteral("%1/%2-busy.png").arg(out, tag));
    testing::settle();
    return 0;
}
