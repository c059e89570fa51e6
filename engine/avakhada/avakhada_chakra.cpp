/*
 * Turns the Moon's sidereal longitude into a set of texts and small numbers by table lookup. The
 * chart entry point only finds the Moon and passes its longitude on. The longitude entry point
 * checks the value, folds it into one turn, derives sign, nakshatra and pada from it, and indexes
 * the constant tables with them. The tables hold views of string literals, which are copied into
 * the result's own strings. Nothing is kept between calls.
 */
#include "engine/avakhada/avakhada_chakra.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace velari::engine {

namespace {

    // Rows are filled by position and both members are string views, so swapping the members, or
    // two values in a row, would still compile and silently exchange varna and vashya.
    struct SignAttributes {
        std::string_view varna;
        std::string_view vashya;
    };

    // Varna and vashya of the Moon's sign, as in the almanacs' Avakhada tables.
    constexpr std::array<SignAttributes, 12> SignTable { {
        { "Kshatriya", "Chatushpad" }, // Aries
        { "Vaishya", "Chatushpad" }, // Taurus
        { "Shudra", "Manav" }, // Gemini
        { "Brahmin", "Jalchar" }, // Cancer
        { "Kshatriya", "Vanchar" }, // Leo
        { "Vaishya", "Manav" }, // Virgo
        { "Shudra", "Manav" }, // Libra
        { "Brahmin", "Keet" }, // Scorpio
        { "Kshatriya", "Manav" }, // Sagittarius
        { "Vaishya", "Chatushpad" }, // Capricorn
        { "Shudra", "Manav" }, // Aquarius
        { "Brahmin", "Jalchar" }, // Pisces
    } };

    // The nakshatra index, 0 to 26, is the only key to a row. The rows carry no nakshatra name, so
    // one inserted or moved would shift the attributes of its neighbours unnoticed, and a dropped
    // one would leave an empty last row with lucky number 0.
    struct NakshatraAttributes {
        std::string_view yoni;
        std::string_view gana;
        std::string_view colour;
        int luckyNumber;
        std::string_view stone;
        std::string_view deity;
    };

    // Yoni and gana after Muhurta Chintamani; the deities are those of the
    // Taittiriya Brahmana's nakshatra list.
    constexpr std::array<NakshatraAttributes, 27> NakshatraTable { {
        { "Horse", "Deva", "Blood Red", 7, "Red Coral", "Ashwini Kumaras" },
        { "Elephant", "Manushya", "Blood Red", 9, "Diamond", "Yama" },
        { "Sheep", "Rakshasa", "White", 1, "Ruby", "Agni" },
        { "Serpent", "Manushya", "White", 2, "Pearl", "Brahma" },
        { "Serpent", "Deva", "Silver Grey", 5, "Red Coral", "Soma" },
        { "Dog", "Manushya", "Green", 6, "Emerald", "Rudra" },
        { "Cat", "Deva", "Silver Grey", 5, "Yellow Sapphire", "Aditi" },
        { "Sheep", "Deva", "Light Red", 8, "Ruby", "Brihaspati" },
        { "Cat", "Rakshasa", "Black", 5, "Emerald", "Nagas" },
        { "Rat", "Rakshasa", "Ivory/Cream", 7, "Cat's Eye", "Pitris" },
        { "Rat", "Manushya", "Light Brown", 9, "Ruby", "Bhaga" },
        { "Cow", "Manushya", "Bright White", 1, "Ruby", "Aryaman" },
        { "Buffalo", "Deva", "Green", 2, "Emerald", "Savitar" },
        { "Tiger", "Rakshasa", "Black", 3, "Pearl", "Vishwakarma" },
        { "Buffalo", "Deva", "Black", 4, "Hessonite", "Vayu" },
        { "Tiger", "Rakshasa", "Golden", 5, "Yellow Sapphire", "Indra-Agni" },
        { "Deer", "Deva", "Golden Brown", 6, "Red Coral", "Mitra" },
        { "Deer", "Rakshasa", "Cream", 7, "Emerald", "Indra" },
        { "Dog", "Rakshasa", "Brown", 8, "Cat's Eye", "Nirriti" },
        { "Monkey", "Manushya", "Black", 9, "Blue Sapphire", "Apas" },
        { "Mongoose", "Manushya", "Golden", 1, "Ruby", "Vishvedevas" },
        { "Monkey", "Deva", "Light Blue", 2, "Blue Sapphire", "Vishnu" },
        { "Lion", "Rakshasa", "Silver Grey", 3, "Ruby", "Vasus" },
        { "Horse", "Rakshasa", "Aquamarine", 4, "Hessonite", "Varuna" },
        { "Lion", "Manushya", "Silver Grey", 5, "Yellow Sapphire", "Aja Ekapada" },
        { "Cow", "Manushya", "Yellow", 6, "Blue Sapphire", "Ahir Budhnya" },
        { "Elephant", "Deva", "Brown", 7, "Yellow Sapphire", "Pushan" },
    } };

    // The traditional nadi runs Adi, Madhya, Antya and back, Antya, Madhya, Adi,
    // through each group of six nakshatras from Ashwini (Ashwini, Ardra and
    // Punarvasu are Adi; Krittika and Rohini Antya). Matching uses the same table.
    constexpr std::array<std::string_view, 6> NadiCycle { "Adi", "Madhya", "Antya", "Antya",
        "Madhya", "Adi" };

    // The Ghatak chakra: the lunar month and the weekday that are inauspicious
    // for a native, by the Moon's sign (Aries first), as the almanacs print it.
    struct GhatakEntry {
        std::string_view month;
        std::string_view weekday;
    };
    // Read with the same sign index as SignTable, so the two tables must keep the same order of
    // signs.
    constexpr std::array<GhatakEntry, 12> GhatakBySign { {
        { "Kartik", "Sunday" },
        { "Margashirsha", "Saturday" },
        { "Ashadha", "Monday" },
        { "Pausha", "Wednesday" },
        { "Jyeshtha", "Saturday" },
        { "Bhadrapada", "Saturday" },
        { "Magha", "Thursday" },
        { "Ashwin", "Friday" },
        { "Shravana", "Friday" },
        { "Vaishakha", "Tuesday" },
        { "Chaitra", "Thursday" },
        { "Phalguna", "Friday" },
    } };

    // The order matters: the metal advances one step with each pada, and each following sign
    // starts one step later, wrapping after Iron.
    constexpr std::array<std::string_view, 4> PayaMetals { "Silver", "Gold", "Copper", "Iron" };

} // namespace

// A Moon at 45 degrees, for example, has sign index 1 (Taurus), nakshatra index 3 and pada 2,
// which gives varna Vaishya, yoni Serpent, nadi Antya, paya Copper and lucky number 2.
AvakhadaChakra avakhadaChakraOfLongitude(double moonLongitudeDeg)
{
    // Has to come before the fold: NaN and infinity have no remainder by 360, so no usable table
    // index could be derived from them.
    if (!std::isfinite(moonLongitudeDeg))
        throw std::invalid_argument(
            "Moon longitude must be a finite number, got " + formatDouble(moonLongitudeDeg));
    // Any finite longitude is accepted, so 405 degrees reads as 45. All three indices below are
    // taken from this one folded value and therefore describe the same position.
    const double l = fposMod(moonLongitudeDeg, 360.0);
    const int sign = signIndexOfLongitude(l);
    const int nakshatra = nakshatraIndexOfLongitude(l);
    const int pada = padaOfLongitude(l);

    // The array subscripts do no range check, so these lookups rely on a sign index of 0 to 11 and
    // a nakshatra index of 0 to 26.
    const SignAttributes& bySign = SignTable[sign];
    const NakshatraAttributes& byNakshatra = NakshatraTable[nakshatra];
    AvakhadaChakra chakra;
    chakra.varna = std::string(bySign.varna);
    chakra.vashya = std::string(bySign.vashya);
    chakra.yoni = std::string(byNakshatra.yoni);
    chakra.gana = std::string(byNakshatra.gana);
    chakra.nadi = std::string(NadiCycle[nakshatra % 6]);
    // The pada counts from 1, so one is taken off: Aries pada 1 gives 0, Silver, and Pisces pada 4
    // gives 14 % 4 = 2, Copper.
    chakra.paya = std::string(PayaMetals[(sign + pada - 1) % 4]);
    chakra.month = std::string(GhatakBySign[sign].month);
    chakra.weekday = std::string(GhatakBySign[sign].weekday);
    chakra.colour = std::string(byNakshatra.colour);
    chakra.luckyNumber = byNakshatra.luckyNumber;
    chakra.stone = std::string(byNakshatra.stone);
    chakra.deity = std::string(byNakshatra.deity);
    chakra.moonSign = std::string(SignNames[sign]);
    chakra.moonNakshatra = std::string(NakshatraNames[nakshatra]);
    chakra.moonPada = pada;
    return chakra;
}

AvakhadaChakra avakhadaChakra(const VedicChart& chart)
{
    const ChartPlanet* moon = chart.planetEntry(Planet::moon);
    // A missing Moon is not an error here: the result keeps the defaults of its members. A Moon
    // with a non-finite longitude still throws, from the call below.
    if (moon == nullptr) return {};
    return avakhadaChakraOfLongitude(moon->longitude());
}

} // namespace velari::engine
