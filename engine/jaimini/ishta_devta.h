#pragma once

#include "engine/ephemeris/enums.h"

#include <string>

namespace velari::engine {

struct VedicChart;

struct IshtaDevtaResult {
    std::string karakamshaSign;
    std::string twelfthSign; // the 12th sign from the karakamsha
    Planet lord = Planet::sun; // the lord of that sign
    std::string deity;
    std::string explanation;
    friend bool operator==(const IshtaDevtaResult&, const IshtaDevtaResult&) = default;
};

// The Ishta devata from the lord of the 12th sign from the karakamsha (the Sun
// stands in for a missing atmakaraka).
[[nodiscard]] IshtaDevtaResult ishtaDevta(const VedicChart& chart);

// Stateless; made by the consumers that need it.
class IshtaDevtaCalculator {
public:
    [[nodiscard]] IshtaDevtaResult ishtaDevta(const VedicChart& chart) const
    {
        return velari::engine::ishtaDevta(chart);
    }
};

} // namespace velari::engine
