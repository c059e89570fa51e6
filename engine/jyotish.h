#pragma once

#include "engine/chart/chart_options.h"
#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/scan_control.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

// The facade names its subsystems only: a caller includes the header of the
// subsystem whose types it uses, so a change to one subsystem recompiles its
// own users and not everything that reaches the engine.
class EphemerisService;
class VedicChartCalculator;
class BhavaChalitCalculator;
class VimshottariDashaCalculator;
class YoginiDashaCalculator;
class CharDashaCalculator;
class AshtottariDashaCalculator;
class KalachakraDashaCalculator;
class MultiLevelDashaCalculator;
class AshtakavargaCalculator;
class ShadbalaCalculator;
class VimshopakaCalculator;
class YogaDetector;
class DoshaDetector;
class UpagrahaCalculator;
class KpCalculator;
class JaiminiCalculator;
class PanchangCalculator;
class MuhurtaCalculator;
class MarriageMuhurtaPlanner;
class VrataCalculator;
class FestivalCalculator;
class TransitEventCalculator;
class GocharCalculator;
class MatchInsightsEngine;
class InsightsEngine;
class NumerologyEngine;
class RemedyAdvisor;
class CalculatorService;
class LalKitabEngine;
class LalKitabYearEngine;
struct VedicChart;
struct JaiminiResult;
struct PrashnaResult;
struct TransitSnapshot;
struct VarshaphalYear;
struct NumerologyReport;
struct Panchang;
struct DayTimings;
struct VrataCalendar;
struct FestivalCalendar;
struct TransitCalendar;
struct InsightTransit;
struct ChartInsights;
struct LalKitabAnalysis;
struct LalKitabYearReading;
struct DailyForecast;
struct WeeklyForecast;
struct MonthlyForecast;
struct YearlyForecast;

// The engine facade: owns the ephemeris service and the calculators, is
// initialised once with the folder of the ephemeris data files, and checks
// that initialisation before every operation. Operations are synchronous and
// may be called from several threads once initialised; the ephemeris
// service's lock serialises their native calls.
class Jyotish {
public:
    using EphemerisFactory = std::function<std::unique_ptr<EphemerisService>()>;

    // The default factory makes a service over the real library.
    Jyotish();
    explicit Jyotish(EphemerisFactory factory);
    ~Jyotish();
    Jyotish(const Jyotish&) = delete;
    Jyotish& operator=(const Jyotish&) = delete;

    // Creates and starts a new ephemeris service on the folder, then builds
    // the calculators. Returns at once when already initialised; a failure
    // throws EngineStartException "Failed to initialize Jyotish: ..." and leaves
    // the facade uninitialised, so a later call starts afresh.
    void initialize(const std::string& epheFolder);
    [[nodiscard]] bool isInitialized() const;
    // Throws EngineNotInitializedException "Jyotish is not initialized. Call
    // initialize() first.".
    void ensureInitialized() const;

    // The natal chart under the caller's flags, recording the
    // birth's UTC offset in minutes east (the stored one, or the estimate
    // when none is stored). Failures other than the initialisation check
    // throw CalculationException "Failed to calculate Vedic chart: ..." with
    // the failure as cause.
    [[nodiscard]] VedicChart calculateVedicChart(Instant instant, const CalculationFlags& flags,
        const GeographicLocation& location, int utcOffsetMinutes,
        const ChartOptions& options) const;

    [[nodiscard]] const EphemerisService& ephemerisService() const;
    [[nodiscard]] const VedicChartCalculator& vedicChartCalculator() const;
    [[nodiscard]] const BhavaChalitCalculator& bhavaChalitCalculator() const;

    [[nodiscard]] JaiminiResult jaimini(const VedicChart& natal) const;

    // ---- the sub-engines; each getter checks the initialisation first.
    [[nodiscard]] const VimshottariDashaCalculator& vimshottariDashaCalculator() const;
    [[nodiscard]] const YoginiDashaCalculator& yoginiDashaCalculator() const;
    [[nodiscard]] const CharDashaCalculator& charDashaCalculator() const;
    [[nodiscard]] const AshtottariDashaCalculator& ashtottariDashaCalculator() const;
    [[nodiscard]] const KalachakraDashaCalculator& kalachakraDashaCalculator() const;
    [[nodiscard]] const AshtakavargaCalculator& ashtakavargaCalculator() const;
    [[nodiscard]] const ShadbalaCalculator& shadbalaCalculator() const;
    [[nodiscard]] const VimshopakaCalculator& vimshopakaCalculator() const;
    [[nodiscard]] const YogaDetector& yogaDetector() const;
    [[nodiscard]] const DoshaDetector& doshaDetector() const;
    [[nodiscard]] const UpagrahaCalculator& upagrahaCalculator() const;
    [[nodiscard]] const KpCalculator& kpCalculator() const;
    [[nodiscard]] const JaiminiCalculator& jaiminiCalculator() const;
    [[nodiscard]] const MultiLevelDashaCalculator& multiLevelDashaCalculator() const;

    // ---- timing: the horary chart, today's transits and the annual chart.
    // Each checks the initialisation and hands over; the calculators are
    // light handles over the started ephemeris, made per call.
    // Each takes the caller's flags (and node): pass those the natal chart was
    // cast with, so natal and transit positions share one frame.
    [[nodiscard]] PrashnaResult prashna(const GeographicLocation& location, Instant dateTime,
        const OffsetClock& clock, const CalculationFlags& flags) const;
    [[nodiscard]] TransitSnapshot currentTransits(const GeographicLocation& location,
        const VedicChart& natal, Instant date, const CalculationFlags& flags,
        NodeType nodeType) const;
    [[nodiscard]] GocharCalculator gocharCalculator() const;
    [[nodiscard]] VarshaphalYear varshaphal(
        const GeographicLocation& location, const VedicChart& natal, int year) const;
    // ---- numerology, remedies and the quick calculators
    // Needs no ephemeris and makes no initialisation check, so it answers
    // while the engine is still starting. `today` is the caller's date.
    [[nodiscard]] NumerologyReport numerology(const CivilDate& birthDate, std::string_view fullName,
        const CivilDate& today, NumerologySystem system = DefaultNumerologySystem) const;
    [[nodiscard]] const RemedyAdvisor& remedyAdvisor() const;
    // The quick calculators; its Sade Sati reading comes from the gochar engine.
    [[nodiscard]] const CalculatorService& calculatorService() const;
    // ---- timing: the panchang, day timings, muhurta windows and wedding days.
    // The panchang of a civil date (limbs at its sunrise) or of an instant
    // on a civil date (the instant's date on the place's clock), under the
    // caller's flags. Failures other than the initialisation
    // check throw JyotishException "Failed to calculate panchang: ...".
    [[nodiscard]] Panchang panchangOfDate(const CivilDate& date, const GeographicLocation& location,
        const CalculationFlags& flags) const;
    [[nodiscard]] Panchang panchang(Instant dateTime, const GeographicLocation& location,
        const CalculationFlags& flags, const CivilDate& date) const;
    [[nodiscard]] DayTimings dayTimings(
        const CivilDate& date, const GeographicLocation& location) const;
    [[nodiscard]] const MuhurtaCalculator& muhurtaCalculator() const;
    [[nodiscard]] const MarriageMuhurtaPlanner& marriageMuhurtaPlanner() const;
    // The calendars: vratas, festivals and Sankrantis of a span of civil dates
    // at a place, and a year of transit events (see their calculators).
    [[nodiscard]] VrataCalendar vratas(const CivilDate& start, const CivilDate& end,
        const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;
    [[nodiscard]] FestivalCalendar festivals(const CivilDate& start, const CivilDate& end,
        const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;
    [[nodiscard]] TransitCalendar transitCalendar(const std::optional<VedicChart>& natal, int year,
        const OffsetClock& clock, const CalculationFlags& flags, NodeType nodeType,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;
    [[nodiscard]] const VrataCalculator& vrataCalculator() const;
    [[nodiscard]] const FestivalCalculator& festivalCalculator() const;
    [[nodiscard]] const TransitEventCalculator& transitEventCalculator() const;

    // ---- horoscope matching (stateless, pure over two computed charts)
    [[nodiscard]] const MatchInsightsEngine& matchInsightsEngine() const;

    // ---- chart insights
    [[nodiscard]] const InsightsEngine& insightsEngine() const;
    // The insights of a natal chart, every text in `locale`; the running
    // dasha is the one at `now` (a wall-clock time on the birth's clock).
    // Without transits the transit insights are left out.
    [[nodiscard]] ChartInsights insights(const CivilDateTime& birth, const VedicChart& chart,
        InterpretationLocale locale, const CivilDateTime& now) const;
    [[nodiscard]] ChartInsights insights(const CivilDateTime& birth, const VedicChart& chart,
        InterpretationLocale locale, const CivilDateTime& now,
        const std::vector<InsightTransit>& transits) const;

    // ---- Lal Kitab: the natal reading, and the reading of a Varshaphal year
    [[nodiscard]] LalKitabAnalysis lalKitab(
        const VedicChart& natal, InterpretationLocale locale = InterpretationLocale::en) const;
    // Casts the year's Varshaphal at the place first; throws what it throws.
    [[nodiscard]] LalKitabYearReading lalKitabYear(
        const GeographicLocation& location, const VedicChart& natal, int year) const;

    // ---- forecasts: day, week, month and year of a natal chart. `birth` is
    // the birth's wall clock; days are civil days on `clock` (the place's); the
    // year calendars are those the transit-event calculator keeps. Transit
    // charts and calendars are cast under `flags` (the charts under
    // `nodeType`): pass those the natal chart was cast with.
    [[nodiscard]] DailyForecast dailyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, const VedicChart& natal, InterpretationLocale locale,
        const CivilDateTime& date, const OffsetClock& clock, const CalculationFlags& flags,
        NodeType nodeType) const;
    [[nodiscard]] WeeklyForecast weeklyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, const VedicChart& natal, const CivilDate& date,
        InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
        NodeType nodeType) const;
    [[nodiscard]] MonthlyForecast monthlyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, int month, const VedicChart& natal, int year,
        InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
        NodeType nodeType) const;
    [[nodiscard]] YearlyForecast yearlyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, const VedicChart& natal, int year,
        InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
        NodeType nodeType) const;

private:
    EphemerisFactory m_factory;
    std::mutex m_initMutex; // one initialisation at a time
    // Built by initialize before m_initialized is set, never changed after.
    std::unique_ptr<EphemerisService> m_ephemeris;
    std::unique_ptr<VedicChartCalculator> m_chartCalculator;
    std::unique_ptr<BhavaChalitCalculator> m_bhavaChalit;
    std::unique_ptr<KpCalculator> m_kp;
    std::unique_ptr<PanchangCalculator> m_panchang;
    std::unique_ptr<MuhurtaCalculator> m_muhurta;
    std::unique_ptr<MarriageMuhurtaPlanner> m_marriageMuhurta;
    std::unique_ptr<VrataCalculator> m_vratas;
    std::unique_ptr<FestivalCalculator> m_festivals;
    std::unique_ptr<TransitEventCalculator> m_transitEvents;
    // Stateless calculators: built with the facade, handed out once
    // initialised. Held by pointer so that this header needs only their names.
    std::unique_ptr<const VimshottariDashaCalculator> m_vimshottari;
    std::unique_ptr<const YoginiDashaCalculator> m_yogini;
    std::unique_ptr<const CharDashaCalculator> m_char;
    std::unique_ptr<const AshtottariDashaCalculator> m_ashtottari;
    std::unique_ptr<const KalachakraDashaCalculator> m_kalachakra;
    std::unique_ptr<const MultiLevelDashaCalculator> m_multiLevel;
    std::unique_ptr<const AshtakavargaCalculator> m_ashtakavarga;
    std::unique_ptr<const ShadbalaCalculator> m_shadbala;
    std::unique_ptr<const VimshopakaCalculator> m_vimshopaka;
    std::unique_ptr<const YogaDetector> m_yogas;
    std::unique_ptr<const DoshaDetector> m_doshas;
    std::unique_ptr<const UpagrahaCalculator> m_upagrahas;
    std::unique_ptr<const JaiminiCalculator> m_jaimini;
    std::unique_ptr<const MatchInsightsEngine> m_matching;
    std::unique_ptr<const InsightsEngine> m_insights;
    std::unique_ptr<const NumerologyEngine> m_numerology;
    std::unique_ptr<const RemedyAdvisor> m_remedies;
    std::unique_ptr<const CalculatorService> m_calculators;
    std::unique_ptr<const LalKitabEngine> m_lalKitab;
    std::unique_ptr<const LalKitabYearEngine> m_lalKitabYear;
    std::atomic<bool> m_initialized { false };
};

} // namespace velari::engine
