// The intent parser on a 200-character question, beside a baseline that only
// lower-cases and splits the same text into words: the parse must stay
// under 100 µs, its patterns compiled once.

#include "assistant/intent_parser.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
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

void baselineLowerAndSplit(benchmark::State& state)
{
    const std::string text = longQuestion();
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(words);
    }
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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioToBaseline reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
