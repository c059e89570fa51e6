#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/numerology/numerology_tables.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

// How often each digit 1..9 occurs in the birth date (zeros do not count).
struct LoShuGrid {
    std::array<int, 9> counts {}; // digit d at index d - 1
    std::vector<int> missing; // digits with count 0, ascending
    std::vector<int> repeated; // digits with count above 1, ascending

    [[nodiscard]] int count(int digit) const { return counts.at(digit - 1); }
    friend bool operator==(const LoShuGrid&, const LoShuGrid&) = default;
};

struct PersonalYear {
    int year = 0;
    int number = 0;
    std::string title; // the number's title
    std::string text; // the number's life-path paragraph
    bool isMaster = false;
    friend bool operator==(const PersonalYear&, const PersonalYear&) = default;
};

struct PersonalMonth {
    int month = 1; // 1..12
    int number = 0;
    std::string title;
    std::string text; // the number's personality paragraph
    bool isMaster = false;
    friend bool operator==(const PersonalMonth&, const PersonalMonth&) = default;
};

struct PersonalCycle {
    PersonalYear personalYear; // of the reference date's year
    PersonalMonth personalMonth; // of the reference date's month
    std::vector<PersonalYear> nextYears; // the three years after it, in order
    friend bool operator==(const PersonalCycle&, const PersonalCycle&) = default;
};

// The reading of the numerology screen and the reports. The name-number
// fields are none when the name has no Latin letters; `nameNumbersText` then
// says that the name needs them.
struct NumerologyNarrative {
    int lifePathNumber = 0;
    int birthDayNumber = 0;
    std::string lifePathTitle;
    std::optional<std::string> nameNumberTitle; // of the selected system's number
    std::string personality;
    std::string lifePathText;
    std::optional<std::string> soulUrge; // of the selected system's number
    std::string strengths;
    std::string challenges;
    std::string career;
    std::string relationships;
    std::string health;
    std::string remedy;
    std::string luckyColours;
    std::string luckyDay;
    std::string luckyGems;
    std::string birthDayText;
    std::string nameNumbersText;
    std::string planesText;
    std::string missingText;
    std::string repeatedText;
    std::vector<std::string> missingLines;
    std::vector<std::string> repeatedLines;
    friend bool operator==(const NumerologyNarrative&, const NumerologyNarrative&) = default;
};

struct NumerologyReport {
    std::optional<int> chaldeanNumber; // none without Latin letters in the name
    std::optional<int> pythagoreanNumber; // likewise
    int lifePathNumber = 0;
    LoShuGrid loShu;
    NumerologyNarrative narrative;
    PersonalCycle cycle;
    friend bool operator==(const NumerologyReport&, const NumerologyReport&) = default;
};

inline constexpr const char* NameNeedsLatinLettersText
    = "The name has no Latin letters (A to Z), so it has no name number. Enter the name in "
      "Latin letters to read its number.";

// |n| reduced by digit sums until it is 1..9 or a master number (11, 22, 33);
// 0 gives 9.
[[nodiscard]] int reduceNumber(long long n);
// |n| reduced to one digit 1..9; master numbers are reduced too.
[[nodiscard]] int reduceToDigit(long long n);
[[nodiscard]] bool isMasterNumber(int n);
// The row of n when n is 1..9 or a master number, else the row of its digit.
[[nodiscard]] const NumberMeaning& numberMeaning(int n);

// The reduced sum of the name's Latin letters in the system's table; none
// when the name has no Latin letter.
[[nodiscard]] std::optional<int> nameNumber(std::string_view name, NumerologySystem system);
[[nodiscard]] int lifePathNumber(const CivilDate& birthDate);
// Day, month and year written without leading zeros, in that order.
[[nodiscard]] LoShuGrid loShuGrid(const CivilDate& birthDate);
// The sentences of the strongest planes of the grid (mental 4-9-2,
// emotional 3-5-7, practical 8-1-6), ties giving several.
[[nodiscard]] std::string loShuPlanes(const LoShuGrid& grid);

// Numerology of a full name (UTF-8) and a birth date. Only the date is read;
// the personal cycle is that of `today`, the caller's current date. Throws
// std::invalid_argument for a date off the calendar or outside the years 1 to
// 9999. Stateless.
class NumerologyEngine {
public:
    [[nodiscard]] NumerologyReport analyse(const CivilDate& birthDate, std::string_view name,
        NumerologySystem system, const CivilDate& today) const;
    // The personal year and month at the reference date and the next three years.
    [[nodiscard]] PersonalCycle personalCycle(
        const CivilDate& birthDate, const CivilDate& referenceDate) const;
};

} // namespace velari::engine
