// The phrasings that reach the answers of one asked fact: where a planet is
// today, which planets are in a state and when a named day comes next, in
// English, Devanagari and romanised Hindi.

#include "assistant/intent_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    struct AskedPhrasing {
        const char* question;
        ChatIntentType intent;
        const char* planet; // the planet slot it must hold; nullptr: not checked
    };

    constexpr AskedPhrasing AskedPhrasings[] {
        { "Where is Saturn now?", I::myTransits, "saturn" },
        { "where is jupiter transiting currently", I::myTransits, "jupiter" },
        { "शनि अभी कहाँ है?", I::myTransits, "saturn" },
        { "abhi shani kahan hai", I::myTransits, "saturn" },
        { "Which planets are exalted in my chart?", I::myPlanetStrength, nullptr },
        { "any retrograde planets in my kundli", I::myPlanetStrength, nullptr },
        { "मेरी कुंडली में कौन से ग्रह वक्री हैं?", I::myPlanetStrength, nullptr },
        { "meri kundli mein neech grah kaun se hain", I::myPlanetStrength, nullptr },
        { "pradosh vrat kab padega", I::myFestival, nullptr },
        { "When's the next full moon?", I::myFestival, nullptr },
        { "अगली पूर्णिमा कब है?", I::myFestival, nullptr },
        { "diwali kab hai", I::myFestival, nullptr },
    };

    TEST(AnswerPhrasings, EachReachesTheAnswerOfItsFact)
    {
        const GuruIntentParser parser;
        for (const AskedPhrasing& row : AskedPhrasings) {
            SCOPED_TRACE(row.question);
            const IntentMatch match = parser.parse(row.question).best;
            EXPECT_EQ(app::enumName(match.type), app::enumName(row.intent));
            if (row.planet) {
                EXPECT_EQ(match.slot("planet").value_or("(none)"), row.planet);
            }
        }
    }

} // namespace
} // namespace velari::assistant
