/*
 * Turns an English and Hindi pair into one display string, falling back to English where Hindi is
 * empty.
 */
#include "engine/text/bilingual_text.h"

namespace velari::engine {

std::string BilingualText::resolve(InterpretationLocale locale) const
{
    switch (locale) {
    case InterpretationLocale::en:
        return en;
    case InterpretationLocale::hi:
        return hi.empty() ? en : hi;
    case InterpretationLocale::bilingual:
        break;
    }
    if (hi.empty()) return en;
    std::string joined;
    // The 2 is the length of ParagraphSeparator; reserving the full size avoids regrowth while
    // appending.
    joined.reserve(en.size() + 2 + hi.size());
    joined.append(en).append(ParagraphSeparator).append(hi);
    return joined;
}

std::string bilingual(const std::string& en, const std::string& hi, InterpretationLocale locale)
{
    return BilingualText { en, hi }.resolve(locale);
}

} // namespace velari::engine
