#pragma once

#include "engine/text/bilingual_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

struct VedicChart;

// A graha in its Lal Kitab house, counted from the Lagna. The Lal Kitab
// chart is drawn with fixed signs, house 1 Aries to house 12 Pisces, so
// `sign` is the sign of the house there; `chartSign` is the sign the graha
// stands in in the birth chart.
struct LalKitabPlacement {
    std::string planet; // display name, "Rahu" and "Ketu" for the nodes
    int house = 1; // 1..12
    std::string sign;
    std::string theme; // empty until the theme is attached
    std::string chartSign;
    friend bool operator==(const LalKitabPlacement&, const LalKitabPlacement&) = default;
};

// One of the seven debts (rin), active or not.
struct LalKitabDebt {
    std::string name;
    bool isActive = false;
    std::string summary;
    std::string detail;
    std::string reason; // the sentence of the rule that decided it
    friend bool operator==(const LalKitabDebt&, const LalKitabDebt&) = default;
};

struct LalKitabRemedy {
    std::string title;
    std::string remedy;
    std::string note;
    // The note in both languages (both halves alike outside the bilingual
    // locale), for a surface that shows it as a line of its own.
    BilingualText notePair;
    friend bool operator==(const LalKitabRemedy&, const LalKitabRemedy&) = default;
};

// The whole reading of a natal chart; every text is English.
struct LalKitabAnalysis {
    std::vector<LalKitabPlacement> placements; // with themes
    std::vector<LalKitabDebt> debts; // always the seven, in the order they are judged
    std::vector<LalKitabRemedy> sevaRemedies; // one per placement, in placement order
    std::vector<LalKitabRemedy> debtRemedies; // one per active debt, in debt order
    friend bool operator==(const LalKitabAnalysis&, const LalKitabAnalysis&) = default;
};

// The Lal Kitab house 1..12 of a sidereal longitude: its whole sign counted
// from the sign of the ascendant. Throws CalculationException for a longitude
// or ascendant that is not a finite number.
[[nodiscard]] int lalKitabHouse(double longitudeDeg, double ascendantDeg);

// The fixed sign of a Lal Kitab house ("Aries" for house 1 ... "Pisces" for 12).
[[nodiscard]] std::string_view lalKitabHouseSign(int house);

// Sun to Saturn (skipping those the chart lacks), then Rahu and Ketu; no themes.
[[nodiscard]] std::vector<LalKitabPlacement> lalKitabPlacements(const VedicChart& chart);

// The paragraph of a planet in a house; a generic sentence for a planet or
// house without one. Every text of the reading is written in `locale`
// (English by default; bilingual: the English text, a blank line, the Hindi).
[[nodiscard]] std::string lalKitabHouseTheme(
    std::string_view planet, int house, InterpretationLocale locale = InterpretationLocale::en);

// Stateless: the seven debts of a chart.
class LalKitabDebtDetector {
public:
    [[nodiscard]] std::vector<LalKitabDebt> detect(
        const VedicChart& chart, InterpretationLocale locale = InterpretationLocale::en) const;
};

// A debt with its texts filled from the debt table.
[[nodiscard]] LalKitabDebt makeLalKitabDebt(std::string reason, std::string_view name, bool active);
// The same with the reason in both languages, every text in `locale`.
[[nodiscard]] LalKitabDebt makeLalKitabDebt(
    const BilingualText& reason, std::string_view name, bool active, InterpretationLocale locale);

// Stateless: the seva of each placement and the remedy of each active debt.
class LalKitabRemedies {
public:
    [[nodiscard]] std::vector<LalKitabRemedy> sevaRemedies(
        const std::vector<LalKitabPlacement>& placements,
        InterpretationLocale locale = InterpretationLocale::en) const;
    [[nodiscard]] std::vector<LalKitabRemedy> debtRemedies(const std::vector<LalKitabDebt>& debts,
        InterpretationLocale locale = InterpretationLocale::en) const;
};

// Stateless and needs no ephemeris: the Lal Kitab reading of a natal chart.
class LalKitabEngine {
public:
    [[nodiscard]] LalKitabAnalysis analyse(
        const VedicChart& chart, InterpretationLocale locale = InterpretationLocale::en) const;

private:
    LalKitabDebtDetector m_debts;
    LalKitabRemedies m_remedies;
};

} // namespace velari::engine
