/*
 * Checks the text helpers that work on a typed question: cleaning it, measuring it, and finding or
 * removing words in it. Most tests pin exact results for chosen inputs in Latin and Devanagari,
 * including broken UTF-8 and words that merely contain a keyword. The last test takes another way
 * and holds the search and its byte-pair filter against std::string::find over two sample texts.
 * The tests share no state and can run in any order.
 */
#include "assistant/query_text.h"

#include <gtest/gtest.h>

#include <array>

namespace velari::assistant {
namespace {

    // Both members are C strings and end at the first NUL, so input with a NUL inside cannot be a
    // row here and is tested separately with an explicit length.
    struct NormaliseCase {
        const char* typed;
        const char* expected;
    };

    TEST(NormaliseQuery, LowersCollapsesAndKeepsWhatIsNotPunctuation)
    {
        // A run of punctuation and blanks becomes one blank between words and nothing at the ends,
        // so "kab?!khatam" does not join into one word. Hyphen, apostrophe, double quote and the
        // Devanagari danda are kept. Lowering goes beyond ASCII: "É" becomes "é".
        const NormaliseCase cases[] {
            { "  When does my DASHA change?  ", "when does my dasha change" },
            { "?!", "" },
            { " \t\n ", "" },
            { "Sade-Sati... kab?!khatam", "sade-sati kab khatam" },
            { "Rahu's   \"kaal\"\t\ttoday", "rahu's \"kaal\" today" },
            { "मेरी कुंडली; दिखाओ।", "मेरी कुंडली दिखाओ।" },
            { "ÉCOLE Straße", "école straße" },
            { "a,b;c:d", "a b c d" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            EXPECT_EQ(normaliseQuery(c.typed), c.expected);
        }
    }

    TEST(NormaliseQuery, InvalidUtf8BecomesReplacementCharacters)
    {
        // 0xff is never valid, and 0xc3 opens a two-byte sequence that "C" cannot complete, so
        // each gives one replacement character and the "C" survives, lowered. The literals are
        // split before "C" and "c" because these are hex digits and would be read as part of the
        // escape.
        EXPECT_EQ(normaliseQuery(std::string("ab\xff\xc3") + "C"),
            "ab\xEF\xBF\xBD\xEF\xBF\xBD"
            "c");
        // A three-byte letter cut off after two bytes gives one replacement for each byte, not one
        // for the whole.
        EXPECT_EQ(normaliseQuery(std::string("\xe0\xa4")), "\xEF\xBF\xBD\xEF\xBF\xBD");
        // An overlong "/" and a surrogate are refused too.
        EXPECT_EQ(normaliseQuery(std::string("\xc0\xaf")), "\xEF\xBF\xBD\xEF\xBF\xBD");
        EXPECT_EQ(normaliseQuery(std::string("\xed\xa0\x80")).find('\xed'), std::string::npos);
        // The length is passed because the constructor would otherwise stop at the NUL, which must
        // come through unchanged.
        EXPECT_EQ(normaliseQuery(std::string("x\0y", 3)), std::string("x\0y", 3));
    }

    TEST(Utf16Length, CountsCodeUnitsNotBytes)
    {
        EXPECT_EQ(utf16Length("dasha"), 5u);
        // The sign below ढ is a code point of its own. With the precomposed letter the count would
        // be 4, so an editor that recomposes these literals breaks the test.
        EXPECT_EQ(utf16Length("साढ़े"), 5u); // स ा ढ ़ े
        EXPECT_EQ(utf16Length("चौघड़िया"), 8u);
        // A character beyond U+FFFF takes a surrogate pair.
        EXPECT_EQ(utf16Length("🙏"), 2u);
    }

    struct KeywordCase {
        const char* text;
        const char* keyword;
        bool found;
    };

    TEST(ContainsKeyword, ShortLatinKeywordsMatchWholeWordsOnly)
    {
        // Digits and the underscore join a word just as letters do. The added "s" is the only
        // ending allowed: "dosh" would accept "doshs", but "doshas" goes on with "as".
        const KeywordCase cases[] {
            { "what time is it", "me", false },
            { "tell me more", "me", true },
            { "raja yoga", "aj", false },
            { "aj ka din", "aj", true },
            { "summarize my chart", "mar", false },
            { "march forecast", "march", true },
            { "during my dasha", "rin", false },
            { "pitra rin", "rin", true },
            { "ashtakvarga of my chart", "varga", false },
            { "varga chart", "varga", true },
            { "vargas", "varga", true },
            { "guru chandal dosha", "chand", false },
            { "do i have any doshas", "dosha", true },
            { "do i have any doshas", "dosh", false },
            { "my_chart", "my", false },
            { "my2", "my", false },
            { "mine", "my", false },
            { "mys", "my", false }, // only four- and five-letter keywords take an "s"
            { "my", "my", true },
            { "मेरा my", "my", true },
            { "मेराmy", "my", false }, // a Devanagari letter joins the word
            // Longer keywords and Devanagari ones stay substrings.
            { "sadesatiend", "sade", false },
            { "xtomorrowx", "tomorrow", true },
            { "ashtakvarga", "ashtakvarga", true },
            { "मेरीकुंडली", "कुंडली", true },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " / " + c.keyword);
            // Text first, keyword second; swapped arguments would still compile.
            EXPECT_EQ(containsKeyword(c.text, c.keyword), c.found);
        }
    }

    TEST(ContainsWholeWord, DevanagariSignsCountAsLetters)
    {
        EXPECT_TRUE(containsWholeWord("कल का दिन", "कल"));
        EXPECT_FALSE(containsWholeWord("कलम", "कल"));
        EXPECT_FALSE(containsWholeWord("सकल", "कल"));
        EXPECT_FALSE(containsWholeWord("कले", "कल")); // a vowel sign continues the word
        EXPECT_TRUE(containsWholeWord("परसों", "परसों"));
    }

    TEST(RemoveWholeWords, KeepsTheBlanksAroundARemovedWord)
    {
        // A removed phrase leaves the blanks on both sides, so two remain in a row. "show to"
        // stays whole because its "how to" starts inside a word.
        constexpr std::array<std::string_view, 2> words { "how to", "कैसे" };
        EXPECT_EQ(removeWholeWords("kundli how to banaye", words), "kundli  banaye");
        EXPECT_EQ(removeWholeWords("कुंडली कैसे बनाएं", words), "कुंडली  बनाएं");
        EXPECT_EQ(removeWholeWords("show to", words), "show to");
        EXPECT_EQ(removeWholeWords("how to how to x", words), "  x");
    }

    // The search and the pair filter against the standard library's own
    // find: a filter may let a keyword through that is not there, never
    // stop one that is.
    TEST(HoldsText, AgreesWithAPlainFindInBothScripts)
    {
        const std::string hindi = "नमस्ते गुरु जी, मेरी शादी कब होगी और आज राहु काल कब है? "
                                  "मेरा करियर कैसा रहेगा, क्या मेरी साढ़े साती चल रही है";
        const std::string latin = "when does my saturn mahadasha change and is my marriage good";
        const std::string_view parts[] { "शादी", "राहु काल", "साढ़े साती", "करियर", "करिय", "है",
            "विवाह", "राहुकाल", "चल रही", "मेरा कर", "saturn", "marriage good", "dasha c", "जी,", "x",
            "", "साढ़े साती चल रही है" };
        for (const std::string& text : { hindi, latin }) {
            // The table is built once for each text and then asked about every part.
            const BytePairs pairs(text);
            for (const std::string_view part : parts) {
                SCOPED_TRACE(std::string(part));
                const bool found = text.find(part) != std::string::npos;
                EXPECT_EQ(holdsText(text, part), found);
                // Checked in one direction only, since the filter may pass a part that is absent.
                // The empty part counts as found in any text, so it must pass too.
                if (found) {
                    EXPECT_TRUE(pairs.mayHold(part));
                }
                // The probe read once with the table says what the text does.
                EXPECT_EQ(pairs.mayHold(BytePairs::probeOf(part), BytePairs::letterPairsOf(part)),
                    pairs.mayHold(part));
                // The search from every start, past the text's end too.
                for (std::size_t from = 0; from <= text.size() + 1; from += 7)
                    EXPECT_EQ(findText(text, part, from),
                        from > text.size() ? std::string::npos : text.find(part, from))
                        << "from " << from;
            }
        }
        // A compound typed with a blank inside passes the filter of its
        // written-together form.
        EXPECT_TRUE(BytePairs(hindi).mayHold("राहुकाल"));
        // The text has "राहु काल" with a blank, so a plain search for the joined form finds
        // nothing.
        EXPECT_TRUE(holdsCompound(hindi, "राहुकाल"));
        // A filter that let everything through would satisfy the loop above; this absent word
        // shows that it does refuse.
        EXPECT_FALSE(BytePairs(hindi).mayHold("विवाह"));
        EXPECT_FALSE(BytePairs(hindi).mayHold(
            BytePairs::probeOf("विवाह"), BytePairs::letterPairsOf("विवाह")));
        EXPECT_TRUE(BytePairs::letterPairsOf("saturn").empty());
    }

} // namespace
} // namespace velari::assistant
