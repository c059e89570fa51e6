#pragma once

// What houses, nakshatras, planets, planets in signs and dasha lords stand
// for, resolved for a locale. Every lookup has a default sentence for a key
// without a row, so a reading never comes out blank.

#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"

#include <map>
#include <string>
#include <string_view>

namespace velari::engine {

// House 1..12; any other number gives the English "House n themes." in
// every locale.
[[nodiscard]] std::string houseTheme(
    int house, InterpretationLocale locale = InterpretationLocale::en);

// A nakshatra as the engine spells it ("Mula"), or the alias "Moola".
[[nodiscard]] std::string nakshatraTheme(std::string_view nakshatra, InterpretationLocale locale);

// The classical seven only; empty for any other body.
[[nodiscard]] std::string planetNature(Planet planet, InterpretationLocale locale);
[[nodiscard]] std::string planetLifeAdvice(Planet planet, InterpretationLocale locale);

// "Mars in Leo magnifies confidence, ...": one of the 84 texts of the seven
// planets in the twelve signs (English sign names), else a general sentence.
[[nodiscard]] std::string planetInSignText(
    Planet planet, std::string_view sign, InterpretationLocale locale);

// A Vimshottari lord's theme ("Jupiter"); a general sentence for any other
// name, such as a sign period of another dasha system.
[[nodiscard]] BilingualText dashaLordThemePair(std::string_view lord);
[[nodiscard]] std::string dashaLordTheme(
    std::string_view lord, InterpretationLocale locale = InterpretationLocale::en);

// A Vimshottari lord's effects on career, marriage, health and finance;
// empty for any other name.
[[nodiscard]] std::map<LifeArea, std::string> dashaLordAreaEffects(
    std::string_view lord, InterpretationLocale locale = InterpretationLocale::en);

} // namespace velari::engine
