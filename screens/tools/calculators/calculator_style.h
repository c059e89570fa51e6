#pragma once

#include "engine/calculators/calculator_catalogue.h"
#include "screens/kit/theme/icons.h"

#include <QColor>
#include <QString>

#include <string_view>

namespace velari::screens {

// The label and accent colour of a category: its group heading, the icons of
// its tiles and the header of its calculator page.
[[nodiscard]] QString categoryLabel(engine::CalculatorCategory category);
[[nodiscard]] QColor categoryColour(engine::CalculatorCategory category);
[[nodiscard]] Icon categoryIcon(engine::CalculatorCategory category);
// "Birth chart", "DOB only" or "Full screen".
[[nodiscard]] QString inputKindBadge(engine::CalculatorInputKind kind);
// The glyph of a calculator, by its id.
[[nodiscard]] Icon calculatorIcon(std::string_view id);
// Doshas and remedies carry the remedy disclaimer under their result.
[[nodiscard]] bool showsRemedyDisclaimer(engine::CalculatorCategory category);

} // namespace velari::screens
