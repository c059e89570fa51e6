/*
 * Declares the engine calls that the kundli report needs as an abstract interface, and the class
 * that serves them from a live JyotishService. Code that holds a ReportEngine can be given another
 * implementation without change. The calculations are const and take their chart, dates and locale
 * as arguments, so the interface carries no current chart between calls. ensureInitialized is the
 * one non-const call and comes before the calculations.
 */
#pragma once

#include "engine/dasha/dasha_period.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/remedies.h"
#include "engine/jaimini/jaimini.h"
#include "engine/kp/kp_calculator.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/lal_kitab/lal_kitab_year.h"
#include "engine/numerology/numerology_engine.h"
#include "engine/timing/gochar.h"
#include "engine/timing/gochar_analyzer.h"
#include "engine/timing/panchang.h"
#include "engine/timing/varshaphal.h"

#include <vector>

namespace velari::engine {
struct VedicChart;
}

namespace velari::app {
// These three appear below as references, so their headers are left to the .cpp, which needs the
// full types to read members such as arguments.flags and kundli.chart.
class JyotishService;
struct CastKundli;
struct EngineArguments;
} // namespace velari::app

// The engine calls the report data makes, behind one interface, so that a
// test can replace any of them. Every call that casts a chart takes the
// engine arguments of the preferences the natal chart was cast with.
namespace velari::reports {

// Adding a calculation means a pure virtual here and an override in every implementation, or the
// implementation stays abstract and cannot be created.
class ReportEngine {
public:
    // Virtual so that deleting an implementation through a ReportEngine pointer runs the derived
    // destructor.
    virtual ~ReportEngine() = default;
    // Starts the engine when needed; throws when it cannot start.
    virtual void ensureInitialized() = 0;
    // Takes the whole kundli rather than a chart, because the profile and the preferences are
    // needed along with it.
    [[nodiscard]] virtual engine::TransitSnapshot transits(
        const app::CastKundli& kundli, engine::Instant moment) const = 0;
    // Takes positions, not a moment. A caller that wants them to agree with a transit snapshot
    // passes the positions of that same snapshot.
    [[nodiscard]] virtual std::vector<engine::GocharLine> gochar(const engine::VedicChart& natal,
        const std::vector<engine::TransitPosition>& transits,
        engine::InterpretationLocale locale) const = 0;
    // The limbs at a moment, for the civil date it belongs to at the place
    // (never the machine's own date).
    [[nodiscard]] virtual engine::Panchang panchang(engine::Instant moment,
        const engine::GeographicLocation& location, const engine::CivilDate& date,
        const app::EngineArguments& arguments) const = 0;
    // Today is an argument, so the caller decides which date counts as now. Passing one fixed date
    // to all calls keeps the parts of a report in step.
    [[nodiscard]] virtual engine::NumerologyReport numerology(const engine::CivilDate& birthDate,
        const std::string& name, const engine::CivilDate& today) const = 0;
    // Takes the locale because the reading is worded by the engine; the year reading below has no
    // such parameter.
    [[nodiscard]] virtual engine::LalKitabAnalysis lalKitab(
        const engine::VedicChart& natal, engine::InterpretationLocale locale) const = 0;
    // Needs the place as well as the natal chart, unlike the reading above, which works from the
    // chart alone.
    [[nodiscard]] virtual engine::LalKitabYearReading lalKitabYear(
        const engine::GeographicLocation& location, const engine::VedicChart& natal,
        int year) const = 0;
    // The maha periods from birth of each further dasha system.
    [[nodiscard]] virtual std::vector<engine::DashaPeriod> yoginiMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const = 0;
    // Like the other maha calls, it needs the birth date and time beside the chart, to place the
    // periods in time.
    [[nodiscard]] virtual std::vector<engine::DashaPeriod> charMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const = 0;
    // A plain yes or no that the caller combines with ashtottariMahas; the interface does not tie
    // the two together.
    [[nodiscard]] virtual bool ashtottariApplies(const engine::VedicChart& natal) const = 0;
    [[nodiscard]] virtual std::vector<engine::DashaPeriod> ashtottariMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const = 0;
    [[nodiscard]] virtual std::vector<engine::DashaPeriod> kalachakraMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const = 0;
    // Has the longest parameter list because it takes the birth, the place and the natal chart
    // side by side. The clock is passed by reference, so it must live for the length of the call.
    [[nodiscard]] virtual engine::YearlyForecast yearlyForecast(const engine::CivilDateTime& birth,
        const engine::GeographicLocation& location, const engine::VedicChart& natal, int year,
        engine::InterpretationLocale locale, const engine::OffsetClock& clock,
        const app::EngineArguments& arguments) const = 0;
    // The KP chart with the nodes of the kundli's node type.
    [[nodiscard]] virtual engine::KpChart kp(engine::Instant birth,
        const engine::GeographicLocation& location, engine::NodeType nodeType) const = 0;
    // Same arguments as lalKitabYear, but a different result type, so the two cannot be swapped
    // unnoticed.
    [[nodiscard]] virtual engine::VarshaphalYear varshaphal(
        const engine::GeographicLocation& location, const engine::VedicChart& natal,
        int year) const = 0;
    [[nodiscard]] virtual engine::JaiminiResult jaimini(const engine::VedicChart& natal) const = 0;
    // Both remedy lists come from the natal chart alone. No locale is passed, so the wording
    // cannot be chosen through this call.
    [[nodiscard]] virtual std::vector<engine::PlanetRemedy> weakPlanetRemedies(
        const engine::VedicChart& natal) const = 0;
    [[nodiscard]] virtual std::vector<engine::DoshaRemedy> doshaRemedies(
        const engine::VedicChart& natal) const = 0;
};

// The real engine, through the process's engine service.
class FacadeReportEngine : public ReportEngine {
public:
    // Keeps a reference and does not own the service, so the service must outlive this object.
    // Explicit, so a service is not turned into a report engine by an implicit conversion.
    explicit FacadeReportEngine(app::JyotishService& service)
        : m_service(service)
    {
    }
    // The overrides repeat the interface's signatures exactly; with override, a change on one side
    // alone stops the build.
    void ensureInitialized() override;
    [[nodiscard]] engine::TransitSnapshot transits(
        const app::CastKundli& kundli, engine::Instant moment) const override;
    [[nodiscard]] std::vector<engine::GocharLine> gochar(const engine::VedicChart& natal,
        const std::vector<engine::TransitPosition>& transits,
        engine::InterpretationLocale locale) const override;
    [[nodiscard]] engine::Panchang panchang(engine::Instant moment,
        const engine::GeographicLocation& location, const engine::CivilDate& date,
        const app::EngineArguments& arguments) const override;
    [[nodiscard]] engine::NumerologyReport numerology(const engine::CivilDate& birthDate,
        const std::string& name, const engine::CivilDate& today) const override;
    [[nodiscard]] engine::LalKitabAnalysis lalKitab(
        const engine::VedicChart& natal, engine::InterpretationLocale locale) const override;
    [[nodiscard]] engine::LalKitabYearReading lalKitabYear(
        const engine::GeographicLocation& location, const engine::VedicChart& natal,
        int year) const override;
    [[nodiscard]] std::vector<engine::DashaPeriod> yoginiMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const override;
    [[nodiscard]] std::vector<engine::DashaPeriod> charMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const override;
    [[nodiscard]] bool ashtottariApplies(const engine::VedicChart& natal) const override;
    [[nodiscard]] std::vector<engine::DashaPeriod> ashtottariMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const override;
    [[nodiscard]] std::vector<engine::DashaPeriod> kalachakraMahas(
        const engine::VedicChart& natal, const engine::CivilDateTime& birth) const override;
    [[nodiscard]] engine::YearlyForecast yearlyForecast(const engine::CivilDateTime& birth,
        const engine::GeographicLocation& location, const engine::VedicChart& natal, int year,
        engine::InterpretationLocale locale, const engine::OffsetClock& clock,
        const app::EngineArguments& arguments) const override;
    [[nodiscard]] engine::KpChart kp(engine::Instant birth,
        const engine::GeographicLocation& location, engine::NodeType nodeType) const override;
    [[nodiscard]] engine::VarshaphalYear varshaphal(const engine::GeographicLocation& location,
        const engine::VedicChart& natal, int year) const override;
    [[nodiscard]] engine::JaiminiResult jaimini(const engine::VedicChart& natal) const override;
    [[nodiscard]] std::vector<engine::PlanetRemedy> weakPlanetRemedies(
        const engine::VedicChart& natal) const override;
    [[nodiscard]] std::vector<engine::DoshaRemedy> doshaRemedies(
        const engine::VedicChart& natal) const override;

private:
    // A reference to a non-const service, so the const methods above can still call its non-const
    // functions: their const covers this object, not the service. A reference member also means
    // that objects of this class cannot be assigned to.
    app::JyotishService& m_service;
};

} // namespace velari::reports
