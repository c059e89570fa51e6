#pragma once

// A console reporter that, after the usual table, prints the ratio of each
// "wrapper..." benchmark to its "native..." twin (the same name after the prefix).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace velari::bench {

class RatioReporter : public benchmark::ConsoleReporter {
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
        for (const auto& [name, wrapperNs] : m_cpuNs) {
            if (name.rfind("wrapper", 0) != 0) continue;
            const auto native = m_cpuNs.find("native" + name.substr(7));
            if (native == m_cpuNs.end() || native->second <= 0) continue;
            std::printf("%-28s wrapper %10.0f ns  native %10.0f ns  ratio %.3f\n",
                name.substr(7).c_str(), wrapperNs, native->second, wrapperNs / native->second);
        }
    }

private:
    std::map<std::string, double> m_cpuNs;
};

inline int runWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace velari::bench
