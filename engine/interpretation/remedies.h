#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/yoga/dosha_detector.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

// Gemstone and mantra for a classical planet weakened in the chart.
struct PlanetRemedy {
    Planet planet = Planet::sun;
    std::string gemstone;
    std::string mantra;
    std::string reason; // "Weak Saturn: debilitated, retrograde"
    friend bool operator==(const PlanetRemedy&, const PlanetRemedy&) = default;
};

// The traditional remedy line of one dosha result, present or not.
struct DoshaRemedy {
    std::string doshaName;
    std::string remedy;
    bool present = false;
    friend bool operator==(const DoshaRemedy&, const DoshaRemedy&) = default;
};

struct GemstoneRecommendation {
    std::string title; // "Life stone (Lagna lord)", "Fortune stone (9th lord)", "Remedial stone"
    std::string stone;
    std::string planet; // display name
    std::string reason;
    std::string finger;
    std::string metal;
    std::string day;
    friend bool operator==(const GemstoneRecommendation&, const GemstoneRecommendation&) = default;
};

struct RudrakshaRecommendation {
    int mukhi = 1; // the number of faces
    std::string planet; // display name
    std::string benefit;
    std::string reason;
    bool isPrimary = false; // only the Lagna lord's bead
    friend bool operator==(const RudrakshaRecommendation&, const RudrakshaRecommendation&)
        = default;
};

// The traditional remedies of the dosha the name reads as (by its table row,
// as the dosha's reading lists them), joined with ", "; none for a name no
// row covers.
[[nodiscard]] std::optional<std::string> findDoshaRemedy(const std::string& doshaName);
// The same, with the advice to consult a Jyotishi for names no row covers.
[[nodiscard]] std::string doshaRemedyText(const std::string& doshaName);
inline constexpr const char* ConsultJyotishiText
    = "Consult a qualified Jyotishi for personalized remedy.";

// The traditional gemstone and mantra of a classical planet (Sun .. Saturn),
// whatever its state in a chart; `reason` is empty.
[[nodiscard]] PlanetRemedy planetRemedy(Planet planet);

// Remedies from a natal chart; stateless apart from its dosha detector.
class RemedyAdvisor {
public:
    // Sun .. Saturn that the chart holds and that are debilitated, combust or
    // retrograde, in the order Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn.
    [[nodiscard]] std::vector<PlanetRemedy> weakPlanetRemedies(const VedicChart& chart) const;
    // One line per dosha result of the detector, in its order.
    [[nodiscard]] std::vector<DoshaRemedy> doshaRemedies(const VedicChart& chart) const;

private:
    DoshaDetector m_doshas;
};

// Life stone of the Lagna lord, fortune stone of the 9th lord and a remedial
// stone for each weak planet not named yet.
class GemstoneAdvisor {
public:
    [[nodiscard]] std::vector<GemstoneRecommendation> recommend(const VedicChart& chart) const;

private:
    RemedyAdvisor m_remedies;
};

// The Lagna lord's rudraksha, then one per weak planet and the Moon sign
// lord's, each mukhi listed once.
class RudrakshaAdvisor {
public:
    [[nodiscard]] std::vector<RudrakshaRecommendation> recommend(const VedicChart& chart) const;

private:
    RemedyAdvisor m_remedies;
};

} // namespace velari::engine
