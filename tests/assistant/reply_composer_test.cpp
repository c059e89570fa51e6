/*
 * Pins how a reply is put together: blank items are dropped, the rest are cut to the limit of the
 * chosen detail, and what remains is joined to the intro and the hint by blank lines. Sections are
 * built from a translated header and a body, then passed to the composer as items, so the two sets
 * of rules are also checked together. Most comparisons are of whole strings, which makes any
 * change of wording or spacing show up here. The last test covers turning words into planets.
 */
#include "assistant/reply_composer.h"

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    using app::GuruReplyDetail;
    using engine::InterpretationLocale;
    using engine::Planet;

    TEST(ComposeReply, EmptyIntroAndNoItemsGiveAnEmptyText)
    {
        EXPECT_EQ(composeReply("", {}), "");
        // With no intro and only blank items, the hint stands alone, with no blank lines left in
        // front of it.
        EXPECT_EQ(composeReply("", { "  ", "\n" }, std::string("hint")), "hint");
    }

    TEST(ComposeReply, BlankItemsAreDroppedBeforeTheyAreCounted)
    {
        // Concise keeps two items. Were the blank one counted, it would use up the second place
        // and "second" would be lost.
        EXPECT_EQ(composeReply("Intro", { "first", " \n ", "second", "third" }, std::nullopt,
                      GuruReplyDetail::concise),
            "Intro\n\nfirst\n\nsecond");
    }

    TEST(ComposeReply, EachDetailKeepsItsNumberOfItems)
    {
        std::vector<std::string> six;
        std::vector<std::string> thirteen;
        // Six items are one more than balanced keeps, and thirteen are one more than detailed
        // keeps, so each limit is met from just above.
        for (int i = 1; i <= 13; ++i) {
            if (i <= 6) six.push_back("item " + std::to_string(i));
            thirteen.push_back("item " + std::to_string(i));
        }
        // Counts the items that survived by their common word. The intro is empty in these calls,
        // so nothing else in the text can add to the count.
        const auto count = [](const std::string& text) {
            int items = 0;
            for (std::size_t pos = text.find("item "); pos != std::string::npos;
                 pos = text.find("item ", pos + 1))
                ++items;
            return items;
        };
        // Leaving the detail out gives the same five items as balanced.
        EXPECT_EQ(count(composeReply("", six)), 5);
        EXPECT_EQ(count(composeReply("", six, std::nullopt, GuruReplyDetail::balanced)), 5);
        EXPECT_EQ(count(composeReply("", six, std::nullopt, GuruReplyDetail::detailed)), 6);
        EXPECT_EQ(count(composeReply("", thirteen, std::nullopt, GuruReplyDetail::detailed)), 12);
        EXPECT_EQ(bodyItemLimit(GuruReplyDetail::concise), 2);
    }

    TEST(ComposeReply, HintFollowsABlankLineExceptWhenConcise)
    {
        EXPECT_EQ(composeReply("Intro", { "a" }, std::string("Hint"), GuruReplyDetail::balanced),
            "Intro\n\na\n\nHint");
        EXPECT_EQ(composeReply("Intro", { "a" }, std::string("Hint"), GuruReplyDetail::detailed),
            "Intro\n\na\n\nHint");
        // Concise leaves the hint out altogether, even though one was passed.
        EXPECT_EQ(composeReply("Intro", { "a" }, std::string("Hint"), GuruReplyDetail::concise),
            "Intro\n\na");
        // An empty hint counts as none, so the text does not end in blank lines.
        EXPECT_EQ(composeReply("Intro", { "a" }, std::string("")), "Intro\n\na");
    }

    TEST(ComposeReply, ItemsAreWrittenTrimmedAndMultiLineItemsKeepTheirLines)
    {
        // Only the outer white space goes. The break after "Meaning:" must survive, or a section's
        // header would run into its body.
        EXPECT_EQ(composeReply("Intro", { "\n  Meaning:\nbody line  \n\n" }),
            "Intro\n\nMeaning:\nbody line");
    }

    TEST(Section, BlankBodyDisappearsFromTheReply)
    {
        EXPECT_EQ(section("Meaning", " \n\t", InterpretationLocale::en), "");
        // The blank section comes back as an empty string, which the composer then drops like any
        // blank item. That is how a header never stands without a body.
        EXPECT_EQ(composeReply("Intro",
                      { section("Meaning", "  ", InterpretationLocale::en),
                          section("Guidance", "Go slow.", InterpretationLocale::en) }),
            "Intro\n\nGuidance:\nGo slow.");
        // The body is kept as given.
        EXPECT_EQ(section("Meaning", " x ", InterpretationLocale::en), "Meaning:\n x ");
    }

    TEST(SectionHeader, KnownKeysAreTranslatedAndOthersGetAColon)
    {
        EXPECT_EQ(sectionHeader("Meaning", InterpretationLocale::hi), "अर्थ:");
        // Bilingual gives both headers, English first, with a blank line between them.
        EXPECT_EQ(sectionHeader("Meaning", InterpretationLocale::bilingual), "Meaning:\n\nअर्थ:");
        EXPECT_EQ(sectionHeader("Chart fact", InterpretationLocale::hi), "कुंडली तथ्य:");
        EXPECT_EQ(sectionHeader("Yogini", InterpretationLocale::en), "Yogini:");
        // Keys are matched by exact case: "meaning" is not the known key "Meaning", so it keeps
        // its own wording in each locale, just as the unknown "Dasha" does.
        for (const auto locale : { InterpretationLocale::en, InterpretationLocale::hi,
                 InterpretationLocale::bilingual }) {
            EXPECT_EQ(sectionHeader("Dasha", locale), "Dasha:");
            EXPECT_EQ(sectionHeader("meaning", locale), "meaning:");
        }
        // The size is pinned, so adding a label to the table means updating this number.
        EXPECT_EQ(sectionHeaderLabels().size(), 13u);
        EXPECT_EQ(sectionHeader("Timing", InterpretationLocale::hi), "समय:");
        // A result of 0 means the text begins with the Hindi header followed by a line break.
        EXPECT_EQ(section("Meaning", "Body", InterpretationLocale::hi).rfind("अर्थ:\n", 0), 0u);
    }

    TEST(ReplyHelpers, BulletAndIntrosReadAsWritten)
    {
        EXPECT_EQ(bullet("Chant daily"), "• Chant daily");
        EXPECT_EQ(chartIntro("Asha", InterpretationLocale::en),
            "Namaste, Asha — here is what your chart shows:");
        EXPECT_EQ(
            chartIntro("Asha", InterpretationLocale::hi), "नमस्ते, Asha — आपकी कुंडली से यह दिखता है:");
        EXPECT_EQ(classicalIntro(InterpretationLocale::bilingual),
            "Here is what classical Jyotish texts say:\n\nशास्त्रीय ज्योतिष ग्रंथों के अनुसार:");
    }

    TEST(PlanetWords, SlotWordsAndNamesFindTheirPlanet)
    {
        // The nodes give no planet here, the same result as a missing slot. A caller that has to
        // answer for Rahu or Ketu must look at the word itself.
        EXPECT_EQ(planetFromWord(std::string("saturn")), Planet::saturn);
        EXPECT_EQ(planetFromWord(std::string("moon")), Planet::moon);
        EXPECT_EQ(planetFromWord(std::string("rahu")), std::nullopt);
        EXPECT_EQ(planetFromWord(std::string("ketu")), std::nullopt);
        EXPECT_EQ(planetFromWord(std::nullopt), std::nullopt);
        // Upper case is accepted; an unknown name gives nullopt.
        EXPECT_EQ(planetByName("JUPITER"), Planet::jupiter);
        EXPECT_EQ(planetByName("vulcan"), std::nullopt);
    }

} // namespace
} // namespace velari::assistant
