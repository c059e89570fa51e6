/*
 * Turns signs, nakshatras, longitudes and planet names into the groups and relation texts that the
 * match reads. The look-ups by name first search for an index and then read the header's tables
 * with it; a name that isn't found gives a fixed fallback instead of an error. The lord and
 * element relations compare one value from each partner, and their Hindi forms are picked from the
 * English result, so one rule decides the case for both languages.
 */
#include "engine/matching/match_tables.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <optional>
#include <utility>

namespace velari::engine {

namespace {

    // The order must stay that of VashyaGroupNames and VashyaPoints, since these values serve as
    // indices into them.
    enum Vashya { chatushpada, manava, jalachara, vanachara, keeta };

    // Whole signs; Sagittarius and Capricorn change group at 15°.
    constexpr std::array<int, 12> VashyaBySign { chatushpada, chatushpada, manava, jalachara,
        vanachara, manava, manava, keeta, -1, -1, manava, jalachara };

    std::optional<Planet> lordByName(std::string_view name)
    {
        for (Planet p : ClassicalPlanets)
            if (displayName(p) == name) return p;
        return std::nullopt;
    }

    std::optional<std::size_t> nakshatraIndexOf(std::string_view name)
    {
        for (std::size_t i = 0; i < NakshatraNames.size(); ++i)
            if (NakshatraNames[i] == name) return i;
        return std::nullopt;
    }

} // namespace

int vashyaGroupOfLongitude(double longitudeDeg)
{
    const int sign = signIndexOfLongitude(longitudeDeg);
    const bool firstHalf = degreeInSign(longitudeDeg) < 15.0;
    // The two split signs must be settled before the table is read, because their entries there
    // are -1 and no valid index. A longitude of 250° lies 10° into sign 8 and gives manava (1);
    // 256° lies 16° into it and gives chatushpada (0). Exactly 15° belongs to the second half.
    if (sign == 8) return firstHalf ? manava : chatushpada;
    if (sign == 9) return firstHalf ? chatushpada : jalachara;
    return VashyaBySign[sign];
}

std::string signLordName(int signIndex)
{
    // The index is wrapped, so a caller may count on past Pisces: sign 9 plus 6 is 15, which reads
    // entry 3.
    return std::string(displayName(signLords[posMod(signIndex, 12)]));
}

std::string_view signElement(std::string_view signName)
{
    const auto sign = signIndexOf(signName);
    return sign ? MatchSignTable[*sign].element : std::string_view("Water");
}

std::string_view rajjuOf(std::string_view nakshatraName)
{
    const auto n = nakshatraIndexOf(nakshatraName);
    return n ? RajjuNames[MatchNakshatraTable[*n].rajju] : std::string_view("Unknown");
}

std::string_view ganaOf(std::string_view nakshatraName)
{
    const auto n = nakshatraIndexOf(nakshatraName);
    return n ? GanaNames[MatchNakshatraTable[*n].gana] : std::string_view();
}

std::string_view hindiKootaName(std::string_view koota)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 8> Names { {
        { "Varna", "वर्ण" },
        { "Vashya", "वश्य" },
        { "Tara", "तारा" },
        { "Yoni", "योनि" },
        { "Graha Maitri", "ग्रह मैत्री" },
        { "Gana", "गण" },
        { "Bhakoot", "भकूट" },
        { "Nadi", "नाड़ी" },
    } };
    for (const auto& [en, hi] : Names)
        if (en == koota) return hi;
    // This fallback is a view of the caller's own text and lives only as long as that text does;
    // the Hindi names above are literals and outlive the call.
    return koota;
}

std::string lordRelation(std::string_view lordA, std::string_view lordB)
{
    const auto a = lordByName(lordA);
    const auto b = lordByName(lordB);
    // A missing planet ("—") has no lord, so two of them are not "the same lord".
    if (!a || !b) return "neutral or opposing lords";
    if (*a == *b) return "same lord";
    // Natural friendship need not be mutual, so both directions are asked and one is enough.
    if (naturalRelationship(*a, *b) == 1 || naturalRelationship(*b, *a) == 1)
        return "friendly lords";
    return "neutral or opposing lords";
}

bool lordsInHarmony(std::string_view lordA, std::string_view lordB)
{
    const auto a = lordByName(lordA);
    const auto b = lordByName(lordB);
    if (!a || !b) return false;
    return *a == *b || naturalRelationship(*a, *b) == 1 || naturalRelationship(*b, *a) == 1;
}

std::string lordRelationHi(std::string_view lordA, std::string_view lordB)
{
    // The comparison needs the exact English texts of lordRelation; a wording changed only there
    // would drop its case to the last line.
    const std::string relation = lordRelation(lordA, lordB);
    if (relation == "same lord") return "एक ही स्वामी";
    if (relation == "friendly lords") return "मित्र स्वामी";
    return "सम या शत्रु स्वामी";
}

std::string elementRelation(std::string_view elementA, std::string_view elementB)
{
    const auto pair = [&](std::string_view x, std::string_view y) {
        return (elementA == x && elementB == y) || (elementA == y && elementB == x);
    };
    if (pair("Fire", "Air") || pair("Earth", "Water")) return "Complementary elements";
    return "Different elements — adjust emotional style";
}

std::string elementRelationHi(std::string_view elementA, std::string_view elementB)
{
    if (elementRelation(elementA, elementB) == "Complementary elements") return "पूरक तत्व";
    return "भिन्न तत्व — भावनात्मक शैली में तालमेल बैठाएँ";
}

} // namespace velari::engine
