#pragma once

#include "engine/ephemeris/enums.h"

#include <string>

namespace velari::engine {

struct ChartPlanet;
struct VedicChart;

// One row of the Ashtakoota breakdown. Points may be halves (Vashya, Tara,
// Graha Maitri), so they are doubles; `maxPoints` is 1 .. 8.
struct KootaScore {
    std::string name;
    int maxPoints = 0;
    double points = 0;
    std::string verdict;
    std::string detailA;
    std::string detailB;
    std::string explanation;
    // Flagged when the koota scores 0; Graha Maitri when it scores below 3.
    bool isDosha = false;
    // A dosha its exception cancelled (Bhakoot by one sign lord, Nadi by one
    // nakshatra in other padas): the koota keeps its full points, and
    // `cancellation` says why, as every text about the koota repeats it:
    // "both Moons in Rohini, in different padas".
    bool isCancelled = false;
    std::string cancellation;
    std::string weightLabel;
    // The Hindi of the verdict, the explanation and the cancellation, as a
    // Jyotishi would say them; the match is resolved in the reader's language
    // from these and the English above.
    std::string verdictHi;
    std::string explanationHi;
    std::string cancellationHi;
    // The partners' details and the weight label in Hindi.
    std::string detailAHi;
    std::string detailBHi;
    std::string weightLabelHi;
    friend bool operator==(const KootaScore&, const KootaScore&) = default;
};

// What the kootas read of one Moon.
struct MoonReading {
    double longitude = 0; // sidereal degrees in [0, 360)
    int sign = 0; // 0 .. 11
    int nakshatra = 0; // 0 .. 26
    int pada = 1; // 1 .. 4
};

// Throws CalculationException for a non-finite longitude.
[[nodiscard]] MoonReading moonReading(const ChartPlanet& moon);

// The eight kootas, each from the two Moon entries. Partner A is read as the
// bride and partner B as the groom; each throws CalculationException for a
// Moon longitude that is not a finite number.
[[nodiscard]] KootaScore varnaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);
[[nodiscard]] KootaScore vashyaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);
[[nodiscard]] KootaScore taraKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);
[[nodiscard]] KootaScore yoniKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);
[[nodiscard]] KootaScore grahaMaitriKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);
[[nodiscard]] KootaScore ganaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);
[[nodiscard]] KootaScore bhakootKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);
[[nodiscard]] KootaScore nadiKoota(const ChartPlanet& moonA, const ChartPlanet& moonB);

} // namespace velari::engine
