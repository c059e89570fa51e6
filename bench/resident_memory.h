#pragma once

// The process's resident memory, as the benchmarks that weigh a screen read
// it before and after building one.

#include <malloc.h>

#include <fstream>

namespace velari::bench {

// In MiB, after handing freed heap back to the system, so that what a
// destroyed screen left behind does not count for the next one.
inline double residentMiB()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024.0 * 1024.0);
}

} // namespace velari::bench
