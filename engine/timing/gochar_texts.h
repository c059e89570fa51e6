/*
 * Supplies the fixed wording and the point limits from which a transit reading is put together, as
 * compile-time data with no logic of its own. A reading can come from two levels: a line written
 * for one body in one house, or a sentence built from what the body signifies and what the house
 * governs. The first level covers just thirteen pairs, so a failed lookup there is the ordinary
 * case and leads to the themes. The body themes have no row for Rahu or Ketu, so that lookup can
 * fail too. The house themes go by position: house 7 is element 6.
 */
#pragma once

#include <array>
#include <string_view>

namespace velari::engine {

// The reading tables of transits (gochar): an English and a Hindi text each.
struct GocharText {
    // Both members are views that own nothing. The tables below point them at string literals,
    // which last for the whole program; a view of a temporary string would dangle. Rows are filled
    // by position, so the English must come before the Hindi: swapped texts would still compile.
    // size() counts bytes, not letters, which matters when Hindi text is cut or measured.
    std::string_view en;
    std::string_view hi;
};

// A row found by exact, case-sensitive match on its key. The rows are not in key order
// ("Jupiter_2" precedes "Jupiter_10", and Saturn precedes Rahu), so a search has to walk them and
// not bisect. The house is written without padding: Jupiter in the tenth is "Jupiter_10". The
// theme table uses the bare name, such as "Jupiter", as its key. When adding a row, raise the
// array's size as well: too small a size fails to compile, while too large a one leaves a row with
// an empty key and empty texts.
struct KeyedGocharText {
    std::string_view key; // body name + "_" + house from the natal Lagna
    GocharText text;
};

// Transits whose classical reading is specific enough to replace the themed
// sentence (Phaladeepika, ch. 26, and the common gochar tradition).
inline constexpr std::array<KeyedGocharText, 13> GocharSpecialLines { {
    { "Jupiter_2",
        { "Jupiter in 2nd gochar often supports wealth and family harmony — guard against "
          "over-spending.",
            "द्वितीय में गुरु का गोचर प्रायः धन और परिवार में सौहार्द बढ़ाता है — अधिक खर्च से बचें।" } },
    { "Jupiter_5",
        { "Jupiter in 5th blesses children, creativity, and romance; good for education and "
          "mantras.",
            "पंचम में गुरु संतान, रचनात्मकता और प्रेम के लिए शुभ है; शिक्षा और मंत्र साधना के लिए भी यह अच्छा समय "
            "है।" } },
    { "Jupiter_7",
        { "Jupiter in 7th favours marriage and partnerships; ethical conduct in contracts "
          "matters.",
            "सप्तम में गुरु विवाह और साझेदारी के लिए अनुकूल है; अनुबंधों में नैतिक व्यवहार महत्वपूर्ण है।" } },
    { "Jupiter_10",
        { "Jupiter in 10th elevates career and reputation; teachers and mentors appear.",
            "दशम में गुरु करियर और प्रतिष्ठा को ऊंचा उठाता है; शिक्षक और मार्गदर्शक मिलते हैं।" } },
    { "Saturn_7",
        { "Saturn in 7th tests partnerships — maturity and patience in marriage are themes.",
            "सप्तम में शनि साझेदारी की परीक्षा लेता है — विवाह में परिपक्वता और धैर्य इसके विषय हैं।" } },
    { "Saturn_10",
        { "Saturn in 10th demands hard work for status; rewards come through persistence.",
            "दशम में शनि पद के लिए कठिन परिश्रम मांगता है; लगन से फल मिलता है।" } },
    { "Saturn_12",
        { "Saturn in 12th increases expenses and solitude — spiritual discipline helps.",
            "द्वादश में शनि खर्च और एकांत बढ़ाता है — आध्यात्मिक अनुशासन सहायक है।" } },
    { "Rahu_1",
        { "Rahu in 1st brings identity shifts and foreign influences — stay grounded.",
            "प्रथम में राहु पहचान में बदलाव और विदेशी प्रभाव लाता है — संयम और स्थिरता बनाए रखें।" } },
    { "Rahu_7",
        { "Rahu in 7th stirs unconventional partnerships — clarity in agreements is vital.",
            "सप्तम में राहु असामान्य साझेदारियां जगाता है — समझौतों में स्पष्टता अत्यंत आवश्यक है।" } },
    { "Ketu_12",
        { "Ketu in 12th favours moksha themes, sleep studies, and foreign retreat.",
            "द्वादश में केतु मोक्ष के विषयों, निद्रा के अध्ययन और विदेश में एकांतवास के लिए अनुकूल है।" } },
    { "Mars_4",
        { "Mars in 4th may disturb home peace — avoid property disputes and anger at family.",
            "चतुर्थ में मंगल घर की शांति बिगाड़ सकता है — संपत्ति के विवाद और परिवार पर क्रोध से बचें।" } },
    { "Moon_4",
        { "Moon in 4th nurtures home and mother themes — emotional security improves.",
            "चतुर्थ में चंद्र घर और माता से जुड़े विषयों को पोषित करता है — भावनात्मक सुरक्षा बढ़ती है।" } },
    { "Venus_7",
        { "Venus in 7th supports love and social grace — auspicious for relationships.",
            "सप्तम में शुक्र प्रेम और व्यवहार की शालीनता बढ़ाता है — संबंधों के लिए यह शुभ है।" } },
} };

// What each graha signifies in transit, keyed by its display name.
inline constexpr std::array<KeyedGocharText, 7> GocharPlanetThemes { {
    { "Sun", { "Vitality, authority, and father figures", "ऊर्जा, अधिकार और पिता से संबंध" } },
    { "Moon", { "Mind, emotions, and public mood", "मन, भावना और जनमन" } },
    { "Mars", { "Energy, courage, and conflict", "ऊर्जा, साहस और संघर्ष" } },
    { "Mercury", { "Commerce, speech, and intellect", "व्यापार, वाणी और बुद्धि" } },
    { "Jupiter", { "Wisdom, fortune, and expansion", "बुद्धि, भाग्य और विस्तार" } },
    { "Venus", { "Love, luxury, and harmony", "प्रेम, विलासिता और सौहार्द" } },
    { "Saturn", { "Discipline, delay, and karma", "अनुशासन, विलंब और कर्म" } },
} };

// The matters of the twelve bhavas, house 1 first.
inline constexpr std::array<GocharText, 12> GocharHouseThemes { {
    { "Self, body, new beginnings, and personal initiatives.",
        "स्वयं, शरीर, नई शुरुआत और व्यक्तिगत पहल।" },
    { "Wealth, speech, family, and accumulated resources.", "धन, वाणी, परिवार और संचित संसाधन।" },
    { "Courage, siblings, short travel, and communication.", "साहस, भाई-बहन, छोटी यात्रा और संवाद।" },
    { "Home, mother, property, and emotional peace.", "घर, माता, संपत्ति और भावनात्मक शांति।" },
    { "Children, creativity, romance, and speculation.", "संतान, रचनात्मकता, प्रेम और सट्टा।" },
    { "Health, service, debts, enemies, and daily work.", "स्वास्थ्य, सेवा, ऋण, शत्रु और दैनिक कार्य।" },
    { "Marriage, partnerships, contracts, and public dealings.",
        "विवाह, साझेदारी, अनुबंध और सार्वजनिक व्यवहार।" },
    { "Transformation, longevity, inheritance, and sudden events.",
        "परिवर्तन, आयु, विरासत और अचानक घटनाएं।" },
    { "Fortune, father, dharma, long travel, and higher learning.",
        "भाग्य, पिता, धर्म, दीर्घ यात्रा और उच्च शिक्षा।" },
    { "Career, status, authority, and public reputation.",
        "करियर, पद, अधिकार और सार्वजनिक प्रतिष्ठा।" },
    { "Gains, networks, aspirations, and elder siblings.",
        "लाभ, मित्र-मंडली, आकांक्षाएं और बड़े भाई-बहन।" },
    { "Expenses, foreign lands, solitude, and spiritual retreat.",
        "खर्च, विदेश, एकांत और आध्यात्मिक साधना के लिए एकांतवास।" },
} };

// Sarvashtakavarga points of a sign: above this the transit is strong, below
// WeakSavBelow weak (28 is the mean of the 337 bindus over twelve signs).
inline constexpr int StrongSavAbove = 29;
// Both limits are exclusive, so 25 to 29 is the middle band: 24 is weak, 25 and 29 are neither, 30
// is strong. The mean, 337 / 12 or about 28.1, falls inside that band. Keep this value at most one
// above StrongSavAbove, or some totals would count as weak and strong at once.
inline constexpr int WeakSavBelow = 25;

} // namespace velari::engine
