#pragma once

// The fixed texts of the Lal Kitab readings, each table defined once in its
// data file. The readings are given in English; every row also carries its
// Hindi so that a Hindi page can show the same table.

#include "engine/interpretation/interpretation_tables.h"

#include <array>
#include <string_view>

namespace velari::engine {

// The seven debts (rin) of the Lal Kitab, in the order they are judged.
struct LalKitabDebtTextRow {
    std::string_view name;
    TextPair shortDescription;
    TextPair explanation;
    TextPair remedy;
};
extern const std::array<LalKitabDebtTextRow, 7> LalKitabDebtTexts;

// The row of a debt, none for a name outside the seven.
[[nodiscard]] inline const LalKitabDebtTextRow* lalKitabDebtText(std::string_view name)
{
    for (const auto& row : LalKitabDebtTexts)
        if (row.name == name) return &row;
    return nullptr;
}

// The seva of the nine grahas, Sun to Saturn, then Rahu and Ketu.
struct LalKitabSevaRow {
    std::string_view planet;
    TextPair seva;
};
extern const std::array<LalKitabSevaRow, 9> LalKitabPlanetSeva;

// What a placement in houses 1, 4, 6, 7, 8, 9 and 12 adds to the seva (each
// text starts with a blank); the other houses add nothing.
struct LalKitabHouseSuffixRow {
    int house;
    TextPair suffix;
};
extern const std::array<LalKitabHouseSuffixRow, 7> LalKitabHouseSuffixes;

// A note for particular planet and house pairs.
struct LalKitabPlacementNoteRow {
    std::string_view planet;
    int house;
    TextPair note;
};
extern const std::array<LalKitabPlacementNoteRow, 19> LalKitabPlacementNotes;

// A paragraph for each of the nine grahas in each of the twelve houses.
struct LalKitabHouseThemeRow {
    std::string_view planet;
    int house;
    TextPair theme;
};
extern const std::array<LalKitabHouseThemeRow, 108> LalKitabHouseThemes;

// What each house rules, for the sentence of a placement without a paragraph.
struct LalKitabHouseAreaRow {
    int house;
    TextPair area;
};
extern const std::array<LalKitabHouseAreaRow, 12> LalKitabHouseAreas;

// The tone of a year by the house of its Muntha.
struct LalKitabYearThemeRow {
    int house;
    TextPair theme;
};
extern const std::array<LalKitabYearThemeRow, 12> LalKitabYearThemes;

} // namespace velari::engine
