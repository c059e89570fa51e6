#pragma once

#include "engine/calculators/calculator_service.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/common/time.h"
#include "engine/dasha/ashtottari_dasha.h"
#include "engine/dasha/char_dasha.h"
#include "engine/dasha/kalachakra_dasha.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/interpretation/remedies.h"
#include "engine/jaimini/jaimini.h"
#include "engine/kp/kp_calculator.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/lal_kitab/lal_kitab_year.h"
#include "engine/matching/match_insights_engine.h"
#include "engine/numerology/numerology_engine.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "engine/strength/vimshopaka.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/forecast_daily.h"
#include "engine/timing/forecast_period.h"
#include "engine/timing/forecast_yearly.h"
#include "engine/timing/gochar.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/muhurta_finder.h"
#include "engine/timing/panchang.h"
#include "engine/timing/prashna.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/varshaphal.h"
#include "engine/timing/vrata_calendar.h"
#include "engine/upagraha/upagraha.h"
#include "engine/yoga/dosha_detector.h"
#include "engine/yoga/yoga_detector.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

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

    // The natal chart (flags: none gives the default flags), recording the
    // birth's UTC offset in minutes east (the stored one, or the estimate
    // when none is stored). Failures other than the initialisation check
    // throw CalculationException "Failed to calculate Vedic chart: ..." with
    // the failure as cause.
    [[nodiscard]] VedicChart calculateVedicChart(Instant instant,
        const std::optional<CalculationFlags>& flags, const GeographicLocation& location,
        int utcOffsetMinutes, const ChartOptions& options = {}) const;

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
    [[nodiscard]] PrashnaResult prashna(const GeographicLocation& location, Instant dateTime,
        const std::optional<CalculationFlags>& flags = std::nullopt) const;
    [[nodiscard]] TransitSnapshot currentTransits(const GeographicLocation& location,
        const VedicChart& natal, Instant date,
        const std::optional<CalculationFlags>& flags = std::nullopt,
        NodeType nodeType = DefaultNodeType) const;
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
    // The panchang of a civil date (limbs at its sunrise) or of an instant;
    // no flags give the default flags. Failures other than the initialisation
    // check throw JyotishException "Failed to calculate panchang: ...".
    [[nodiscard]] Panchang panchangOfDate(const CivilDate& date, const GeographicLocation& location,
        const std::optional<CalculationFlags>& flags = std::nullopt) const;
    [[nodiscard]] Panchang panchang(Instant dateTime, const GeographicLocation& location,
        const std::optional<CalculationFlags>& flags = std::nullopt,
        const std::optional<CivilDate>& date = std::nullopt) const;
    [[nodiscard]] DayTimings dayTimings(
        const CivilDate& date, const GeographicLocation& location) const;
    [[nodiscard]] const MuhurtaCalculator& muhurtaCalculator() const;
    [[nodiscard]] const MarriageMuhurtaPlanner& marriageMuhurtaPlanner() const;
    // The calendars: vratas, festivals and Sankrantis of a span of civil dates
    // at a place, and a year of transit events (see their calculators).
    [[nodiscard]] VrataCalendar vratas(const CivilDate& start, const CivilDate& end,
        const GeographicLocation& location, const CalculationFlags& flags,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;
    [[nodiscard]] FestivalCalendar festivals(const CivilDate& start, const CivilDate& end,
        const GeographicLocation& location, const CalculationFlags& flags,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;
    [[nodiscard]] TransitCalendar transitCalendar(const std::optional<VedicChart>& natal, int year,
        int utcOffsetMinutes, const CalculationFlags& flags, std::stop_token stop = {},
        const ScanProgress& progress = {}) const;
    [[nodiscard]] const VrataCalculator& vrataCalculator() const;
    [[nodiscard]] const FestivalCalculator& festivalCalculator() const;
    [[nodiscard]] const TransitEventCalculator& transitEventCalculator() const;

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
    // Stateless calculators: built with the facade, handed out once initialised.
    VimshottariDashaCalculator m_vimshottari;
    YoginiDashaCalculator m_yogini;
    CharDashaCalculator m_char;
    AshtottariDashaCalculator m_ashtottari;
    KalachakraDashaCalculator m_kalachakra;
    MultiLevelDashaCalculator m_multiLevel;
    AshtakavargaCalculator m_ashtakavarga;
    ShadbalaCalculator m_shadbala;
    VimshopakaCalculator m_vimshopaka;
    YogaDetector m_yogas;
    DoshaDetector m_doshas;
    UpagrahaCalculator m_upagrahas;
    JaiminiCalculator m_jaimini;
    std::atomic<bool> m_initialized { false };

    // ---- horoscope matching (stateless, pure over two computed charts)
public:
    [[nodiscard]] const MatchInsightsEngine& matchInsightsEngine() const;

private:
    MatchInsightsEngine m_matching;

    // ---- chart insights
public:
    [[nodiscard]] const InsightsEngine& insightsEngine() const;
    // The insights of a natal chart, every text in `locale`; the running
    // dasha is the one at `now` (a wall-clock time on the birth's clock).
    [[nodiscard]] ChartInsights insights(const CivilDateTime& birth, const VedicChart& chart,
        InterpretationLocale locale, const CivilDateTime& now,
        const std::vector<InsightTransit>& transits = {}) const;

private:
    InsightsEngine m_insights;
    // ---- numerology, remedies and the quick calculators (stateless)
    NumerologyEngine m_numerology;
    RemedyAdvisor m_remedies;
    CalculatorService m_calculators;

    // ---- Lal Kitab: the natal reading, and the reading of a Varshaphal year
public:
    [[nodiscard]] LalKitabAnalysis lalKitab(const VedicChart& natal) const;
    // Casts the year's Varshaphal at the place first; throws what it throws.
    [[nodiscard]] LalKitabYearReading lalKitabYear(
        const GeographicLocation& location, const VedicChart& natal, int year) const;

private:
    LalKitabEngine m_lalKitab;
    LalKitabYearEngine m_lalKitabYear;
    // ---- forecasts: day, week, month and year of a natal chart. `birth` is
    // the birth's wall clock; days are civil days at `utcOffsetMinutes`; the
    // year calendars are those the transit-event calculator keeps.
public:
    [[nodiscard]] DailyForecast dailyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, const VedicChart& natal, InterpretationLocale locale,
        const CivilDateTime& date, int utcOffsetMinutes) const;
    [[nodiscard]] WeeklyForecast weeklyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, const VedicChart& natal, const CivilDate& date,
        InterpretationLocale locale, int utcOffsetMinutes) const;
    [[nodiscard]] MonthlyForecast monthlyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, int month, const VedicChart& natal, int year,
        InterpretationLocale locale, int utcOffsetMinutes) const;
    [[nodiscard]] YearlyForecast yearlyForecast(const CivilDateTime& birth,
        const GeographicLocation& location, const VedicChart& natal, int year,
        InterpretationLocale locale, int utcOffsetMinutes) const;
};

} // namespace velari::engine
