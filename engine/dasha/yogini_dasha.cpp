/*
 * Picks the first yogini and its remaining years from the Moon's nakshatra, then hands them to the
 * shared builder that lays out and repeats the cycle. The balance and the timeline start from the
 * same position and remainder, but the first is split into years, months and days while the second
 * counts rounded days.
 */
#include "engine/dasha/yogini_dasha.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_sequence.h"
#include "engine/dasha/dasha_tables.h"

#include <cmath>

namespace velari::engine {

namespace {

    struct YoginiStart {
        int position;
        double remaining;
    };

    std::optional<YoginiStart> yoginiStartOf(const VedicChart& chart)
    {
        const auto moon = moonInNakshatra(chart);
        if (!moon) return std::nullopt;
        // Ashwini starts with Bhramari, the fourth yogini.
        const int position = (moon->nakshatra + 3) % 8;
        // Half a nakshatra traversed leaves a 4-year lord 4 x 0.5 = 2 years.
        return YoginiStart { position, YoginiLords[position].years * (1.0 - moon->traversed) };
    }

} // namespace

std::optional<DashaBalance> YoginiDashaCalculator::balanceAtBirth(const VedicChart& chart) const
{
    const auto start = yoginiStartOf(chart);
    if (!start) return std::nullopt;
    const auto split = splitYears(start->remaining);
    return DashaBalance { std::string(YoginiLords[start->position].lord), split.years, split.months,
        split.days, start->remaining };
}

std::vector<DashaPeriod> YoginiDashaCalculator::dashaTimeline(const VedicChart& chart,
    const CivilDateTime& birth, bool includeSubPeriods, bool includePratyantar) const
{
    const auto start = yoginiStartOf(chart);
    if (!start) return {};
    // A remainder of 2.0 years is 730.5 days, which std::round takes away from zero to 731.
    const auto firstDays = static_cast<long long>(std::round(start->remaining * 365.25));
    auto out = lordMahadashas(YoginiLords, start->position, birth, firstDays, coverageEnd(birth));
    // Without sub-periods includePratyantar has no effect.
    if (includeSubPeriods) appendSubLevels(out, DashaSystemType::yogini, includePratyantar);
    return out;
}

} // namespace velari::engine
