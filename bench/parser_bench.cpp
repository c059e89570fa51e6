// The intent parser on a 200-character question, beside a baseline that only
// lower-cases and splits the same text into words: the parse must stay
// under 100 µs, its tables built once. After Google Benchmark's own table,
// the two are timed again in alternating batches (baseline, parse, baseline,
// parse, ...) so that both meet the same machine load, and the medians are
// printed with the load averages before and after.

#include "assistant/intent_parser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace velari;

// Exactly 200 characters of a long, mixed question that many rules match.
std::string longQuestion()
{
    std::string text = "Namaste guru ji, when does my Saturn mahadasha change, will Jupiter enter "
                       "my 7th house next year, is my marriage outlook good and what remedies for "
                       "manglik dosha should I do tomorrow? Aaj";
    text.resize(200, ' ');
    text.back() = '?';
    return text;
}

std::vector<std::string> lowerAndSplit(const std::string& text)
{
    std::string lowered = text;
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> words;
    std::string word;
    for (const char c : lowered) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

void baselineLowerAndSplit(benchmark::State& state)
{
    const std::string text = longQuestion();
    for (auto _ : state)
        benchmark::DoNotOptimize(lowerAndSplit(text));
}
BENCHMARK(baselineLowerAndSplit);

void parse200(benchmark::State& state)
{
    const assistant::GuruIntentParser parser(
        app::Clock::fixedAt(engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 })));
    const std::string text = longQuestion();
    (void)parser.parse(text); // the rule table and the patterns are built once
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(text));
}
BENCHMARK(parse200);

class RatioToBaseline : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            m_cpuNs[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double parse = m_cpuNs["parse200"];
        const double baseline = m_cpuNs["baselineLowerAndSplit"];
        if (baseline > 0)
            std::printf("parse %.1f us, lower-case-and-split baseline %.2f us, ratio %.1f "
                        "(goal: parse under 100 us)\n",
                parse / 1000.0, baseline / 1000.0, parse / baseline);
    }

private:
    std::map<std::string, double> m_cpuNs;
};

void printLoad(const char* when)
{
    std::ifstream file("/proc/loadavg");
    std::string load;
    if (std::getline(file, load)) std::printf("load %s: %s\n", when, load.c_str());
}

// The CPU time of this thread, so that time spent waiting for a core under
// load is not counted.
double threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

template <typename Work> double nsPerRun(int runs, Work work)
{
    const double start = threadCpuNs();
    for (int i = 0; i < runs; ++i)
        work();
    return (threadCpuNs() - start) / runs;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Forty pairs of batches, baseline first, parse second.
void pairedRuns()
{
    const assistant::GuruIntentParser parser(
        app::Clock::fixedAt(engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 })));
    const std::string text = longQuestion();
    (void)parser.parse(text);
    printLoad("before the pairs");
    std::vector<double> baseline;
    std::vector<double> parse;
    std::vector<double> ratio;
    for (int pair = 0; pair < 40; ++pair) {
        baseline.push_back(nsPerRun(2000, [&] { benchmark::DoNotOptimize(lowerAndSplit(text)); }));
        parse.push_back(nsPerRun(50, [&] { benchmark::DoNotOptimize(parser.parse(text)); }));
        ratio.push_back(parse.back() / baseline.back());
    }
    printLoad("after the pairs");
    std::printf("paired (baseline, parse) x 40, medians: parse %.1f us, lower-case-and-split "
                "baseline %.2f us, ratio %.1f (goal: parse under 100 us)\n",
        median(parse) / 1000.0, median(baseline) / 1000.0, median(ratio));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    printLoad("before");
    RatioToBaseline reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    pairedRuns();
    return 0;
}
