/*
 * Chains mahadashas so that each starts exactly where the last one ended, then grows the same
 * vector level by level: mahadashas, antardashas, pratyantardashas. appendSubLevels has to come
 * after the chain is complete and run once, because it takes every entry already present for a
 * mahadasha.
 */
#include "engine/dasha/dasha_sequence.h"

#include "engine/dasha/multi_level_dasha.h"

namespace velari::engine {

namespace {

    CivilDateTime plusWholeDays(const CivilDateTime& date, long long days)
    {
        const CivilDate d = addDays(date.date(), days);
        return { d.year, d.month, d.day };
    }

    bool covered(const CivilDateTime& end, const std::optional<CivilDateTime>& until)
    {
        return !until || end >= *until;
    }

} // namespace

CivilDateTime coverageEnd(const CivilDateTime& birth)
{
    return addCalendarYears(birth, 120);
}

std::vector<DashaPeriod> lordMahadashas(std::span<const DashaLord> cycle, int position,
    const CivilDateTime& birth, long long firstDays, const std::optional<CivilDateTime>& coverUntil)
{
    const int n = static_cast<int>(cycle.size());
    std::vector<DashaPeriod> out;
    // The first end is the one boundary counted in days. The start is worked back from it and so
    // usually lies before the birth.
    const CivilDateTime firstEnd = plusWholeDays(startOfDay(birth), firstDays);
    CivilDateTime from
        = calendarYearsBefore(firstEnd, cycle[static_cast<std::size_t>(position)].years);
    // The count is tested first, so out.back() is not reached while the vector is empty. A
    // 120-year cycle that began before birth ends short of birth + 120 years, so with that limit
    // the lords start over.
    for (int i = 0; i < n || !covered(out.back().end, coverUntil); ++i) {
        const auto& lord = cycle[static_cast<std::size_t>((position + i) % n)];
        const CivilDateTime to = i == 0 ? firstEnd : addCalendarYears(from, lord.years);
        out.push_back(
            { std::string(lord.lord), from, to, DashaLevel::maha, std::nullopt, std::nullopt });
        from = to;
    }
    return out;
}

std::vector<DashaPeriod> signMahadashas(int startSign, bool forward,
    const std::array<int, 12>& years, const CivilDateTime& start,
    const std::optional<CivilDateTime>& coverUntil)
{
    std::vector<DashaPeriod> out;
    CivilDateTime from = startOfDay(start);
    for (int i = 0; i < 12 || !covered(out.back().end, coverUntil); ++i) {
        // Adding 12 keeps the index from going negative: from sign 1 backward, step 3 gives -2 and
        // then 10.
        const int sign = ((startSign + (forward ? i : -i)) % 12 + 12) % 12;
        const CivilDateTime to = addCalendarYears(from, years[static_cast<std::size_t>(sign)]);
        out.push_back({ std::string(SignAbbreviations[static_cast<std::size_t>(sign)]), from, to,
            DashaLevel::maha, std::nullopt, std::nullopt });
        from = to;
    }
    return out;
}

void appendSubLevels(
    std::vector<DashaPeriod>& timeline, DashaSystemType system, bool pratyantar, bool forward)
{
    const MultiLevelDashaCalculator divider;
    // Taken before the vector grows, so the loop does not divide the antardashas it appends.
    // Indexes are used because an insert may reallocate and invalidate iterators.
    const std::size_t mahaCount = timeline.size();
    for (std::size_t i = 0; i < mahaCount; ++i) {
        auto antars = divider.subPeriods(timeline[i], system, forward, forward);
        timeline.insert(timeline.end(), antars.begin(), antars.end());
    }
    if (!pratyantar) return;
    // From mahaCount up to here lie exactly the antardashas, the parents for the last level.
    const std::size_t antarEnd = timeline.size();
    for (std::size_t i = mahaCount; i < antarEnd; ++i) {
        auto pratyantars = divider.subPeriods(timeline[i], system, forward, forward);
        timeline.insert(timeline.end(), pratyantars.begin(), pratyantars.end());
    }
}

} // namespace velari::engine
