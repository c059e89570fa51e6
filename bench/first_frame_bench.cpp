// Start-up: the time from starting velari to the main shell's first frame,
// with an empty store and with 10,000 saved kundlis, beside the time from
// starting an empty QMainWindow to its first frame. Each start is a fresh
// process on the display the benchmark runs on (run it under Xvfb); the time
// runs from the process's start to the "first frame" line it prints. The
// paired runs start the two in turn and give the median ratio of the pairs.
// The untimed first start of each store keeps the shell's first frame in it,
// as a user's first start does; every timed start then shows that frame
// first, as every later start of the same window size does. The fresh
// install's starts each begin on an empty folder. The paired runs take the
// later starts at 0 and 10,000 kundlis and the fresh install's.
#include "bench/bench_kundlis.h"
#include "bench/ratio_reporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace velari;

namespace {

// The stores the runs start on, by their count of kundlis: made once, and
// opened once by velari before the timing, so every timed start opens a
// store that exists (as every start after the first does).
QString storeWith(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> stores;
    auto& dir = stores[count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        bench::writeKundliStore(dir->path().toStdString(), count);
    }
    return dir->path();
}

// Seconds from the start of the program to its "first frame" line; the
// process is then awaited outside the time.
double secondsToFirstFrame(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const auto start = std::chrono::steady_clock::now();
    process.start(program, {});
    QByteArray out;
    while (!out.contains("first frame\n")) {
        if (!process.waitForReadyRead(30'000)) {
            std::fprintf(stderr, "%s gave no first frame: %s\n", qPrintable(program),
                process.readAllStandardError().constData());
            std::exit(1);
        }
        out += process.readAllStandardOutput();
    }
    const auto end = std::chrono::steady_clock::now();
    process.waitForFinished(30'000);
    return std::chrono::duration<double>(end - start).count();
}

QString programBeside(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

void timeStarts(benchmark::State& state, const QString& program, QProcessEnvironment environment)
{
    (void)secondsToFirstFrame(program, environment); // warms the file cache
    for (auto _ : state)
        state.SetIterationTime(secondsToFirstFrame(program, environment));
}

QProcessEnvironment velariEnvironment(int kundlis)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELARI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VELARI_APP_SUPPORT_DIR"), storeWith(kundlis));
    return environment;
}

// The first start of a fresh install: each start on a folder of its own,
// made untimed, with no store and no kept frame in it.
void wrapperFreshFirstFrame(benchmark::State& state)
{
    const QString program = programBeside("velari");
    (void)secondsToFirstFrame(program, velariEnvironment(0)); // warms the file cache
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir fresh;
        QProcessEnvironment environment = velariEnvironment(0);
        environment.insert(QStringLiteral("VELARI_APP_SUPPORT_DIR"), fresh.path());
        state.ResumeTiming();
        state.SetIterationTime(secondsToFirstFrame(program, environment));
    }
}

void nativeFreshFirstFrame(benchmark::State& state)
{
    timeStarts(
        state, programBeside("velari_empty_window"), QProcessEnvironment::systemEnvironment());
}

// The count of kundlis is the argument; the empty window ignores it and is
// measured again beside each count, so each pair shares the machine's load.
void nativeFirstFrame(benchmark::State& state)
{
    timeStarts(
        state, programBeside("velari_empty_window"), QProcessEnvironment::systemEnvironment());
}

void wrapperFirstFrame(benchmark::State& state)
{
    timeStarts(state, programBeside("velari"), velariEnvironment(int(state.range(0))));
}

// The two starts in turn, velari then the empty window, so that a change in
// the machine's load meets both alike: the time is velari's; "ratio" is the
// median of the pairs' ratios, "emptyMs" the empty window's median. velari's
// environment is made afresh for each start: an empty folder for the fresh
// install's, the same store for the later starts'.
void pairStarts(benchmark::State& state, const std::function<QProcessEnvironment()>& ours)
{
    const QString velari = programBeside("velari");
    const QString empty = programBeside("velari_empty_window");
    const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    (void)secondsToFirstFrame(velari, ours());
    (void)secondsToFirstFrame(empty, plain);
    std::vector<double> ratios;
    std::vector<double> emptySeconds;
    for (auto _ : state) {
        state.PauseTiming();
        const QProcessEnvironment environment = ours();
        state.ResumeTiming();
        const double a = secondsToFirstFrame(velari, environment);
        const double b = secondsToFirstFrame(empty, plain);
        state.SetIterationTime(a);
        ratios.push_back(a / b);
        emptySeconds.push_back(b);
    }
    const auto median = [](std::vector<double> values) {
        std::ranges::sort(values);
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    state.counters["ratio"] = median(ratios);
    state.counters["emptyMs"] = 1000 * median(emptySeconds);
}

void pairedFirstFrame(benchmark::State& state)
{
    const QProcessEnvironment ours = velariEnvironment(int(state.range(0)));
    pairStarts(state, [&ours] { return ours; });
}

// The first start of a fresh install beside the empty window, in turn.
void pairedFreshFirstFrame(benchmark::State& state)
{
    std::vector<std::unique_ptr<QTemporaryDir>> folders; // removed once the runs are done
    pairStarts(state, [&folders] {
        folders.push_back(std::make_unique<QTemporaryDir>());
        QProcessEnvironment environment = velariEnvironment(0);
        environment.insert(QStringLiteral("VELARI_APP_SUPPORT_DIR"), folders.back()->path());
        return environment;
    });
}

} // namespace

BENCHMARK(nativeFirstFrame)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(wrapperFirstFrame)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(nativeFirstFrame)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(wrapperFirstFrame)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(nativeFreshFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(wrapperFreshFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(pairedFirstFrame)
    ->Arg(0)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(pairedFreshFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "Run the start-up benchmark on a display, such as xvfb-run -a\n");
        return 1;
    }
    // Three rounds: each is forty starts of each side.
    return velari::bench::runWithRatios(argc, argv, 3);
}
