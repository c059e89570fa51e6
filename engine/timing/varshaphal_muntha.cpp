/*
 * Moves a natal sign on by the completed years and reads the result against the annual ascendant,
 * after checking that both numbers are in range.
 */
#include "engine/timing/varshaphal_muntha.h"

#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"

namespace velari::engine {

Muntha MunthaCalculator::muntha(
    int natalLagnaSign, int completedYears, const VedicChart& annualChart) const
{
    if (natalLagnaSign < 0 || natalLagnaSign > 11)
        throw CalculationException(
            "Muntha needs a natal Lagna sign 0 to 11, not " + std::to_string(natalLagnaSign));
    if (completedYears < 0)
        throw CalculationException("Muntha needs completed years of age of 0 or more, not "
            + std::to_string(completedYears));
    const int sign = posMod(natalLagnaSign + completedYears, 12);
    const int annualLagna = annualChart.ascendantSignIndex();
    Muntha m;
    m.sign = std::string(SignNames[static_cast<std::size_t>(sign)]);
    // Both signs are 0-based, so the difference is wrapped and then raised by one: sign 3 seen
    // from annual Lagna 6 gives -3, which wraps to 9, the tenth house.
    m.house = posMod(sign - annualLagna, 12) + 1;
    m.lord = std::string(displayName(signLords[static_cast<std::size_t>(sign)]));
    m.lagnaLord = std::string(displayName(signLords[static_cast<std::size_t>(annualLagna)]));
    return m;
}

} // namespace velari::engine
