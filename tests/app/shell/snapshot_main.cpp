// Starts the application window in a temporary home and writes PNGs of it:
//   velari_shell_snapshot --out prefix [--width 1400] [--height 900]
// writes prefix-boot.png, prefix-shell.png, and on narrow windows also
// prefix-drawer.png (the navigation menu open) and prefix-tab3.png.
#include "app/shell/app_root.h"
#include "app/shell/main_shell.h"
#include "screens/home/blocks/page_scaffold.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "PNG prefix.", "prefix" });
    parser.addOption({ "width", "Window width.", "px", "1400" });
    parser.addOption({ "height", "Window height.", "px", "900" });
    parser.process(application);
    const QString prefix = parser.value("out");

    // Declared before root, so the folder outlives the window that works in it and is deleted when
    // main returns.
    QTemporaryDir home;
    velari::app::StartupOptions options;
    options.bootLog = { home.path().toStdString(), std::nullopt, home.path().toStdString() };
    const std::filesystem::path support = home.path().toStdString();
    options.appSupportDirectory = [support] { return support; };
    options.startEngine = false;
    velari::app::AppRoot root(std::move(options));
    root.resize(parser.value("width").toInt(), parser.value("height").toInt());
    root.show();
    // A zero timer fires once exec runs the event loop, so this picture is queued here but taken
    // there.
    QTimer::singleShot(0, [&] { root.grab().save(prefix + "-boot.png"); });
    // The later pictures form a chain of timers that starts with this signal. Both exit calls
    // stand at its end, after the last save. The waits run in the event loop, so painting goes on
    // between a change and its picture.
    QObject::connect(&root, &velari::app::AppRoot::fullThemeChanged, [&] {
        QTimer::singleShot(400, [&] {
            root.grab().save(prefix + "-shell.png");
            auto* shell = root.shell();
            shell->selectTab(3);
            // The pointer is captured by copy because shell is a local of a lambda that has
            // returned when the timer fires; root, prefix and application live in main until exec
            // ends.
            QTimer::singleShot(200, [&, shell] {
                root.grab().save(prefix + "-tab3.png");
                if (!shell->isWideLayout()) {
                    shell->scaffold()->openDrawer();
                    QTimer::singleShot(200, [&] {
                        root.grab().save(prefix + "-drawer.png");
                        application.exit(0);
                    });
                } else {
                    // A wide window has no drawer step; it opens a new kundli instead and saves
                    // prefix-snackbar.png.
                    shell->openNewKundli();
                    QTimer::singleShot(300, [&] {
                        root.grab().save(prefix + "-snackbar.png");
                        application.exit(0);
                    });
                }
            });
        });
    });
    return application.exec();
}
