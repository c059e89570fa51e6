/*
 * Derives a whole Char timeline from the ascendant alone. The index of its sign picks both the
 * first mahadasha and the direction, and the shared sequence builders then chain the signs and
 * divide them.
 */
#include "engine/dasha/char_dasha.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/dasha/dasha_sequence.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <cmath>

namespace velari::engine {

namespace {

    int ascendantSign(const VedicChart& chart)
    {
        const double asc = chart.houses.ascendant;
        if (!std::isfinite(asc))
            throw CalculationException(
                "Ascendant longitude must be a finite number, got " + formatDouble(asc));
        // For example 95 degrees gives floor(3.17) = 3, an odd index, so the periods run backward
        // from there.
        return posMod(static_cast<int>(std::floor(fposMod(asc, 360.0) / 30.0)), 12);
    }

} // namespace

bool CharDashaCalculator::charDashaForward(const VedicChart& chart)
{
    return ascendantSign(chart) % 2 == 0;
}

std::vector<DashaPeriod> CharDashaCalculator::dashaTimeline(
    const VedicChart& chart, const CivilDateTime& birth) const
{
    const int sign = ascendantSign(chart);
    const bool forward = sign % 2 == 0;
    auto out = signMahadashas(sign, forward, CharYears, birth, coverageEnd(birth));
    // The direction must be passed on, since the parameter defaults to forward.
    appendSubLevels(out, DashaSystemType::char_, true, forward);
    return out;
}

} // namespace velari::engine
