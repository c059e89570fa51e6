#pragma once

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
#include "engine/jaimini/jaimini.h"
#include "engine/kp/kp_calculator.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "engine/strength/vimshopaka.h"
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

    // The natal chart (flags: none gives the default flags). Failures other
    // than the initialisation check throw CalculationException
    // "Failed to calculate Vedic chart: ..." with the failure as cause.
    [[nodiscard]] VedicChart calculateVedicChart(Instant instant,
        const std::optional<CalculationFlags>& flags, const GeographicLocation& location,
        const ChartOptions& options = {}) const;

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

private:
    EphemerisFactory m_factory;
    std::mutex m_initMutex; // one initialisation at a time
    // Built by initialize before m_initialized is set, never changed after.
    std::unique_ptr<EphemerisService> m_ephemeris;
    std::unique_ptr<VedicChartCalculator> m_chartCalculator;
    std::unique_ptr<BhavaChalitCalculator> m_bhavaChalit;
    std::unique_ptr<KpCalculator> m_kp;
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
};

} // namespace velari::engine
