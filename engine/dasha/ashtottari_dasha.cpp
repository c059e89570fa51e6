#include "engine/dasha/ashtottari_dasha.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_sequence.h"
#include "engine/dasha/dasha_tables.h"

#include <cmath>

namespace velari::engine {

namespace {

struct Start {
    int position;
    double remaining;
};

bool excluded(int nakshatra)
{
    // Pushya, Ashlesha and Purva Ashadha.
    return nakshatra == 7 || nakshatra == 8 || nakshatra == 19;
}

std::optional<Start> startOf(const VedicChart& chart)
{
    const auto moon = moonInNakshatra(chart);
    if (!moon || excluded(moon->nakshatra)) return std::nullopt;
    const int position = moon->nakshatra % 8;
    return Start {position, AshtottariLords[position].years * (1.0 - moon->traversed)};
}

} // namespace

bool AshtottariDashaCalculator::ashtottariApplies(const VedicChart& chart) const
{
    return startOf(chart).has_value();
}

DashaBalance AshtottariDashaCalculator::balanceAtBirth(const VedicChart& chart) const
{
    const auto start = startOf(chart);
    if (!start) return {"N/A", 0, 0, 0, 0.0};
    const auto split = splitYears(start->remaining);
    return {std::string(AshtottariLords[start->position].lord), split.years, split.months,
        split.days, start->remaining};
}

std::vector<DashaPeriod> AshtottariDashaCalculator::dashaTimeline(
    const VedicChart& chart, const CivilDateTime& birth) const
{
    const auto start = startOf(chart);
    if (!start) return {};
    const auto firstDays = static_cast<long long>(std::round(start->remaining * 365.25));
    auto out = lordMahadashas(AshtottariLords, start->position, birth, firstDays, std::nullopt);
    appendSubLevels(out, DashaSystemType::ashtottari, true);
    return out;
}

} // namespace velari::engine
