#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velari::engine {

struct VedicChart;

struct UpagrahaPosition {
    double longitude = 0; // sidereal degrees in [0, 360)
    std::string sign; // "Aries" .. "Pisces"
    int house = 1; // 1..12, by whole signs from the ascendant's sign
    friend bool operator==(const UpagrahaPosition&, const UpagrahaPosition&) = default;
};

// Name to position, in the order Dhooma, Vyatipata, Parivesha, Indrachapa,
// Upaketu, Gulika, Mandi.
using UpagrahaMap = std::vector<std::pair<std::string, UpagrahaPosition>>;

// The seven upagrahas of a natal chart; empty when the chart has no Sun or no
// Moon. Gulika and Mandi follow the weekday of the birth's local date, so a
// chart without its UTC offset is refused with a CalculationException. Throws
// std::invalid_argument for a non-finite Sun or ascendant longitude.
[[nodiscard]] UpagrahaMap calculateUpagrahas(const VedicChart& chart);

// The facade's upagraha sub-engine; stateless.
class UpagrahaCalculator {
public:
    [[nodiscard]] UpagrahaMap calculateUpagrahas(const VedicChart& chart) const
    {
        return velari::engine::calculateUpagrahas(chart);
    }
};

} // namespace velari::engine
