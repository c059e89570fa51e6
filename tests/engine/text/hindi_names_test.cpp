/*
 * Checks the lookups that turn English names, indexes and enum values into Hindi. The tests go
 * from broad to exact: first that the engine's own tables have a Devanagari name for their
 * entries, then that chosen names have the expected spelling, and last what comes back for input
 * the tables do not hold. A helper that scans UTF-8 bytes serves the broad checks, and sets of
 * results expose names given twice.
 */
#include "engine/text/hindi_names.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/ephemeris/value_types.h"

#include <set>
#include <string>

#include <algorithm>

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

// True when every letter of the text is Devanagari (U+0900..U+097F, three
// bytes from 0xE0 0xA4/0xA5) or a blank.
bool isDevanagari(std::string_view text)
{
    // An empty text fails, because a lookup that finds nothing can return an empty name, and that
    // must not pass as Hindi.
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            ++i;
            continue;
        }
        // The length test keeps the read of the second byte inside the text: a letter cut after
        // two bytes has i + 2 equal to the size and is refused.
        if (c != 0xE0 || i + 2 >= text.size()) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        // Second byte 0xA4 covers U+0900 to U+093F and 0xA5 covers U+0940 to U+097F, so the first
        // two bytes are enough to place a letter in the block.
        if (second != 0xA4 && second != 0xA5) return false;
        i += 3;
    }
    return true;
}

} // namespace

TEST(HindiNames, EverySignNakshatraPlanetYoginiAndLevelHasItsDevanagariName)
{
    // Two signs sharing one Hindi name would collapse in the set and leave it smaller than 12.
    std::set<std::string_view> signs;
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(isDevanagari(hindiSignName(i))) << i;
        // The lookup by English name and the lookup by index must give the same result.
        EXPECT_EQ(hindiSignName(SignNames[static_cast<std::size_t>(i)]), hindiSignName(i));
        signs.insert(hindiSignName(i));
    }
    EXPECT_EQ(signs.size(), 12u);
    // One step past either end of 0 to 11 gives an empty name; the index is neither wrapped nor
    // clamped.
    EXPECT_TRUE(hindiSignName(12).empty());
    EXPECT_TRUE(hindiSignName(-1).empty());

    std::set<std::string_view> nakshatras;
    for (const auto name : NakshatraNames) {
        EXPECT_TRUE(isDevanagari(hindiNakshatraName(name))) << name;
        nakshatras.insert(hindiNakshatraName(name));
    }
    EXPECT_EQ(nakshatras.size(), 27u);
    // Both spellings of this nakshatra must reach the same Hindi name.
    EXPECT_EQ(hindiNakshatraName("Moola"), hindiNakshatraName("Mula"));

    for (const Planet planet : { Planet::sun, Planet::moon, Planet::mercury, Planet::venus,
             Planet::mars, Planet::jupiter, Planet::saturn, Planet::meanNode, Planet::trueNode })
        EXPECT_TRUE(isDevanagari(hindiPlanetName(planet))) << enumName(planet);
    for (const auto& lord : VimshottariLords)
        EXPECT_TRUE(isDevanagari(hindiName(lord.lord))) << lord.lord;
    for (const auto& yogini : YoginiLords)
        EXPECT_TRUE(isDevanagari(hindiName(yogini.lord))) << yogini.lord;
    for (const DashaLevel level : { DashaLevel::maha, DashaLevel::antar, DashaLevel::pratyantar,
             DashaLevel::sookshma, DashaLevel::praana })
        EXPECT_TRUE(isDevanagari(hindiDashaLevelName(level)));
}

TEST(HindiNames, TheNamesReadAsAHindiReaderKnowsThem)
{
    struct Case {
        std::string_view english;
        std::string_view hindi;
    };
    // Standard Hindi names of the grahas, rashis, nakshatras and dashas.
    const Case cases[] { { "Sun", "सूर्य" }, { "Moon", "चंद्र" }, { "Jupiter", "गुरु" },
        { "Rahu", "राहु" }, { "Ketu", "केतु" }, { "Aries", "मेष" }, { "Scorpio", "वृश्चिक" },
        { "Aquarius", "कुंभ" }, { "Ashwini", "अश्विनी" }, { "Mula", "मूल" },
        { "Purva Ashadha", "पूर्वाषाढ़ा" }, { "Mangala", "मंगला" }, { "Sankata", "संकटा" },
        { "Gajakesari Yoga", "गजकेसरी योग" }, { "Pitra Dosha", "पितृ दोष" },
        { "Mangal Dosha", "मंगल दोष" } };
    for (const Case& c : cases)
        EXPECT_EQ(hindiName(c.english), c.hindi) << c.english;
    EXPECT_EQ(hindiPlanetName(Planet::saturn), "शनि");
    // The lunar node is stored as a planet value but reads as Rahu.
    EXPECT_EQ(hindiPlanetName(Planet::meanNode), "राहु");
    EXPECT_EQ(hindiDashaLevelName(DashaLevel::maha), "महादशा");
    EXPECT_EQ(hindiDashaLevelName(DashaLevel::antar), "अंतर्दशा");
}

// Every yoga and dosha name the detectors give reads wholly in Devanagari.
TEST(HindiNames, EveryDetectedYogaAndDoshaNameIsHindi)
{
    for (const std::string_view name :
        { "Adhi Yoga", "Amala Yoga", "Anapha Yoga", "Bheri Yoga", "Budha-Aditya Yoga",
            "Chamara Yoga", "Chandra-Mangal Yoga", "Dhana Yoga", "Duradhara Yoga",
            "Gajakesari Yoga", "Guru Chandal Yoga", "Guru-Mangal Yoga", "Kaal Sarp Yoga",
            "Kahala Yoga", "Kemadruma Yoga", "Lakshmi Yoga", "Mrigi Yoga", "Neecha Bhanga Raj Yoga",
            "Papa Kartari Yoga", "Parvata Yoga", "Raj Yoga", "Sankha Yoga", "Shubha Kartari Yoga",
            "Sunapha Yoga", "Vasumati Yoga", "Viparita Raj Yoga", "Vish Yoga",
            "Ruchaka Mahapurusha Yoga", "Bhadra Mahapurusha Yoga", "Hamsa Mahapurusha Yoga",
            "Malavya Mahapurusha Yoga", "Shasha Mahapurusha Yoga", "Ithasala Yoga", "Eesal Yoga",
            "Induvara Yoga", "Ishkavala Yoga", "Manahoo Yoga", "Gandmool Dosha", "Grahan Dosha",
            "Pitra Dosha", "Shrapit Dosha", "Manglik (Kuja Dosha) — Lagna",
            "Manglik (Kuja Dosha) — Moon", "Manglik (Kuja Dosha)", "Manglik (Lagna)",
            "Manglik (Moon)", "Sade Sati", "Sade Sati (natal reference)" }) {
        // The result is kept in one string so that begin and end belong to the same object. Only
        // Latin letters are looked for, since isDevanagari would also refuse brackets and dashes
        // such as those in "Manglik (Kuja Dosha) — Lagna". A yoga missing from the table keeps its
        // English first word, as "Saraswati योग" does, and so fails here.
        const std::string hindi = hindiName(name);
        EXPECT_TRUE(std::none_of(hindi.begin(), hindi.end(),
            [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            << name << " -> " << hindi;
    }
}

TEST(HindiNames, HouseOrdinalsAndLifeAreas)
{
    EXPECT_EQ(hindiHouseOrdinal(1), "पहले");
    EXPECT_EQ(hindiHouseOrdinal(5), "पाँचवें");
    EXPECT_EQ(hindiHouseOrdinal(10), "दसवें");
    EXPECT_EQ(hindiHouseOrdinal(12), "बारहवें");
    // Past the twelfth house there is no ordinal word, and the number comes back as digits.
    EXPECT_EQ(hindiHouseOrdinal(13), "13");
    EXPECT_EQ(hindiLifeAreaName(LifeArea::career), "करियर");
    EXPECT_EQ(hindiLifeAreaName(LifeArea::marriage), "विवाह");
    EXPECT_EQ(hindiLifeAreaName(LifeArea::travel), "यात्रा");
}

TEST(HindiNames, AnUnknownNameStaysAndAnUnlistedYogaSaysItsKindInHindi)
{
    EXPECT_EQ(hindiName("Chiron"), "Chiron");
    EXPECT_EQ(hindiName(""), "");
    // A bare "Yoga" has no name in front of the kind, so it stays as it is.
    EXPECT_EQ(hindiName("Yoga"), "Yoga");
    // For an unlisted name only the closing kind word is translated; the rest stays in English.
    EXPECT_EQ(hindiName("Saraswati Yoga"), "Saraswati योग");
    EXPECT_EQ(hindiName("Kendra Dosha"), "Kendra दोष");
    EXPECT_EQ(hindiPlanetName(Planet::chiron), "Chiron");
    EXPECT_EQ(localizedName("Leo", InterpretationLocale::hi), "सिंह");
    EXPECT_EQ(localizedName("Leo", InterpretationLocale::en), "Leo");
    // A name in the bilingual locale is the English one alone, not both joined as in
    // BilingualText.
    EXPECT_EQ(localizedName("Leo", InterpretationLocale::bilingual), "Leo");
}
