/*
 * Checks the interpretation texts in two steps: the first two tests walk the tables row by row,
 * the later ones call the lookup functions that read them. The table tests gather the keys of the
 * rows and compare them with the engine's own name lists, so a table and its list have to change
 * together. The lookup tests compare whole sentences in English, Hindi and both, and pin down what
 * comes back when a key has no row.
 */
#include "engine/interpretation/theme_tables.h"

#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/interpretation_tables.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

// The English text is attached to the Hindi check, so a row without Hindi can be found by its
// English partner. Both checks are non-fatal, which lets the calling loops go on to the remaining
// rows.
void expectBothTexts(const TextPair& pair)
{
    EXPECT_FALSE(pair.en.empty());
    EXPECT_FALSE(pair.hi.empty()) << pair.en;
}

} // namespace

TEST(ThemeTables, EveryRowHasBothLanguagesAndAUniqueKey)
{
    std::set<int> houses;
    for (const auto& row : HouseThemes) {
        houses.insert(row.house);
        expectBothTexts(row.theme);
    }
    // Equality of the sets fails for a missing house as well as for a number outside 1 to 12.
    EXPECT_EQ(houses, (std::set<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));

    std::set<std::string_view> nakshatras;
    for (const auto& row : NakshatraThemes) {
        nakshatras.insert(row.nakshatra);
        expectBothTexts(row.theme);
    }
    std::set<std::string_view> expected(NakshatraNames.begin(), NakshatraNames.end());
    // "Moola" is required as a key besides the names in NakshatraNames; a lookup test below
    // expects it to give the same Hindi text as "Mula".
    expected.insert("Moola");
    EXPECT_EQ(nakshatras, expected);

    std::set<Planet> planets;
    for (const auto& row : PlanetTexts) {
        planets.insert(row.planet);
        for (const auto* pair : { &row.signTemplate, &row.nature, &row.lifeAdvice })
            expectBothTexts(*pair);
        // A template without the placeholder would have no marked place for the sign, so it is
        // required in each language separately.
        EXPECT_NE(row.signTemplate.en.find("{sign}"), std::string_view::npos);
        EXPECT_NE(row.signTemplate.hi.find("{sign}"), std::string_view::npos);
    }
    // The match is exact, so a text row for a body outside ClassicalPlanets fails here. The
    // fallback tests below also rely on the nodes and Uranus having no texts.
    EXPECT_EQ(planets, std::set<Planet>(ClassicalPlanets.begin(), ClassicalPlanets.end()));

    // Here position counts, not just membership: row i has to describe the sign at index i of
    // SignNames.
    for (std::size_t i = 0; i < SignPhrases.size(); ++i) {
        EXPECT_EQ(SignPhrases[i].sign, SignNames[i]);
        expectBothTexts(SignPhrases[i].phrase);
    }
}

TEST(ThemeTables, DashaLordsAreTheNineVimshottariLordsWithFourAreasEach)
{
    std::set<std::string_view> lords;
    for (const auto& lord : VimshottariLords)
        lords.insert(lord.lord);

    std::set<std::string_view> themed;
    for (const auto& row : DashaLordThemes) {
        themed.insert(row.lord);
        expectBothTexts(row.theme);
    }
    EXPECT_EQ(themed, lords);

    for (std::string_view lord : lords) {
        SCOPED_TRACE(std::string(lord));
        const auto effects = dashaLordAreaEffects(lord, InterpretationLocale::hi);
        // Fatal on purpose: the loop below steps the iterator four times and would run past the
        // end of a shorter result.
        ASSERT_EQ(effects.size(), 4u);
        auto it = effects.begin();
        for (LifeArea area :
            { LifeArea::career, LifeArea::marriage, LifeArea::health, LifeArea::finance })
            EXPECT_EQ((it++)->first, area);
    }
    // The loop above compares only the area keys, so the texts themselves are checked here in both
    // languages.
    for (const auto& row : DashaLordEffects)
        expectBothTexts(row.effect);
}

TEST(PlanetInSignText, JoinsThePlanetTemplateAndTheSignPhrase)
{
    EXPECT_EQ(planetInSignText(Planet::saturn, "Pisces", InterpretationLocale::en),
        "Saturn in Pisces softens boundaries, imagination, and spiritual sensitivity.");
    EXPECT_EQ(planetInSignText(Planet::saturn, "Pisces", InterpretationLocale::hi),
        "मीन में शनि सीमाओं को कोमल करता है और कल्पना तथा आध्यात्मिक संवेदनशीलता बढ़ाता है।");
    // Bilingual output is the English sentence, a blank line, then the Hindi one.
    EXPECT_EQ(planetInSignText(Planet::sun, "Aries", InterpretationLocale::bilingual),
        "The Sun in Aries adds pioneering courage, speed, and direct action.\n\n"
        "मेष में सूर्य अग्रणी साहस, गति और सीधी कार्रवाई जोड़ता है।");
}

TEST(PlanetInSignText, BodiesAndSignsWithoutARowGetTheGeneralSentence)
{
    EXPECT_EQ(planetInSignText(Planet::meanNode, "Leo", InterpretationLocale::en),
        "Rahu in Leo shapes temperament and life expression.");
    EXPECT_EQ(planetInSignText(Planet::trueNode, "Leo", InterpretationLocale::hi),
        "सिंह में राहु स्वभाव और जीवन अभिव्यक्ति को आकार देता है।");
    // One missing side is enough for the general sentence. A known sign is translated, as Leo is
    // above, while an unknown one stays in the Hindi sentence as it was passed in.
    EXPECT_EQ(planetInSignText(Planet::mars, "Ophiuchus", InterpretationLocale::hi),
        "Ophiuchus में मंगल स्वभाव और जीवन अभिव्यक्ति को आकार देता है।");
}

TEST(ThemeLookups, MissingKeysGetTheirDefaultSentence)
{
    // The default for a house is the same English sentence in every locale, neither translated nor
    // doubled for bilingual.
    for (auto locale : enumValues<InterpretationLocale>())
        EXPECT_EQ(houseTheme(13, locale), "House 13 themes.");
    EXPECT_EQ(houseTheme(10), "Career, karma, government, fame, and public duties.");

    EXPECT_EQ(nakshatraTheme("Moola", InterpretationLocale::hi),
        nakshatraTheme("Mula", InterpretationLocale::hi));
    EXPECT_EQ(nakshatraTheme("Abhijit", InterpretationLocale::hi),
        "Abhijit नक्षत्र के विषय अभिव्यक्ति को रंग देते हैं।");
    EXPECT_EQ(nakshatraTheme("Nowhere", InterpretationLocale::hi),
        "Nowhere नक्षत्र के विषय अभिव्यक्ति को रंग देते हैं।");

    // Nature, life advice and area effects have no general sentence: a missing key gives an empty
    // result, which callers have to expect. The lord theme does fall back to a sentence.
    EXPECT_EQ(planetNature(Planet::meanNode, InterpretationLocale::en), "");
    EXPECT_EQ(planetLifeAdvice(Planet::uranus, InterpretationLocale::hi), "");
    EXPECT_TRUE(dashaLordAreaEffects("ARI").empty());
    EXPECT_EQ(dashaLordTheme("ARI"), "General karmic themes of ARI period.");
    EXPECT_EQ(dashaLordTheme("Mangala", InterpretationLocale::hi), "मंगला अवधि के सामान्य कर्म विषय।");
}

TEST(ThemeLookups, RahuEffectsInHindiAreTheHindiTexts)
{
    const auto effects = dashaLordAreaEffects("Rahu", InterpretationLocale::hi);
    EXPECT_EQ(effects.at(LifeArea::finance), "अचानक लाभ और हानि होते हैं; हर सौदे की पूरी जांच आवश्यक है।");
    EXPECT_EQ(dashaLordAreaEffects("Rahu").at(LifeArea::finance),
        "Sudden gains and losses; due diligence required.");
}
