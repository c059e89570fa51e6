/*
 * Checks the fixed Lal Kitab text tables: their sizes, keys and order, that both languages are
 * filled, and a few exact sentences. The tests read the tables directly and share no state, so
 * they can run in any order. Tables whose order matters are compared index by index, while the
 * notes and themes are gathered into a set of planet and house pairs. One shared helper catches
 * blank texts and labels the failure with the row it came from.
 */
#include "engine/lal_kitab/lal_kitab_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

using namespace velari::engine;

namespace {

// The order matters: the seva table is compared with this list index by index, so the Sun must be
// row 0 and Ketu row 8.
constexpr std::array<std::string_view, 9> Grahas { "Sun", "Moon", "Mars", "Mercury", "Jupiter",
    "Venus", "Saturn", "Rahu", "Ketu" };

// Uses EXPECT rather than ASSERT, so a row that lacks both languages reports both and the caller's
// loop still goes on to the next row.
void expectBothLanguages(const TextPair& text, const std::string& where)
{
    EXPECT_FALSE(text.en.empty()) << where;
    EXPECT_FALSE(text.hi.empty()) << where;
}

} // namespace

TEST(LalKitabTables, DebtTextsHoldTheSevenDebtsInBothLanguages)
{
    const std::array<std::string_view, 7> names { "Pitra Rin", "Matri Rin", "Stree Rin", "Deva Rin",
        "Kaal Sarp Rin", "Putra Rin", "Bandhu Rin" };
    // Stops the test on a size mismatch, since the loop below runs to the length of names and
    // would read past the end of a shorter table.
    ASSERT_EQ(LalKitabDebtTexts.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& row = LalKitabDebtTexts[i];
        EXPECT_EQ(row.name, names[i]);
        expectBothLanguages(row.shortDescription, std::string(row.name));
        expectBothLanguages(row.explanation, std::string(row.name));
        expectBothLanguages(row.remedy, std::string(row.name));
    }
    EXPECT_EQ(LalKitabDebtTexts[0].shortDescription.en,
        "Ancestral debt from unfulfilled obligations to forefathers.");
    EXPECT_EQ(LalKitabDebtTexts[6].remedy.en,
        "Reconcile with siblings; return borrowed items with interest if due. Feed sweet roti to "
        "dogs; help neighbours in need without publicity. Avoid gossip; donate to local community "
        "on Tuesdays or Wednesdays as appropriate.");
}

TEST(LalKitabTables, SevaCoversTheNineGrahasInBothLanguages)
{
    ASSERT_EQ(LalKitabPlanetSeva.size(), Grahas.size());
    for (std::size_t i = 0; i < Grahas.size(); ++i) {
        EXPECT_EQ(LalKitabPlanetSeva[i].planet, Grahas[i]);
        expectBothLanguages(LalKitabPlanetSeva[i].seva, std::string(Grahas[i]));
    }
}

TEST(LalKitabTables, HouseSuffixesNoteSevenHousesEachStartingWithABlank)
{
    std::vector<int> houses;
    for (const auto& row : LalKitabHouseSuffixes) {
        houses.push_back(row.house);
        expectBothLanguages(row.suffix, std::to_string(row.house));
        EXPECT_EQ(row.suffix.en.front(), ' ');
        EXPECT_EQ(row.suffix.hi.front(), ' ');
    }
    // Comparing whole vectors pins the order as well as the houses; a repeated or missing row
    // changes the length and fails.
    EXPECT_EQ(houses, (std::vector<int> { 1, 4, 6, 7, 8, 9, 12 }));
}

TEST(LalKitabTables, PlacementNotesAreNineteenDistinctPairsInBothLanguages)
{
    std::set<std::pair<std::string_view, int>> keys;
    for (const auto& row : LalKitabPlacementNotes) {
        keys.insert({ row.planet, row.house });
        expectBothLanguages(row.note, std::string(row.planet) + " " + std::to_string(row.house));
    }
    // The set merges repeated pairs, so nineteen rows with one pair repeated would give 18 here.
    EXPECT_EQ(keys.size(), 19u);
    EXPECT_TRUE(keys.contains({ "Venus", 6 }));
    EXPECT_TRUE(keys.contains({ "Ketu", 9 }));
}

TEST(LalKitabTables, HouseThemesCoverEveryGrahaInEveryHouseInBothLanguages)
{
    std::set<std::pair<std::string_view, int>> keys;
    for (const auto& row : LalKitabHouseThemes) {
        keys.insert({ row.planet, row.house });
        const std::string where = std::string(row.planet) + " " + std::to_string(row.house);
        expectBothLanguages(row.theme, where);
        // Each paragraph names its placement and gives a Lal Kitab rule.
        EXPECT_EQ(row.theme.en.find(std::string(row.planet) + " in the "), 0u) << where;
        EXPECT_NE(row.theme.en.find("Lal Kitab"), std::string_view::npos) << where;
        EXPECT_NE(row.theme.hi.find("लाल किताब"), std::string_view::npos) << where;
    }
    for (std::string_view planet : Grahas)
        for (int house = 1; house <= 12; ++house)
            EXPECT_TRUE(keys.contains({ planet, house })) << planet << " " << house;
    // 9 grahas × 12 houses = 108. The loop above proves that these pairs are present, so an equal
    // count means that no row has another planet or house number.
    EXPECT_EQ(keys.size(), 108u);
}

TEST(LalKitabTables, HouseAreasAndYearThemesHoldTwelveHousesInOrder)
{
    for (int house = 1; house <= 12; ++house) {
        // Row 0 holds house 1, hence house - 1; the spot checks on rows [6] and [10] below are
        // therefore houses 7 and 11.
        const auto& area = LalKitabHouseAreas[static_cast<std::size_t>(house - 1)];
        const auto& year = LalKitabYearThemes[static_cast<std::size_t>(house - 1)];
        EXPECT_EQ(area.house, house);
        EXPECT_EQ(year.house, house);
        expectBothLanguages(area.area, "area " + std::to_string(house));
        expectBothLanguages(year.theme, "year " + std::to_string(house));
    }
    EXPECT_EQ(LalKitabHouseAreas[6].area.en, "marriage and partnerships");
    EXPECT_EQ(LalKitabYearThemes[10].theme.en,
        "Gains, networks, and fulfilled wishes expand — share credit and avoid envy.");
}
