#pragma once

// Paired runs: every "wrapper..." benchmark is set beside its "native..."
// twin (the same name after the prefix), and any other pair a program names.
// The first round runs the benchmarks as asked (the usual table); further
// rounds run each pair's baseline and then its measured side again, so that
// the two take turns, A B A B, and a change in the machine's load meets both
// alike. Each round gives one ratio, of the CPU times, or of the wall times
// where they measure their own time (UseManualTime, such as the starts of
// other processes); the median of the rounds' ratios is printed with its
// range, both sides' medians and the load average.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velari::bench {

// A measured benchmark and its baseline, by their full names.
struct BenchPair {
    std::string measured;
    std::string baseline;
};

inline double medianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The one-minute load average, or -1 where the system gives none.
inline double oneMinuteLoad()
{
    double load[1] {};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Later rounds only record: the table is the first round's.
    void setQuiet(bool quiet) { m_quiet = quiet; }

    bool ReportContext(const Context& context) override
    {
        if (m_quiet) return true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        if (!m_quiet) ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const bool manual = name.find("/manual_time") != std::string::npos;
            m_samples[name].push_back(
                manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime());
            m_units[name] = benchmark::GetTimeUnitString(run.time_unit);
        }
    }

    void Finalize() override
    {
        if (!m_quiet) ConsoleReporter::Finalize();
    }

    // The wrapper/native twins among the benchmarks run so far, then the
    // named pairs that ran.
    std::vector<BenchPair> pairs(const std::vector<BenchPair>& named) const
    {
        std::vector<BenchPair> out;
        for (const auto& [name, samples] : m_samples) {
            if (name.rfind("wrapper", 0) != 0) continue;
            const std::string native = "native" + name.substr(7);
            if (m_samples.count(native)) out.push_back({ name, native });
        }
        for (const BenchPair& pair : named)
            if (m_samples.count(pair.measured) && m_samples.count(pair.baseline))
                out.push_back(pair);
        return out;
    }

    void noteLoad(const BenchPair& pair) { m_load[pair.measured] = oneMinuteLoad(); }

    void printRatios(const std::vector<BenchPair>& pairs)
    {
        if (pairs.empty()) return;
        std::printf("\nmeasured / baseline, median of the rounds' ratios (A B A B):\n");
        for (const BenchPair& pair : pairs) {
            const std::vector<double>& a = m_samples[pair.measured];
            const std::vector<double>& b = m_samples[pair.baseline];
            std::vector<double> ratios;
            for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
                if (b[i] > 0) ratios.push_back(a[i] / b[i]);
            if (ratios.empty()) continue;
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            std::printf("%-44s %10.4g %s  baseline %-30s %10.4g %s  ratio %.3f (%.3f-%.3f, %zu "
                        "pairs)  load %.2f\n",
                pair.measured.c_str(), medianOf(a), m_units[pair.measured], pair.baseline.c_str(),
                medianOf(b), m_units[pair.baseline], medianOf(ratios), *low, *high, ratios.size(),
                m_load.count(pair.measured) ? m_load[pair.measured] : oneMinuteLoad());
        }
    }

private:
    bool m_quiet = false;
    std::map<std::string, std::vector<double>> m_samples; // in each run's own time unit
    std::map<std::string, const char*> m_units;
    std::map<std::string, double> m_load;
};

// A benchmark's full name as a filter that matches it alone.
inline std::string exactFilter(const std::string& name)
{
    std::string out = "^";
    for (char c : name) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out + "$";
}

// The rounds: VELARI_BENCH_ROUNDS in the environment, else the program's own.
inline int benchRounds(int fallback)
{
    const char* text = std::getenv("VELARI_BENCH_ROUNDS");
    const int rounds = text ? std::atoi(text) : fallback;
    return rounds > 0 ? rounds : fallback;
}

inline int runWithRatios(
    int argc, char** argv, int rounds = 5, const std::vector<BenchPair>& named = {})
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    std::printf("load at the start: %.2f\n", oneMinuteLoad());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::vector<BenchPair> pairs = reporter.pairs(named);
    reporter.setQuiet(true);
    const int total = benchRounds(rounds);
    for (int round = 1; round < total; ++round)
        for (const BenchPair& pair : pairs) {
            benchmark::RunSpecifiedBenchmarks(&reporter, exactFilter(pair.baseline));
            benchmark::RunSpecifiedBenchmarks(&reporter, exactFilter(pair.measured));
            reporter.noteLoad(pair);
        }
    reporter.printRatios(pairs);
    std::printf("load at the end: %.2f\n", oneMinuteLoad());
    benchmark::Shutdown();
    return 0;
}

} // namespace velari::bench
