/*
 * Runs the glossary answer and the guide answer on hand-built intent matches, so the parser takes
 * no part and each test decides exactly which slots arrive. The reply is compared as text: whole
 * where a fallback hint is expected, otherwise by its opening or by headings that must or must not
 * appear. Titles and section texts come from the app's real knowledge and guide catalogue, so a
 * change to an entry there can fail a test here. The tests share no state and can run in any
 * order.
 */
#include "assistant/knowledge_answers.h"

#include "app/guides/guide_catalogue.h"
#include "tests/assistant/answer_test_support.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    using engine::InterpretationLocale;
    using I = ChatIntentType;

    // Slots keep the order in which they are listed. The question goes to the answer function
    // separately, so a test can pass slots that say something else than the question or none at
    // all.
    IntentMatch termMatch(std::initializer_list<std::pair<const char*, const char*>> slotValues)
    {
        IntentMatch match;
        match.type = I::explainTerm;
        for (const auto& [name, value] : slotValues)
            match.slotMap.emplace_back(name, value);
        return match;
    }

    using testing::has;

    TEST(ExplainTerm, KnownDoshaGivesMeaningAndRemedies)
    {
        const std::string text = answerExplainTerm(termMatch({ { "dosha", "manglik" } }),
            "What is manglik dosha?", InterpretationLocale::en, GuruReplyDetail::balanced);
        // rfind with position 0 can match only at the very start, so this is a "starts with"
        // check: the intro and the first heading must open the reply, with nothing before them.
        EXPECT_EQ(text.rfind("Here is what classical Jyotish texts say:\n\nMeaning:\n", 0), 0u);
        EXPECT_TRUE(has(text, "\n\nRemedies:\n• "));
        // A dosha is explained under Meaning and Remedies. The Chart fact heading belongs to the
        // glossary entries tested below, so its absence shows which of the two sources answered.
        EXPECT_FALSE(has(text, "Chart fact:"));
        const std::string hindi = answerExplainTerm(termMatch({ { "dosha", "manglik" } }),
            "मांगलिक दोष क्या है?", InterpretationLocale::hi, GuruReplyDetail::balanced);
        EXPECT_EQ(hindi.rfind("शास्त्रीय ज्योतिष ग्रंथों के अनुसार:\n\nअर्थ:\n", 0), 0u);
    }

    TEST(ExplainTerm, GlossaryScoresPickTheEntry)
    {
        struct Case {
            const char* term;
            const char* title;
        };
        for (const Case& c : {
                 // The general word is the Vimshottari system's, not the first
                 // title that contains it (Mudda Dasha).
                 Case { "dasha", "Vimshottari Dasha" },
                 Case { "mahadasha", "Vimshottari Dasha" },
                 Case { "दशा", "Vimshottari Dasha" },
                 Case { "navamsa", "Navamsha (D9)" },
                 Case { "karana", "Karana" },
                 // Two letters: only the id in the question counts.
                 Case { "d9", "D9 Chart" },
                 Case { "what does lagna mean", "Lagna (Ascendant)" },
                 Case { "sade sati", "Sade Sati" },
                 // A dosha the knowledge has no entry for falls through to the term.
                 Case { "rahukaal", "Rahukaal" },
             }) {
            // Each term arrives together with a dosha slot that has no entry, so all the cases
            // also go through the fallback from dosha to term. The term doubles as the question,
            // which is what lets "d9" be found by its id.
            const std::string text
                = answerExplainTerm(termMatch({ { "dosha", "nadi_dosha" }, { "term", c.term } }),
                    c.term, InterpretationLocale::en, GuruReplyDetail::balanced);
            // The heading before and the blank line after pin the whole title line. Without them
            // "Karana" would also be satisfied by a longer title that merely begins with it.
            EXPECT_TRUE(has(text, std::string("Chart fact:\n") + c.title + "\n\n")) << c.term;
        }
    }

    TEST(ExplainTerm, HindiTermsFindTheirEnglishArticles)
    {
        // With no slots the Hindi question is the only thing to search by. The heading is
        // translated, while the article title under it stays English.
        const std::string text = answerExplainTerm(
            termMatch({}), "लग्न क्या है?", InterpretationLocale::hi, GuruReplyDetail::balanced);
        EXPECT_TRUE(has(text, "कुंडली तथ्य:\nLagna (Ascendant)"));
    }

    TEST(ExplainTerm, ConciseKeepsThreeSectionsAndUnknownTermsGetTheHint)
    {
        const auto count = [](const std::string& text, const std::string& part) {
            int n = 0;
            for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
                ++n;
            return n;
        };
        const IntentMatch match = termMatch({ { "term", "shadbala" } });
        const std::string concise = answerExplainTerm(
            match, "shadbala", InterpretationLocale::en, GuruReplyDetail::concise);
        EXPECT_TRUE(has(concise, "Guidance:"));
        EXPECT_FALSE(has(concise, "How to read:"));
        const std::string full = answerExplainTerm(
            match, "shadbala", InterpretationLocale::en, GuruReplyDetail::detailed);
        EXPECT_TRUE(has(full, "How to read:") && has(full, "Outlook:"));
        // The count takes in each colon that ends a line, also one inside the body text, so a
        // glossary text that gains such a line changes the total.
        EXPECT_EQ(count(full, ":\n"), 1 + 5); // the intro and five headers

        // The whole reply is compared, so the hint must come without the intro or any heading.
        EXPECT_EQ(answerExplainTerm(termMatch({ { "term", "xyzzy" } }), "xyzzy",
                      InterpretationLocale::en, GuruReplyDetail::balanced),
            "I could not find a glossary entry for that. Try \"What is lagna?\" or \"Explain "
            "dasha.\"");
        // The Hindi half quotes the English questions, which the parser reads.
        EXPECT_EQ(answerExplainTerm(termMatch({ { "term", "xyzzy" } }), "xyzzy",
                      InterpretationLocale::hi, GuruReplyDetail::balanced),
            "उस शब्द की परिभाषा नहीं मिली। \"What is lagna?\" या \"Explain dasha.\" पूछें।");
    }

    IntentMatch topicMatch(const char* topic)
    {
        IntentMatch match;
        match.type = I::guideTopic;
        match.slotMap = { { "topic", topic } };
        return match;
    }

    TEST(GuideTopic, BestGuideWithItsFirstThreeSections)
    {
        const app::GuideEntry* kp = app::guideById("kp-guide");
        // Stops the test here, because the expected text below is built from this guide's first
        // section.
        ASSERT_NE(kp, nullptr);
        // Title and subtitle are written out, but the paragraph is read from the catalogue, so
        // rewording the article does not break the test.
        const std::string text
            = answerGuideTopic(topicMatch("kp"), "How to kp", InterpretationLocale::en);
        // The first section has no title: no heading line before its text.
        const std::string expected
            = "Here is what classical Jyotish texts say:\n\nKP System\nCusps "
              "and sub-lords\n"
            + kp->sections[0].paragraphs[0].toStdString() + "\n";
        EXPECT_EQ(text.rfind(expected, 0), 0u);
        EXPECT_TRUE(has(text, "\n\nOpen Help & Guides for the full article."));

        const app::GuideEntry* welcome = app::guideById("welcome");
        // Index 2 is the last section shown and index 3 the first left out, so the guide needs at
        // least four sections for the two checks below.
        ASSERT_GT(welcome->sections.size(), 3u);
        const std::string long_
            = answerGuideTopic(topicMatch("welcome to velari"), "", InterpretationLocale::en);
        EXPECT_TRUE(has(long_, welcome->sections[2].paragraphs[0].toStdString()));
        EXPECT_FALSE(has(long_, welcome->sections[3].paragraphs[0].toStdString()));
    }

    TEST(GuideTopic, ThreeIsEnoughAndTwoIsNot)
    {
        // "pdf" stands in one title only (3); "qqq" in none.
        EXPECT_TRUE(has(answerGuideTopic(topicMatch("qqq pdf"), "", InterpretationLocale::en),
            "PDF kundli report\n"));
        // "af" stands in a subtitle only: 2.
        const std::string hint = "Try a guide question like \"How to read dasha?\" or \"What is "
                                 "ayanamsa?\"";
        // A score of 2 is below the limit of 3, so the guide whose subtitle matched is dropped and
        // the hint is the entire reply.
        EXPECT_EQ(answerGuideTopic(topicMatch("af"), "", InterpretationLocale::en), hint);
        // An empty topic with an empty question leaves nothing to score and ends in the same hint.
        EXPECT_EQ(answerGuideTopic(topicMatch(""), "", InterpretationLocale::en), hint);
        EXPECT_EQ(answerGuideTopic(topicMatch("af"), "", InterpretationLocale::bilingual),
            hint + "\n\n\"How to read dasha?\" या \"What is ayanamsa?\" जैसे प्रश्न पूछें।");
    }

} // namespace
} // namespace velari::assistant
