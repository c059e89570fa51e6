// Slips people make typing Hindi in Devanagari, and the real words one slip
// from the vocabulary that must keep their own meaning.

#include "assistant/devanagari_spelling.h"
#include "assistant/intent_parser.h"
#include "assistant/question_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    struct Slip {
        const char* typed;
        const char* meant;
    };

    // clang-format off
    constexpr Slip Slips[] {
        { "विवहा", "विवाह" },       // two neighbours swapped
        { "विवाहा", "विवाह" },      // a vowel sign extra
        { "कैरियर", "करियर" },     // the English vowel written as ai
        { "केरियर", "करियर" },      // ... and as e
        { "कॅरियर", "करियर" },      // ... and as the candra e
        { "मुहुर्त", "मुहूर्त" },      // short u for long
        { "त्यौहार", "त्योहार" },     // au for o
        { "नक्षत्रा", "नक्षत्र" },     // a final vowel sign extra
        { "कुंडलि", "कुंडली" },      // short final i
        { "शादि", "शादी" },         // short final i in a short word
        { "राशी", "राशि" },          // long final i for short
        { "पूर्णीमा", "पूर्णिमा" },     // long i for short inside
        { "नाडी", "नाड़ी" },          // the nukta left out
    };

    // Words one letter from a word of the vocabulary that are other words.
    constexpr const char* NotSlips[] {
        "विवाद",   // a dispute, not a marriage
        "प्रदेश",   // a province, not an entry ("गृह प्रवेश")
        "कुंडल",   // an earring
        "मिलन",    // a meeting
        "दिन",     // too short for more than its final vowel
        "करिए",    // "please do"
        "शादी",    // a word of the vocabulary itself
        "करियर",
    };
    // clang-format on

    TEST(DevanagariSpelling, RealSlipsReadAsTheirWord)
    {
        for (const Slip& slip : Slips) {
            SCOPED_TRACE(slip.typed);
            EXPECT_EQ(
                std::string(devanagariCorrectionOf(slip.typed).value_or("(none)")), slip.meant);
            EXPECT_EQ(readQuestion(slip.typed).text, slip.meant);
        }
    }

    TEST(DevanagariSpelling, NearWordsKeepTheirOwnMeaning)
    {
        for (const char* word : NotSlips) {
            SCOPED_TRACE(word);
            EXPECT_FALSE(devanagariCorrectionOf(word).has_value());
            EXPECT_EQ(readQuestion(word).text, word);
        }
    }

    TEST(DevanagariSpelling, MisspeltQuestionsRouteAsSpeltRight)
    {
        const GuruIntentParser parser;
        const struct {
            const char* question;
            ChatIntentType intent;
        } cases[] {
            { "मेरी विवहा कब होगी", I::marriageTiming },
            { "मेरी शादि कब होगी", I::marriageTiming },
            { "मेरा कैरियर कैसा रहेगा", I::lifeAreaOutlook },
            { "मेरा केरियर कैसा रहेगा", I::lifeAreaOutlook },
            { "अगली पूर्णीमा कब है", I::myFestival },
            { "मेरी कुंडलि का सार", I::myChartSummary },
        };
        for (const auto& c : cases)
            EXPECT_EQ(app::enumName(parser.parse(c.question).best.type), app::enumName(c.intent))
                << c.question;
        // A dispute is no marriage question.
        EXPECT_NE(parser.parse("विवाद कब खत्म होगा").best.type, I::marriageTiming);
    }

} // namespace
} // namespace velari::assistant
