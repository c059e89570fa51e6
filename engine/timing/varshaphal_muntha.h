#pragma once

#include <string>

namespace velari::engine {

struct VedicChart;

// The Muntha of a year: the natal Lagna progressed one sign for each completed
// year of age, with its house in the annual chart.
struct Muntha {
    std::string sign; // "Aries" .. "Pisces"
    int house = 1; // 1..12 counted from the annual ascendant's sign
    std::string lord; // display name of the Muntha sign's lord
    std::string lagnaLord; // display name of the annual Lagna's lord (the Varshesh reading)
    friend bool operator==(const Muntha&, const Muntha&) = default;
};

class MunthaCalculator {
public:
    // Muntha sign = (natal Lagna sign + completed years) mod 12, as the Tajika
    // texts (Tajika Neelakanthi) teach it. Throws CalculationException for a
    // sign outside 0..11 or negative years.
    [[nodiscard]] Muntha muntha(
        int natalLagnaSign, int completedYears, const VedicChart& annualChart) const;
};

} // namespace velari::engine
