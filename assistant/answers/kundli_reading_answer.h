#pragma once

// How to read a kundli, explained on the selected kundli itself: where the
// Lagna, the Moon and the houses are in the drawing, and what to look at
// first, with this chart's own Lagna and Moon named.

#include "assistant/conversation_types.h"
#include "engine/ephemeris/enums.h"

#include <string>
#include <string_view>

namespace velari::assistant {

// True when the normalised question asks how to read a kundli ("how do I
// read my kundli", "kundli kaise padhe", "कुंडली कैसे पढ़ें").
[[nodiscard]] bool asksHowToReadAKundli(std::string_view normalised);

// The reading guide over the chart of `context`. The guide's text stays
// English in every locale, as the help guides' texts do; only the intro
// follows the locale.
[[nodiscard]] std::string answerHowToReadKundli(
    const GuruChartContext& context, engine::InterpretationLocale locale);

} // namespace velari::assistant
