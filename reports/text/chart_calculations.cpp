/*
 * Passes the chart calculations on to the engine, either to a calculator made for that one call or
 * to a free function. No state is kept between calls, so one const object can serve a whole
 * report. The calls may come in any order, except that runningChain reads mahadashas the caller
 * must already hold, normally those from vimshottariMahas.
 */
#include "reports/text/chart_calculations.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_balance.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/varga/varga_chart.h"

namespace velari::reports {

std::vector<engine::DashaPeriod> ChartCalculations::vimshottariMahas(
    const engine::VedicChart& chart, const engine::CivilDateTime& birth,
    const engine::CivilDateTime& through) const
{
    return engine::VimshottariDashaCalculator {}.mahadashaList(chart, birth, through);
}

std::string ChartCalculations::balanceText(
    engine::DashaSystemType system, const engine::VedicChart& chart) const
{
    return engine::balanceAtBirthText(system, chart);
}

std::vector<engine::DashaPeriod> ChartCalculations::runningChain(
    const engine::CivilDateTime& date, const std::vector<engine::DashaPeriod>& mahas) const
{
    // The system is fixed to Vimshottari, so mahas must be a Vimshottari list: the chain is read
    // as periods of that system whatever the list holds.
    return engine::MultiLevelDashaCalculator {}.runningDashaChain(
        date, mahas, engine::DashaSystemType::vimshottari);
}

engine::AvakhadaChakra ChartCalculations::avakhada(const engine::VedicChart& chart) const
{
    return engine::avakhadaChakra(chart);
}

std::vector<engine::ArudhaPada> ChartCalculations::arudhaPadas(
    const engine::VedicChart& chart) const
{
    return engine::arudhaPadas(chart);
}

std::vector<engine::YogaResult> ChartCalculations::yogas(const engine::VedicChart& chart) const
{
    return engine::YogaDetector {}.detectYogas(chart);
}

std::vector<engine::DoshaResult> ChartCalculations::doshas(const engine::VedicChart& chart) const
{
    return engine::DoshaDetector {}.detectDoshas(chart);
}

engine::AshtakavargaResult ChartCalculations::ashtakavarga(const engine::VedicChart& chart) const
{
    return engine::AshtakavargaCalculator {}.calculateAshtakavarga(chart);
}

engine::PlanetMap<engine::ShadbalaEntry> ChartCalculations::shadbala(
    const engine::VedicChart& chart) const
{
    return engine::ShadbalaCalculator {}.calculateShadbala(chart);
}

engine::PlanetMap<engine::VimshopakaScore> ChartCalculations::vimshopaka(
    const engine::VedicChart& chart) const
{
    return engine::VimshopakaCalculator {}.vimshopakaScores(chart);
}

std::string ChartCalculations::vargaLagnaSign(
    const engine::VedicChart& chart, engine::VargaType type) const
{
    // Asks for the whole varga chart and keeps nothing but its Lagna sign, so a caller going
    // through many types asks for one chart per type.
    return engine::vargaChart(chart, type).lagnaSign;
}

} // namespace velari::reports
