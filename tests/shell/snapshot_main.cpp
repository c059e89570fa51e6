// Starts the application window in a temporary home and writes PNGs of it:
//   velari_shell_snapshot --out prefix [--width 1400] [--height 900] [--support folder]
// writes prefix-boot.png, prefix-first-frame.png, prefix-shell.png, and on narrow windows also
// prefix-drawer.png (the navigation menu open); every width prefix-tab3.png,
// wide ones prefix-new-kundli.png and prefix-exit.png (the exit question);
// prefix-tab3-first-frame.png is the frame right after Panchang is chosen.
// With --hold-kundlis the read of the saved kundlis waits until
// prefix-home-loading.png and prefix-kundli-loading.png (Home and the Kundli
// tab in their loading state, then prefix-guru-loading.png and
// prefix-settings-loading.png) are written, then prefix-home-loaded.png and
// prefix-kundli-loaded.png show them arrived; nothing else is written.
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/main_shell.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <condition_variable>
#include <memory>
#include <mutex>

int shellSnapshot(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "out", "PNG prefix.", "prefix" });
    parser.addOption({ "width", "Window width.", "px", "1400" });
    parser.addOption({ "height", "Window height.", "px", "900" });
    parser.addOption({ "fail-storage", "Show the start-up failure (prefix-failed.png)." });
    parser.addOption(
        { "support", "Use this data folder (a store to show) instead of an empty one.", "folder" });
    parser.addOption({ "hold-kundlis",
        "Hold the read of the saved kundlis for the loading states (prefix-*-loading.png)." });
    parser.process(application);
    const QString prefix = parser.value("out");
    // The file lane is held by a job of its own, so the read waits behind it.
    struct Latch {
        std::mutex mutex;
        std::condition_variable wake;
        bool open = false;
        void release()
        {
            {
                const std::lock_guard lock(mutex);
                open = true;
            }
            wake.notify_all();
        }
    };
    auto latch = std::make_shared<Latch>();
    const bool hold = parser.isSet("hold-kundlis");
    if (hold)
        velari::app::EngineExecutor::files().run(
            nullptr,
            [latch] {
                std::unique_lock lock(latch->mutex);
                latch->wake.wait(lock, [&] { return latch->open; });
            },
            [] {}, {});

    QTemporaryDir home;
    velari::shell::StartupOptions options;
    options.bootLog = { home.path().toStdString(), std::nullopt, home.path().toStdString() };
    const std::filesystem::path support = parser.isSet("support")
        ? std::filesystem::path(parser.value("support").toStdString())
        : std::filesystem::path(home.path().toStdString());
    options.appSupportDirectory = [support] { return support; };
    if (parser.isSet("fail-storage"))
        options.appSupportDirectory = []() -> std::filesystem::path {
            throw std::runtime_error(
                "The application-support directory is not available: permission denied");
        };
    options.startEngine = false;
    options.pages = velari::shell::applicationPages;
    velari::shell::AppRoot root(std::move(options));
    root.resize(parser.value("width").toInt(), parser.value("height").toInt());
    root.show();
    QTimer::singleShot(0, [&] { root.grab().save(prefix + "-boot.png"); });
    // The shell as its first frame paints it, before anything that waits for that frame.
    QObject::connect(&root, &velari::shell::AppRoot::shellShown,
        [&] { root.grab().save(prefix + "-first-frame.png"); });
    QObject::connect(&root, &velari::shell::AppRoot::bootstrapFailed, [&] {
        QTimer::singleShot(300, [&] {
            root.grab().save(prefix + "-failed.png");
            application.exit(0);
        });
    });
    if (hold) {
        QObject::connect(&root, &velari::shell::AppRoot::fullThemeChanged, [&] {
            QTimer::singleShot(400, [&] {
                auto* shell = root.shell();
                const auto grab = [&](int tab, const char* name) {
                    shell->selectTab(tab);
                    (void)QTest::qWaitFor([&] { return shell->tabPage(tab) != nullptr; }, 5000);
                    // Lets the page's loads and animations finish: a tool.
                    QEventLoop settle;
                    QTimer::singleShot(300, &settle, &QEventLoop::quit);
                    settle.exec();
                    root.grab().save(prefix + name);
                };
                grab(0, "-home-loading.png");
                grab(2, "-kundli-loading.png");
                grab(1, "-guru-loading.png");
                grab(5, "-settings-loading.png");
                latch->release();
                (void)QTest::qWaitFor([&] { return root.controller()->profilesLoaded(); }, 30000);
                grab(0, "-home-loaded.png");
                grab(2, "-kundli-loaded.png");
                application.exit(0);
            });
        });
        const int status = application.exec();
        latch->release();
        return status;
    }
    QObject::connect(&root, &velari::shell::AppRoot::fullThemeChanged, [&] {
        QTimer::singleShot(400, [&] {
            root.grab().save(prefix + "-shell.png");
            auto* shell = root.shell();
            for (int tab : { 2, 5 }) {
                shell->selectTab(tab);
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                root.grab().save(prefix + QString("-tab%1.png").arg(tab));
            }
            shell->selectTab(3);
            // What the frame right after the choice paints: the tab's loading state.
            root.grab().save(prefix + "-tab3-first-frame.png");
            QTimer::singleShot(200, [&, shell] {
                root.grab().save(prefix + "-tab3.png");
                if (!shell->isWideLayout()) {
                    shell->scaffold()->openDrawer();
                    QTimer::singleShot(200, [&] {
                        root.grab().save(prefix + "-drawer.png");
                        application.exit(0);
                    });
                } else {
                    shell->openNewKundli();
                    QTimer::singleShot(300, [&] {
                        root.grab().save(prefix + "-new-kundli.png");
                        root.close();
                        QTimer::singleShot(300, [&] {
                            if (root.exitDialog())
                                root.exitDialog()->grab().save(prefix + "-exit.png");
                            application.exit(0);
                        });
                    });
                }
            });
        });
    });
    return application.exec();
}
