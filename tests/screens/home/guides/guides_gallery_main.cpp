// Writes PNGs of the guides, the glossary help and the about card:
//   velari_guides_gallery <output folder>
// Run it under Xvfb or with QT_QPA_PLATFORM=offscreen and open the PNGs.
#include "app/controller/app_controller.h"

#include "app/jyotish_service.h"
#include "app/reminders/notification_service.h"
#include "app/storage/storage_repository.h"
#include "screens/home/guides/about_card.h"
#include "screens/home/guides/glossary_help.h"
#include "screens/home/guides/guide_reader_page.h"
#include "screens/home/guides/help_guides_screen.h"
#include "screens/home/settings/reminders_card.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/snapshot_frame.h"

#include "tests/support/screen_services.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace velari;
using namespace velari::screens;

namespace {

using velari::test::settle;

// Settles first, so layout and paint work left by the caller's last change is in the picture.
// save() takes the image format from the path's .png ending.
void shoot(QWidget& window, const QString& path)
{
    settle();
    window.grab().save(path);
}

} // namespace

int guidesGallery(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The output folder is the first argument or a default under /tmp; mkpath also makes missing
    // parent folders.
    const QString out = argc > 1 ? argv[1] : QStringLiteral("/tmp/velari-guides");
    QDir().mkpath(out);
    velari::test::applySnapshotLook(application);
    // Refuses every link it is handed, so no page drawn here can start a browser.
    const UrlLauncher noBrowser = [](const QUrl&) { return false; };

    // The guide list shows one column at 1399 and two at 1400, so each side of the switch gets two
    // pictures: guides-1399.png from the top and guides-1399-cards.png scrolled down, then the
    // same for 1400.
    for (int width : { 1399, 1400 }) {
        QStackedWidget window;
        // A blank bottom page stands for the screen the guides are pushed over.
        window.addWidget(new QWidget);
        testing::FakeRouter router(window);
        router.pushPage(new HelpGuidesScreen(router, noBrowser));
        window.resize(width, 900);
        window.show();
        shoot(window, out + QStringLiteral("/guides-%1.png").arg(width));
        // Looks inside the current page, the one just pushed, and takes its first scroll area. The
        // page must have one, as the result is used unchecked; a value of 700 past the bar's range
        // is cut to its maximum.
        auto* scroll = window.currentWidget()->findChild<QAbstractScrollArea*>();
        scroll->verticalScrollBar()->setValue(700);
        shoot(window, out + QStringLiteral("/guides-%1-cards.png").arg(width));
    }

    // Both ids must be in the catalogue, because the result of guideById is dereferenced directly.
    for (const char* id : { "manage-kundlis", "lagna-houses" }) {
        QStackedWidget window;
        window.addWidget(new QWidget);
        testing::FakeRouter router(window);
        router.pushPage(
            new GuideReaderPage(*app::guideById(QString::fromLatin1(id)), router, noBrowser));
        window.resize(1200, 900);
        window.show();
        shoot(window, out + QStringLiteral("/reader-%1.png").arg(QString::fromLatin1(id)));
    }

    for (int width : { 1399, 1400 }) {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        // The first callback gives the language of the help. The second, which would open a guide,
        // stays empty because nothing here clicks the guide link.
        TermHelpContext help { [] { return engine::InterpretationLocale::en; }, {} };
        auto* button = new HelpTopicButton(QStringLiteral("tithi"), help);
        column->addWidget(new SectionHeader({ QStringLiteral("Panchang"), QStringLiteral("Today"),
            Icons::today, QColor(0xE6, 0x51, 0x00), button }));
        column->addStretch(1);
        window.resize(width, 900);
        window.show();
        settle();
        button->click();
        settle();
        // A dialog is a window of its own and would be absent from a grab of its parent, so it is
        // shot alone. A sheet lies inside the window, so the whole window is shot. The expected
        // results are help-sheet-1399.png and help-dialog-1400.png.
        if (auto* dialog = window.findChild<QDialog*>()) {
            shoot(*dialog, out + QStringLiteral("/help-dialog-%1.png").arg(width));
            // Closes the dialog before its parent window goes at the end of the round.
            dialog->reject();
        } else {
            shoot(window, out + QStringLiteral("/help-sheet-%1.png").arg(width));
        }
    }

    // The help of a term in Hindi, as a Hindi reader opens it.
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        TermHelpContext help { [] { return engine::InterpretationLocale::hi; }, {} };
        auto* button = new HelpTopicButton(QStringLiteral("lagna"), help);
        column->addWidget(new SectionHeader({ QStringLiteral("Lagna"), QStringLiteral("Ascendant"),
            Icons::today, QColor(0xE6, 0x51, 0x00), button }));
        column->addStretch(1);
        // 1400 is wide enough for the dialog, so this normally writes help-dialog-hi.png.
        window.resize(1400, 900);
        window.show();
        settle();
        button->click();
        settle();
        if (auto* dialog = window.findChild<QDialog*>()) {
            shoot(*dialog, out + QStringLiteral("/help-dialog-hi.png"));
            dialog->reject();
        } else {
            shoot(window, out + QStringLiteral("/help-sheet-hi.png"));
        }
    }

    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new AboutCard(noBrowser));
        column->addStretch(1);
        window.resize(700, 700);
        window.show();
        shoot(window, out + QStringLiteral("/about.png"));
    }
    {
        // The reminders card with a tray that shows messages, two switches on.
        struct Tray : app::NotificationPresenter {
            bool isAvailable() const override { return true; }
            void show(const QString&, const QString&) override { }
        } tray;
        // Declared before the controller and the window, so the folder is removed after they are
        // gone.
        QTemporaryDir folder;
        const std::filesystem::path dir = folder.path().toStdString();
        auto storage = std::make_unique<app::StorageRepository>([dir] { return dir; });
        storage->initStorage();
        // The controller takes over the storage; from here on it is reached through
        // controller.storage().
        app::AppController controller(std::move(storage));
        // Loading comes first, so that copyWith below changes the two switches and keeps the other
        // settings as loaded.
        controller.loadAppState();
        controller.setDisplaySettings(controller.settings().copyWith(
            { .guruRemindersEnabled = true, .remedyTrackerEnabled = true }));
        app::NotificationService notifications(controller.storage(), &tray);
        screens::testing::FakeRouter router;
        velari::test::TestScreenServices services(
            controller, velari::test::sharedTestAssetsService(), router);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new RemindersCard(services, notifications));
        column->addStretch(1);
        window.resize(900, 420);
        window.show();
        shoot(window, out + QStringLiteral("/reminders.png"));
    }
    // Nothing compares the pictures, so a zero says just that the run reached its end.
    return 0;
}
