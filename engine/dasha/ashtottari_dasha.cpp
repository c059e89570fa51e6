#include "engine/dasha/ashtottari_dasha.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_sequence.h"
#include "engine/dasha/dasha_tables.h"

#include <cmath>

namespace velari::engine {

namespace {

    struct AshtottariStart {
        int position;
        double remaining;
    };

    bool excluded(int nakshatra)
    {
        // Pushya, Ashlesha and Purva Ashadha.
        return nakshatra == 7 || nakshatra == 8 || nakshatra == 19;
    }

    // The lord whose group holds the nakshatra, and how many of the group's
    // nakshatras come before it.
    struct GroupPlace {
        int position;
        int before;
    };

    GroupPlace groupOf(int nakshatra)
    {
        for (std::size_t i = 0; i < AshtottariGroups.size(); ++i) {
            const int before = (nakshatra - AshtottariGroups[i].firstNakshatra + 27) % 27;
            if (before < AshtottariGroups[i].nakshatras) return { static_cast<int>(i), before };
        }
        return { 0, 0 }; // unreachable: the groups cover all 27 nakshatras
    }

    std::optional<AshtottariStart> ashtottariStartOf(const VedicChart& chart)
    {
        const auto moon = moonInNakshatra(chart);
        if (!moon || excluded(moon->nakshatra)) return std::nullopt;
        const GroupPlace place = groupOf(moon->nakshatra);
        // The lord rules the whole arc of its group: what the Moon has yet to
        // cross of that arc is what is left of its years.
        const double groupSize
            = AshtottariGroups[static_cast<std::size_t>(place.position)].nakshatras;
        const double crossed = (place.before + moon->traversed) / groupSize;
        return AshtottariStart { place.position,
            AshtottariLords[static_cast<std::size_t>(place.position)].years * (1.0 - crossed) };
    }

} // namespace

bool AshtottariDashaCalculator::ashtottariApplies(const VedicChart& chart) const
{
    return ashtottariStartOf(chart).has_value();
}

std::optional<DashaBalance> AshtottariDashaCalculator::balanceAtBirth(const VedicChart& chart) const
{
    const auto start = ashtottariStartOf(chart);
    if (!start) return std::nullopt;
    const auto split = splitYears(start->remaining);
    const DashaLord& lord = AshtottariLords[static_cast<std::size_t>(start->position)];
    return DashaBalance { std::string(lord.lord), split.years, split.months, split.days,
        start->remaining };
}

std::vector<DashaPeriod> AshtottariDashaCalculator::dashaTimeline(
    const VedicChart& chart, const CivilDateTime& birth) const
{
    const auto start = ashtottariStartOf(chart);
    if (!start) return {};
    const auto firstDays = static_cast<long long>(std::round(start->remaining * 365.25));
    auto out = lordMahadashas(AshtottariLords, start->position, birth, firstDays, std::nullopt);
    appendSubLevels(out, DashaSystemType::ashtottari, true);
    return out;
}

} // namespace velari::engine
