#include "engine/matching/koota.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/matching/match_tables.h"

#include <cmath>

namespace velari::engine {

namespace {

    std::string signName(const MoonReading& m)
    {
        return str(SignNames[m.sign]);
    }
    std::string nakshatraName(const MoonReading& m)
    {
        return str(NakshatraNames[m.nakshatra]);
    }
    const MatchNakshatra& row(const MoonReading& m)
    {
        return MatchNakshatraTable[m.nakshatra];
    }

    KootaScore score(std::string name, int maxPoints, double points, std::string weightLabel)
    {
        KootaScore k;
        k.name = std::move(name);
        k.maxPoints = maxPoints;
        k.points = points;
        k.isDosha = points == 0;
        k.weightLabel = std::move(weightLabel);
        return k;
    }

    // Counted inclusively: the nakshatra itself is count 1.
    int nakshatraCount(int from, int to)
    {
        return posMod(to - from, 27) + 1;
    }

    // Vipat (3rd), Pratyari (5th) and Naidhana (7th) of each group of nine
    // are the inauspicious taras; the rest give half of the koota each way.
    double taraPoints(int count)
    {
        const int r = count % 9;
        return r == 3 || r == 5 || r == 7 ? 0.0 : 1.5;
    }

    std::string_view taraName(int count)
    {
        return TaraNames[(count - 1) % 9];
    }

    // Same lord, or both friends, 5; friend and neutral 4; both neutral 3;
    // friend and enemy 1; neutral and enemy 0.5; both enemies 0.
    double maitriPoints(Planet a, Planet b)
    {
        if (a == b) return 5;
        const int ab = naturalRelationship(a, b);
        const int ba = naturalRelationship(b, a);
        const int friends = (ab == 1) + (ba == 1);
        const int enemies = (ab == -1) + (ba == -1);
        if (friends == 2) return 5;
        if (friends == 1 && enemies == 0) return 4;
        if (friends == 0 && enemies == 0) return 3;
        if (friends == 1) return 1;
        return enemies == 1 ? 0.5 : 0;
    }

} // namespace

MoonReading moonReading(const ChartPlanet& moon)
{
    const double l = moon.longitude();
    if (!std::isfinite(l))
        throw CalculationException(
            "Moon longitude must be a finite number, got " + formatDouble(l));
    const double longitude = fposMod(l, 360.0);
    return { longitude, signIndexOfLongitude(longitude), nakshatraIndexOfLongitude(longitude),
        padaOfLongitude(longitude) };
}

KootaScore varnaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const int rankA = MatchSignTable[a.sign].varnaRank;
    const int rankB = MatchSignTable[b.sign].varnaRank;
    const std::string varnaA = str(VarnaNames[rankA - 1]);
    const std::string varnaB = str(VarnaNames[rankB - 1]);
    // Rank 1 is the highest: the groom's varna equal to or above the bride's.
    KootaScore k
        = score("Varna", 1, rankB <= rankA ? 1 : 0, "1 pt — spiritual temperament (lowest weight)");
    k.detailA = varnaA + " (" + signName(a) + ")";
    k.detailB = varnaB + " (" + signName(b) + ")";
    if (k.points == 0) {
        k.explanation = k.detailA + " vs " + k.detailB
            + " — varna hierarchy mismatch in classical Gun Milan.";
        k.verdict = "Bride varna should not exceed groom — review tradition.";
    } else {
        k.explanation = varnaA + " and " + varnaB
            + " are compatible — spiritual and ego levels align for marriage.";
        k.verdict = "Compatible spiritual temperament.";
    }
    return k;
}

KootaScore vashyaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const int groupA = vashyaGroupOfLongitude(a.longitude);
    const int groupB = vashyaGroupOfLongitude(b.longitude);
    const std::string nameA = str(VashyaGroupNames[groupA]);
    const std::string nameB = str(VashyaGroupNames[groupB]);
    KootaScore k
        = score("Vashya", 2, VashyaPoints[groupA][groupB], "2 pts — mutual attraction & influence");
    k.detailA = nameA + " (" + signName(a) + ")";
    k.detailB = nameB + " (" + signName(b) + ")";
    if (k.points == 2) {
        k.verdict = "Strong mutual attraction and influence.";
        k.explanation
            = "Both Moons are " + nameA + " — the same vashya group supports mutual magnetism.";
    } else if (k.points >= 1) {
        k.verdict = "Moderate attraction — some adjustment needed.";
        k.explanation = nameA + " and " + nameB
            + " vashya — friendly groups allow mutual influence with some adjustment.";
    } else {
        k.verdict = "Weak vashya — dominance imbalance possible.";
        k.explanation = nameA + " and " + nameB
            + " vashya — distant groups may struggle with control dynamics.";
    }
    return k;
}

KootaScore taraKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const int toGroom = nakshatraCount(a.nakshatra, b.nakshatra);
    const int toBride = nakshatraCount(b.nakshatra, a.nakshatra);
    KootaScore k = score(
        "Tara", 3, taraPoints(toGroom) + taraPoints(toBride), "3 pts — Tara / star wellbeing");
    k.detailA = nakshatraName(a) + " (#" + std::to_string(a.nakshatra + 1) + ")";
    k.detailB = nakshatraName(b) + " (#" + std::to_string(b.nakshatra + 1) + ")";
    k.explanation = "Nakshatra count " + std::to_string(toGroom)
        + " → Tara: " + str(taraName(toGroom)) + "; back " + std::to_string(toBride)
        + " → Tara: " + str(taraName(toBride)) + ". "
        + (k.points == 3 ? "Favorable for longevity and mutual benefit."
                         : "Vipat/Pratyari/Naidhana tara may need remedial attention.");
    k.verdict = k.points == 3 ? "Auspicious tara — supports wellbeing."
        : k.points > 0        ? "Mixed tara — one direction is inauspicious."
                              : "Inauspicious tara — health or fortune stress possible.";
    return k;
}

KootaScore yoniKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const std::string animalA = str(YoniAnimals[row(a).yoni]);
    const std::string animalB = str(YoniAnimals[row(b).yoni]);
    const int points = YoniPoints[row(a).yoni][row(b).yoni];
    KootaScore k = score("Yoni", 4, points, "4 pts — Yoni / physical compatibility");
    k.detailA = animalA + " (" + nakshatraName(a) + ")";
    k.detailB = animalB + " (" + nakshatraName(b) + ")";
    switch (points) {
    case 4:
        k.verdict = "Excellent physical and sexual compatibility.";
        k.explanation = "Same yoni animal (" + animalA + ") — strong natural affinity.";
        break;
    case 3:
        k.verdict = "Good physical compatibility — friendly yonis.";
        k.explanation = animalA + " and " + animalB + " are friendly yonis.";
        break;
    case 2:
        k.verdict = "Partial yoni match — moderate intimacy.";
        k.explanation = animalA + " and " + animalB + " are partially compatible yonis.";
        break;
    case 1:
        k.verdict = "Weak yoni match — physical adjustment needed.";
        k.explanation = animalA + " and " + animalB + " are unfriendly yonis.";
        break;
    default:
        k.verdict = "Yoni conflict — physical incompatibility flagged.";
        k.explanation = animalA + " vs " + animalB + " — opposing yonis in classical matching.";
    }
    return k;
}

KootaScore grahaMaitriKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const Planet lordA = signLords[a.sign];
    const Planet lordB = signLords[b.sign];
    KootaScore k = score(
        "Graha Maitri", 5, maitriPoints(lordA, lordB), "5 pts — Graha Maitri / mental harmony");
    k.isDosha = k.points < 3;
    const std::string relation = lordA == lordB ? "Same lord — excellent mental harmony"
        : k.points >= 4                         ? "Friendly lords — good intellectual rapport"
                                                : "Neutral/enemy lords — some mental friction";
    k.verdict = relation;
    k.detailA = signLordName(a.sign) + " (" + signName(a) + ")";
    k.detailB = signLordName(b.sign) + " (" + signName(b) + ")";
    k.explanation = "Moon sign lords " + signLordName(a.sign) + " and " + signLordName(b.sign)
        + " — " + relation + ".";
    return k;
}

KootaScore ganaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const int ganaA = row(a).gana; // the bride's
    const int ganaB = row(b).gana; // the groom's
    KootaScore k = score("Gana", 6, GanaPoints[ganaB][ganaA], "6 pts — Gana / temperament");
    const std::string nameA = str(GanaNames[ganaA]);
    const std::string nameB = str(GanaNames[ganaB]);
    k.detailA = nameA + " (" + nakshatraName(a) + ")";
    k.detailB = nameB + " (" + nakshatraName(b) + ")";
    if (ganaA == ganaB)
        k.explanation = "Both " + nameA + " gana — natural temperament alignment.";
    else if (ganaA != 2 && ganaB != 2)
        k.explanation = "Deva-Manushya pairing — acceptable with minor adjustment.";
    else
        k.explanation = nameA + " vs " + nameB
            + " — Rakshasa-Deva or Rakshasa-Manushya clash is traditionally difficult.";
    k.verdict = k.points < 5 ? "Gana clash — temperament mismatch."
                             : "Compatible temperament and nature.";
    return k;
}

KootaScore bhakootKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    // Counted from the groom's Moon sign to the bride's, 1 .. 12.
    const int count = posMod(a.sign - b.sign, 12) + 1;
    const int back = posMod(b.sign - a.sign, 12) + 1;
    const bool dosha
        = count == 2 || count == 12 || count == 5 || count == 9 || count == 6 || count == 8;
    // Moons ruled by one planet cancel the dosha (Aries-Scorpio, Taurus-Libra,
    // Capricorn-Aquarius).
    const bool cancelled = dosha && signLords[a.sign] == signLords[b.sign];
    KootaScore k
        = score("Bhakoot", 7, dosha && !cancelled ? 0 : 7, "7 pts — Bhakoot / family & prosperity");
    k.detailA = signName(a);
    k.detailB = signName(b);
    const std::string pairText = "Moon signs " + signName(a) + " and " + signName(b) + " ("
        + std::to_string(count) + "/" + std::to_string(back) + ")";
    if (cancelled) {
        k.isCancelled = true;
        k.cancellation = "both Moon signs ruled by " + signLordName(a.sign);
        k.explanation = pairText + " form a Bhakoot dosha, cancelled: " + k.cancellation
            + " — the full 7 points stand.";
        k.verdict = "Bhakoot dosha (" + std::to_string(count) + "/" + std::to_string(back)
            + "), cancelled: " + k.cancellation + ".";
    } else if (k.points == 7) {
        k.explanation = "Moon signs " + signName(a) + " and " + signName(b)
            + " form an allowed Bhakoot pair.";
        k.verdict = "Favorable Moon sign combination for family life.";
    } else {
        k.explanation
            = pairText + " create Bhakoot dosha — may affect prosperity or emotional security.";
        k.verdict = "Bhakoot dosha — financial or family harmony risk.";
    }
    return k;
}

KootaScore nadiKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const bool sameNadi = row(a).nadi == row(b).nadi;
    const bool cancelled = sameNadi && a.nakshatra == b.nakshatra && a.pada != b.pada;
    KootaScore k = score("Nadi", 8, sameNadi && !cancelled ? 0 : 8,
        "8 pts — Nadi / health & progeny (highest weight)");
    const std::string nadiA = str(NadiNames[row(a).nadi]);
    const std::string nadiB = str(NadiNames[row(b).nadi]);
    k.detailA = nadiA + " (" + nakshatraName(a) + " P" + std::to_string(a.pada) + ")";
    k.detailB = nadiB + " (" + nakshatraName(b) + " P" + std::to_string(b.pada) + ")";
    if (cancelled) {
        k.isCancelled = true;
        k.cancellation = "both Moons in " + nakshatraName(a) + ", in different padas";
        const std::string shortNadi = nadiA.substr(0, nadiA.find(' '));
        k.explanation = "Both share " + nadiA + " nadi, cancelled: " + k.cancellation + " (P"
            + std::to_string(a.pada) + " and P" + std::to_string(b.pada)
            + ") — the full 8 points stand.";
        k.verdict = "Same nadi (" + shortNadi + "), cancelled: " + k.cancellation + ".";
    } else if (k.points == 8) {
        k.explanation = nadiA + " and " + nadiB + " are different — supports vitality and progeny.";
        k.verdict = "Different nadi — excellent for health of offspring.";
    } else {
        k.explanation = "Both share " + nadiA
            + " nadi — classical Nadi dosha; health and children need careful review.";
        k.verdict = "Same nadi dosha — highest-weight koota concern.";
    }
    return k;
}

} // namespace velari::engine
