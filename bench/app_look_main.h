#pragma once

// The main of a page benchmark under the application's fonts and theme: the
// page is set up once; with VELARI_SNAPSHOT_DIR set it only saves its
// pictures there, otherwise the runs print their ratios between the load
// before and after.

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "bench/bench_teardown.h"
#include "bench/bench_wait.h"
#include "bench/ratio_reporter.h"
#include "screens/kit/theme/apply_theme.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDir>

#include <functional>

namespace velari::bench {

inline int runAppLookBench(int argc, char** argv, const std::function<void()>& setUp,
    const std::function<void(const QString&)>& saveSnapshots)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::registerAppFonts(QDir(velari::test::testAssetsDir()).filePath("fonts"));
    screens::applyAppTheme(application, app::fullTheme());
    setUp();
    if (const QString folder = qEnvironmentVariable("VELARI_SNAPSHOT_DIR"); !folder.isEmpty()) {
        saveSnapshots(folder);
        runBenchEnds();
        return 0;
    }
    printLoad("before");
    const int result = runWithRatios(argc, argv);
    printLoad("after");
    runBenchEnds();
    return result;
}

} // namespace velari::bench
