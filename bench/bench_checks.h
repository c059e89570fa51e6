#pragma once

// The checks a benchmark program runs before it measures: each compares the
// code under measurement with its baseline's answers, so that a fast wrong
// answer stops the run instead of being timed. A benchmark source registers
// its checks at namespace scope,
//   const velari::bench::CheckRegistration timingChecks { [] { return ...; } };
// and the shared main runs them all before the benchmarks, in the order the
// sources were linked.

#include <vector>

namespace velari::bench {

using BenchCheck = bool (*)();

inline std::vector<BenchCheck>& registeredChecks()
{
    static std::vector<BenchCheck> checks;
    return checks;
}

struct CheckRegistration {
    explicit CheckRegistration(BenchCheck check) { registeredChecks().push_back(check); }
};

// True when every registered check holds; stops at the first that fails.
inline bool registeredChecksHold()
{
    for (const BenchCheck check : registeredChecks())
        if (!check()) return false;
    return true;
}

} // namespace velari::bench
