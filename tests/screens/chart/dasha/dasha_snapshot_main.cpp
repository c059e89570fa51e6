// Renders the Dasha tab of a real kundli to PNG files, for looking at:
// velari_dasha_snapshot [output folder, default /tmp] [width, default 1000].
// The tiles, then Vimshottari and Char at levels 1 and 3.

#include "app/jyotish_service.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "engine/jyotish.h"
#include "screens/chart/dasha/dasha_tab.h"
#include "screens/kit/theme/apply_theme.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace velari;

void settle(int ms = 400)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(QWidget& widget, const QString& path)
{
    settle();
    widget.grab().save(path);
    std::cout << path.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::registerAppFonts(QDir(VELARI_TEST_ASSETS_DIR).filePath("fonts"));
    screens::applyAppTheme(application, app::fullTheme());
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    const int width = argc > 2 ? std::atoi(argv[2]) : 1000;
    QDir().mkpath(folder);

    app::EphemerisFolders folders;
    folders.executableDir = fs::path(VELARI_TEST_ASSETS_DIR).parent_path();
    folders.documentsDir = []() -> fs::path { throw std::runtime_error("no documents folder"); };
    app::JyotishService service(std::make_unique<engine::Jyotish>(), folders);
    service.ensureInitialized();

    app::KundliProfile profile;
    profile.name = "Asha";
    profile.birthDateTime = { 1990, 8, 15, 14, 20, 0, 0 };
    profile.latitude = 19.0760;
    profile.longitude = 72.8777;
    profile.utcOffsetMinutes = 330;
    const engine::VedicChart chart = service.chartForProfile(profile);

    screens::DashaTab tab(service, nullptr);
    tab.resize(width, 900);
    tab.setChart(chart, profile.birthDateTime, profile.name);
    tab.show();
    const QString prefix = folder + "/dasha-w" + QString::number(width);
    save(tab, prefix + "-tiles.png");
    for (int system : { 0, 2 }) {
        tab.chooseSystem(system);
        const QString name = prefix + "-system" + QString::number(system);
        save(tab, name + "-level1.png");
        screens::DashaPeriodBrowser* browser = tab.browser();
        browser->goDeeper();
        browser->jumpToDepth(2);
        save(tab, name + "-level3.png");
    }
    tab.showTiles();
    return 0;
}
