// The question as the parser reads it: apostrophes, fillers and shorthands
// spelt out, and near misses of the vocabulary's longer words corrected.

#include "assistant/question_reading.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    struct DistanceCase {
        const char* a;
        const char* b;
        int limit;
        int expected;
    };

    TEST(EditDistance, CountsEachKindOfSlipOnceAndStopsPastTheLimit)
    {
        const DistanceCase cases[] = {
            { "marriage", "marriage", 2, 0 },
            { "marrige", "marriage", 2, 1 }, // a letter missing
            { "carreer", "career", 2, 1 }, // a letter extra
            { "dosha", "dasha", 2, 1 }, // a letter wrong
            { "kundil", "kundli", 2, 1 }, // neighbours swapped
            { "compatabilty", "compatibility", 2, 2 },
            { "panchang", "festival", 2, 3 }, // beyond the limit: limit + 1
            { "yoga", "yogini", 1, 2 },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.a) + " / " + c.b);
            EXPECT_EQ(editDistance(c.a, c.b, c.limit), c.expected);
        }
    }

    TEST(SpellingCorrection, MendsLongKeywordsAndLeavesWordsThatMeanWhatTheySay)
    {
        const std::pair<const char*, const char*> mended[] = {
            { "marrige", "marriage" },
            { "carreer", "career" },
            { "compatibilty", "compatibility" },
            { "compatabilty", "compatibility" }, // thirteen letters: two slips
            { "naukry", "naukri" },
            { "panchnag", "panchang" },
            { "varshfl", "varshfal" },
        };
        for (const auto& [typed, meant] : mended) {
            SCOPED_TRACE(typed);
            EXPECT_EQ(correctionOf(typed).value_or("(none)"), meant);
        }
        const char* kept[] = {
            "dosha", // a keyword itself
            "doshas", // a keyword's plural, though one letter from "dashas"
            "march", // a keyword one letter from "match"
            "there", // a common word one letter from "where"
            "fiance", // one letter from "finance"
            "sharma", // a name: its first letter is not that of "dharma"
            "carrere", // eight letters, two slips from "career"
            "jobb", // "job" is too short to be mended
            "namaste",
        };
        for (const char* typed : kept) {
            SCOPED_TRACE(typed);
            EXPECT_EQ(correctionOf(typed), std::nullopt);
        }
    }

    TEST(SpellOut, DropsApostrophesAndFillersAndWritesShorthandsInFull)
    {
        const std::pair<const char*, const char*> cases[] = {
            { "what's today's panchang", "what is today panchang" },
            { "what\xE2\x80\x99s my dasha", "what is my dasha" }, // a phone's apostrophe
            { "whats todays panchang", "what is today panchang" },
            { "plz just tell me my dasha asap", "tell me my dasha" },
            { "can u tell me if r my stars good", "can you tell me if are my stars good" },
            { "rahu kaal tmrw", "rahu kaal tomorrow" },
            { "guru ji kripya bataiye", "guru bataiye" },
            { "भाई मेरी कुंडली जी", "मेरी कुंडली" },
        };
        for (const auto& [typed, read] : cases) {
            SCOPED_TRACE(typed);
            EXPECT_EQ(spellOut(typed), read);
        }
    }

    TEST(ReadQuestion, KeepsTheSpeltTextBesideTheCorrectedOne)
    {
        const ReadQuestion read = readQuestion("Match with Karan, plz — my compatibilty?");
        EXPECT_EQ(read.spelt, "match with karan — my compatibilty");
        EXPECT_EQ(read.text, "match with karan — my compatibility");
    }

} // namespace
} // namespace velari::assistant
