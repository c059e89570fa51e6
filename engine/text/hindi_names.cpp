/*
 * Turns English names from the engine into the Devanagari forms used in Hindi sentences. Two
 * lookup styles share the constant tables: names are found by a linear search for an exact,
 * case-sensitive key, while signs and enum values are found by position, so the order of those
 * arrays is part of the contract. A miss is not an error; name lookups hand back the English text
 * they were given. hindiName chains the name tables and then a suffix rule, and localizedName
 * decides whether that chain runs at all.
 */
#include "engine/text/hindi_names.h"

#include "engine/ephemeris/value_types.h"

#include <array>
#include <utility>

namespace velari::engine {

namespace {

    using NamePair = std::pair<std::string_view, std::string_view>;

    // Parallel to SignNames, Aries first: both hindiSignName overloads use a position here as the
    // sign index, so reordering one array without the other gives wrong signs.
    constexpr std::array<std::string_view, 12> HindiSigns { "मेष", "वृष", "मिथुन", "कर्क", "सिंह",
        "कन्या", "तुला", "वृश्चिक", "धनु", "मकर", "कुंभ", "मीन" };

    // The planets by their English display names, with the names texts use
    // for the nodes and the ascendant.
    constexpr std::array<NamePair, 14> HindiPlanets { {
        { "Sun", "सूर्य" },
        { "Moon", "चंद्र" },
        { "Mercury", "बुध" },
        { "Venus", "शुक्र" },
        { "Mars", "मंगल" },
        { "Jupiter", "गुरु" },
        { "Saturn", "शनि" },
        { "Uranus", "अरुण" },
        { "Neptune", "वरुण" },
        { "Pluto", "यम" },
        { "Rahu", "राहु" },
        { "Ketu", "केतु" },
        { "Lagna", "लग्न" },
        { "Ascendant", "लग्न" },
    } };

    // There are 28 rows for 27 nakshatras because "Mula" and "Moola" are two spellings of one. Row
    // positions are therefore no nakshatra index; from "Moola" on they run one too high. Look rows
    // up by key only.
    constexpr std::array<NamePair, 28> HindiNakshatras { {
        { "Ashwini", "अश्विनी" },
        { "Bharani", "भरणी" },
        { "Krittika", "कृत्तिका" },
        { "Rohini", "रोहिणी" },
        { "Mrigashira", "मृगशिरा" },
        { "Ardra", "आर्द्रा" },
        { "Punarvasu", "पुनर्वसु" },
        { "Pushya", "पुष्य" },
        { "Ashlesha", "आश्लेषा" },
        { "Magha", "मघा" },
        { "Purva Phalguni", "पूर्व फाल्गुनी" },
        { "Uttara Phalguni", "उत्तर फाल्गुनी" },
        { "Hasta", "हस्त" },
        { "Chitra", "चित्रा" },
        { "Swati", "स्वाति" },
        { "Vishakha", "विशाखा" },
        { "Anuradha", "अनुराधा" },
        { "Jyeshtha", "ज्येष्ठा" },
        { "Mula", "मूल" },
        { "Moola", "मूल" },
        { "Purva Ashadha", "पूर्वाषाढ़ा" },
        { "Uttara Ashadha", "उत्तराषाढ़ा" },
        { "Shravana", "श्रवण" },
        { "Dhanishta", "धनिष्ठा" },
        { "Shatabhisha", "शतभिषा" },
        { "Purva Bhadrapada", "पूर्व भाद्रपद" },
        { "Uttara Bhadrapada", "उत्तर भाद्रपद" },
        { "Revati", "रेवती" },
    } };

    // Keys match whole names only: "Siddha" is found here, but "Siddha Yoga" is not and falls
    // through to the suffix rule in hindiName.
    constexpr std::array<NamePair, 8> HindiYoginis { {
        { "Mangala", "मंगला" },
        { "Pingala", "पिंगला" },
        { "Dhanya", "धान्या" },
        { "Bhramari", "भ्रामरी" },
        { "Bhadrika", "भद्रिका" },
        { "Ulka", "उल्का" },
        { "Siddha", "सिद्धा" },
        { "Sankata", "संकटा" },
    } };

    // Indexed by enumIndex of DashaLevel, so the names must stay in the order of that enum.
    constexpr std::array<std::string_view, 5> HindiDashaLevels { "महादशा", "अंतर्दशा", "प्रत्यंतर्दशा",
        "सूक्ष्म दशा", "प्राण दशा" };

    // In the order of PlanetaryDignity.
    constexpr std::array<std::string_view, 7> HindiDignities { "उच्च", "स्वराशि", "मित्र राशि",
        "सम राशि", "शत्रु राशि", "नीच", "मूलत्रिकोण" };

    // The yogas and doshas the detectors name.
    constexpr std::array<NamePair, 68> HindiYogasAndDoshas { {
        { "Adhi Yoga", "अधि योग" },
        { "Amala Yoga", "अमला योग" },
        { "Anapha Yoga", "अनफा योग" },
        { "Bheri Yoga", "भेरी योग" },
        { "Budhaditya Yoga", "बुधादित्य योग" },
        { "Budha-Aditya Yoga", "बुधादित्य योग" },
        { "Chamara Yoga", "चामर योग" },
        { "Chandra Mangal Yoga", "चंद्र मंगल योग" },
        { "Chandra-Mangal Yoga", "चंद्र-मंगल योग" },
        { "Guru-Mangal Yoga", "गुरु-मंगल योग" },
        { "Ruchaka Mahapurusha Yoga", "रुचक महापुरुष योग" },
        { "Bhadra Mahapurusha Yoga", "भद्र महापुरुष योग" },
        { "Hamsa Mahapurusha Yoga", "हंस महापुरुष योग" },
        { "Malavya Mahapurusha Yoga", "मालव्य महापुरुष योग" },
        { "Shasha Mahapurusha Yoga", "शश महापुरुष योग" },
        { "Dhana Yoga", "धन योग" },
        { "Duradhara Yoga", "दुरुधरा योग" },
        { "Eesal Yoga", "ईसराफ योग" },
        { "Gajakesari Yoga", "गजकेसरी योग" },
        { "Guru Chandal Yoga", "गुरु चांडाल योग" },
        { "Hamsa Yoga", "हंस योग" },
        { "Bhadra Yoga", "भद्र योग" },
        { "Malavya Yoga", "मालव्य योग" },
        { "Ruchaka Yoga", "रुचक योग" },
        { "Sasa Yoga", "शश योग" },
        { "Shasha Yoga", "शश योग" },
        { "Induvara Yoga", "इंदुवार योग" },
        { "Ishkavala Yoga", "इक्कबाल योग" },
        { "Ithasala Yoga", "इत्थशाल योग" },
        { "Kaal Sarp Yoga", "काल सर्प योग" },
        { "Kahala Yoga", "कहल योग" },
        { "Kemadruma Yoga", "केमद्रुम योग" },
        { "Lakshmi Yoga", "लक्ष्मी योग" },
        { "Manahoo Yoga", "मणऊ योग" },
        { "Mrigi Yoga", "मृगी योग" },
        { "Neecha Bhanga Raj Yoga", "नीचभंग राज योग" },
        { "Papa Kartari Yoga", "पाप कर्तरी योग" },
        { "Parvata Yoga", "पर्वत योग" },
        { "Raj Yoga", "राज योग" },
        { "Sankha Yoga", "शंख योग" },
        { "Shubha Kartari Yoga", "शुभ कर्तरी योग" },
        { "Sunapha Yoga", "सुनफा योग" },
        { "Vasumati Yoga", "वसुमती योग" },
        { "Viparita Raj Yoga", "विपरीत राज योग" },
        { "Vish Yoga", "विष योग" },
        { "Mangal Dosha", "मंगल दोष" },
        { "Kaalsarpa Dosha", "कालसर्प दोष" },
        { "Nadi Dosha", "नाड़ी दोष" },
        { "Bhakoot Dosha", "भकूट दोष" },
        { "Pitra Dosha", "पितृ दोष" },
        { "Grahan Dosha", "ग्रहण दोष" },
        { "Shrapit Dosha", "श्रापित दोष" },
        { "Gandmool Dosha", "गंडमूल दोष" },
        { "Manglik (Kuja Dosha) — Lagna", "मांगलिक (कुज दोष) — लग्न से" },
        { "Manglik (Kuja Dosha) — Moon", "मांगलिक (कुज दोष) — चंद्र से" },
        { "Manglik (Kuja Dosha)", "मांगलिक (कुज दोष)" },
        { "Manglik (Lagna)", "मांगलिक (लग्न से)" },
        { "Manglik (Moon)", "मांगलिक (चंद्र से)" },
        { "Manglik", "मांगलिक" },
        { "Sade Sati (natal reference)", "साढ़े साती (जन्म संदर्भ)" },
        { "Sade Sati", "साढ़े साती" },
        { "Pitra Rin", "पितृ ऋण" },
        { "Matri Rin", "मातृ ऋण" },
        { "Stree Rin", "स्त्री ऋण" },
        { "Deva Rin", "देव ऋण" },
        { "Kaal Sarp Rin", "काल सर्प ऋण" },
        { "Putra Rin", "पुत्र ऋण" },
        { "Bandhu Rin", "बंधु ऋण" },
    } };

    // Gives a pointer into the table, or null on a miss, so callers can tell a missing key from a
    // found name. The tables have static storage, so the pointer stays valid for the whole run.
    template <std::size_t N>
    const std::string_view* find(const std::array<NamePair, N>& table, std::string_view english)
    {
        // The binding must be a reference: with a copied pair, the address of `hi` would dangle
        // once the loop moved on.
        for (const auto& [en, hi] : table)
            if (en == english) return &hi;
        return nullptr;
    }

    // The strict size comparison asks for at least one character before the tail, so a bare "
    // Yoga" is not taken for a yoga with an empty name. It also keeps the subtraction from
    // wrapping below zero on a short text.
    bool endsWith(std::string_view text, std::string_view tail)
    {
        return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
    }

} // namespace

std::string_view hindiPlanetName(Planet planet)
{
    // Mean and true node are two computations of the same point and share one name. They are
    // answered before displayName is asked, so the result does not depend on how it spells the
    // nodes.
    if (planet == Planet::meanNode || planet == Planet::trueNode) return "राहु";
    const std::string_view english = displayName(planet);
    if (const auto* hi = find(HindiPlanets, english)) return *hi;
    return english;
}

std::string_view hindiSignName(std::string_view sign)
{
    for (std::size_t i = 0; i < SignNames.size(); ++i)
        if (SignNames[i] == sign) return HindiSigns[i];
    // On a miss the caller's own view comes back, so the result lives only as long as the text
    // passed in. hindiName relies on this echo to recognise a miss.
    return sign;
}

std::string_view hindiSignName(int signIndex)
{
    // The range is checked on the signed value before the cast, since -1 as size_t would become a
    // huge index. Both -1 and 12 give an empty view.
    if (signIndex < 0 || signIndex >= static_cast<int>(HindiSigns.size())) return {};
    return HindiSigns[static_cast<std::size_t>(signIndex)];
}

std::string_view hindiNakshatraName(std::string_view nakshatra)
{
    if (const auto* hi = find(HindiNakshatras, nakshatra)) return *hi;
    return nakshatra;
}

std::string_view hindiDashaLevelName(DashaLevel level)
{
    return HindiDashaLevels[enumIndex(level)];
}

std::string_view hindiDignityName(PlanetaryDignity dignity)
{
    return HindiDignities[enumIndex(dignity)];
}

// Tries the exact tables first and the suffix rule last, so a listed yoga gets its full Hindi name
// and not a half-translated one. It returns an owned string because the suffix rule joins new text
// and a miss would otherwise point into the caller's argument.
std::string hindiName(std::string_view english)
{
    if (const auto* hi = find(HindiPlanets, english)) return std::string(*hi);
    // hindiSignName has no separate signal for a miss, so a result equal to the input means that
    // no sign matched and the search goes on.
    if (const std::string_view sign = hindiSignName(english); sign != english)
        return std::string(sign);
    if (const auto* hi = find(HindiNakshatras, english)) return std::string(*hi);
    if (const auto* hi = find(HindiYoginis, english)) return std::string(*hi);
    if (const auto* hi = find(HindiYogasAndDoshas, english)) return std::string(*hi);
    // A yoga or dosha of no table row: its own name, the kind in Hindi.
    if (endsWith(english, " Yoga"))
        return std::string(english.substr(0, english.size() - 5)) + " योग";
    // The number cut off must equal the length of the matched tail: 6 for " Dosha", 5 for " Yoga".
    // "Siddha Yoga" has 11 characters, so the first 6 are kept and the result is "Siddha योग", the
    // name itself staying in Latin letters.
    if (endsWith(english, " Dosha"))
        return std::string(english.substr(0, english.size() - 6)) + " दोष";
    return std::string(english);
}

std::string_view hindiLifeAreaName(LifeArea area)
{
    static constexpr std::array<std::string_view, 8> Names { "करियर", "विवाह", "स्वास्थ्य", "धन",
        "शिक्षा", "संतान", "अध्यात्म", "यात्रा" };
    // A life area added without a name here stops the build. Only the count is checked, so a
    // changed order of the enum would still compile and must be followed by hand.
    static_assert(Names.size() == enumCount<LifeArea>());
    return Names[enumIndex(area)];
}

std::string hindiHouseOrdinal(int house)
{
    static constexpr std::array<std::string_view, 12> Ordinals { "पहले", "दूसरे", "तीसरे", "चौथे",
        "पाँचवें", "छठे", "सातवें", "आठवें", "नौवें", "दसवें", "ग्यारहवें", "बारहवें" };
    // Houses count from 1 and the array from 0: house 10 reads index 9, "दसवें". Out of range, 0
    // or 13 comes back as digits.
    if (house < 1 || house > 12) return std::to_string(house);
    return std::string(Ordinals[static_cast<std::size_t>(house - 1)]);
}

std::string localizedName(std::string_view english, InterpretationLocale locale)
{
    // Only the hi locale takes the Hindi path; every other value gets a copy of the English name.
    return locale == InterpretationLocale::hi ? hindiName(english) : std::string(english);
}

} // namespace velari::engine
