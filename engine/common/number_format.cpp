#include "engine/common/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velari::engine {

std::string formatDouble(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buffer {};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), end);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) return formatDouble(value);
    // printf rounds half to even on the binary value; scale and round half
    // away from zero first so that 0.125 prints as 0.13 with 2 decimals.
    const double scale = std::pow(10.0, decimals);
    double rounded = value;
    if (decimals <= 15 && std::fabs(value * scale) < 9e15)
        rounded = std::round(value * scale) / scale;
    std::array<char, 512> buffer {};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, rounded);
    std::string text = buffer.data();
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

} // namespace velari::engine
