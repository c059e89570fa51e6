/*
 * Splits one dasha period into the members of its system's cycle and walks down from a mahadasha
 * to the praana holding a date. subPeriods computes every inner boundary from the parent's start
 * and the running total of shares, not from the previous sub-period's length, so rounding errors
 * do not add up. runningDashaChain repeats that division on the period it found last, one level at
 * a time. The system and direction flags must match those that produced the mahadashas, since they
 * are not read from the periods.
 */
#include "engine/dasha/multi_level_dasha.h"

#include "engine/common/time.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/dasha/vimshottari_dasha.h"

#include <optional>
#include <span>
#include <string_view>

namespace velari::engine {

namespace {

    // Members and weights of a system's division, in cycle order.
    struct Division {
        std::span<const DashaLord> lords; // empty for sign-based systems
        // Char and Kalachakra keep these defaults: twelve signs, each of weight 1.
        int total = 12;
        bool bySign = true;
    };

    Division divisionOf(DashaSystemType system)
    {
        switch (system) {
        case DashaSystemType::vimshottari:
            return { VimshottariLords, VimshottariTotalYears, false };
        case DashaSystemType::yogini:
            return { YoginiLords, YoginiTotalYears, false };
        case DashaSystemType::ashtottari:
            return { AshtottariLords, AshtottariTotalYears, false };
        case DashaSystemType::char_:
        case DashaSystemType::kalachakra:
            break;
        }
        return {};
    }

    std::optional<int> positionOfLord(std::span<const DashaLord> lords, std::string_view lord)
    {
        for (std::size_t i = 0; i < lords.size(); ++i)
            if (lords[i].lord == lord) return static_cast<int>(i);
        return std::nullopt;
    }

    std::optional<int> positionOfSign(std::string_view lord)
    {
        for (std::size_t i = 0; i < SignAbbreviations.size(); ++i)
            if (SignAbbreviations[i] == lord) return static_cast<int>(i);
        return std::nullopt;
    }

    // round(cumulative / total x days), half away from zero, in exact integers.
    long long tiledOffset(long long cumulative, long long total, long long days)
    {
        // Multiplying before dividing keeps the fraction until the one rounding: 20 of 120 shares
        // of 7305 days is 146100, and (292200 + 120) / 240 = 1218, where the exact share is
        // 1217.5.
        const long long scaled = cumulative * days;
        // Integer division truncates toward zero, so a negative product is negated, rounded and
        // negated back to mirror the positive case.
        return scaled >= 0 ? (2 * scaled + total) / (2 * total)
                           : -((-2 * scaled + total) / (2 * total));
    }

    // baseDays must be the day number of base's own date; the time of day is carried over from
    // base unchanged.
    CivilDateTime plusDays(const CivilDateTime& base, std::int64_t baseDays, long long offset)
    {
        if (offset == 0) return base;
        const CivilDate date = civilFromDays(baseDays + offset);
        CivilDateTime out = base;
        out.year = date.year;
        out.month = date.month;
        out.day = date.day;
        return out;
    }

    CivilDateTime plusMinutes(const CivilDateTime& base, long long minutes)
    {
        if (minutes == 0) return base;
        return civilUtcOf(
            instantFromMillis(millisSinceEpoch(instantFromCivilUtc(base)) + minutes * 60'000LL));
    }

    long long wholeMinutesBetween(const CivilDateTime& from, const CivilDateTime& to)
    {
        const auto ms = millisSinceEpoch(instantFromCivilUtc(to))
            - millisSinceEpoch(instantFromCivilUtc(from));
        // Truncated to whole minutes; the seconds left over end up in the last sub-period, which
        // closes on the parent's end.
        return ms / 60'000LL;
    }

} // namespace

std::vector<DashaPeriod> MultiLevelDashaCalculator::subPeriods(const DashaPeriod& period,
    DashaSystemType system, bool charForward, bool kalachakraForward) const
{
    // Praana is the last level, so returning here keeps the level + 1 below inside DashaLevel.
    if (period.level == DashaLevel::praana) return {};
    const Division division = divisionOf(system);

    // A lord outside the system's cycle (a sign given to a planet system, or
    // the other way round) has no sub-periods.
    std::optional<int> first;
    int count = 12;
    int step = 1;
    if (division.bySign) {
        first = positionOfSign(period.lord);
        const bool forward
            = system == DashaSystemType::kalachakra ? kalachakraForward : charForward;
        step = forward ? 1 : -1;
    } else {
        first = positionOfLord(division.lords, period.lord);
        count = static_cast<int>(division.lords.size());
    }
    if (!first) return {};
    const int start = *first;

    const auto level = static_cast<DashaLevel>(static_cast<int>(period.level) + 1);
    // Sookshma and praana periods last hours: they are tiled in whole
    // minutes, every level above in whole days.
    const bool byMinute = level == DashaLevel::sookshma || level == DashaLevel::praana;
    const long long units = byMinute ? wholeMinutesBetween(period.start, period.end)
                                     : wholeDaysBetween(period.start, period.end);
    const std::int64_t baseDays = daysFromCivil(period.start.date());
    // The mahadasha's lord is handed down unchanged through the levels; a deeper period that
    // carries none passes on its own lord.
    const std::string& maha
        = period.level == DashaLevel::maha || !period.mahaLord ? period.lord : *period.mahaLord;

    std::vector<DashaPeriod> out;
    out.reserve(static_cast<std::size_t>(count));
    long long cumulative = 0;
    CivilDateTime from = period.start;
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the backward case from going negative, and once is enough because i
        // stays below count: from sign 2, the fourth member backward is (2 - 3 + 12) % 12 = 11.
        const int member = (start + step * i + count) % count;
        std::string_view lord;
        if (division.bySign) {
            lord = SignAbbreviations[static_cast<std::size_t>(member)];
            // The total includes the current member because it places that member's end, not its
            // start.
            cumulative += 1;
        } else {
            lord = division.lords[static_cast<std::size_t>(member)].lord;
            cumulative += division.lords[static_cast<std::size_t>(member)].years;
        }
        // The last boundary is the parent's own end, so the tiling is exact
        // even for a parent that does not last a whole number of days.
        const CivilDateTime to = i + 1 == count ? period.end
            : byMinute
            ? plusMinutes(period.start, tiledOffset(cumulative, division.total, units))
            : plusDays(period.start, baseDays, tiledOffset(cumulative, division.total, units));
        out.push_back({ std::string(lord), from, to, level, period.lord, maha });
        from = to;
    }
    return out;
}

std::optional<DashaPeriod> MultiLevelDashaCalculator::periodAt(
    const std::vector<DashaPeriod>& periods, const CivilDateTime& date)
{
    for (const auto& p : periods)
        if (dashaPeriodContains(p, date)) return p;
    return std::nullopt;
}

std::vector<DashaPeriod> MultiLevelDashaCalculator::runningDashaChain(const CivilDateTime& date,
    const std::vector<DashaPeriod>& mahadashas, DashaSystemType system, bool charForward,
    bool kalachakraForward) const
{
    std::vector<DashaPeriod> chain;
    std::optional<DashaPeriod> maha = periodAt(mahadashas, date);
    // Only Vimshottari is continued; for the other systems a date outside the list gives an empty
    // chain. A date before the first mahadasha fails the end test and is not continued either.
    if (!maha && system == DashaSystemType::vimshottari && !mahadashas.empty()
        && !(date < mahadashas.back().end)) {
        // A date past the listed cycle falls in the next one.
        std::vector<DashaPeriod> continued = mahadashas;
        continueVimshottariCycles(continued, date);
        maha = periodAt(continued, date);
    }
    if (!maha) return chain;
    // One slot for each level, maha to praana.
    chain.reserve(5);
    chain.push_back(std::move(*maha));
    while (chain.back().level != DashaLevel::praana) {
        auto children = subPeriods(chain.back(), system, charForward, kalachakraForward);
        auto child = periodAt(children, date);
        // A lord foreign to the system yields no children, and the chain then stops at the levels
        // already found.
        if (!child) break;
        chain.push_back(std::move(*child));
    }
    return chain;
}

} // namespace velari::engine
