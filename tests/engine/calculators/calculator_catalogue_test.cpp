/*
 * Holds the calculator catalogue to a hand-written copy of its text, category, input kind and
 * order, then checks lookup by id. Position matters as well as content: both tests address entries
 * by index, so inserting or moving an entry means changing the expected tables and the lookup
 * indexes together.
 */
#include "engine/calculators/calculator_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace velari::engine;

namespace {

using enum CalculatorCategory;
using enum CalculatorInputKind;

struct EntryCase {
    const char* id;
    const char* title;
    const char* subtitle;
    CalculatorCategory category;
    CalculatorInputKind inputKind;
};

// Row i is compared with CalculatorCatalogue[i], so these rows follow the catalogue's order.
const EntryCase Entries[] = {
    { "ascendant", "Ascendant Calculator", "Lagna sign from birth time", birthEssentials,
        birthChart },
    { "moon_sign", "Moon Sign Calculator", "Chandra rashi & avakhada", birthEssentials,
        birthChart },
    { "nakshatra", "Nakshatra Calculator", "Birth star, pada & deity", birthEssentials,
        birthChart },
    { "manglik", "Manglik Calculator", "Kuja dosha & cancellation", doshas, birthChart },
    { "kaalsarpa", "Kaalsarpa Dosha", "Rahu-Ketu axis check", doshas, birthChart },
    { "pitra", "Pitra Dosha Calculator", "Ancestral affliction patterns", doshas, birthChart },
    { "sadesati", "Sadesati Calculator", "Saturn transit over Moon", doshas, birthChart },
    { "yogini_dasha", "Yogini Dasha Calculator", "8 yoginis, 36-year cycle", dashaJaimini,
        birthChart },
    { "atmakaraka", "Atmakaraka Calculator", "Soul significator (Jaimini)", dashaJaimini,
        birthChart },
    { "ishta_devta", "Ishta Devta Calculator", "Personal deity from Karakamsha", dashaJaimini,
        birthChart },
    { "gemstone", "Gemstone Suggestions", "Life stone & remedial gems", remedies, birthChart },
    { "rudraksha", "Rudraksha Suggestion", "Mukhi by lagna & weak planets", remedies, birthChart },
    { "numerology", "Numerology For You", "Name & date of birth numbers", wellness,
        externalScreen },
    { "biorhythm", "Biorhythm Calculator", "Physical, emotional, mental cycles", wellness,
        dateOnly },
};

// Expected icons for the first eleven entries only; the last three, from rudraksha on, are checked
// just for being different from the rest.
constexpr std::uint32_t Icons[]
    = { 59037, 58415, 58877, 61818, 57470, 61510, 61715, 984721, 62290, 984700, 984551 };

} // namespace

TEST(CalculatorCatalogue, ListsTheFourteenCalculatorsInOrder)
{
    // The sizes must agree before the loop, which uses one index for both tables; ASSERT stops the
    // test here if they do not.
    ASSERT_EQ(CalculatorCatalogue.size(), std::size(Entries));
    std::set<std::uint32_t> icons;
    for (std::size_t i = 0; i < CalculatorCatalogue.size(); ++i) {
        const CalculatorEntry& e = CalculatorCatalogue[i];
        SCOPED_TRACE(Entries[i].id);
        EXPECT_EQ(e.id, Entries[i].id);
        EXPECT_EQ(e.title, Entries[i].title);
        EXPECT_EQ(e.subtitle, Entries[i].subtitle);
        EXPECT_EQ(e.category, Entries[i].category);
        EXPECT_EQ(e.inputKind, Entries[i].inputKind);
        if (i < std::size(Icons)) {
            EXPECT_EQ(e.icon, Icons[i]);
        }
        // A set drops duplicates, so two entries sharing an icon would leave fewer than fourteen
        // values.
        icons.insert(e.icon);
    }
    EXPECT_EQ(icons.size(), CalculatorCatalogue.size()); // every entry its own icon
}

TEST(CalculatorCatalogue, FindsEntriesById)
{
    const CalculatorEntry* numerology = calculatorById("numerology");
    ASSERT_NE(numerology, nullptr);
    // Comparing addresses shows that the lookup returns a pointer into the catalogue itself, not
    // to a copy.
    EXPECT_EQ(numerology, &CalculatorCatalogue[12]);
    EXPECT_EQ(calculatorById("biorhythm"), &CalculatorCatalogue[13]);
    // Ids match by exact case: "ascendant" is listed, "Ascendant" is not, and a failed lookup
    // gives a null pointer.
    EXPECT_EQ(calculatorById("Ascendant"), nullptr);
    EXPECT_EQ(calculatorById(""), nullptr);
}
