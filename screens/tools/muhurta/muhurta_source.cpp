/*
 * Passes the muhurta screens' requests to the engine held by the shared service, starting it if
 * needed before each use. A window search is a single engine call, while a marriage ranking is
 * split into spans the planner searches one at a time. The partial rankings are then folded into
 * one list of best days and one list of exclusions.
 */
#include "screens/tools/muhurta/muhurta_source.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "engine/timing/marriage_partner.h"
#include "screens/tools/panchang/panchang_source.h"

#include <algorithm>

namespace velari::screens {

ServiceMuhurtaSource::ServiceMuhurtaSource(app::JyotishService& service)
    : m_service(service)
{
}

std::vector<engine::MuhurtaWindow> ServiceMuhurtaSource::findWindows(int days,
    engine::MuhurtaFinderFilter filter, const app::Place& place, engine::Instant now,
    const engine::CivilDate& startDay)
{
    m_service.ensureInitialized();
    return m_service.engine().muhurtaCalculator().findWindows(
        days, filter, locationOf(place), now, startDay);
}

engine::MarriageDayRanking ServiceMuhurtaSource::rankDays(const MarriageCouple& couple, int days,
    const app::Place& place, engine::Instant now, const engine::CivilDate& today,
    const app::ChartPreferences& preferences)
{
    m_service.ensureInitialized();
    const engine::MarriagePartner a { couple.chartA, couple.kundliNameA };
    const engine::MarriagePartner b { couple.chartB, couple.kundliNameB };
    const auto& planner = m_service.engine().marriageMuhurtaPlanner();
    const auto flags = app::engineArguments(preferences).flags;
    std::vector<engine::MarriageDayRanking> pieces;
    // Each piece starts where the last one ended: 150 days become 60, 60 and 30, from today, today
    // + 60 and today + 120. With zero or negative days no piece is made and the merged ranking is
    // empty.
    for (int done = 0; done < days; done += MarriageSearchDays)
        pieces.push_back(planner.rank(a, b, std::min(MarriageSearchDays, days - done),
            locationOf(place), now, engine::addDays(today, done), flags));
    // A lone piece keeps the planner's own order and length; the sort and the cut apply to merged
    // pieces.
    if (pieces.size() == 1) return pieces.front();
    return mergedMarriageRankings(pieces);
}

engine::MarriageDayRanking mergedMarriageRankings(
    const std::vector<engine::MarriageDayRanking>& pieces)
{
    engine::MarriageDayRanking merged;
    for (const auto& piece : pieces) {
        merged.days.insert(merged.days.end(), piece.days.begin(), piece.days.end());
        merged.searchedDays += piece.searchedDays;
        for (const auto& excluded : piece.excluded) {
            // One entry is kept per reason, and later pieces append their dates, so the dates stay
            // in piece order.
            auto it = std::find_if(merged.excluded.begin(), merged.excluded.end(),
                [&](const auto& e) { return e.reason == excluded.reason; });
            if (it == merged.excluded.end())
                merged.excluded.push_back(excluded);
            else
                it->dates.insert(it->dates.end(), excluded.dates.begin(), excluded.dates.end());
        }
    }
    std::stable_sort(merged.days.begin(), merged.days.end(), [](const auto& x, const auto& y) {
        return x.score != y.score ? x.score > y.score : x.date < y.date;
    });
    // The cut must follow the sort, or good days from later pieces would be lost.
    if (merged.days.size() > MarriageRankedDaysShown) merged.days.resize(MarriageRankedDaysShown);
    std::stable_sort(merged.excluded.begin(), merged.excluded.end(),
        [](const auto& x, const auto& y) { return x.reason < y.reason; });
    return merged;
}

} // namespace velari::screens
