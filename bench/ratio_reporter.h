#pragma once

// A console reporter that, after the usual table, prints the ratio of each
// "wrapper..." benchmark to its "native..." twin (the same name after the
// prefix): of their CPU times, or of their wall times where they measure
// their own time (UseManualTime, such as the starts of other processes).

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
        for (const Run& run : runs) {
            m_cpuNs[run.benchmark_name()]
                = run.benchmark_name().find("/manual_time") != std::string::npos
                ? run.GetAdjustedRealTime()
                : run.GetAdjustedCPUTime();
            m_units[run.benchmark_name()] = benchmark::GetTimeUnitString(run.time_unit);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, wrapperNs] : m_cpuNs) {
            if (name.rfind("wrapper", 0) != 0) continue;
            const auto native = m_cpuNs.find("native" + name.substr(7));
            if (native == m_cpuNs.end() || native->second <= 0) continue;
            const char* unit = m_units[name];
            std::printf("%-36s wrapper %10.4g %s  native %10.4g %s  ratio %.3f\n",
                name.substr(7).c_str(), wrapperNs, unit, native->second,
                m_units["native" + name.substr(7)], wrapperNs / native->second);
        }
    }

private:
    std::map<std::string, double> m_cpuNs; // in each run's own time unit
    std::map<std::string, const char*> m_units;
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
