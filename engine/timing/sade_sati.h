#pragma once

#include <optional>
#include <string>

namespace velari::engine {

// The Sade Sati state of one moment: Saturn's passage over the twelfth, first
// and second signs from the natal Moon's sign.
struct SadeSatiStatus {
    bool isActive = false;
    std::string phase; // "rising (12th from Moon)", "peak (over Moon sign)", ...
    int houseFromMoon = 0; // Saturn's sign counted from the Moon's, 1..12; 0 when unknown
    friend bool operator==(const SadeSatiStatus&, const SadeSatiStatus&) = default;
};

// The state for a natal Moon sign (0 = Aries .. 11 = Pisces) and the transit
// Saturn's sidereal longitude in degrees; without a Saturn longitude the phase
// is "unknown". Throws CalculationException for a sign outside 0..11 or a
// longitude that is not finite.
[[nodiscard]] SadeSatiStatus sadeSatiStatus(
    int natalMoonSign, std::optional<double> saturnLongitudeDeg);

} // namespace velari::engine
