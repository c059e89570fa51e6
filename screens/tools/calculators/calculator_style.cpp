/*
 * Maps calculator categories, input kinds and ids to the words, colours and icons that present
 * them. The functions keep no changing state and do not call one another. The enum lookups are
 * switches followed by a fallback return, while the id lookup scans a table and falls back to the
 * info glyph.
 */
#include "screens/tools/calculators/calculator_style.h"

#include <array>
#include <utility>

namespace velari::screens {

// The switch has no default, so a compiler with switch warnings on can point out a new enumerator
// that lacks a case. A value outside the enum yields an empty string.
QString categoryLabel(engine::CalculatorCategory category)
{
    using C = engine::CalculatorCategory;
    switch (category) {
    case C::birthEssentials:
        return QStringLiteral("Birth Essentials");
    case C::doshas:
        return QStringLiteral("Doshas");
    case C::dashaJaimini:
        return QStringLiteral("Dasha & Jaimini");
    case C::remedies:
        return QStringLiteral("Remedies");
    case C::wellness:
        return QStringLiteral("Wellness");
    }
    return {};
}

QColor categoryColour(engine::CalculatorCategory category)
{
    using C = engine::CalculatorCategory;
    switch (category) {
    // These two share one colour, which is also the fallback, so colour alone does not tell them
    // apart.
    case C::birthEssentials:
    case C::remedies:
        return QColor(0xE6, 0x51, 0x00);
    case C::doshas:
        return QColor(0xF5, 0x7C, 0x00);
    case C::dashaJaimini:
        return QColor(0x7B, 0x1E, 0x1E);
    case C::wellness:
        return QColor(0xC8, 0x96, 0x0C);
    }
    return QColor(0xE6, 0x51, 0x00);
}

Icon categoryIcon(engine::CalculatorCategory category)
{
    using C = engine::CalculatorCategory;
    switch (category) {
    case C::birthEssentials:
        return Icon { 0xE3A6 }; // brightness_5
    case C::doshas:
        return Icon { 0xE002 }; // warning
    case C::dashaJaimini:
        return Icon { 0xE8B5 }; // schedule
    case C::remedies:
        return Icon { 0xEB4C }; // spa
    case C::wellness:
        return Icon { 0xE87D }; // favorite
    }
    // The same glyph that calculatorIcon returns for an unknown id.
    return Icon { 0xE88E };
}

QString inputKindBadge(engine::CalculatorInputKind kind)
{
    using K = engine::CalculatorInputKind;
    switch (kind) {
    case K::birthChart:
        return QStringLiteral("Birth chart");
    case K::dateOnly:
        return QStringLiteral("DOB only");
    case K::externalScreen:
        return QStringLiteral("Full screen");
    }
    return {};
}

// Ids must match exactly, case and underscores included: "gemstone" gives 0xE8D0, while "Gemstone"
// falls through to the info glyph.
Icon calculatorIcon(std::string_view id)
{
    // The count has to follow the rows: too many rows do not compile, and too high a count leaves
    // rows with an empty name and a zero glyph.
    static constexpr std::array<std::pair<std::string_view, char16_t>, 14> Glyphs { {
        { "ascendant", 0xE3A6 }, // brightness_5: the rising Sun
        { "moon_sign", 0xE3A8 }, // brightness_2: a crescent
        { "nakshatra", 0xE838 }, // star
        { "manglik", 0xE80E }, // whatshot: Mars's fire
        { "kaalsarpa", 0xEB3D }, // all_inclusive: the serpent's loop
        { "pitra", 0xE7EF }, // group: the ancestors
        { "sadesati", 0xE422 }, // timelapse
        { "yogini_dasha", 0xE922 }, // timeline
        { "atmakaraka", 0xE87C }, // face
        { "ishta_devta", 0xE545 }, // local_florist: an offering
        { "gemstone", 0xE8D0 }, // stars
        { "rudraksha", 0xEB4C }, // spa
        { "numerology", 0xE400 }, // looks_one
        { "biorhythm", 0xE87D }, // favorite
    } };
    for (const auto& [name, glyph] : Glyphs)
        if (name == id) return Icon { glyph };
    return Icon { 0xE88E }; // info
}

// Decided by category and not by content, so a dosha result without a remedy is covered too.
bool showsRemedyDisclaimer(engine::CalculatorCategory category)
{
    return category == engine::CalculatorCategory::doshas
        || category == engine::CalculatorCategory::remedies;
}

} // namespace velari::screens
