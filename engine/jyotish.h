#pragma once

#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/jyotish_pending.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

// Calculators whose engines are built elsewhere; the facade hands them out.
class VimshottariDashaCalculator;
class YoginiDashaCalculator;
class CharDashaCalculator;
class AshtottariDashaCalculator;
class KalachakraDashaCalculator;
class AshtakavargaCalculator;
class ShadbalaCalculator;
class VimshopakaCalculator;
class YogaDetector;
class DoshaDetector;
class UpagrahaCalculator;
class GocharCalculator;
class MuhurtaCalculator;
class RemedyAdvisor;
class KpCalculator;
class JaiminiCalculator;

// An operation whose engine is not part of this build. It never pretends to
// compute: the message names the operation.
class FeatureUnavailableException : public JyotishException {
public:
    explicit FeatureUnavailableException(const std::string& operation);
};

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
    // throws JyotishException "Failed to initialize Jyotish: ..." and leaves
    // the facade uninitialised, so a later call starts afresh.
    void initialize(const std::string& epheFolder);
    [[nodiscard]] bool isInitialized() const;
    // Throws JyotishException "Jyotish is not initialized. Call initialize() first.".
    void ensureInitialized() const;

    // The natal chart (flags: none gives the default flags). Failures other
    // than the initialisation check throw JyotishException
    // "Failed to calculate Vedic chart: ..." with the failure as cause.
    [[nodiscard]] VedicChart calculateVedicChart(Instant instant,
        const std::optional<CalculationFlags>& flags, const GeographicLocation& location,
        const ChartOptions& options = {}) const;

    [[nodiscard]] const EphemerisService& ephemerisService() const;
    [[nodiscard]] const VedicChartCalculator& vedicChartCalculator() const;
    [[nodiscard]] const BhavaChalitCalculator& bhavaChalitCalculator() const;

    // ---- operations of engines not in this build: each checks the
    // initialisation (unless noted), then throws FeatureUnavailableException.
    [[nodiscard]] pending::Panchang panchang(Instant instant, const GeographicLocation& location,
        const std::optional<CalculationFlags>& flags = {},
        const std::optional<CivilDate>& date = {}) const;
    [[nodiscard]] pending::DayTimings dayTimings(
        const CivilDate& date, const GeographicLocation& location) const;
    [[nodiscard]] pending::PrashnaResult prashna(const GeographicLocation& location,
        Instant instant, const std::optional<CalculationFlags>& flags = {}) const;
    [[nodiscard]] pending::VarshaphalYear varshaphal(
        const GeographicLocation& location, const VedicChart& natal, int year) const;
    [[nodiscard]] pending::TransitCalendar transitCalendar(
        const GeographicLocation& location, const VedicChart& natal, int year) const;
    [[nodiscard]] pending::VrataCalendar vratas(
        const CivilDate& first, const GeographicLocation& location, const CivilDate& last) const;
    [[nodiscard]] pending::FestivalCalendar festivals(
        const CivilDate& first, const GeographicLocation& location, const CivilDate& last) const;
    [[nodiscard]] pending::TransitSnapshot currentTransits(const GeographicLocation& location,
        const VedicChart& natal, Instant date,
        const std::optional<CalculationFlags>& flags = {}) const;
    [[nodiscard]] pending::DailyForecast dailyForecast(Instant birth,
        const GeographicLocation& location, const VedicChart& natal,
        const std::optional<Instant>& day = {},
        const std::optional<InterpretationLocale>& locale = {}) const;
    [[nodiscard]] pending::WeeklyForecast weeklyForecast(Instant date,
        const GeographicLocation& location, const VedicChart& natal, Instant birth,
        const std::optional<InterpretationLocale>& locale = {}) const;
    [[nodiscard]] pending::MonthlyForecast monthlyForecast(Instant date,
        const GeographicLocation& location, int year, const VedicChart& natal, int month,
        const std::optional<InterpretationLocale>& locale = {}) const;
    [[nodiscard]] pending::YearlyForecast yearlyForecast(
        Instant birth, const GeographicLocation& location, const VedicChart& natal, int year) const;
    [[nodiscard]] pending::ChartInsights insights(Instant birth, const VedicChart& natal,
        const std::optional<Instant>& now = {},
        const std::optional<std::vector<pending::TransitPosition>>& transits = {}) const;
    [[nodiscard]] pending::JaiminiResult jaimini(const VedicChart& natal) const;
    // Checks only through varshaphal.
    [[nodiscard]] pending::LalKitabYearReading lalKitabYear(
        const GeographicLocation& location, const VedicChart& natal, int year) const;
    // These two need no ephemeris and make no initialisation check.
    [[nodiscard]] pending::LalKitabAnalysis lalKitab(const VedicChart& natal) const;
    [[nodiscard]] pending::NumerologyReport numerology(const CivilDate& birthDate,
        const std::string& name, NumerologySystem system = DefaultNumerologySystem) const;

    // ---- calculators of engines not in this build (same behaviour).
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
    [[nodiscard]] const GocharCalculator& gocharCalculator() const;
    [[nodiscard]] const MuhurtaCalculator& muhurtaCalculator() const;
    [[nodiscard]] const RemedyAdvisor& remedyAdvisor() const;
    [[nodiscard]] const KpCalculator& kpCalculator() const;
    [[nodiscard]] const JaiminiCalculator& jaiminiCalculator() const;

private:
    EphemerisFactory m_factory;
    std::mutex m_initMutex; // one initialisation at a time
    // Built by initialize before m_initialized is set, never changed after.
    std::unique_ptr<EphemerisService> m_ephemeris;
    std::unique_ptr<VedicChartCalculator> m_chartCalculator;
    std::unique_ptr<BhavaChalitCalculator> m_bhavaChalit;
    std::atomic<bool> m_initialized { false };
};

} // namespace velari::engine
