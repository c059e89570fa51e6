#pragma once

#include <cmath>

namespace velari::engine {

// Remainders in [0, m) also for negative operands.
[[nodiscard]] constexpr int posMod(int value, int m)
{
    const int r = value % m;
    return r < 0 ? r + m : r;
}

[[nodiscard]] inline double fposMod(double value, double m)
{
    double r = std::fmod(value, m);
    if (r < 0) r += m;
    // fmod of a tiny negative number plus m can round up to m itself.
    return r >= m ? 0.0 : r;
}

} // namespace velari::engine
