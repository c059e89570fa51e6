#pragma once

#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"

#include <optional>
#include <vector>

namespace velari::engine {

// Divides a period of any dasha system into its next level and finds the
// chain of periods (maha down to praana) running at a date. Works on period
// values alone: it needs no ephemeris and holds no state.
//
// Sub-periods tile their parent exactly: with D the parent's whole days and
// c_i the cumulative share of the first i+1 members, sub-period i ends at the
// parent's start plus round(c_i x D) days, and the last ends at the parent's
// end. No date falls in a gap or in two sub-periods; each length stays within
// a day of its own share. Sookshma and praana periods, which last hours, are
// tiled the same way in whole minutes: each stays within a minute of its share.
class MultiLevelDashaCalculator {
public:
    // The periods of the next level inside `period`, in time order. Lord-based
    // systems (Vimshottari, Yogini, Ashtottari) start with the period's own
    // lord and share by the cycle's years; sign-based ones (Char, Kalachakra)
    // give twelve equal parts from the period's own sign, forward or backward
    // through the zodiac as the flag of that system says. Empty for a praana
    // or for a lord that is not a member of the system.
    [[nodiscard]] std::vector<DashaPeriod> subPeriods(const DashaPeriod& period,
        DashaSystemType system, bool charForward = true, bool kalachakraForward = true) const;

    // The mahadasha at `date`, then its antardasha and so on down to praana:
    // at most five periods, each containing the date. A Vimshottari date past
    // the last mahadasha is read in the cycles that follow it. Empty when no
    // mahadasha holds the date: an ended period is never the running one.
    [[nodiscard]] std::vector<DashaPeriod> runningDashaChain(const CivilDateTime& date,
        const std::vector<DashaPeriod>& mahadashas, DashaSystemType system, bool charForward = true,
        bool kalachakraForward = true) const;

    // The first period containing `date`; none when no period holds it.
    [[nodiscard]] static std::optional<DashaPeriod> periodAt(
        const std::vector<DashaPeriod>& periods, const CivilDateTime& date);
};

} // namespace velari::engine
