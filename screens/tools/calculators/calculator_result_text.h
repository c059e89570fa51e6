#pragma once

#include "engine/calculators/calculator_results.h"

#include <QString>

namespace velari::screens {

// A biorhythm value as the cards and texts print it: rounded to a whole
// number, then "%"; a value that rounds to zero reads "0%", never "-0%".
[[nodiscard]] QString biorhythmPercent(double value);
// A date as d/m/yyyy without leading zeros.
[[nodiscard]] QString shortDate(const engine::CivilDate& date);
// The birth yogini's name, "—" for a chart without a Moon.
[[nodiscard]] QString birthYoginiText(const engine::YoginiDashaResult& result);

// The plain-text summary of a calculator result, for the clipboard and the
// shared file.
[[nodiscard]] QString calculatorResultText(const engine::CalculatorResult& result);

} // namespace velari::screens
