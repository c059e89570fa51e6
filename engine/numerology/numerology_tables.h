#pragma once

#include <array>
#include <string_view>

namespace velari::engine {

// One row of the number meanings: a title, nine short paragraphs and the
// lucky colours, day and gems of the number.
struct NumberMeaning {
    std::string_view title;
    std::string_view personality;
    std::string_view lifePath;
    std::string_view soulUrge;
    std::string_view strengths;
    std::string_view challenges;
    std::string_view career;
    std::string_view relationships;
    std::string_view health;
    std::string_view luckyColours;
    std::string_view luckyDay;
    std::string_view luckyGems;
    std::string_view remedy;
};

struct NumberMeaningRow {
    int number; // 1..9, 11, 22, 33
    NumberMeaning meaning;
};

// The twelve rows, keyed 1 to 9 and the master numbers 11, 22 and 33.
extern const std::array<NumberMeaningRow, 12> NumberMeanings;

// The note of a Lo Shu digit that is missing from a birth date, and of one
// that repeats.
struct LoShuDigitNote {
    std::string_view missing;
    std::string_view repeated;
};

// Digits 1 to 9 at indexes 0 to 8.
extern const std::array<LoShuDigitNote, 9> LoShuDigitNotes;

// Letter values a..z of the Chaldean table (Cheiro's "Book of Numbers"):
// sound-based, and no letter is worth 9, the number held sacred.
inline constexpr std::array<int, 26> ChaldeanLetterValues { 1, 2, 3, 4, 5, 8, 3, 5, 1, 1, 2, 3, 4,
    5, 7, 8, 1, 2, 3, 4, 6, 6, 6, 5, 1, 7 };

// Pythagorean values: the alphabet laid out in rows of nine, a..i = 1..9,
// j..r = 1..9, s..z = 1..8.
[[nodiscard]] constexpr int pythagoreanLetterValue(char lowerLetter)
{
    return (lowerLetter - 'a') % 9 + 1;
}

inline constexpr std::array<int, 3> MasterNumbers { 11, 22, 33 };

} // namespace velari::engine
