// "What is X" in English, romanised Hindi and Devanagari, for the Panchang,
// its five limbs and the words of its use: each reaches the term's own
// answer, not today's panchang or a date picker.

#include "assistant/guru_engine.h"
#include "assistant/intent_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    // The title is the name the article goes by, which may differ from the word asked: "dasha"
    // leads to "Vimshottari Dasha", and the misspelt "panchnag" still to "Panchang".
    struct TermCase {
        const char* question;
        const char* title; // the answer's "Chart fact" line
    };

    // clang-format off
    constexpr TermCase TermCases[] {
        { "What is a panchang?", "Panchang" }, { "panchang kya hota hai", "Panchang" },
        { "पंचांग क्या है", "Panchang" }, { "whats panchang", "Panchang" },
        { "plz what is a panchnag", "Panchang" }, { "bhai panchang ka matlab kya hai", "Panchang" },
        { "What is tithi?", "Tithi" }, { "tithi kya hoti hai", "Tithi" },
        { "तिथि क्या है?", "Tithi" },
        { "wat is vara plz", "Vara" }, { "What is vara?", "Vara" }, { "vaar kya hota hai", "Vara" }, { "वार क्या है", "Vara" },
        { "What is nakshatra?", "Nakshatra" }, { "nakshatra kya hota hai", "Nakshatra" },
        { "नक्षत्र क्या है", "Nakshatra" },
        { "What is yoga in panchang?", "Yoga (Panchang)" },
        { "panchang ka yog kya hota hai", "Yoga (Panchang)" },
        { "पंचांग का योग क्या है", "Yoga (Panchang)" }, { "what is nitya yoga", "Yoga (Panchang)" },
        { "What is karana?", "Karana" }, { "karan kya hota hai", "Karana" },
        { "करण क्या है", "Karana" },
        { "What is choghadiya?", "Choghadiya" }, { "choghadiya kya hota hai", "Choghadiya" },
        { "चौघड़िया क्या है", "Choghadiya" },
        { "What is Rahu Kaal?", "Rahukaal" }, { "rahu kaal kya hota hai", "Rahukaal" },
        { "राहु काल क्या है", "Rahukaal" },
        { "What is a muhurta?", "Muhurta" }, { "muhurat kya hota hai", "Muhurta" },
        { "मुहूर्त क्या है", "Muhurta" }, { "मुहुर्त क्या होता है", "Muhurta" },
        { "What is a rashi?", "Rashi" }, { "rashi kya hoti hai", "Rashi" },
        { "राशि क्या है", "Rashi" },
        { "What is dasha?", "Vimshottari Dasha" }, { "dasha kya hoti hai", "Vimshottari Dasha" },
        { "दशा क्या है", "Vimshottari Dasha" },
    };
    // clang-format on

    GuruRequest termRequest(const std::string& question)
    {
        // Runs the real parser and hands its best match to the engine together with the raw
        // question, so a failure can come from either step. The other fields keep their defaults:
        // no kundli is set here, and a test that needs another language sets the locale
        // afterwards.
        GuruRequest request;
        request.match = GuruIntentParser().parse(question).best;
        request.question = question;
        return request;
    }

    // The intent is checked before the text, to tell a wrongly parsed question from a missing
    // article. Both checks run for each row, since EXPECT lets the loop go on.
    TEST(TermQuestions, EachPanchangTermInThreeScriptsGetsItsOwnArticle)
    {
        const GuruEngine guru;
        for (const TermCase& c : TermCases) {
            SCOPED_TRACE(c.question);
            const GuruRequest request = termRequest(c.question);
            // Comparing names instead of enum values makes a failure print the intents in words.
            EXPECT_EQ(app::enumName(request.match.type), app::enumName(I::explainTerm));
            const GuruReply reply = guru.dispatch(request);
            EXPECT_FALSE(reply.datePrompt.has_value());
            // The title must fill the whole line under the heading, which is why the closing
            // newline is part of the search. Without it "Vara" would also be found in a line that
            // starts with "Varanasi", and "Yoga" could pass for "Yoga (Panchang)".
            EXPECT_NE(
                reply.text.find(std::string("Chart fact:\n") + c.title + "\n"), std::string::npos)
                << reply.text;
        }
    }

    // Sade Sati can also be asked of one's own chart, but a bare "what is" asks for the term. The
    // request carries no kundli, so both sections have to come from the article. The headings are
    // compared, not the wording below them.
    TEST(TermQuestions, SadeSatiAsATermIsItsMeaningAndRemedies)
    {
        const GuruEngine guru;
        for (const char* question :
            { "What is Sade Sati?", "sade sati kya hai", "साढ़े साती क्या है" }) {
            SCOPED_TRACE(question);
            const GuruRequest request = termRequest(question);
            EXPECT_EQ(app::enumName(request.match.type), app::enumName(I::explainTerm));
            const GuruReply reply = guru.dispatch(request);
            EXPECT_NE(reply.text.find("Meaning:"), std::string::npos) << reply.text;
            EXPECT_NE(reply.text.find("Remedies:"), std::string::npos) << reply.text;
        }
    }

    TEST(TermQuestions, TheNewLimbsReadInHindiToo)
    {
        const GuruEngine guru;
        for (const char* question : { "पंचांग क्या है", "वार क्या है", "मुहूर्त क्या है" }) {
            SCOPED_TRACE(question);
            GuruRequest request = termRequest(question);
            // The parser gets the text alone, and the reply language is a separate field of the
            // request. A question in Devanagari is therefore not enough for this test; the locale
            // has to be set before dispatch.
            request.locale = engine::InterpretationLocale::hi;
            const std::string text = guru.dispatch(request).text;
            // "अर्थ" is the Hindi word for meaning. Finding it shows that Hindi text was used, and
            // the next check catches a vara article left in English.
            EXPECT_NE(text.find("अर्थ"), std::string::npos) << text;
            EXPECT_EQ(text.find("Vara is"), std::string::npos) << text;
        }
    }

    // The counterpart to the tests above: a word for today turns the same noun into a question
    // about the day's panchang. Loosening the term rules so far that they take these texts too
    // would fail here. The parser alone decides this, so no engine is run.
    TEST(TermQuestions, ThePanchangOfADayIsStillTheDay)
    {
        const GuruIntentParser parser;
        for (const char* question : { "aaj ka panchang", "Today's panchang", "आज का पंचांग" })
            EXPECT_EQ(app::enumName(parser.parse(question).best.type), app::enumName(I::myPanchang))
                << question;
    }

} // namespace
} // namespace velari::assistant
