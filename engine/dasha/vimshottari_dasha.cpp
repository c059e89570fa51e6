/*
 * Builds the Vimshottari timeline from how far the Moon has moved through its nakshatra. That
 * position picks the first lord and the years it has left; mahadashaList dates the first mahadasha
 * from that balance and chains the others end to start, and continueVimshottariCycles adds further
 * cycles on request. dashaTimeline then appends the finer levels to the same list, so the result
 * is grouped by level rather than sorted by date.
 */
#include "engine/dasha/vimshottari_dasha.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/multi_level_dasha.h"

#include <algorithm>

namespace velari::engine {

namespace {

    struct Start {
        int position; // in the Vimshottari cycle
        double remaining; // years of the first lord left at birth
    };

    std::optional<Start> startOf(const VedicChart& chart)
    {
        const auto moon = moonInNakshatra(chart);
        if (!moon) return std::nullopt;
        // The nine lords repeat along the nakshatras: index 10 gives 10 % 9 = 1, the second lord.
        const int position = moon->nakshatra % 9;
        // With 0.25 of the nakshatra traversed, a lord of 20 years has 20 x 0.75 = 15 years left.
        return Start { position, VimshottariLords[position].years * (1.0 - moon->traversed) };
    }

} // namespace

std::optional<DashaBalance> VimshottariDashaCalculator::balanceAtBirth(
    const VedicChart& chart) const
{
    const auto start = startOf(chart);
    if (!start) return std::nullopt;
    // The same split dates the end of the first mahadasha in mahadashaList, so the two agree.
    const auto split = splitYears(start->remaining);
    return DashaBalance { std::string(VimshottariLords[start->position].lord), split.years,
        split.months, split.days, start->remaining };
}

void continueVimshottariCycles(std::vector<DashaPeriod>& mahadashas, const CivilDateTime& through)
{
    if (mahadashas.empty() || through < mahadashas.back().end) return;
    const auto last = std::find_if(VimshottariLords.begin(), VimshottariLords.end(),
        [&](const DashaLord& lord) { return mahadashas.back().lord == lord.lord; });
    if (last == VimshottariLords.end()) return;
    auto position = static_cast<std::size_t>(last - VimshottariLords.begin());
    // Whole cycles, so that a listed timeline always closes on the lord
    // before the one it opened with.
    while (!(through < mahadashas.back().end)) {
        for (std::size_t i = 0; i < VimshottariLords.size(); ++i) {
            position = (position + 1) % VimshottariLords.size();
            const auto& lord = VimshottariLords[position];
            // A copy taken before push_back, which may move the list's storage.
            const CivilDateTime from = mahadashas.back().end;
            mahadashas.push_back({ std::string(lord.lord), from, addCalendarYears(from, lord.years),
                DashaLevel::maha, std::nullopt, std::nullopt });
        }
    }
}

std::vector<DashaPeriod> VimshottariDashaCalculator::mahadashaList(const VedicChart& chart,
    const CivilDateTime& birth, const std::optional<CivilDateTime>& through) const
{
    const auto start = startOf(chart);
    if (!start) return {};
    const auto split = splitYears(start->remaining);

    std::vector<DashaPeriod> out;
    out.reserve(VimshottariLords.size());
    // The mahadasha running at birth ends when its balance runs out and keeps
    // its full length: it began its lord's years before that end, so its
    // sub-periods fall where every printed dasha table puts them.
    const CivilDateTime firstEnd
        = addYearsMonthsDays(startOfDay(birth), split.years, split.months, split.days);
    CivilDateTime from = calendarYearsBefore(firstEnd, VimshottariLords[start->position].years);
    for (int i = 0; i < static_cast<int>(VimshottariLords.size()); ++i) {
        const auto& lord = VimshottariLords[(start->position + i) % 9];
        // The first end is kept as computed rather than recounted from the start, since calendar
        // steps back and forward need not meet on the same day, as around 29 February.
        const CivilDateTime to = i == 0 ? firstEnd : addCalendarYears(from, lord.years);
        out.push_back(
            { std::string(lord.lord), from, to, DashaLevel::maha, std::nullopt, std::nullopt });
        from = to;
    }
    if (through) continueVimshottariCycles(out, *through);
    return out;
}

std::vector<DashaPeriod> VimshottariDashaCalculator::dashaTimeline(const VedicChart& chart,
    const CivilDateTime& birth, const std::optional<CivilDateTime>& through) const
{
    std::vector<DashaPeriod> out = mahadashaList(chart, birth, through);
    if (out.empty()) return out;
    const MultiLevelDashaCalculator divider;
    // Taken before anything is appended: both loops must see the mahadashas only, not the
    // antardashas that follow them in out.
    const std::size_t mahaCount = out.size();
    std::size_t running = 0;
    // The first mahadasha is not assumed to hold the birth, because its balance is counted from
    // 00:00 and not from the birth time; it remains the fallback when no mahadasha contains the
    // birth.
    for (std::size_t i = 0; i < mahaCount; ++i)
        if (dashaPeriodContains(out[i], birth)) {
            running = i;
            break;
        }

    std::vector<DashaPeriod> runningAntars;
    for (std::size_t i = 0; i < mahaCount; ++i) {
        auto antars = divider.subPeriods(out[i], DashaSystemType::vimshottari);
        // Kept aside because the pratyantardashas must come after the antardashas of all
        // mahadashas.
        if (i == running) runningAntars = antars;
        out.insert(out.end(), antars.begin(), antars.end());
    }
    for (const auto& antar : runningAntars) {
        auto pratyantars = divider.subPeriods(antar, DashaSystemType::vimshottari);
        out.insert(out.end(), pratyantars.begin(), pratyantars.end());
    }
    return out;
}

} // namespace velari::engine
