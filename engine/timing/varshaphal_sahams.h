#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

struct VedicChart;

// A sensitive point of the annual chart: the ascendant plus the Sun, each
// moved by a fixed arc in degrees.
struct SahamDefinition {
    std::string_view key;
    std::string_view name;
    double firstOffset; // added to the ascendant
    double secondOffset; // added to the Sun
    std::string_view meaning;
};

inline constexpr std::array<SahamDefinition, 12> SahamDefinitions { {
    { "punya", "Punya", 0, 0, "Merit and fortune." },
    { "vidya", "Vidya", 30, 60, "Learning and education." },
    { "yash", "Yash", 60, 120, "Fame and reputation." },
    { "mitra", "Mitra", 90, 180, "Friends and allies." },
    { "jal", "Jal", 120, 240, "Water, travel, emotions." },
    { "maangalya", "Maangalya", 150, 300, "Marital auspiciousness." },
    { "vivaha", "Vivaha", 180, 0, "Marriage and partnership." },
    { "santana", "Santana", 210, 60, "Children and progeny." },
    { "artha", "Artha", 240, 120, "Wealth and resources." },
    { "roga", "Roga", 270, 180, "Health challenges." },
    { "karma", "Karma", 300, 240, "Profession and deeds." },
    { "mrityu", "Mrityu", 330, 300, "Mortality and endings." },
} };

struct Saham {
    std::string name;
    std::string sign; // "Aries" .. "Pisces"
    int house = 1; // 1..12 from the annual ascendant's sign
    std::string meaning;
    friend bool operator==(const Saham&, const Saham&) = default;
};

class SahamCalculator {
public:
    // The twelve sahams in table order. Throws CalculationException when the
    // annual chart has no Sun.
    [[nodiscard]] std::vector<Saham> sahams(const VedicChart& annualChart) const;
};

} // namespace velari::engine
