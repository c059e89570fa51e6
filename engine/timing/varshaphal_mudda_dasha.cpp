/*
 * Divides the span between two solar returns into nine consecutive periods, and each of those into
 * nine again. Both levels go through shareByVimshottari() and differ in the starting lord, the
 * level and the parent name. periods() must run first, since annualSubPeriods() works from its
 * result. No state is kept between calls.
 */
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
    std::vector<MuddaPeriod> shareByVimshottari(Instant start, Instant end, std::size_t first,
        DashaLevel level, const std::optional<std::string>& parent)
    {
        // The span must not be negative, because the rounding below adds half the divisor and then
        // truncates.
        const long long spanMs = (end - start).count();
        std::vector<MuddaPeriod> result;
        result.reserve(VimshottariLords.size());
        long long years = 0;
        Instant from = start;
        for (std::size_t k = 0; k < VimshottariLords.size(); ++k) {
            const DashaLord& lord = VimshottariLords[(first + k) % VimshottariLords.size()];
            years += lord.years;
            // With a 1000 ms span starting at Ketu (7 years), the first boundary is (7000 + 60) /
            // 120 = 58 ms. Venus (20) brings the sum to 27 and the boundary to 225 ms. At 120
            // years the result is exactly 1000.
            const Instant to = start
                + milliseconds(
                    (spanMs * years + VimshottariTotalYears / 2) / VimshottariTotalYears);
            result.push_back({ std::string(lord.lord), from, to, level, parent });
            // Reusing the rounded boundary leaves no gap or overlap between neighbours.
            from = to;
        }
        return result;
    }

} // namespace

std::optional<MuddaPeriod> muddaPeriodAt(const std::vector<MuddaPeriod>& periods, Instant at)
{
    // The half-open test gives a shared boundary to the later period. The final end matches
    // nothing, and where periods overlap the first in the list wins.
    const auto it = std::find_if(periods.begin(), periods.end(),
        [at](const MuddaPeriod& period) { return period.start <= at && at < period.end; });
    if (it == periods.end()) return std::nullopt;
    return *it;
}

std::vector<MuddaPeriod> MuddaDashaCalculator::periods(
    Instant solarReturn, Instant nextSolarReturn, int natalMoonNakshatra, int completedYears) const
{
    if (natalMoonNakshatra < 0 || natalMoonNakshatra > 26)
        throw CalculationException("Mudda dasha needs a Moon nakshatra 0 to 26, not "
            + std::to_string(natalMoonNakshatra));
    if (completedYears < 0)
        throw CalculationException("Mudda dasha needs completed years of age of 0 or more");
    if (nextSolarReturn <= solarReturn)
        throw CalculationException("Mudda dasha needs the next solar return after this one");
    // Nakshatra 25 with 10 completed years gives 35 % 9 = 8, the last lord of the cycle. The
    // checks above keep the sum from going negative, which would turn into a huge index.
    const auto first = static_cast<std::size_t>(
        (natalMoonNakshatra + completedYears) % static_cast<int>(VimshottariLords.size()));
    return shareByVimshottari(solarReturn, nextSolarReturn, first, DashaLevel::maha, std::nullopt);
}

std::vector<MuddaPeriod> MuddaDashaCalculator::annualSubPeriods(
    const std::vector<MuddaPeriod>& muddaPeriods) const
{
    std::vector<MuddaPeriod> result;
    result.reserve(muddaPeriods.size() * VimshottariLords.size());
    for (const MuddaPeriod& period : muddaPeriods) {
        // Lords are matched by exact name, and the index found makes each period open with a
        // sub-period of its own lord.
        const auto it = std::find_if(VimshottariLords.begin(), VimshottariLords.end(),
            [&](const DashaLord& l) { return l.lord == period.lord; });
        if (it == VimshottariLords.end())
            throw CalculationException(
                "Mudda sub-periods need a Vimshottari lord, not \"" + period.lord + "\"");
        const auto first = static_cast<std::size_t>(it - VimshottariLords.begin());
        std::vector<MuddaPeriod> parts
            = shareByVimshottari(period.start, period.end, first, DashaLevel::antar, period.lord);
        std::move(parts.begin(), parts.end(), std::back_inserter(result));
    }
    return result;
}

} // namespace velari::engine
