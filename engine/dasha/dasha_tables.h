#pragma once

#include "engine/ephemeris/enums.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velari::engine {

struct VedicChart;

// A ruler of a lord-based dasha cycle and its mahadasha years.
struct DashaLord {
    std::string_view lord;
    int years;
};

// Vimshottari cycle (Brihat Parashara Hora Shastra): 120 years, the order
// that the nakshatra lords follow from Ashwini. Shared by the Vimshottari
// dasha, the multi-level engine and the KP sub-lords.
inline constexpr std::array<DashaLord, 9> VimshottariLords { {
    { "Ketu", 7 },
    { "Venus", 20 },
    { "Sun", 6 },
    { "Moon", 10 },
    { "Mars", 7 },
    { "Rahu", 18 },
    { "Jupiter", 16 },
    { "Saturn", 19 },
    { "Mercury", 17 },
} };
inline constexpr int VimshottariTotalYears = 120;

// Yogini cycle: eight yoginis of 1 to 8 years, 36 in all.
inline constexpr std::array<DashaLord, 8> YoginiLords { {
    { "Mangala", 1 },
    { "Pingala", 2 },
    { "Dhanya", 3 },
    { "Bhramari", 4 },
    { "Bhadrika", 5 },
    { "Ulka", 6 },
    { "Siddha", 7 },
    { "Sankata", 8 },
} };
inline constexpr int YoginiTotalYears = 36;

// The planet that rules each Yogini, in the cycle's order (Brihat Parashara
// Hora Shastra): Mangala the Moon, Pingala the Sun, Dhanya Jupiter, Bhramari
// Mars, Bhadrika Mercury, Ulka Saturn, Siddha Venus, Sankata Rahu.
struct YoginiPlanet {
    std::string_view yogini;
    std::string_view planet; // display name; Rahu is either node
};
inline constexpr std::array<YoginiPlanet, 8> YoginiPlanets { {
    { "Mangala", "Moon" },
    { "Pingala", "Sun" },
    { "Dhanya", "Jupiter" },
    { "Bhramari", "Mars" },
    { "Bhadrika", "Mercury" },
    { "Ulka", "Saturn" },
    { "Siddha", "Venus" },
    { "Sankata", "Rahu" },
} };
static_assert([] {
    for (std::size_t i = 0; i < YoginiPlanets.size(); ++i)
        if (YoginiPlanets[i].yogini != YoginiLords[i].lord) return false;
    return true;
}());

// Ashtottari cycle (Brihat Parashara Hora Shastra): 108 years, eight lords
// from the Sun to Venus. Each lord rules a group of three or four nakshatras
// counted from Ardra; `firstNakshatra` and `nakshatras` give that group
// (0 = Ashwini; Rahu's group runs through Revati into Bharani).
inline constexpr std::array<DashaLord, 8> AshtottariLords { {
    { "Sun", 6 },
    { "Moon", 15 },
    { "Mars", 8 },
    { "Mercury", 17 },
    { "Saturn", 10 },
    { "Jupiter", 19 },
    { "Rahu", 12 },
    { "Venus", 21 },
} };
inline constexpr int AshtottariTotalYears = 108;

struct NakshatraGroup {
    int firstNakshatra;
    int nakshatras;
};
inline constexpr std::array<NakshatraGroup, 8> AshtottariGroups { {
    { 5, 4 },
    { 9, 3 },
    { 12, 4 },
    { 16, 3 },
    { 19, 3 },
    { 22, 3 },
    { 25, 4 },
    { 2, 3 },
} };

// Sign lords of Char and Kalachakra periods, signs 0 (Aries) to 11 (Pisces).
inline constexpr std::array<std::string_view, 12> SignAbbreviations { "ARI", "TAU", "GEM", "CAN",
    "LEO", "VIR", "LIB", "SCO", "SAG", "CAP", "AQU", "PIS" };

// The name a period's lord is shown by: a Char or Kalachakra sign ("TAU")
// gives its sign's name, "Taurus", or "वृष" when the locale is Hindi; a
// planet or a yogini comes back as it is. The stored lord stays the code.
[[nodiscard]] std::string dashaLordName(
    std::string_view lord, InterpretationLocale locale = InterpretationLocale::en);

// Char dasha years of each sign (fixed, 63 in all) and Kalachakra years (118).
inline constexpr std::array<int, 12> CharYears { 8, 12, 10, 1, 4, 5, 7, 1, 2, 2, 10, 1 };
inline constexpr std::array<int, 12> KalachakraYears { 7, 16, 9, 21, 5, 9, 16, 7, 10, 4, 4, 10 };

// Kalachakra starting sign for padas 1 and 2 of each nakshatra (0 = Ashwini);
// padas 3 and 4 start six signs on, in the opposite direction.
inline constexpr std::array<int, 27> KalachakraStartSigns { 0, 0, 1, 3, 4, 2, 5, 6, 8, 9, 10, 4, 5,
    6, 7, 8, 9, 10, 11, 1, 2, 3, 6, 7, 8, 10, 11 };

template <std::size_t N> constexpr int sumOfYears(const std::array<DashaLord, N>& lords)
{
    int sum = 0;
    for (const auto& l : lords)
        sum += l.years;
    return sum;
}
static_assert(sumOfYears(VimshottariLords) == VimshottariTotalYears);
static_assert(sumOfYears(YoginiLords) == YoginiTotalYears);
static_assert(sumOfYears(AshtottariLords) == AshtottariTotalYears);
// The groups follow one another round the 27 nakshatras.
static_assert([] {
    for (std::size_t i = 0; i < AshtottariGroups.size(); ++i) {
        const auto& g = AshtottariGroups[i];
        if ((g.firstNakshatra + g.nakshatras) % 27
            != AshtottariGroups[(i + 1) % AshtottariGroups.size()].firstNakshatra)
            return false;
    }
    return true;
}());
static_assert([] {
    int s = 0;
    for (int y : CharYears)
        s += y;
    return s;
}() == 63);
static_assert([] {
    int s = 0;
    for (int y : KalachakraYears)
        s += y;
    return s;
}() == 118);

// The Vimshottari lord of a nakshatra (0 = Ashwini .. 26 = Revati).
[[nodiscard]] constexpr std::string_view nakshatraLord(int nakshatraIndex)
{
    return VimshottariLords[static_cast<std::size_t>(nakshatraIndex % 9)].lord;
}

// Where the Moon stands for a Moon-based dasha: its nakshatra (0..26) and the
// fraction of that nakshatra already traversed, in [0, 1).
struct MoonInNakshatra {
    double longitudeDeg;
    int nakshatra;
    double traversed;
    int pada; // 1..4
};

// None when the chart has no Moon entry. Throws CalculationException when the
// Moon's longitude is not a finite number.
[[nodiscard]] std::optional<MoonInNakshatra> moonInNakshatra(const VedicChart& chart);

} // namespace velari::engine
