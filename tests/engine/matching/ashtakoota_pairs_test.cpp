// Complete matches worked by hand from the classical Ashtakoota tables. Each
// row gives the bride's and the groom's Moon, then Varna, Vashya, Tara, Yoni,
// Graha Maitri, Gana, Bhakoot and Nadi with the reasoning in the comment.

#include "engine/matching/koota.h"

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace velari::engine;
using velari::test::chartPlanet;

namespace {

struct WorkedPair {
    const char* name;
    double bride;
    double groom;
    std::array<double, 8> points;
    double total;
};

// clang-format off
constexpr WorkedPair WorkedPairs[] = {
    // Aries 10° Ashwini P4 both: same varna, vashya, counts 1/1, Horse, Mars, Deva,
    // count 1, same nakshatra and pada.
    {"identical Moons", 10, 10, {1, 2, 3, 4, 5, 6, 7, 0}, 28},
    // Ashwini P1 / Ashwini P4: as above, but the padas differ and cancel Nadi dosha.
    {"one nakshatra, two padas", 0.5, 10, {1, 2, 3, 4, 5, 6, 7, 8}, 36},
    // Aries Ashwini / Scorpio Anuradha: Kshatriya bride, Brahmin groom 1; Chatushpada-Keeta 1;
    // counts 17 (Mitra) and 12 (Vipat) 1.5; Horse-Deer 3; Mars-Mars 5; Deva-Deva 6;
    // count 6 from the groom cancelled by the one lord 7; Adi-Madhya 8.
    {"Aries bride, Scorpio groom", 5, 215, {1, 1, 1.5, 3, 5, 6, 7, 8}, 32.5},
    // The same Moons with the roles swapped: a Brahmin bride with a Kshatriya groom 0.
    {"Scorpio bride, Aries groom", 215, 5, {0, 1, 1.5, 3, 5, 6, 7, 8}, 31.5},
    // Aries Krittika / Taurus Mrigashira: Kshatriya bride, Vaishya groom 0; both
    // Chatushpada 2; counts 3 (Vipat) and 26 (Mitra) 1.5; Sheep-Serpent 2; Mars-Venus
    // neutral both ways 3; Deva groom, Rakshasa bride 0; count 12 0; Antya-Madhya 8.
    {"Krittika bride, Mrigashira groom", 28, 55, {0, 2, 1.5, 2, 3, 0, 0, 8}, 16.5},
    // Swapped: Vaishya bride, Kshatriya groom 1; Rakshasa groom, Deva bride 1; count 2 0.
    {"Mrigashira bride, Krittika groom", 55, 28, {1, 2, 1.5, 2, 3, 1, 0, 8}, 18.5},
    // Sagittarius 10° Mula / Capricorn 20° Shravana: Kshatriya bride, Vaishya groom 0;
    // Manava-Jalachara 0.5; counts 4 (Kshema) and 25 (Naidhana) 1.5; Dog-Monkey 2;
    // Jupiter-Saturn neutral both 3; Deva groom, Rakshasa bride 0; count 12 0; Adi-Antya 8.
    {"Sagittarius first half, Capricorn second half", 250, 290, {0, 0.5, 1.5, 2, 3, 0, 0, 8}, 15},
    // Sagittarius 20° Purva Ashadha / Capricorn 5° Uttara Ashadha: 0; both Chatushpada 2;
    // counts 2 (Sampat) and 27 (Parama Mitra) 3; Monkey-Mongoose 3; 3; Manushya-Manushya 6;
    // count 12 0; Madhya-Antya 8.
    {"Sagittarius second half, Capricorn first half", 260, 275, {0, 2, 3, 3, 3, 6, 0, 8}, 25},
    // Gemini Ardra / Aries Bharani: Shudra bride, Kshatriya groom 1; Manava-Chatushpada 1;
    // counts 24 (Sadhaka) and 5 (Pratyari) 1.5; Dog-Elephant 2; Mercury neutral to Mars,
    // Mars enemy of Mercury 0.5; Manushya-Manushya 6; count 3 7; Adi-Madhya 8.
    {"Mercury and Mars Moons", 70, 15, {1, 1, 1.5, 2, 0.5, 6, 7, 8}, 27},
    // Cancer Pushya / Virgo Hasta: Brahmin bride, Vaishya groom 0; Jalachara-Manava 0.5;
    // counts 6 (Sadhaka) and 23 (Pratyari) 1.5; Sheep-Buffalo 3; the Moon befriends Mercury,
    // Mercury is the Moon's enemy 1; Deva-Deva 6; count 11 7; Madhya-Adi 8.
    {"Moon and Mercury Moons", 100, 165, {0, 0.5, 1.5, 3, 1, 6, 7, 8}, 27},
    // Aries Ashwini / Virgo Hasta: Kshatriya bride, Vaishya groom 0; Chatushpada-Manava 1;
    // counts 13 (Kshema) and 16 (Naidhana) 1.5; Horse-Buffalo, sworn enemies 0; Mars-Mercury
    // 0.5; Deva-Deva 6; count 8 0; both Adi 0.
    {"sworn-enemy yonis and one nadi", 5, 165, {0, 1, 1.5, 0, 0.5, 6, 0, 0}, 9},
    // Virgo Hasta / Taurus Rohini: both Vaishya 1; Manava-Chatushpada 1; counts 19 and 10,
    // both Janma, 3; Buffalo-Serpent 1; Mercury-Venus friends 5; Manushya groom, Deva bride 5;
    // count 5 0; Adi-Antya 8.
    {"Hasta bride, Rohini groom", 165, 45, {1, 1, 3, 1, 5, 5, 0, 8}, 24},
    // Aquarius Shatabhisha / Capricorn 17° Shravana: Shudra bride, Vaishya groom 1;
    // Manava-Jalachara 0.5; counts 26 (Mitra) and 3 (Vipat) 1.5; Horse-Monkey 3;
    // Saturn-Saturn 5; Deva groom, Rakshasa bride 0; count 2 cancelled by Saturn 7; Adi-Antya 8.
    {"Aquarius bride, Capricorn groom", 310, 287, {1, 0.5, 1.5, 3, 5, 0, 7, 8}, 26},
    // Taurus Rohini / Libra Swati: Vaishya bride, Shudra groom 0; Chatushpada-Manava 1;
    // counts 12 (Vipat) and 17 (Mitra) 1.5; Serpent-Buffalo 1; Venus-Venus 5; Deva groom,
    // Manushya bride 6; count 8 cancelled by Venus 7; both Antya 0.
    {"Taurus bride, Libra groom", 45, 190, {0, 1, 1.5, 1, 5, 6, 7, 0}, 21.5},
};
// clang-format on

std::array<KootaScore, 8> kootasOf(double bride, double groom)
{
    const ChartPlanet a = chartPlanet(Planet::moon, bride);
    const ChartPlanet b = chartPlanet(Planet::moon, groom);
    return { varnaKoota(a, b), vashyaKoota(a, b), taraKoota(a, b), yoniKoota(a, b),
        grahaMaitriKoota(a, b), ganaKoota(a, b), bhakootKoota(a, b), nadiKoota(a, b) };
}

} // namespace

TEST(AshtakootaPairs, EveryKootaOfTheWorkedPairsMatchesTheHandCount)
{
    const char* names[8]
        = { "Varna", "Vashya", "Tara", "Yoni", "Graha Maitri", "Gana", "Bhakoot", "Nadi" };
    const int maxima[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    for (const WorkedPair& pair : WorkedPairs) {
        SCOPED_TRACE(pair.name);
        const auto kootas = kootasOf(pair.bride, pair.groom);
        double total = 0;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(kootas[i].name, names[i]);
            EXPECT_EQ(kootas[i].maxPoints, maxima[i]);
            EXPECT_EQ(kootas[i].points, pair.points[i]) << names[i];
            total += kootas[i].points;
        }
        EXPECT_EQ(total, pair.total);
    }
}
