// The Velari application: the window and its start-up. No command-line options.
#include "app/bootlog/boot_log.h"
#include "app/executor/engine_executor.h"
#include "app/storage/storage_repository.h"
#include "screens/kit/blocks/brand.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/single_instance.h"
#include "shell/startup_paths.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <cstdio>

namespace {

// Brings the window up from wherever it is: minimised, behind others.
void bringToFront(QWidget& window)
{
    window.show();
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
}

// The folder the store lives under: the one the lock and the local socket
// of the single instance are for.
QString dataFolder(const velari::shell::StartupPaths& paths)
{
    try {
        const std::filesystem::path dir = paths.appSupportDir
            ? *paths.appSupportDir
            : velari::app::platformAppSupportDirectory();
        return QString::fromStdString(dir.string());
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Before Qt is started: without a display it would abort with a long
    // plugin message that does not tell a user what is missing.
    if (const auto message = velari::shell::missingDisplayMessage()) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velari"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velari"));
    QApplication::setWindowIcon(QIcon(velari::screens::appIconPath()));

    const velari::shell::StartupPaths paths = velari::shell::StartupPaths::fromProcess();
    const QString folder = dataFolder(paths);
    std::unique_ptr<velari::shell::SingleInstance> instance;
    if (!folder.isEmpty()) {
        instance = std::make_unique<velari::shell::SingleInstance>(folder);
        if (!instance->isPrimary()) {
            if (instance->activateRunning(10000)) {
                std::printf("Velari is already running; its window was brought to the front.\n");
                return 0;
            }
            std::fprintf(stderr,
                "Velari is already running for %s but does not answer; close it and try again.\n",
                folder.toLocal8Bit().constData());
            return 1;
        }
    }

    velari::shell::StartupOptions options;
    options.fontsDir = paths.fontsDir();
    options.pages = velari::shell::applicationPages;
    if (paths.appSupportDir) {
        const std::filesystem::path dir = *paths.appSupportDir;
        options.appSupportDirectory = [dir] { return dir; };
    }
    velari::shell::AppRoot root(std::move(options));
    // The first window fits the screen it opens on, centred.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect frame = velari::shell::initialWindowGeometry(
        QSize(1280, 800), screen != nullptr ? screen->availableGeometry() : QRect());
    root.resize(frame.size());
    root.move(frame.topLeft());
    root.show();
    if (instance) {
        QObject::connect(
            instance.get(), &velari::shell::SingleInstance::activationRequested, &root, [&root] {
                bringToFront(root);
                velari::app::BootLog::write(
                    "instance: a second start brought the window to the front");
            });
    }
    const int exitCode = application.exec();
    // Engine work still running (a place look-up, a chart) must finish before
    // the windows and tables it reads are destroyed.
    velari::app::EngineExecutor::instance().waitForIdle();
    velari::app::EngineExecutor::files().waitForIdle();
    return exitCode;
}
