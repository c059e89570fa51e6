// The main of the benchmarks that build or paint widgets: one QApplication
// on the offscreen platform unless the caller chose one. A benchmark built
// with VELARI_BENCH_APP_LOOK measures under the application's fonts and full
// theme, as its screens are shown, and prints the machine's load before and
// after. After the table come the ratios of the "wrapper..." benchmarks to
// their "native..." baselines.

#include <QApplication>

#ifdef VELARI_BENCH_APP_LOOK
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "screens/kit/theme/apply_theme.h"

#include "bench/bench_wait.h"

#include <QDir>
#endif

#include "bench/bench_teardown.h"
#include "bench/ratio_reporter.h"
#include "tests/support/test_paths.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
#ifdef VELARI_BENCH_APP_LOOK
    velari::app::registerAppFonts(QDir(velari::test::testAssetsDir()).filePath("fonts"));
    velari::screens::applyAppTheme(application, velari::app::fullTheme());
    velari::bench::printLoad("before");
    const int result = velari::bench::runWithRatios(argc, argv);
    velari::bench::printLoad("after");
#else
    const int result = velari::bench::runWithRatios(argc, argv);
#endif
    velari::bench::runBenchEnds();
    return result;
}
