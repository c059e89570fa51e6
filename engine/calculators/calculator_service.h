#pragma once

#include "engine/calculators/biorhythm.h"
#include "engine/calculators/calculator_results.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/remedies.h"
#include "engine/yoga/dosha_detector.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velari::engine {

// The person a calculator reads: the birth's wall clock, the birth place and
// the natal chart. Only biorhythm runs without a chart (and a place).
struct CalculatorSubject {
    CivilDateTime birthDateTime;
    std::optional<GeographicLocation> birthPlace;
    std::optional<VedicChart> chart;
};

// The moment a calculator is run: the UTC instant and the same moment on the
// user's wall clock (dasha periods and biorhythm days are wall-clock dates).
struct CalculatorClock {
    Instant now {};
    CivilDateTime localNow;
};

// The Sade Sati state of the transits at a moment, as the gochar reading of
// the natal chart gives it, in the zodiac the chart was cast in.
struct SadeSatiReading {
    bool isActive = false;
    std::string phase;
};
using SadeSatiSource = std::function<SadeSatiReading(
    const VedicChart& natal, const GeographicLocation& place, Instant now)>;

// Runs a quick calculator of the catalogue by its id. Stateless apart from
// the Sade Sati source it is given.
class CalculatorService {
public:
    explicit CalculatorService(SadeSatiSource sadeSati = {});

    // Throws std::invalid_argument "Unknown calculator: <id>" for an id that
    // no calculator here has ("numerology" opens its own screen), and
    // CalculationException when the subject lacks what the calculator reads
    // (the chart, the Moon, the birth place).
    [[nodiscard]] CalculatorResult run(
        std::string_view id, const CalculatorSubject& subject, const CalculatorClock& clock) const;

private:
    [[nodiscard]] SadeSatiResult sadeSati(
        const CalculatorSubject& subject, const VedicChart& chart, Instant now) const;
    [[nodiscard]] YoginiDashaResult yoginiDasha(
        const CalculatorSubject& subject, const VedicChart& chart, const CivilDateTime& now) const;

    SadeSatiSource m_sadeSati;
    DoshaDetector m_doshas;
    YoginiDashaCalculator m_yogini;
    GemstoneAdvisor m_gemstones;
    RudrakshaAdvisor m_rudraksha;
    BiorhythmCalculator m_biorhythm;
};

// The single calculators over a natal chart, for the service and its tests.
[[nodiscard]] AscendantResult ascendantCalculator(const VedicChart& chart);
[[nodiscard]] MoonSignResult moonSignCalculator(const VedicChart& chart);
[[nodiscard]] NakshatraCalculatorResult nakshatraCalculator(const VedicChart& chart);
[[nodiscard]] DoshaCalculatorResult manglikCalculator(const VedicChart& chart);
// `doshaName` is "Kaal Sarp" or "Pitra".
[[nodiscard]] DoshaCalculatorResult doshaCalculator(
    const VedicChart& chart, const std::string& doshaName);
[[nodiscard]] AtmakarakaResult atmakarakaCalculator(const VedicChart& chart);
[[nodiscard]] IshtaDevtaCalculatorResult ishtaDevtaCalculator(const VedicChart& chart);

} // namespace velari::engine
