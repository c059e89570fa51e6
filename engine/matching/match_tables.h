#pragma once

// The tables of Ashtakoota (Gun Milan) matching, as the almanacs print them
// after Muhurta Chintamani and Brihat Parashara Hora Shastra. Signs are
// indices 0 (Aries) to 11 (Pisces), nakshatras 0 (Ashwini) to 26 (Revati).
// Partner A is read as the bride and partner B as the groom.

#include "engine/chart/dignity.h"
#include "engine/ephemeris/enums.h"

#include <array>
#include <string>
#include <string_view>

namespace velari::engine {

// ---- by Moon sign -------------------------------------------------------

struct MatchSign {
    std::string_view element;
    int varnaRank; // 1 Brahmin (highest) .. 4 Shudra
};

inline constexpr std::array<MatchSign, 12> MatchSignTable { {
    { "Fire", 2 },
    { "Earth", 3 },
    { "Air", 4 },
    { "Water", 1 },
    { "Fire", 2 },
    { "Earth", 3 },
    { "Air", 4 },
    { "Water", 1 },
    { "Fire", 2 },
    { "Earth", 3 },
    { "Air", 4 },
    { "Water", 1 },
} };

inline constexpr std::array<std::string_view, 4> VarnaNames { "Brahmin", "Kshatriya", "Vaishya",
    "Shudra" };

// ---- Vashya: by the Moon's longitude, since Sagittarius and Capricorn are
// split at 15° (the human first half of the archer, the aquatic tail of
// the makara) -------------------------------------------------------------

inline constexpr std::array<std::string_view, 5> VashyaGroupNames { "Chatushpada", "Manava",
    "Jalachara", "Vanachara", "Keeta" };

// Symmetric; rows and columns in the order of VashyaGroupNames.
inline constexpr std::array<std::array<double, 5>, 5> VashyaPoints { {
    { 2, 1, 1, 0.5, 1 },
    { 1, 2, 0.5, 0, 1 },
    { 1, 0.5, 2, 1, 1 },
    { 0.5, 0, 1, 2, 0 },
    { 1, 1, 1, 0, 2 },
} };

// ---- by Moon nakshatra --------------------------------------------------

inline constexpr std::array<std::string_view, 3> GanaNames { "Deva", "Manushya", "Rakshasa" };
inline constexpr std::array<std::string_view, 3> NadiNames { "Adi (Vata)", "Madhya (Pitta)",
    "Antya (Kapha)" };
inline constexpr std::array<std::string_view, 5> RajjuNames { "Pada (Feet)", "Ooru (Thigh)",
    "Nabhi (Navel)", "Kanta (Neck)", "Shiro (Head)" };
inline constexpr std::array<std::string_view, 14> YoniAnimals { "Horse", "Elephant", "Sheep",
    "Serpent", "Dog", "Cat", "Rat", "Cow", "Buffalo", "Tiger", "Deer", "Monkey", "Mongoose",
    "Lion" };
inline constexpr std::array<std::string_view, 9> TaraNames { "Janma", "Sampat", "Vipat", "Kshema",
    "Pratyari", "Sadhaka", "Naidhana", "Mitra", "Parama Mitra" };

// The same names in Hindi, index for index.
inline constexpr std::array<std::string_view, 4> HindiVarnaNames { "ब्राह्मण", "क्षत्रिय", "वैश्य",
    "शूद्र" };
inline constexpr std::array<std::string_view, 5> HindiVashyaGroupNames { "चतुष्पद", "मानव", "जलचर",
    "वनचर", "कीट" };
inline constexpr std::array<std::string_view, 3> HindiGanaNames { "देव", "मनुष्य", "राक्षस" };
inline constexpr std::array<std::string_view, 3> HindiNadiNames { "आदि (वात)", "मध्य (पित्त)",
    "अंत्य (कफ)" };
inline constexpr std::array<std::string_view, 14> HindiYoniAnimals { "अश्व", "गज", "मेष", "सर्प",
    "श्वान", "मार्जार", "मूषक", "गौ", "महिष", "व्याघ्र", "मृग", "वानर", "नकुल", "सिंह" };
inline constexpr std::array<std::string_view, 5> HindiRajjuNames { "पाद (पैर)", "ऊरु (जंघा)", "नाभि",
    "कंठ (गला)", "शिर (सिर)" };
inline constexpr std::array<std::string_view, 9> HindiTaraNames { "जन्म", "संपत", "विपत", "क्षेम",
    "प्रत्यरि", "साधक", "नैधन", "मित्र", "परम मित्र" };

// A koota's Hindi name by its English one ("Nadi" gives "नाड़ी"); the name
// itself when it names no koota.
[[nodiscard]] std::string_view hindiKootaName(std::string_view koota);

// Indices into the name tables above.
struct MatchNakshatra {
    int gana;
    int yoni;
    int nadi;
    int rajju;
};

inline constexpr std::array<MatchNakshatra, 27> MatchNakshatraTable { {
    { 0, 0, 0, 0 }, // Ashwini
    { 1, 1, 1, 1 }, // Bharani
    { 2, 2, 2, 2 }, // Krittika
    { 1, 3, 2, 3 }, // Rohini
    { 0, 3, 1, 4 }, // Mrigashira
    { 1, 4, 0, 3 }, // Ardra
    { 0, 5, 0, 2 }, // Punarvasu
    { 0, 2, 1, 1 }, // Pushya
    { 2, 5, 2, 0 }, // Ashlesha
    { 2, 6, 2, 0 }, // Magha
    { 1, 6, 1, 1 }, // Purva Phalguni
    { 1, 7, 0, 2 }, // Uttara Phalguni
    { 0, 8, 0, 3 }, // Hasta
    { 2, 9, 1, 4 }, // Chitra
    { 0, 8, 2, 3 }, // Swati
    { 2, 9, 2, 2 }, // Vishakha
    { 0, 10, 1, 1 }, // Anuradha
    { 2, 10, 0, 0 }, // Jyeshtha
    { 2, 4, 0, 0 }, // Mula
    { 1, 11, 1, 1 }, // Purva Ashadha
    { 1, 12, 2, 2 }, // Uttara Ashadha
    { 0, 11, 2, 3 }, // Shravana
    { 2, 13, 1, 4 }, // Dhanishta
    { 2, 0, 0, 3 }, // Shatabhisha
    { 1, 13, 0, 2 }, // Purva Bhadrapada
    { 1, 7, 1, 1 }, // Uttara Bhadrapada
    { 0, 1, 2, 0 }, // Revati
} };

// The nadi runs Adi, Madhya, Antya and back through each group of six
// nakshatras from Ashwini, as in the Avakhada tables.
inline constexpr std::array<int, 6> NadiZigZag { 0, 1, 2, 2, 1, 0 };
static_assert([] {
    for (int n = 0; n < 27; ++n)
        if (MatchNakshatraTable[n].nadi != NadiZigZag[n % 6]) return false;
    return true;
}());

// Yoni points: symmetric, 4 for the same animal and 0 only for the seven
// sworn enemies (Horse-Buffalo, Elephant-Lion, Sheep-Monkey, Serpent-Mongoose,
// Dog-Deer, Cat-Rat, Cow-Tiger). Order of YoniAnimals.
inline constexpr std::array<std::array<int, 14>, 14> YoniPoints { {
    { 4, 2, 2, 3, 2, 2, 2, 1, 0, 1, 3, 3, 2, 1 },
    { 2, 4, 3, 3, 2, 2, 2, 2, 3, 1, 2, 3, 2, 0 },
    { 2, 3, 4, 2, 1, 2, 1, 3, 3, 1, 2, 0, 3, 1 },
    { 3, 3, 2, 4, 2, 1, 1, 1, 1, 2, 2, 2, 0, 2 },
    { 2, 2, 1, 2, 4, 2, 1, 2, 2, 1, 0, 2, 1, 1 },
    { 2, 2, 2, 1, 2, 4, 0, 2, 2, 1, 3, 3, 2, 1 },
    { 2, 2, 1, 1, 1, 0, 4, 2, 2, 2, 2, 2, 1, 2 },
    { 1, 2, 3, 1, 2, 2, 2, 4, 3, 0, 3, 2, 2, 1 },
    { 0, 3, 3, 1, 2, 2, 2, 3, 4, 1, 2, 2, 2, 1 },
    { 1, 1, 1, 2, 1, 1, 2, 0, 1, 4, 1, 1, 2, 1 },
    { 3, 2, 2, 2, 0, 3, 2, 3, 2, 1, 4, 2, 2, 1 },
    { 3, 3, 0, 2, 2, 3, 2, 2, 2, 1, 2, 4, 3, 2 },
    { 2, 2, 3, 0, 1, 2, 1, 2, 2, 2, 2, 3, 4, 2 },
    { 1, 0, 1, 2, 1, 1, 2, 1, 1, 1, 1, 2, 2, 4 },
} };
static_assert([] {
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 14; ++j)
            if (YoniPoints[i][j] != YoniPoints[j][i]) return false;
    return true;
}());

// Gana points, groom's gana (row) against the bride's (column), order of GanaNames.
inline constexpr std::array<std::array<int, 3>, 3> GanaPoints { {
    { 6, 6, 0 },
    { 5, 6, 0 },
    { 1, 0, 6 },
} };

// ---- look-ups -----------------------------------------------------------

// The vashya group (index into VashyaGroupNames) of a sidereal longitude in [0, 360).
[[nodiscard]] int vashyaGroupOfLongitude(double longitudeDeg);

// The English name of a sign's lord ("Mars" for Aries).
[[nodiscard]] std::string signLordName(int signIndex);

// "Fire", "Earth" or "Air" for the signs of those elements, "Water" for any other name.
[[nodiscard]] std::string_view signElement(std::string_view signName);

// The Rajju group of a nakshatra name, "Unknown" for a name that is no nakshatra.
[[nodiscard]] std::string_view rajjuOf(std::string_view nakshatraName);

// The gana of a nakshatra name, empty for a name that is no nakshatra.
[[nodiscard]] std::string_view ganaOf(std::string_view nakshatraName);

// "same lord", "friendly lords" (either is among the other's natural
// friends) or "neutral or opposing lords". Names are planets' display names.
[[nodiscard]] std::string lordRelation(std::string_view lordA, std::string_view lordB);
// True for the same lord or natural friends (either way round): the
// relations lordRelation calls "same lord" and "friendly lords".
[[nodiscard]] bool lordsInHarmony(std::string_view lordA, std::string_view lordB);
// The same relation in Hindi: "एक ही स्वामी", "मित्र स्वामी" or "सम या शत्रु स्वामी".
[[nodiscard]] std::string lordRelationHi(std::string_view lordA, std::string_view lordB);

// "Complementary elements" for Fire with Air and Earth with Water (either
// order), else "Different elements — adjust emotional style".
[[nodiscard]] std::string elementRelation(std::string_view elementA, std::string_view elementB);
// The same in Hindi: "पूरक तत्व" or "भिन्न तत्व — भावनात्मक शैली में तालमेल बैठाएँ".
[[nodiscard]] std::string elementRelationHi(std::string_view elementA, std::string_view elementB);

} // namespace velari::engine
