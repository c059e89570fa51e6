#include "screens/tools/muhurta/muhurta_source.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "screens/tools/panchang/panchang_source.h"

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
    return m_service.engine().marriageMuhurtaPlanner().rank(
        a, b, days, locationOf(place), now, today, app::engineArguments(preferences).flags);
}

} // namespace velari::screens
