/*
 * Hands the report's engine calls on to the engine that the shared JyotishService owns, keeping no
 * results of its own. Most methods reach it through m_service.engine(); transits passes the
 * service itself to app::currentTransits, and gochar works without the service. The four dasha
 * methods build a full timeline and reduce it with engine::mahadashas. None of the calculating
 * methods calls ensureInitialized, so a caller runs that first.
 */
#include "reports/kundli/report_engine.h"

#include "app/jyotish_service.h"
#include "app/jyotish_transits.h"
#include "app/profile/cast_kundli.h"
#include "engine/chart/vedic_chart.h"
#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/kalachakra_dasha.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/jyotish.h"

namespace velari::reports {

void FacadeReportEngine::ensureInitialized()
{
    m_service.ensureInitialized();
}

// Takes profile, chart and preferences from the one kundli, so the transits cannot be worked out
// with settings of another chart.
engine::TransitSnapshot FacadeReportEngine::transits(
    const app::CastKundli& kundli, engine::Instant moment) const
{
    return app::currentTransits(
        m_service, kundli.profile, kundli.chart, moment, kundli.preferences);
}

// Needs no service: a temporary GocharAnalyzer reads the natal chart and the positions passed in.
// The positions are not computed here, so the caller chooses the moment they stand for.
std::vector<engine::GocharLine> FacadeReportEngine::gochar(const engine::VedicChart& natal,
    const std::vector<engine::TransitPosition>& transits, engine::InterpretationLocale locale) const
{
    return engine::GocharAnalyzer {}.transitsFromMoon(natal, transits, locale);
}

// Uses the flags of the arguments and leaves their nodeType aside, unlike yearlyForecast, which
// passes on both. The date is handed over as given and is not derived from the moment here.
engine::Panchang FacadeReportEngine::panchang(engine::Instant moment,
    const engine::GeographicLocation& location, const engine::CivilDate& date,
    const app::EngineArguments& arguments) const
{
    return m_service.engine().panchang(moment, location, arguments.flags, date);
}

engine::NumerologyReport FacadeReportEngine::numerology(const engine::CivilDate& birthDate,
    const std::string& name, const engine::CivilDate& today) const
{
    return m_service.engine().numerology(birthDate, name, today);
}

engine::LalKitabAnalysis FacadeReportEngine::lalKitab(
    const engine::VedicChart& natal, engine::InterpretationLocale locale) const
{
    return m_service.engine().lalKitab(natal, locale);
}

engine::LalKitabYearReading FacadeReportEngine::lalKitabYear(
    const engine::GeographicLocation& location, const engine::VedicChart& natal, int year) const
{
    return m_service.engine().lalKitabYear(location, natal, year);
}

// The calculator returns a whole timeline, and engine::mahadashas picks the maha periods out of
// it. The other three dasha methods follow the same two steps with their own calculators.
std::vector<engine::DashaPeriod> FacadeReportEngine::yoginiMahas(
    const engine::VedicChart& natal, const engine::CivilDateTime& birth) const
{
    return engine::mahadashas(
        m_service.engine().yoginiDashaCalculator().dashaTimeline(natal, birth, false, false));
}

std::vector<engine::DashaPeriod> FacadeReportEngine::charMahas(
    const engine::VedicChart& natal, const engine::CivilDateTime& birth) const
{
    return engine::mahadashas(m_service.engine().charDashaCalculator().dashaTimeline(natal, birth));
}

// Asked separately because ashtottariMahas does not check it: that method builds its periods
// whatever the answer here is.
bool FacadeReportEngine::ashtottariApplies(const engine::VedicChart& natal) const
{
    return m_service.engine().ashtottariDashaCalculator().ashtottariApplies(natal);
}

std::vector<engine::DashaPeriod> FacadeReportEngine::ashtottariMahas(
    const engine::VedicChart& natal, const engine::CivilDateTime& birth) const
{
    return engine::mahadashas(
        m_service.engine().ashtottariDashaCalculator().dashaTimeline(natal, birth));
}

std::vector<engine::DashaPeriod> FacadeReportEngine::kalachakraMahas(
    const engine::VedicChart& natal, const engine::CivilDateTime& birth) const
{
    return engine::mahadashas(
        m_service.engine().kalachakraDashaCalculator().dashaTimeline(natal, birth));
}

// Splits the arguments into flags and node type, since the engine takes them as two separate
// values.
engine::YearlyForecast FacadeReportEngine::yearlyForecast(const engine::CivilDateTime& birth,
    const engine::GeographicLocation& location, const engine::VedicChart& natal, int year,
    engine::InterpretationLocale locale, const engine::OffsetClock& clock,
    const app::EngineArguments& arguments) const
{
    return m_service.engine().yearlyForecast(
        birth, location, natal, year, locale, clock, arguments.flags, arguments.nodeType);
}

// Takes a bare node type and no flags, so a caller with EngineArguments passes their nodeType.
engine::KpChart FacadeReportEngine::kp(engine::Instant birth,
    const engine::GeographicLocation& location, engine::NodeType nodeType) const
{
    return m_service.engine().kpCalculator().calculateKp(birth, location, nodeType);
}

engine::VarshaphalYear FacadeReportEngine::varshaphal(
    const engine::GeographicLocation& location, const engine::VedicChart& natal, int year) const
{
    return m_service.engine().varshaphal(location, natal, year);
}

engine::JaiminiResult FacadeReportEngine::jaimini(const engine::VedicChart& natal) const
{
    return m_service.engine().jaimini(natal);
}

std::vector<engine::PlanetRemedy> FacadeReportEngine::weakPlanetRemedies(
    const engine::VedicChart& natal) const
{
    return m_service.engine().remedyAdvisor().weakPlanetRemedies(natal);
}

// Hands back the advisor's list unfiltered. Entries carry a present flag, which
// extendReportBodyContext tests when it asks an advisor itself.
std::vector<engine::DoshaRemedy> FacadeReportEngine::doshaRemedies(
    const engine::VedicChart& natal) const
{
    return m_service.engine().remedyAdvisor().doshaRemedies(natal);
}

} // namespace velari::reports
