#pragma once

#include "engine/common/enum_support.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace velari::engine {

VELARI_ENUM(CalculatorCategory, birthEssentials, doshas, dashaJaimini, remedies, wellness)

// What a calculator needs: a birth chart (a profile with a birth place), a
// birth date alone, or nothing here because it opens its own screen.
VELARI_ENUM(CalculatorInputKind, birthChart, dateOnly, externalScreen)

struct CalculatorEntry {
    std::string_view id;
    std::string_view title;
    std::string_view subtitle;
    std::uint32_t icon; // an icon number, mapped to a glyph by the screens
    CalculatorCategory category;
    CalculatorInputKind inputKind;
};

// The fourteen quick calculators, in the order the hub lists them.
extern const std::array<CalculatorEntry, 14> CalculatorCatalogue;

// The entry with this id, or null.
[[nodiscard]] const CalculatorEntry* calculatorById(std::string_view id);

} // namespace velari::engine
