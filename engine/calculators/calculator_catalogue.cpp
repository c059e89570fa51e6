/*
 * Holds the fixed table of calculators, with their texts, category and kind of input, and finds an
 * entry by its id. The table's order is also the search order.
 */
#include "engine/calculators/calculator_catalogue.h"

namespace velari::engine {

namespace {
    using enum CalculatorCategory;
    using enum CalculatorInputKind;
} // namespace

// Entries are filled by position; the bare category and input names come from the using enum lines
// above. Ids must stay unique, because a second entry with the same id could never be found by the
// lookup.
const std::array<CalculatorEntry, 14> CalculatorCatalogue { {
    { "ascendant", "Ascendant Calculator", "Lagna sign from birth time", 59037, birthEssentials,
        birthChart },
    { "moon_sign", "Moon Sign Calculator", "Chandra rashi & avakhada", 58415, birthEssentials,
        birthChart },
    { "nakshatra", "Nakshatra Calculator", "Birth star, pada & deity", 58877, birthEssentials,
        birthChart },
    { "manglik", "Manglik Calculator", "Kuja dosha & cancellation", 61818, doshas, birthChart },
    { "kaalsarpa", "Kaalsarpa Dosha", "Rahu-Ketu axis check", 57470, doshas, birthChart },
    { "pitra", "Pitra Dosha Calculator", "Ancestral affliction patterns", 61510, doshas,
        birthChart },
    { "sadesati", "Sadesati Calculator", "Saturn transit over Moon", 61715, doshas, birthChart },
    { "yogini_dasha", "Yogini Dasha Calculator", "8 yoginis, 36-year cycle", 984721, dashaJaimini,
        birthChart },
    { "atmakaraka", "Atmakaraka Calculator", "Soul significator (Jaimini)", 62290, dashaJaimini,
        birthChart },
    { "ishta_devta", "Ishta Devta Calculator", "Personal deity from Karakamsha", 984700,
        dashaJaimini, birthChart },
    { "gemstone", "Gemstone Suggestions", "Life stone & remedial gems", 984551, remedies,
        birthChart },
    // The last three in the same icon style: a leaf ("spa"), numbers and a heart monitor.
    { "rudraksha", "Rudraksha Suggestion", "Mukhi by lagna & weak planets", 0xEB4C, remedies,
        birthChart },
    { "numerology", "Numerology For You", "Name & date of birth numbers", 0xF0542, wellness,
        externalScreen },
    { "biorhythm", "Biorhythm Calculator", "Physical, emotional, mental cycles", 0xEAA2, wellness,
        dateOnly },
} };

// Compares the whole id, case included, so "Manglik" finds nothing while "manglik" does. The
// pointer refers to the static table itself: it stays valid while the program runs, and the caller
// must not delete it but must check it for null.
const CalculatorEntry* calculatorById(std::string_view id)
{
    for (const auto& entry : CalculatorCatalogue)
        if (entry.id == id) return &entry;
    return nullptr;
}

} // namespace velari::engine
