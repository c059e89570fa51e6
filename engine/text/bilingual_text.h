#pragma once

#include "engine/ephemeris/enums.h"

#include <string>

namespace velari::engine {

// An interpretive text written twice: English (never empty in our own tables)
// and Hindi in Devanagari (may be empty where a table has no Hindi for a row).
struct BilingualText {
    std::string en;
    std::string hi;

    // The one display string for a locale: English alone, Hindi alone, or
    // English, one blank line and Hindi. Where the Hindi text is empty, both
    // Hindi and bilingual give the English text, so no reading shows blank.
    // Nothing is trimmed.
    [[nodiscard]] std::string resolve(InterpretationLocale locale) const;

    friend bool operator==(const BilingualText&, const BilingualText&) = default;
};

// Paragraphs of one text, and the two halves of a bilingual text, are joined
// by exactly this blank line.
inline constexpr const char* ParagraphSeparator = "\n\n";

// Makes the pair of two strings and resolves it at once.
[[nodiscard]] std::string bilingual(
    const std::string& en, const std::string& hi, InterpretationLocale locale);

// A text built once per language: English and Hindi for the bilingual locale,
// the one language otherwise (then both halves hold it). Resolving the pair
// gives each half once, the English block before the Hindi one.
template <typename MakeText>
[[nodiscard]] BilingualText perLanguage(InterpretationLocale locale, MakeText make)
{
    if (locale != InterpretationLocale::bilingual) {
        std::string text = make(locale);
        return { text, text };
    }
    return { make(InterpretationLocale::en), make(InterpretationLocale::hi) };
}

// The same, resolved at once for the locale.
template <typename MakeText>
[[nodiscard]] std::string composed(InterpretationLocale locale, MakeText make)
{
    return perLanguage(locale, make).resolve(locale);
}

} // namespace velari::engine
