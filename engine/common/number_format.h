#pragma once

#include <string>

namespace velari::engine {

// The shortest text that reads back to the same double, with ".0" on whole
// numbers ("-90.0", "23.5"); "NaN", "Infinity" and "-Infinity" for the rest.
[[nodiscard]] std::string formatDouble(double value);

// A fixed number of decimals, rounded half away from zero ("12.35" for 12.345
// with 2 decimals where the double allows it).
[[nodiscard]] std::string formatFixed(double value, int decimals);

} // namespace velari::engine
