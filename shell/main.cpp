// The Velari application: the window and its start-up. No command-line options.
#include "app/executor/engine_executor.h"
#include "shell/app_root.h"
#include "shell/application_pages.h"
#include "shell/startup_paths.h"
#include "screens/kit/blocks/brand.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velari"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velari"));
    QApplication::setWindowIcon(QIcon(velari::screens::appIconPath()));

    const velari::shell::StartupPaths paths = velari::shell::StartupPaths::fromProcess();
    velari::shell::StartupOptions options;
    options.fontsDir = paths.fontsDir();
    options.pages = velari::shell::applicationPages;
    if (paths.appSupportDir) {
        const std::filesystem::path dir = *paths.appSupportDir;
        options.appSupportDirectory = [dir] { return dir; };
    }
    velari::shell::AppRoot root(std::move(options));
    root.resize(1280, 800);
    root.show();
    const int exitCode = application.exec();
    // Engine work still running (a place look-up, a chart) must finish before
    // the windows and tables it reads are destroyed.
    velari::app::EngineExecutor::instance().waitForIdle();
    velari::app::EngineExecutor::files().waitForIdle();
    return exitCode;
}
