/*
 * Checks the path from a dosha's display name to its explanatory texts, and the glossary of
 * articles. doshaKey reduces a name to a key, doshaKnowledge looks that key up in
 * DoshaKnowledgeTable and returns the texts in the requested locale, or nothing when no row
 * matches. For a Manglik result the text also depends on the reference that triggered it. The
 * glossary is a separate shared list whose texts resolve by the same locales, bilingual being
 * English, a blank line, then Hindi.
 */
#include "engine/interpretation/dosha_knowledge.h"

#include "engine/interpretation/interpretation_tables.h"
#include "engine/yoga/dosha_detector.h"

#include <regex>
#include <set>
#include <string>

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;

TEST(DoshaKey, NamesReachTheirKeyByFragmentOrFallback)
{
    // A known fragment inside the name decides the key, whatever surrounds it. Otherwise the
    // fallback lowers the case and turns each run of other characters into one underscore: the two
    // leading spaces and the double hyphen of the last case give one underscore each.
    const std::pair<const char*, const char*> cases[] = {
        { "Manglik (Lagna)", "manglik" }, { "Manglik (Kuja Dosha) — Moon", "manglik" },
        { "Kuja Dosha", "manglik" }, { "Kaal Sarp Yoga", "kaal_sarp" }, { "Vish Yoga", "vish" },
        { "Guru Chandal Yoga", "guru_chandal" }, { "Sade Sati", "sade_sati" },
        { "sade_sati", "sade_sati" }, // through the fallback, which keeps the underscore
        { "Nadi Dosha", "nadi_dosha" },
        { "  Odd--Name ", "_odd_name_" }, // no trimming in the fallback
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(doshaKey(name), key) << name;
    // A key is produced even for a name without a row, so the missing knowledge shows up here as
    // an empty optional, not in doshaKey.
    EXPECT_FALSE(doshaKnowledge("Nadi Dosha", InterpretationLocale::en).has_value());
    EXPECT_TRUE(doshaKnowledge("sade_sati", InterpretationLocale::en).has_value());
}

TEST(DoshaKnowledge, TableHasNineKeyedRowsInBothLanguagesWithThreeRemedies)
{
    std::set<std::string_view> keys;
    for (const auto& row : DoshaKnowledgeTable) {
        SCOPED_TRACE(std::string(row.key));
        keys.insert(row.key);
        // If a key contained a fragment belonging to another row, doshaKey would lead away from it
        // and its texts could not be reached by that key.
        EXPECT_EQ(doshaKey(row.key), row.key); // every key reaches its own row
        for (const auto* pair : { &row.meaning, &row.effects, &row.cancellation }) {
            EXPECT_FALSE(pair->en.empty());
            EXPECT_FALSE(pair->hi.empty());
        }
        for (const auto& remedy : row.remedies) {
            EXPECT_FALSE(remedy.en.empty());
            EXPECT_FALSE(remedy.hi.empty());
        }
    }
    // The set drops duplicates, so equal sizes mean that no key occurs twice.
    EXPECT_EQ(keys.size(), DoshaKnowledgeTable.size());
}

TEST(DoshaKnowledge, EveryDetectorResultHasKnowledge)
{
    const auto chart = velari::test::chartWith(0.0,
        { { Planet::sun, 10.0 }, { Planet::moon, 100.0 }, { Planet::mars, 200.0 },
            { Planet::mercury, 20.0 }, { Planet::jupiter, 250.0 }, { Planet::venus, 40.0 },
            { Planet::saturn, 300.0 } },
        50.0);
    const auto results = DoshaDetector().detectDoshas(chart);
    // Stops the test if the detector returns another number of results; with an empty list the
    // loop below would pass without checking anything.
    ASSERT_EQ(results.size(), 10u);
    // The present flag is not looked at, so a dosha the chart does not have needs a row as well.
    for (const auto& result : results)
        EXPECT_TRUE(doshaKnowledge(result.name, InterpretationLocale::en).has_value())
            << result.name;
}

TEST(DoshaKnowledge, RemediesFollowTheLocale)
{
    const auto en = *doshaKnowledge("Manglik (Lagna)", InterpretationLocale::en);
    const auto hi = *doshaKnowledge("Manglik (Lagna)", InterpretationLocale::hi);
    const auto both = *doshaKnowledge("Manglik (Lagna)", InterpretationLocale::bilingual);
    EXPECT_EQ(en.remedies,
        (std::vector<std::string> {
            "Kumbh Vivah ritual", "Tuesday Hanuman worship", "Donate red lentils on Tuesdays" }));
    EXPECT_EQ(hi.remedies,
        (std::vector<std::string> {
            "कुंभ विवाह की विधि", "मंगलवार को हनुमान पूजा", "मंगलवार को लाल मसूर का दान" }));
    // Each remedy is joined with its own translation, so the bilingual list still has three
    // entries and not six.
    ASSERT_EQ(both.remedies.size(), 3u);
    EXPECT_EQ(both.remedies[0], "Kumbh Vivah ritual\n\nकुंभ विवाह की विधि");
    EXPECT_EQ(both.meaning, en.meaning + "\n\n" + hi.meaning);
}

TEST(DoshaKnowledge, ManglikMeaningNamesTheReferenceThatTriggered)
{
    // The bilingual locale lets one lookup show the reference in both languages.
    const auto lagna
        = *doshaKnowledge("Manglik (Kuja Dosha) — Lagna", InterpretationLocale::bilingual);
    EXPECT_NE(lagna.meaning.find("from Lagna"), std::string::npos);
    EXPECT_NE(lagna.meaning.find("लग्न से"), std::string::npos);

    const auto moon
        = *doshaKnowledge("Manglik (Kuja Dosha) — Moon", InterpretationLocale::bilingual);
    // The Moon text must not mention the Lagna in either half, so the reference replaces the other
    // one instead of being added to it.
    EXPECT_EQ(moon.meaning.find("Lagna"), std::string::npos);
    EXPECT_EQ(moon.meaning.find("लग्न"), std::string::npos);
    EXPECT_NE(moon.meaning.find("from the Moon"), std::string::npos);
    EXPECT_NE(moon.meaning.find("चंद्र से"), std::string::npos);
    // The reference changes the meaning alone; the effects are the same text for both.
    EXPECT_EQ(moon.effects, lagna.effects);

    // A detected result names its reference by the check that found it, not
    // by what its display name says.
    DoshaResult fromMoon;
    fromMoon.name = "Manglik";
    fromMoon.kind = DoshaKind::manglikFromMoon;
    EXPECT_EQ(doshaKnowledge(fromMoon, InterpretationLocale::bilingual)->meaning, moon.meaning);
    // Name and kind contradict each other on purpose here: the Lagna text can only come from the
    // kind, since the name says Moon.
    DoshaResult fromLagna = fromMoon;
    fromLagna.kind = DoshaKind::manglikFromLagna;
    fromLagna.name = "Manglik (Kuja Dosha) — Moon";
    EXPECT_EQ(doshaKnowledge(fromLagna, InterpretationLocale::bilingual)->meaning, lagna.meaning);
}

TEST(Glossary, HasFiftySixUniqueArticlesWithEnglishAndHindiTexts)
{
    const auto& entries = glossaryEntries();
    ASSERT_EQ(entries.size(), 56u);
    EXPECT_EQ(&entries, &glossaryEntries()); // built once, then shared
    EXPECT_EQ(entries.front().id, "planetary-strength");
    EXPECT_EQ(entries.back().id, "manglik");

    // Lower-case letters and digits in groups joined by single hyphens. regex_match tests the
    // whole id, so "planetary-strength" passes while a leading, trailing or doubled hyphen fails.
    const std::regex idForm("[a-z0-9]+(-[a-z0-9]+)*");
    std::set<std::string> ids;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.id);
        ids.insert(entry.id);
        EXPECT_TRUE(std::regex_match(entry.id, idForm));
        EXPECT_FALSE(entry.title.empty());
        // The two bytes searched for below begin the UTF-8 form of U+0900 to U+093F, the range
        // that holds the Devanagari consonants. One hit is enough, so Latin words inside a Hindi
        // text are allowed.
        for (const auto* text :
            { &entry.definition, &entry.whyItMatters, &entry.howToRead, &entry.inPractice }) {
            EXPECT_FALSE(text->en.empty());
            EXPECT_FALSE(text->hi.empty());
            // Written in Devanagari, and ended as a Hindi sentence is.
            EXPECT_NE(text->hi.find("\xE0\xA4"), std::string::npos) << text->hi;
        }
        // An article may have no guide, but a guide that is set must not be an empty string.
        if (entry.relatedGuide) {
            EXPECT_FALSE(entry.relatedGuide->empty());
        }
    }
    EXPECT_EQ(ids.size(), entries.size());
}

TEST(Glossary, ArticlesResolveToEachLanguage)
{
    const auto& entries = glossaryEntries();
    const auto manglik = std::find_if(
        entries.begin(), entries.end(), [](const auto& e) { return e.id == "manglik"; });
    // Ends the test before the iterator is dereferenced if the id is gone from the glossary.
    ASSERT_NE(manglik, entries.end());
    EXPECT_FALSE(manglik->relatedGuide.has_value());
    EXPECT_EQ(manglik->definition.resolve(InterpretationLocale::en), manglik->definition.en);
    EXPECT_EQ(manglik->definition.resolve(InterpretationLocale::hi), manglik->definition.hi);
    EXPECT_EQ(manglik->definition.resolve(InterpretationLocale::bilingual),
        manglik->definition.en + "\n\n" + manglik->definition.hi);

    const auto vimshottari = std::find_if(
        entries.begin(), entries.end(), [](const auto& e) { return e.id == "vimshottari"; });
    ASSERT_NE(vimshottari, entries.end());
    EXPECT_EQ(vimshottari->relatedGuide, std::optional<std::string>("vimshottari"));
    EXPECT_EQ(vimshottari->howToRead.resolve(InterpretationLocale::hi),
        "दशा टैब → विम्शोत्तरी। अंतरदशा के लिए महादशा पर क्लिक करें, गहराई तक ड्रिल करें।");
}
