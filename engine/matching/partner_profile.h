#pragma once

#include "engine/common/time.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velari::engine {

struct VedicChart;

class DoshaDetector;
class VimshottariDashaCalculator;

// Mars's house from one reference (the Lagna, the Moon or Venus); the
// Manglik houses are 1, 2, 4, 7, 8 and 12.
struct ManglikCheck {
    std::string reference; // "From Lagna", "From Moon" or "From Venus"
    bool present = false;
    int marsHouse = 0; // 1..12; 0 when the reference planet is missing
    std::string text;
    std::string referenceHi; // "लग्न से", "चंद्र से" or "शुक्र से"
    std::string textHi;
    friend bool operator==(const ManglikCheck&, const ManglikCheck&) = default;
};

// One dosha of a partner's chart, copied from the dosha detector.
struct PartnerDoshaFlag {
    std::string name;
    bool present = false;
    std::string text;
    std::string nameHi; // from the one table of Hindi names
    std::string textHi; // the detector's Hindi line
    friend bool operator==(const PartnerDoshaFlag&, const PartnerDoshaFlag&) = default;
};

// One partner's chart as the match reads it. "—" and 0 mark a missing planet.
struct PartnerProfile {
    std::string lagnaSign, lagnaLord, lagnaElement;
    std::string moonSign, moonNakshatra;
    int moonPada = 1;
    std::string moonElement;
    int marsHouse = 0; // from the Lagna; 0 without Mars
    std::string venusSign = "—";
    int venusHouse = 0;
    std::string venusDignity = "—";
    std::string jupiterSign = "—";
    int jupiterHouse = 0;
    std::string jupiterDignity = "—";
    std::string seventhSign, seventhLord;
    int seventhLordHouse = 0;
    std::vector<std::string> seventhOccupants;
    bool isManglik = false;
    // The text of the Manglik result that holds (the Lagna's first), else the Lagna result's.
    std::string manglikText;
    // The reference that makes the chart Manglik ("Lagna" or "Moon") and
    // Mars's house from it; empty and 0 when neither does.
    std::string manglikReference;
    int manglikHouse = 0;
    std::optional<std::string> mahaLord, antarLord;
    friend bool operator==(const PartnerProfile&, const PartnerProfile&) = default;
};

// The Vimshottari maha and antar lords running at `now` in both charts.
struct RunningDashaComparison {
    std::string mahaA, mahaB;
    std::string antarA, antarB; // "—" when no antar period holds `now`
    std::string summary;
    friend bool operator==(const RunningDashaComparison&, const RunningDashaComparison&) = default;
};

// True when the detector finds Kuja dosha from the Lagna or from the Moon.
[[nodiscard]] bool isManglik(const DoshaDetector& detector, const VedicChart& chart);

// From Lagna, From Moon, From Venus; empty without Mars.
[[nodiscard]] std::vector<ManglikCheck> manglikChecks(const VedicChart& chart);

// One line on the pair; for a single Manglik partner it names the reference
// and Mars's house from it.
[[nodiscard]] std::string manglikPairText(
    bool manglikA, bool manglikB, const PartnerProfile& a, const PartnerProfile& b);
// The same line in Hindi.
[[nodiscard]] std::string manglikPairTextHi(
    bool manglikA, bool manglikB, const PartnerProfile& a, const PartnerProfile& b);

// The Manglik, Kaal Sarp, Pitra and Grahan results in the detector's order.
[[nodiscard]] std::vector<PartnerDoshaFlag> partnerDoshaFlags(
    const DoshaDetector& detector, const VedicChart& chart);

// `birth` is the wall-clock birth date-time; `now` places the running periods.
// Throws CalculationException for a chart without a Moon.
[[nodiscard]] PartnerProfile partnerProfile(const DoshaDetector& detector, const VedicChart& chart,
    bool isManglik, const CivilDateTime& birth, Instant now,
    const VimshottariDashaCalculator& calculator);

// The maha and antar lords whose periods contain `now` (read on the birth's
// wall clock, at the chart's UTC offset); each none when no period holds it.
[[nodiscard]] std::pair<std::optional<std::string>, std::optional<std::string>> runningDashaLords(
    const VedicChart& chart, const CivilDateTime& birth, Instant now,
    const VimshottariDashaCalculator& calculator);

// None when either partner has no maha period running at `now`.
[[nodiscard]] std::optional<RunningDashaComparison> runningDashaComparison(const VedicChart& a,
    const VedicChart& b, const CivilDateTime& birthA, const CivilDateTime& birthB, Instant now,
    const VimshottariDashaCalculator& calculator);

} // namespace velari::engine
