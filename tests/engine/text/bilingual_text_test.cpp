/*
 * Checks how an English and Hindi pair becomes the text of one locale, running each table row
 * through both BilingualText::resolve and bilingual so that the two must agree.
 */
#include "engine/text/bilingual_text.h"

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

struct ResolveCase {
    const char* en;
    const char* hi;
    InterpretationLocale locale;
    const char* expected;
};

// The bilingual rows join the halves with two newlines; in the last row the English text already
// ends in one, so three stand before the Hindi.
constexpr ResolveCase ResolveCases[] = {
    { "Strong Sun", "बलवान सूर्य", InterpretationLocale::en, "Strong Sun" },
    { "Strong Sun", "बलवान सूर्य", InterpretationLocale::hi, "बलवान सूर्य" },
    { "Strong Sun", "बलवान सूर्य", InterpretationLocale::bilingual, "Strong Sun\n\nबलवान सूर्य" },
    // No Hindi: English rather than a blank reading, and no trailing blank line.
    { "Strong Sun", "", InterpretationLocale::hi, "Strong Sun" },
    { "Strong Sun", "", InterpretationLocale::bilingual, "Strong Sun" },
    // Nothing is trimmed or reordered.
    { " a \n", " ब ", InterpretationLocale::bilingual, " a \n\n\n ब " },
};

} // namespace

TEST(BilingualText, ResolvesEachLocaleAsWritten)
{
    for (const auto& c : ResolveCases) {
        SCOPED_TRACE(std::string(c.en) + " / " + std::string(enumName(c.locale)));
        EXPECT_EQ((BilingualText { c.en, c.hi }.resolve(c.locale)), c.expected);
        EXPECT_EQ(bilingual(c.en, c.hi, c.locale), c.expected);
    }
}
