// The Velari application: the window and its start-up. No command-line options.
#include "app/shell/app_root.h"
#include "app/shell/application_pages.h"
#include "app/shell/startup_paths.h"
#include "screens/home/blocks/brand.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velari"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velari"));
    QApplication::setWindowIcon(QIcon(velari::screens::appIconPath()));

    const velari::app::StartupPaths paths = velari::app::StartupPaths::fromProcess();
    velari::app::StartupOptions options;
    options.fontsDir = paths.fontsDir();
    options.pages = velari::app::applicationPages;
    if (paths.appSupportDir) {
        const std::filesystem::path dir = *paths.appSupportDir;
        options.appSupportDirectory = [dir] { return dir; };
    }
    velari::app::AppRoot root(std::move(options));
    root.resize(1280, 800);
    root.show();
    return application.exec();
}
