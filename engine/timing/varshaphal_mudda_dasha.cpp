#include "engine/timing/varshaphal_mudda_dasha.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <algorithm>
#include <string>

namespace velari::engine {

namespace {

    using std::chrono::milliseconds;

    // Nine periods from lord `first` of the cycle, sharing [start, end) by
    // their years. Boundaries are rounded to the millisecond from the running
    // sum of years, so rounding never accumulates and the last ends at `end`.
    std::vector<DashaPeriod> shareByVimshottari(Instant start, Instant end, std::size_t first,
        DashaLevel level, const std::optional<std::string>& parent)
    {
        const long long spanMs = (end - start).count();
        std::vector<DashaPeriod> result;
        result.reserve(VimshottariLords.size());
        long long years = 0;
        Instant from = start;
        for (std::size_t k = 0; k < VimshottariLords.size(); ++k) {
            const DashaLord& lord = VimshottariLords[(first + k) % VimshottariLords.size()];
            years += lord.years;
            const Instant to = start
                + milliseconds(
                    (spanMs * years + VimshottariTotalYears / 2) / VimshottariTotalYears);
            DashaPeriod period;
            period.lord = std::string(lord.lord);
            period.start = civilUtcOf(from);
            period.end = civilUtcOf(to);
            period.level = level;
            period.parentLord = parent;
            period.mahaLord = parent;
            result.push_back(std::move(period));
            from = to;
        }
        return result;
    }

} // namespace

std::vector<DashaPeriod> MuddaDashaCalculator::periods(
    Instant solarReturn, Instant nextSolarReturn, int natalMoonNakshatra, int completedYears) const
{
    if (natalMoonNakshatra < 0 || natalMoonNakshatra > 26)
        throw CalculationException("Mudda dasha needs a Moon nakshatra 0 to 26, not "
            + std::to_string(natalMoonNakshatra));
    if (completedYears < 0)
        throw CalculationException("Mudda dasha needs completed years of age of 0 or more");
    if (nextSolarReturn <= solarReturn)
        throw CalculationException("Mudda dasha needs the next solar return after this one");
    const auto first = static_cast<std::size_t>(
        (natalMoonNakshatra + completedYears) % static_cast<int>(VimshottariLords.size()));
    return shareByVimshottari(solarReturn, nextSolarReturn, first, DashaLevel::maha, std::nullopt);
}

std::vector<DashaPeriod> MuddaDashaCalculator::annualSubPeriods(
    const std::vector<DashaPeriod>& muddaPeriods) const
{
    std::vector<DashaPeriod> result;
    result.reserve(muddaPeriods.size() * VimshottariLords.size());
    for (const DashaPeriod& period : muddaPeriods) {
        const auto it = std::find_if(VimshottariLords.begin(), VimshottariLords.end(),
            [&](const DashaLord& l) { return l.lord == period.lord; });
        if (it == VimshottariLords.end())
            throw CalculationException(
                "Mudda sub-periods need a Vimshottari lord, not \"" + period.lord + "\"");
        const auto first = static_cast<std::size_t>(it - VimshottariLords.begin());
        std::vector<DashaPeriod> parts = shareByVimshottari(instantFromCivilUtc(period.start),
            instantFromCivilUtc(period.end), first, DashaLevel::antar, period.lord);
        std::move(parts.begin(), parts.end(), std::back_inserter(result));
    }
    return result;
}

} // namespace velari::engine
