/*
 * Derives a starting sign and direction from the Moon's nakshatra and pada, lays out the sign
 * mahadashas from there and then divides them. One start value supplies both steps, so mahadashas
 * and antardashas run the same way.
 */
#include "engine/dasha/kalachakra_dasha.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_sequence.h"
#include "engine/dasha/dasha_tables.h"

namespace velari::engine {

std::optional<KalachakraStart> kalachakraStart(const VedicChart& chart)
{
    const auto moon = moonInNakshatra(chart);
    if (!moon) return std::nullopt;
    const int tableSign = KalachakraStartSigns[static_cast<std::size_t>(moon->nakshatra)];
    const bool savya = moon->nakshatra <= 11;
    if (moon->pada <= 2) return KalachakraStart { tableSign, savya };
    // The opposite sign, wrapped into 0..11: a table sign of 9 gives (9 + 6) % 12 = 3.
    return KalachakraStart { (tableSign + 6) % 12, !savya };
}

bool kalachakraForward(const VedicChart& chart)
{
    const auto start = kalachakraStart(chart);
    return start ? start->forward : true;
}

std::vector<DashaPeriod> KalachakraDashaCalculator::dashaTimeline(
    const VedicChart& chart, const CivilDateTime& birth) const
{
    const auto start = kalachakraStart(chart);
    if (!start) return {};
    auto out
        = signMahadashas(start->sign, start->forward, KalachakraYears, birth, coverageEnd(birth));
    appendSubLevels(out, DashaSystemType::kalachakra, false, start->forward);
    return out;
}

} // namespace velari::engine
