#include "engine/jyotish.h"

namespace velari::engine {

namespace {

    constexpr const char* NotInitializedText
        = "Jyotish is not initialized. Call initialize() first.";

} // namespace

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
        m_kp = std::make_unique<KpCalculator>(*chartCalculator);
        m_chartCalculator = std::move(chartCalculator);
        m_bhavaChalit = std::move(bhavaChalit);
        m_ephemeris = std::move(ephemeris);
        m_initialized.store(true, std::memory_order_release);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        throw EngineStartException("Failed to initialize Jyotish: " + errorText(error), error);
    }
}

bool Jyotish::isInitialized() const
{
    return m_initialized.load(std::memory_order_acquire);
}

void Jyotish::ensureInitialized() const
{
    if (!isInitialized() || !m_ephemeris) throw EngineNotInitializedException(NotInitializedText);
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
        throw CalculationException("Failed to calculate Vedic chart: " + errorText(error), error);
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

JaiminiResult Jyotish::jaimini(const VedicChart& natal) const
{
    ensureInitialized();
    return m_jaimini.calculateJaimini(natal);
}

// clang-format off
#define VELARI_CALCULATOR(Type, getter, member) \
    const Type& Jyotish::getter() const { ensureInitialized(); return member; }
VELARI_CALCULATOR(VimshottariDashaCalculator, vimshottariDashaCalculator, m_vimshottari)
VELARI_CALCULATOR(YoginiDashaCalculator, yoginiDashaCalculator, m_yogini)
VELARI_CALCULATOR(CharDashaCalculator, charDashaCalculator, m_char)
VELARI_CALCULATOR(AshtottariDashaCalculator, ashtottariDashaCalculator, m_ashtottari)
VELARI_CALCULATOR(KalachakraDashaCalculator, kalachakraDashaCalculator, m_kalachakra)
VELARI_CALCULATOR(MultiLevelDashaCalculator, multiLevelDashaCalculator, m_multiLevel)
VELARI_CALCULATOR(AshtakavargaCalculator, ashtakavargaCalculator, m_ashtakavarga)
VELARI_CALCULATOR(ShadbalaCalculator, shadbalaCalculator, m_shadbala)
VELARI_CALCULATOR(VimshopakaCalculator, vimshopakaCalculator, m_vimshopaka)
VELARI_CALCULATOR(YogaDetector, yogaDetector, m_yogas)
VELARI_CALCULATOR(DoshaDetector, doshaDetector, m_doshas)
VELARI_CALCULATOR(UpagrahaCalculator, upagrahaCalculator, m_upagrahas)
VELARI_CALCULATOR(KpCalculator, kpCalculator, *m_kp)
VELARI_CALCULATOR(JaiminiCalculator, jaiminiCalculator, m_jaimini)
#undef VELARI_CALCULATOR
// clang-format on

} // namespace velari::engine
