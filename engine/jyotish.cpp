#include "engine/jyotish.h"

namespace velari::engine {

namespace {

    constexpr const char* NotInitializedText
        = "Jyotish is not initialized. Call initialize() first.";

    [[noreturn]] void unavailable(const char* operation)
    {
        throw FeatureUnavailableException(operation);
    }

} // namespace

FeatureUnavailableException::FeatureUnavailableException(const std::string& operation)
    : JyotishException(operation + " is not available yet: its engine is not part of this build")
{
}

Jyotish::Jyotish()
    : Jyotish([] { return std::make_unique<EphemerisService>(); })
{
}

Jyotish::Jyotish(EphemerisFactory factory)
    : m_factory(std::move(factory))
{
}

Jyotish::~Jyotish() = default;

void Jyotish::initialize(const std::string& epheFolder)
{
    std::lock_guard lock(m_initMutex);
    if (m_initialized.load(std::memory_order_acquire)) return;
    try {
        // A fresh service each time, so a retry after a failed start does not
        // inherit a half-started library.
        auto ephemeris = m_factory();
        ephemeris->startEphemeris(epheFolder);
        auto chartCalculator = std::make_unique<VedicChartCalculator>(*ephemeris);
        auto bhavaChalit = std::make_unique<BhavaChalitCalculator>(*ephemeris);
        m_chartCalculator = std::move(chartCalculator);
        m_bhavaChalit = std::move(bhavaChalit);
        m_ephemeris = std::move(ephemeris);
        m_initialized.store(true, std::memory_order_release);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        throw JyotishException("Failed to initialize Jyotish: " + errorText(error), error);
    }
}

bool Jyotish::isInitialized() const
{
    return m_initialized.load(std::memory_order_acquire);
}

void Jyotish::ensureInitialized() const
{
    if (!isInitialized() || !m_ephemeris) throw JyotishException(NotInitializedText);
}

VedicChart Jyotish::calculateVedicChart(Instant instant,
    const std::optional<CalculationFlags>& flags, const GeographicLocation& location,
    const ChartOptions& options) const
{
    ensureInitialized();
    try {
        return m_chartCalculator->calculateChart(
            instant, flags.value_or(DefaultCalculationFlags), location, options);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        throw JyotishException("Failed to calculate Vedic chart: " + errorText(error), error);
    }
}

const EphemerisService& Jyotish::ephemerisService() const
{
    ensureInitialized();
    return *m_ephemeris;
}

const VedicChartCalculator& Jyotish::vedicChartCalculator() const
{
    ensureInitialized();
    return *m_chartCalculator;
}

const BhavaChalitCalculator& Jyotish::bhavaChalitCalculator() const
{
    ensureInitialized();
    return *m_bhavaChalit;
}

// ---- engines not in this build -------------------------------------------

#define VELARI_UNAVAILABLE(name)                                                                   \
    ensureInitialized();                                                                           \
    unavailable("Jyotish." name)

pending::Panchang Jyotish::panchang(Instant, const GeographicLocation&,
    const std::optional<CalculationFlags>&, const std::optional<CivilDate>&) const
{
    VELARI_UNAVAILABLE("panchang");
}

pending::DayTimings Jyotish::dayTimings(const CivilDate&, const GeographicLocation&) const
{
    VELARI_UNAVAILABLE("dayTimings");
}

pending::PrashnaResult Jyotish::prashna(
    const GeographicLocation&, Instant, const std::optional<CalculationFlags>&) const
{
    VELARI_UNAVAILABLE("prashna");
}

pending::VarshaphalYear Jyotish::varshaphal(const GeographicLocation&, const VedicChart&, int) const
{
    VELARI_UNAVAILABLE("varshaphal");
}

pending::TransitCalendar Jyotish::transitCalendar(
    const GeographicLocation&, const VedicChart&, int) const
{
    VELARI_UNAVAILABLE("transitCalendar");
}

pending::VrataCalendar Jyotish::vratas(
    const CivilDate&, const GeographicLocation&, const CivilDate&) const
{
    VELARI_UNAVAILABLE("vratas");
}

pending::FestivalCalendar Jyotish::festivals(
    const CivilDate&, const GeographicLocation&, const CivilDate&) const
{
    VELARI_UNAVAILABLE("festivals");
}

pending::TransitSnapshot Jyotish::currentTransits(const GeographicLocation&, const VedicChart&,
    Instant, const std::optional<CalculationFlags>&) const
{
    VELARI_UNAVAILABLE("currentTransits");
}

pending::DailyForecast Jyotish::dailyForecast(Instant, const GeographicLocation&, const VedicChart&,
    const std::optional<Instant>&, const std::optional<InterpretationLocale>&) const
{
    VELARI_UNAVAILABLE("dailyForecast");
}

pending::WeeklyForecast Jyotish::weeklyForecast(Instant, const GeographicLocation&,
    const VedicChart&, Instant, const std::optional<InterpretationLocale>&) const
{
    VELARI_UNAVAILABLE("weeklyForecast");
}

pending::MonthlyForecast Jyotish::monthlyForecast(Instant, const GeographicLocation&, int,
    const VedicChart&, int, const std::optional<InterpretationLocale>&) const
{
    VELARI_UNAVAILABLE("monthlyForecast");
}

pending::YearlyForecast Jyotish::yearlyForecast(
    Instant, const GeographicLocation&, const VedicChart&, int) const
{
    VELARI_UNAVAILABLE("yearlyForecast");
}

pending::ChartInsights Jyotish::insights(Instant, const VedicChart&, const std::optional<Instant>&,
    const std::optional<std::vector<pending::TransitPosition>>&) const
{
    VELARI_UNAVAILABLE("insights");
}

pending::JaiminiResult Jyotish::jaimini(const VedicChart&) const
{
    VELARI_UNAVAILABLE("jaimini");
}

pending::LalKitabYearReading Jyotish::lalKitabYear(
    const GeographicLocation& location, const VedicChart& natal, int year) const
{
    // The year's reading needs the annual chart first; that call makes the
    // initialisation check.
    (void)varshaphal(location, natal, year);
    unavailable("Jyotish.lalKitabYear");
}

pending::LalKitabAnalysis Jyotish::lalKitab(const VedicChart&) const
{
    unavailable("Jyotish.lalKitab");
}

pending::NumerologyReport Jyotish::numerology(
    const CivilDate&, const std::string&, NumerologySystem) const
{
    unavailable("Jyotish.numerology");
}

// clang-format off
const VimshottariDashaCalculator& Jyotish::vimshottariDashaCalculator() const { VELARI_UNAVAILABLE("vimshottariDashaCalculator"); }
const YoginiDashaCalculator& Jyotish::yoginiDashaCalculator() const { VELARI_UNAVAILABLE("yoginiDashaCalculator"); }
const CharDashaCalculator& Jyotish::charDashaCalculator() const { VELARI_UNAVAILABLE("charDashaCalculator"); }
const AshtottariDashaCalculator& Jyotish::ashtottariDashaCalculator() const { VELARI_UNAVAILABLE("ashtottariDashaCalculator"); }
const KalachakraDashaCalculator& Jyotish::kalachakraDashaCalculator() const { VELARI_UNAVAILABLE("kalachakraDashaCalculator"); }
const AshtakavargaCalculator& Jyotish::ashtakavargaCalculator() const { VELARI_UNAVAILABLE("ashtakavargaCalculator"); }
const ShadbalaCalculator& Jyotish::shadbalaCalculator() const { VELARI_UNAVAILABLE("shadbalaCalculator"); }
const VimshopakaCalculator& Jyotish::vimshopakaCalculator() const { VELARI_UNAVAILABLE("vimshopakaCalculator"); }
const YogaDetector& Jyotish::yogaDetector() const { VELARI_UNAVAILABLE("yogaDetector"); }
const DoshaDetector& Jyotish::doshaDetector() const { VELARI_UNAVAILABLE("doshaDetector"); }
const UpagrahaCalculator& Jyotish::upagrahaCalculator() const { VELARI_UNAVAILABLE("upagrahaCalculator"); }
const GocharCalculator& Jyotish::gocharCalculator() const { VELARI_UNAVAILABLE("gocharCalculator"); }
const MuhurtaCalculator& Jyotish::muhurtaCalculator() const { VELARI_UNAVAILABLE("muhurtaCalculator"); }
const RemedyAdvisor& Jyotish::remedyAdvisor() const { VELARI_UNAVAILABLE("remedyAdvisor"); }
const KpCalculator& Jyotish::kpCalculator() const { VELARI_UNAVAILABLE("kpCalculator"); }
const JaiminiCalculator& Jyotish::jaiminiCalculator() const { VELARI_UNAVAILABLE("jaiminiCalculator"); }
// clang-format on

#undef VELARI_UNAVAILABLE

} // namespace velari::engine
