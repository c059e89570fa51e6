// The main of the benchmarks that need no window: the registered checks
// first, then the table and the ratios of the "wrapper..." benchmarks to their
// "native..." baselines. Built with VELARI_BENCH_CORE_APP it runs them under a
// QCoreApplication, for the services that post to an event loop.

#ifdef VELARI_BENCH_CORE_APP
#include <QCoreApplication>
#endif

#include "bench/bench_checks.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
#ifdef VELARI_BENCH_CORE_APP
    QCoreApplication application(argc, argv);
#endif
    if (!velari::bench::registeredChecksHold()) return 1;
    return velari::bench::runWithRatios(argc, argv);
}
