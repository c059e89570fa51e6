#pragma once

#include "engine/calculators/biorhythm.h"
#include "engine/common/time.h"
#include "engine/interpretation/remedies.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velari::engine {

struct AscendantResult {
    std::string sign;
    std::string degreeText; // degrees within the sign, two decimals and "°"
    std::string lord; // display name of the sign's lord
    friend bool operator==(const AscendantResult&, const AscendantResult&) = default;
};

struct MoonSignResult {
    std::string moonSign;
    std::string varna;
    std::string vashya;
    std::string gana;
    std::string deity;
    friend bool operator==(const MoonSignResult&, const MoonSignResult&) = default;
};

struct NakshatraCalculatorResult {
    std::string nakshatra;
    int pada = 1; // 1..4
    std::string lord; // the Vimshottari lord of the nakshatra
    std::string deity;
    std::string yoni;
    std::string nadi;
    friend bool operator==(const NakshatraCalculatorResult&, const NakshatraCalculatorResult&)
        = default;
};

struct DoshaCheck {
    bool holds = false;
    std::string label;
    friend bool operator==(const DoshaCheck&, const DoshaCheck&) = default;
};

struct DoshaCalculatorResult {
    std::string title;
    bool present = false;
    std::string summary;
    std::vector<DoshaCheck> checks;
    std::optional<std::string> remedy;
    bool cancelled = false;
    friend bool operator==(const DoshaCalculatorResult&, const DoshaCalculatorResult&) = default;
};

struct SadeSatiResult {
    bool isActive = false;
    std::string phase;
    std::string moonSign; // the natal Moon's sign, or the Lagna sign without a Moon
    friend bool operator==(const SadeSatiResult&, const SadeSatiResult&) = default;
};

// A Yogini mahadasha; wall-clock date-times at the birth place, 00:00.
struct YoginiPeriodSpan {
    std::string name;
    CivilDateTime start;
    CivilDateTime end;
    friend bool operator==(const YoginiPeriodSpan&, const YoginiPeriodSpan&) = default;
};

struct YoginiDashaResult {
    std::optional<std::string> birthYogini; // none without a Moon
    std::optional<YoginiPeriodSpan> current;
    std::vector<YoginiPeriodSpan> upcoming; // up to three
    friend bool operator==(const YoginiDashaResult&, const YoginiDashaResult&) = default;
};

struct AtmakarakaResult {
    std::string planet; // display name
    std::string karakamshaSign;
    int karakamshaHouse = 0;
    std::string text;
    friend bool operator==(const AtmakarakaResult&, const AtmakarakaResult&) = default;
};

struct IshtaDevtaCalculatorResult {
    std::string deity;
    std::string lord; // display name of the 12th sign's lord
    std::string karakamshaSign;
    std::string twelfthSign;
    std::string text;
    friend bool operator==(const IshtaDevtaCalculatorResult&, const IshtaDevtaCalculatorResult&)
        = default;
};

struct GemstoneResult {
    std::vector<GemstoneRecommendation> recommendations;
    friend bool operator==(const GemstoneResult&, const GemstoneResult&) = default;
};

struct RudrakshaResult {
    std::vector<RudrakshaRecommendation> recommendations;
    friend bool operator==(const RudrakshaResult&, const RudrakshaResult&) = default;
};

struct BiorhythmResult {
    BiorhythmReading reading;
    friend bool operator==(const BiorhythmResult&, const BiorhythmResult&) = default;
};

// What one calculator returns; the result cards switch on the alternative.
using CalculatorResult = std::variant<AscendantResult, MoonSignResult, NakshatraCalculatorResult,
    DoshaCalculatorResult, SadeSatiResult, YoginiDashaResult, AtmakarakaResult,
    IshtaDevtaCalculatorResult, GemstoneResult, RudrakshaResult, BiorhythmResult>;

} // namespace velari::engine
