#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/bilingual_text.h"

#include <nlohmann/json.hpp>

namespace velari::engine {

struct VedicChart;

// Where a dosha stands once the classical cancellations are weighed.
enum class DoshaState {
    absent, // its pattern is not in the chart (or the chart lacks a graha it needs)
    present, // the pattern is there and nothing weakens it
    cancelled, // the pattern is there but a classical rule cancels it
    mitigated, // the pattern is there but a strong graha softens it
};

// Which of the detector's ten checks a result answers, in their order.
enum class DoshaKind {
    manglikFromLagna,
    manglikFromMoon,
    kaalSarp,
    pitra,
    grahan,
    sadeSati,
    guruChandal,
    shrapit,
    gandmool,
    vish,
};

// One affliction of a natal chart, present or not.
struct DoshaResult {
    std::string name;
    bool present = false; // active after cancellations: state == DoshaState::present
    std::string severity; // "none", "moderate" or "high"; "none" when not present
    std::string description; // one line for the user
    nlohmann::ordered_json details = nlohmann::ordered_json::object(); // the facts behind it
    std::string descriptionHi; // the same line in Hindi
    DoshaState state = DoshaState::absent;
    // The rule that cancelled the dosha, where the detector names one.
    std::optional<BilingualText> cancellation;
    DoshaKind kind = DoshaKind::manglikFromLagna;
    friend bool operator==(const DoshaResult&, const DoshaResult&) = default;
};

// The Manglik houses counted from the Lagna or the Moon: 1, 2, 4, 7, 8, 12.
[[nodiscard]] bool isManglikHouse(int house);

// Stateless. Ten checks, each giving one result whether the dosha is present
// or not, so consumers filter on `present`.
class DoshaDetector {
public:
    // Always ten results in this order: Manglik from the Lagna, Manglik from
    // the Moon, Kaal Sarp, Pitra, Grahan, Sade Sati (natal), Guru Chandal,
    // Shrapit, Gandmool, Vish.
    [[nodiscard]] std::vector<DoshaResult> detectDoshas(const VedicChart& chart) const;

    // The first classical cancellation of Kuja dosha that applies for Mars in
    // `marsHouse` (1..12, 0 when the chart has no Mars), or none.
    [[nodiscard]] std::optional<std::string> manglikCancellations(
        const VedicChart& chart, int marsHouse) const;
    // The same rule with its Hindi.
    [[nodiscard]] std::optional<BilingualText> manglikCancellationTexts(
        const VedicChart& chart, int marsHouse) const;
};

} // namespace velari::engine
