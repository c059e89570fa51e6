// Renders the Daily Forecast, Insights and Lal Kitab pages of a real kundli to
// PNG files, for looking at: velari_pages_snapshot [folder, default /tmp] [width, default 1000].

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/storage/storage_repository.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "engine/jyotish.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/chart/insights/insights_page.h"
#include "screens/chart/lal_kitab/lal_kitab_page.h"
#include "screens/kit/theme/apply_theme.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace velari;

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(QWidget& widget, const QString& path, int waitMs)
{
    widget.show();
    wait(waitMs);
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

    QTemporaryDir store;
    auto storage = std::make_unique<app::StorageRepository>(
        [&store] { return fs::path(store.path().toStdString()); }, std::chrono::milliseconds(500));
    storage->initStorage();
    app::AppController controller(std::move(storage), [](engine::InterpretationLocale) {});
    controller.loadAppState();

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
    const QString prefix = folder + "/pages-w" + QString::number(width);

    screens::DailyForecastView daily(controller, service, nullptr, profile, chart);
    daily.resize(width, 900);
    save(daily, prefix + "-daily.png", 6000);
    daily.hide();

    screens::InsightsTab insights(controller, service, nullptr, profile, chart);
    insights.resize(width, 900);
    save(insights, prefix + "-insights.png", 3000);
    insights.hide();

    screens::LalKitabTab lalKitab(service, nullptr, chart, profile);
    lalKitab.resize(width, 900);
    save(lalKitab, prefix + "-lalkitab.png", 4000);
    return 0;
}
