/*
 * Scores a bride's and a groom's Moon on the eight kootas of Gun Milan, worth 1 to 8 points in
 * turn and 36 together. Each scorer takes the bride's Moon first and the groom's second, reduces
 * both to a `MoonReading`, derives points from match tables or counting rules, and then picks
 * English and Hindi wording to suit the result. The scorers share no mutable state and do not call
 * one another, so they can run in any order; adding up the total is left to the caller. Swapping
 * the two Moons can change a score, since several rules have a direction. A longitude that is not
 * finite ends any of them with a `CalculationException`.
 */
#include "engine/matching/koota.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/matching/match_tables.h"
#include "engine/text/hindi_names.h"

#include <cmath>

namespace velari::engine {

namespace {

    // The index goes into the table unchecked here and in the helpers below, so a reading should
    // come from `moonReading`, which wraps the longitude before deriving the indexes.
    std::string signName(const MoonReading& m)
    {
        return str(SignNames[m.sign]);
    }
    std::string nakshatraName(const MoonReading& m)
    {
        return str(NakshatraNames[m.nakshatra]);
    }
    std::string hindiSign(const MoonReading& m)
    {
        return str(hindiSignName(m.sign));
    }
    // Goes through the English name rather than the index, unlike `hindiSign`, so the entries of
    // `NakshatraNames` double as lookup keys for the Hindi names.
    std::string hindiNakshatra(const MoonReading& m)
    {
        return str(hindiNakshatraName(NakshatraNames[m.nakshatra]));
    }
    // Takes a bare sign index and wraps it into 0 .. 11, so 12 reads as 0 and -1 as 11. The
    // scorers pass signs that are already in range.
    std::string hindiLord(int sign)
    {
        return str(hindiPlanetName(signLords[posMod(sign, 12)]));
    }
    // Gives the nakshatra's table entry by reference, without a copy. Its `yoni`, `gana` and
    // `nadi` are themselves indexes into the name and points tables.
    const MatchNakshatra& row(const MoonReading& m)
    {
        return MatchNakshatraTable[m.nakshatra];
    }

    // Fills the part that all kootas share; the caller then adds details, explanation and verdict.
    // The points must be final at this call, because the dosha flag is derived from them here and
    // is not refreshed if they change later.
    KootaScore score(std::string name, int maxPoints, double points, std::string weightLabel,
        std::string weightLabelHi)
    {
        KootaScore k;
        k.name = std::move(name);
        k.maxPoints = maxPoints;
        k.points = points;
        // Only a zero score counts as a dosha by default, so partial points such as 0.5 or 1.5
        // leave the flag false. `grahaMaitriKoota` replaces this with a wider rule, and a
        // cancelled dosha arrives with full points and so stays unflagged.
        k.isDosha = points == 0;
        k.weightLabel = std::move(weightLabel);
        k.weightLabelHi = std::move(weightLabelHi);
        return k;
    }

    // Counted inclusively: the nakshatra itself is count 1.
    int nakshatraCount(int from, int to)
    {
        // The result runs from 1 to 27 and wraps past the last nakshatra: from index 26 to index 0
        // the difference -26 becomes 1, giving count 2, while from 0 to 26 gives 27.
        return posMod(to - from, 27) + 1;
    }

    // Vipat (3rd), Pratyari (5th) and Naidhana (7th) of each group of nine
    // are the inauspicious taras; the rest give half of the koota each way.
    double taraPoints(int count)
    {
        // The ninth of each group leaves remainder 0 and so scores. The zero counts are 3, 5, 7,
        // then 12, 14, 16, then 21, 23, 25.
        const int r = count % 9;
        return r == 3 || r == 5 || r == 7 ? 0.0 : 1.5;
    }

    // Subtracting 1 before the remainder keeps the ninth tara at the last entry: count 9 gives
    // index 8 and count 10 starts again at 0. The count must be at least 1, since 0 would give
    // index -1.
    std::string_view taraName(int count)
    {
        return TaraNames[(count - 1) % 9];
    }

    // Same lord, or both friends, 5; friend and neutral 4; both neutral 3;
    // friend and enemy 1; neutral and enemy 0.5; both enemies 0.
    double maitriPoints(Planet a, Planet b)
    {
        // Settled first, so the relationship lookup is never asked how a planet stands to itself.
        if (a == b) return 5;
        // Both directions are read because natural friendship need not be mutual: one planet may
        // count the other as a friend and be held as neutral in return.
        const int ab = naturalRelationship(a, b);
        const int ba = naturalRelationship(b, a);
        // Each comparison adds 0 or 1, so both tallies run from 0 to 2. A value other than 1 or -1
        // counts as neutral.
        const int friends = (ab == 1) + (ba == 1);
        const int enemies = (ab == -1) + (ba == -1);
        if (friends == 2) return 5;
        if (friends == 1 && enemies == 0) return 4;
        if (friends == 0 && enemies == 0) return 3;
        // The order of the tests matters: friend with friend and friend with neutral have already
        // returned, so a single friend here is paired with an enemy. Moved above the 4-point test,
        // this line would swallow the friend and neutral case.
        if (friends == 1) return 1;
        // No friend is left at this point and at least one enemy is, so one enemy means the other
        // side is neutral.
        return enemies == 1 ? 0.5 : 0;
    }

} // namespace

// Turns a Moon's longitude into the sign, nakshatra and pada used by the scorers. All three come
// from the same wrapped value, so they agree with one another.
MoonReading moonReading(const ChartPlanet& moon)
{
    const double l = moon.longitude();
    // Checked before wrapping, because NaN or infinity has no remainder and would otherwise be
    // turned into meaningless table indexes.
    if (!std::isfinite(l))
        throw CalculationException(
            "Moon longitude must be a finite number, got " + formatDouble(l));
    // Brings the longitude into one turn of the zodiac. For example, 455 becomes 95, which lies in
    // sign index 3 and nakshatra index 7.
    const double longitude = fposMod(l, 360.0);
    return { longitude, signIndexOfLongitude(longitude), nakshatraIndexOfLongitude(longitude),
        padaOfLongitude(longitude) };
}

// Compares the varna ranks of the two Moon signs, where a smaller number is a higher varna. Bride
// 2 with groom 1 earns the point, as do equal ranks; bride 1 with groom 2 earns nothing and is
// flagged as a dosha.
KootaScore varnaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const int rankA = MatchSignTable[a.sign].varnaRank;
    const int rankB = MatchSignTable[b.sign].varnaRank;
    // Ranks start at 1 while the name tables start at 0, hence the subtraction here and in the
    // Hindi lookups below.
    const std::string varnaA = str(VarnaNames[rankA - 1]);
    const std::string varnaB = str(VarnaNames[rankB - 1]);
    // Rank 1 is the highest: the groom's varna equal to or above the bride's.
    KootaScore k = score("Varna", 1, rankB <= rankA ? 1 : 0,
        "1 pt — spiritual temperament (lowest weight)", "1 गुण — आध्यात्मिक स्वभाव (सबसे कम भार)");
    // The details are set before the branch because the mismatch explanation is built from them.
    k.detailA = varnaA + " (" + signName(a) + ")";
    k.detailB = varnaB + " (" + signName(b) + ")";
    k.detailAHi = str(HindiVarnaNames[rankA - 1]) + " (" + hindiSign(a) + ")";
    k.detailBHi = str(HindiVarnaNames[rankB - 1]) + " (" + hindiSign(b) + ")";
    if (k.points == 0) {
        k.explanation = k.detailA + " vs " + k.detailB
            + " — varna hierarchy mismatch in classical Gun Milan.";
        k.verdict = "Bride varna should not exceed groom — review tradition.";
        k.explanationHi = "वधू का वर्ण " + str(HindiVarnaNames[rankA - 1]) + " (" + hindiSign(a)
            + ") और वर का " + str(HindiVarnaNames[rankB - 1]) + " (" + hindiSign(b)
            + ") — वधू का वर्ण वर से ऊँचा है, जिसे गुण मिलान में वर्ण का दोष माना जाता है।";
        k.verdictHi = "वधू का वर्ण वर से ऊँचा न हो — परंपरा के अनुसार विचार करें।";
    } else {
        k.explanation = varnaA + " and " + varnaB
            + " are compatible — spiritual and ego levels align for marriage.";
        k.verdict = "Compatible spiritual temperament.";
        k.explanationHi = str(HindiVarnaNames[rankA - 1]) + " और " + str(HindiVarnaNames[rankB - 1])
            + " वर्ण अनुकूल हैं — विवाह के लिए दोनों का आध्यात्मिक स्तर और अहं मेल खाते हैं।";
        k.verdictHi = "आध्यात्मिक स्वभाव अनुकूल है।";
    }
    return k;
}

// Reads the points from a table with the bride's group as row and the groom's as column, then
// picks the wording by points rather than by comparing the groups.
KootaScore vashyaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    // The group is taken from the full longitude, not the sign index, so the position within a
    // sign is available to the lookup. The details still show the sign beside it.
    const int groupA = vashyaGroupOfLongitude(a.longitude);
    const int groupB = vashyaGroupOfLongitude(b.longitude);
    const std::string nameA = str(VashyaGroupNames[groupA]);
    const std::string nameB = str(VashyaGroupNames[groupB]);
    const std::string hindiA = str(HindiVashyaGroupNames[groupA]);
    const std::string hindiB = str(HindiVashyaGroupNames[groupB]);
    KootaScore k = score("Vashya", 2, VashyaPoints[groupA][groupB],
        "2 pts — mutual attraction & influence", "2 गुण — परस्पर आकर्षण और प्रभाव");
    k.detailA = nameA + " (" + signName(a) + ")";
    k.detailB = nameB + " (" + signName(b) + ")";
    k.detailAHi = hindiA + " (" + hindiSign(a) + ")";
    k.detailBHi = hindiB + " (" + hindiSign(b) + ")";
    // This wording names one group for both Moons, so it depends on the table giving 2 only where
    // row and column are the same group.
    if (k.points == 2) {
        k.verdict = "Strong mutual attraction and influence.";
        k.explanation
            = "Both Moons are " + nameA + " — the same vashya group supports mutual magnetism.";
        k.verdictHi = "परस्पर आकर्षण और प्रभाव प्रबल है।";
        k.explanationHi = "दोनों चंद्र " + hindiA + " वश्य के हैं — एक ही वश्य वर्ग परस्पर आकर्षण बढ़ाता है।";
    } else if (k.points >= 1) {
        k.verdict = "Moderate attraction — some adjustment needed.";
        k.explanation = nameA + " and " + nameB
            + " vashya — friendly groups allow mutual influence with some adjustment.";
        k.verdictHi = "आकर्षण मध्यम है — कुछ तालमेल बैठाना होगा।";
        k.explanationHi = hindiA + " और " + hindiB
            + " वश्य — मित्र वर्ग होने से परस्पर प्रभाव बना रहता है, थोड़े समझौते के साथ।";
    } else {
        // Any score below 1 ends here. A half point would get this wording too, yet not be flagged
        // as a dosha, since the flag needs exactly 0.
        k.verdict = "Weak vashya — dominance imbalance possible.";
        k.explanation = nameA + " and " + nameB
            + " vashya — distant groups may struggle with control dynamics.";
        k.verdictHi = "वश्य दुर्बल है — एक पक्ष का दबदबा हो सकता है।";
        k.explanationHi = hindiA + " और " + hindiB
            + " वश्य — दूर के वर्ग होने से संबंध में अधिकार को लेकर खींचतान हो सकती है।";
    }
    return k;
}

// Counts between the nakshatras in both directions and adds the two halves. With the bride at
// index 0 and the groom at index 2, the count is 3 one way, worth 0, and 26 back, remainder 8,
// worth 1.5: a mixed tara with 1.5 points. Moons in one nakshatra count 1 each way and earn all 3.
KootaScore taraKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    // The two counts are not interchangeable: for different nakshatras they add up to 29, so they
    // land on different taras and each has to be judged by itself.
    const int toGroom = nakshatraCount(a.nakshatra, b.nakshatra);
    const int toBride = nakshatraCount(b.nakshatra, a.nakshatra);
    KootaScore k = score("Tara", 3, taraPoints(toGroom) + taraPoints(toBride),
        "3 pts — Tara / star wellbeing", "3 गुण — तारा / सुख और कल्याण");
    // The stored index starts at 0; the text shows the customary number from 1 to 27.
    k.detailA = nakshatraName(a) + " (#" + std::to_string(a.nakshatra + 1) + ")";
    k.detailB = nakshatraName(b) + " (#" + std::to_string(b.nakshatra + 1) + ")";
    k.detailAHi = hindiNakshatra(a) + " (क्रमांक " + std::to_string(a.nakshatra + 1) + ")";
    k.detailBHi = hindiNakshatra(b) + " (क्रमांक " + std::to_string(b.nakshatra + 1) + ")";
    k.explanation = "Nakshatra count " + std::to_string(toGroom)
        + " → Tara: " + str(taraName(toGroom)) + "; back " + std::to_string(toBride)
        + " → Tara: " + str(taraName(toBride)) + ". "
        + (k.points == 3 ? "Favorable for longevity and mutual benefit."
                         : "Vipat/Pratyari/Naidhana tara may need remedial attention.");
    k.verdict = k.points == 3 ? "Auspicious tara — supports wellbeing."
        : k.points > 0        ? "Mixed tara — one direction is inauspicious."
                              : "Inauspicious tara — health or fortune stress possible.";
    // Indexes the Hindi names with the same arithmetic as `taraName`, so both name tables must
    // keep the same order.
    k.explanationHi = "वधू के नक्षत्र से वर के नक्षत्र तक गिनती " + std::to_string(toGroom) + " — "
        + str(HindiTaraNames[(toGroom - 1) % 9]) + " तारा; वर से वधू तक " + std::to_string(toBride)
        + " — " + str(HindiTaraNames[(toBride - 1) % 9]) + " तारा। "
        + (k.points == 3 ? "यह दीर्घायु और परस्पर हित के लिए शुभ है।"
                         : "विपत, प्रत्यरि या नैधन तारा के लिए उपाय पर ध्यान दें।");
    k.verdictHi = k.points == 3 ? "शुभ तारा — सुख और स्वास्थ्य में सहायक।"
        : k.points > 0          ? "मिश्रित तारा — एक ओर की गिनती अशुभ है।"
                                : "अशुभ तारा — स्वास्थ्य या भाग्य पर दबाव संभव है।";
    return k;
}

// Each nakshatra maps to a yoni animal, and the pair of animals is looked up with the bride's as
// row and the groom's as column.
KootaScore yoniKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const std::string animalA = str(YoniAnimals[row(a).yoni]);
    const std::string animalB = str(YoniAnimals[row(b).yoni]);
    // Kept as an integer, unlike the points of other kootas, so that the switch below can select
    // the wording by it.
    const int points = YoniPoints[row(a).yoni][row(b).yoni];
    const std::string hindiA = str(HindiYoniAnimals[row(a).yoni]);
    const std::string hindiB = str(HindiYoniAnimals[row(b).yoni]);
    KootaScore k = score(
        "Yoni", 4, points, "4 pts — Yoni / physical compatibility", "4 गुण — योनि / शारीरिक अनुकूलता");
    k.detailA = animalA + " (" + nakshatraName(a) + ")";
    k.detailB = animalB + " (" + nakshatraName(b) + ")";
    k.detailAHi = hindiA + " (" + hindiNakshatra(a) + ")";
    k.detailBHi = hindiB + " (" + hindiNakshatra(b) + ")";
    switch (points) {
    case 4:
        k.verdict = "Excellent physical and sexual compatibility.";
        // One animal stands for both people here, which holds as long as the table gives 4 only to
        // identical yonis.
        k.explanation = "Same yoni animal (" + animalA + ") — strong natural affinity.";
        k.verdictHi = "शारीरिक और दांपत्य अनुकूलता उत्तम है।";
        k.explanationHi = "दोनों की एक ही योनि (" + hindiA + ") — स्वाभाविक आकर्षण प्रबल है।";
        break;
    case 3:
        k.verdict = "Good physical compatibility — friendly yonis.";
        k.explanation = animalA + " and " + animalB + " are friendly yonis.";
        k.verdictHi = "शारीरिक अनुकूलता अच्छी है — योनियाँ मित्र हैं।";
        k.explanationHi = hindiA + " और " + hindiB + " मित्र योनियाँ हैं।";
        break;
    case 2:
        k.verdict = "Partial yoni match — moderate intimacy.";
        k.explanation = animalA + " and " + animalB + " are partially compatible yonis.";
        k.verdictHi = "योनि का मेल आंशिक है — दांपत्य सुख मध्यम रहता है।";
        k.explanationHi = hindiA + " और " + hindiB + " योनियाँ आंशिक रूप से अनुकूल हैं।";
        break;
    case 1:
        k.verdict = "Weak yoni match — physical adjustment needed.";
        k.explanation = animalA + " and " + animalB + " are unfriendly yonis.";
        k.verdictHi = "योनि का मेल दुर्बल है — शारीरिक तालमेल में समायोजन चाहिए।";
        k.explanationHi = hindiA + " और " + hindiB + " शत्रु योनियाँ हैं।";
        break;
    default:
        // Takes a score of 0, the one case that `score` has flagged as a dosha.
        k.verdict = "Yoni conflict — physical incompatibility flagged.";
        k.explanation = animalA + " vs " + animalB + " — opposing yonis in classical matching.";
        k.verdictHi = "योनियों में वैर है — शारीरिक अनुकूलता में बाधा आती है।";
        k.explanationHi = hindiA + " और " + hindiB + " — शास्त्रीय मिलान में ये परस्पर वैर वाली योनियाँ हैं।";
    }
    return k;
}

// Rates the friendship between the rulers of the two Moon signs. Aries and Scorpio, both ruled by
// Mars, get 5 without any relationship lookup.
KootaScore grahaMaitriKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const Planet lordA = signLords[a.sign];
    const Planet lordB = signLords[b.sign];
    KootaScore k = score("Graha Maitri", 5, maitriPoints(lordA, lordB),
        "5 pts — Graha Maitri / mental harmony", "5 गुण — ग्रह मैत्री / मानसिक सामंजस्य");
    // Widens the default rule: 0, 0.5 and 1 are all a dosha here, while two neutral lords with 3
    // points are not. It has to follow the `score` call, which sets the flag for zero only.
    k.isDosha = k.points < 3;
    // Tests the planets before the points because 5 is also the score of two different lords who
    // are mutual friends. Two neutral lords score 3 and so get the friction wording although they
    // are no dosha.
    const std::string relation = lordA == lordB ? "Same lord — excellent mental harmony"
        : k.points >= 4                         ? "Friendly lords — good intellectual rapport"
                                                : "Neutral/enemy lords — some mental friction";
    k.verdict = relation;
    const std::string relationHi = lordA == lordB ? "एक ही स्वामी — मानसिक सामंजस्य उत्तम है"
        : k.points >= 4                           ? "मित्र स्वामी — बौद्धिक तालमेल अच्छा है"
                                                  : "सम या शत्रु स्वामी — कुछ मानसिक मतभेद संभव हैं";
    k.verdictHi = relationHi;
    k.explanationHi = "चंद्र राशियों के स्वामी " + hindiLord(a.sign) + " और " + hindiLord(b.sign) + ": "
        + relationHi + "।";
    k.detailA = signLordName(a.sign) + " (" + signName(a) + ")";
    k.detailB = signLordName(b.sign) + " (" + signName(b) + ")";
    k.detailAHi = hindiLord(a.sign) + " (" + hindiSign(a) + ")";
    k.detailBHi = hindiLord(b.sign) + " (" + hindiSign(b) + ")";
    k.explanation = "Moon sign lords " + signLordName(a.sign) + " and " + signLordName(b.sign)
        + " — " + relation + ".";
    return k;
}

// Scores the temperaments of the two nakshatras. The explanation follows the gana pair while the
// verdict follows the points, so a change to the points table can alter one without the other.
KootaScore ganaKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const int ganaA = row(a).gana; // the bride's
    const int ganaB = row(b).gana; // the groom's
    // The groom's gana is the row and the bride's the column, the reverse of the Vashya and Yoni
    // lookups. Exchanging them would misread any pair whose points depend on who holds which gana.
    KootaScore k = score(
        "Gana", 6, GanaPoints[ganaB][ganaA], "6 pts — Gana / temperament", "6 गुण — गण / स्वभाव");
    const std::string nameA = str(GanaNames[ganaA]);
    const std::string nameB = str(GanaNames[ganaB]);
    k.detailA = nameA + " (" + nakshatraName(a) + ")";
    k.detailB = nameB + " (" + nakshatraName(b) + ")";
    k.detailAHi = str(HindiGanaNames[ganaA]) + " (" + hindiNakshatra(a) + ")";
    k.detailBHi = str(HindiGanaNames[ganaB]) + " (" + hindiNakshatra(b) + ")";
    // Index 2 is Rakshasa. Equal ganas must be tested first, or two Rakshasa Moons would be
    // described as a clash; after that, a pair without a 2 can only be Deva with Manushya, in
    // either order.
    if (ganaA == ganaB)
        k.explanation = "Both " + nameA + " gana — natural temperament alignment.";
    else if (ganaA != 2 && ganaB != 2)
        k.explanation = "Deva-Manushya pairing — acceptable with minor adjustment.";
    else
        k.explanation = nameA + " vs " + nameB
            + " — Rakshasa-Deva or Rakshasa-Manushya clash is traditionally difficult.";
    // The cut lies at 5 rather than 0, so a low but non-zero score is worded as a clash without
    // carrying the dosha flag.
    k.verdict = k.points < 5 ? "Gana clash — temperament mismatch."
                             : "Compatible temperament and nature.";
    const std::string hindiA = str(HindiGanaNames[ganaA]);
    const std::string hindiB = str(HindiGanaNames[ganaB]);
    if (ganaA == ganaB)
        k.explanationHi = "दोनों का " + hindiA + " गण है — स्वभाव में सहज मेल रहता है।";
    else if (ganaA != 2 && ganaB != 2)
        k.explanationHi = "देव और मनुष्य गण का मेल थोड़े समायोजन से स्वीकार्य है।";
    else
        k.explanationHi = hindiA + " और " + hindiB
            + " गण — राक्षस गण का देव या मनुष्य गण से मेल परंपरा में कठिन माना जाता है।";
    k.verdictHi
        = k.points < 5 ? "गण का टकराव है — स्वभाव में भिन्नता रहती है।" : "स्वभाव और प्रकृति अनुकूल हैं।";
    return k;
}

// Judges the distance between the two Moon signs. Aries to Scorpio, indexes 0 and 7, gives count 6
// and back 8, a dosha pair, but Mars rules both, so the full 7 points are kept and the result is
// marked as cancelled.
KootaScore bhakootKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    // Counted from the groom's Moon sign to the bride's, 1 .. 12.
    const int count = posMod(a.sign - b.sign, 12) + 1;
    // Different signs always give two counts that add up to 14, and one sign gives 1/1. The dosha
    // numbers therefore come in pairs, 2/12, 5/9 and 6/8, and testing `count` alone catches both
    // directions.
    const int back = posMod(b.sign - a.sign, 12) + 1;
    const bool dosha
        = count == 2 || count == 12 || count == 5 || count == 9 || count == 6 || count == 8;
    // Moons ruled by one planet cancel the dosha (Aries-Scorpio, Taurus-Libra,
    // Capricorn-Aquarius).
    const bool cancelled = dosha && signLords[a.sign] == signLords[b.sign];
    // A cancelled dosha scores like an allowed pair, which leaves `isDosha` false. `isCancelled`
    // and the cancellation text are what tells the two apart.
    KootaScore k = score("Bhakoot", 7, dosha && !cancelled ? 0 : 7,
        "7 pts — Bhakoot / family & prosperity", "7 गुण — भकूट / परिवार और समृद्धि");
    k.detailA = signName(a);
    k.detailB = signName(b);
    k.detailAHi = hindiSign(a);
    k.detailBHi = hindiSign(b);
    const std::string pairText = "Moon signs " + signName(a) + " and " + signName(b) + " ("
        + std::to_string(count) + "/" + std::to_string(back) + ")";
    const std::string counts = std::to_string(count) + "/" + std::to_string(back);
    const std::string pairHi
        = "चंद्र राशियाँ " + hindiSign(a) + " और " + hindiSign(b) + " (" + counts + ")";
    // Must come before the test for 7 points, which a cancelled pair would also pass. A shared
    // lord alone does not lead here: Gemini and Virgo are both ruled by Mercury but stand 10/4, so
    // they are simply an allowed pair.
    if (cancelled) {
        k.isCancelled = true;
        k.cancellation = "both Moon signs ruled by " + signLordName(a.sign);
        // Set before the Hindi explanation and verdict, which both quote it; the English reason
        // above serves its own texts in the same way.
        k.cancellationHi = "दोनों चंद्र राशियों का स्वामी " + hindiLord(a.sign);
        k.explanationHi
            = pairHi + " से भकूट दोष बनता है, पर वह भंग है: " + k.cancellationHi + " — पूरे 7 गुण मिलते हैं।";
        k.verdictHi = "भकूट दोष (" + counts + ") भंग है: " + k.cancellationHi + "।";
        k.explanation = pairText + " form a Bhakoot dosha, cancelled: " + k.cancellation
            + " — the full 7 points stand.";
        k.verdict = "Bhakoot dosha (" + std::to_string(count) + "/" + std::to_string(back)
            + "), cancelled: " + k.cancellation + ".";
    } else if (k.points == 7) {
        k.explanation = "Moon signs " + signName(a) + " and " + signName(b)
            + " form an allowed Bhakoot pair.";
        k.verdict = "Favorable Moon sign combination for family life.";
        k.explanationHi = "चंद्र राशियाँ " + hindiSign(a) + " और " + hindiSign(b) + " शुभ भकूट बनाती हैं।";
        k.verdictHi = "चंद्र राशियों का मेल गृहस्थ जीवन के लिए शुभ है।";
    } else {
        k.explanation
            = pairText + " create Bhakoot dosha — may affect prosperity or emotional security.";
        k.verdict = "Bhakoot dosha — financial or family harmony risk.";
        k.explanationHi = pairHi + " से भकूट दोष बनता है — समृद्धि या भावनात्मक सुरक्षा प्रभावित हो सकती है।";
        k.verdictHi = "भकूट दोष है — धन या पारिवारिक सामंजस्य पर आंच आ सकती है।";
    }
    return k;
}

// Gives all 8 points or none. Different nadis pass; a shared nadi fails unless both Moons stand in
// one nakshatra but in different padas. Two different nakshatras of the same nadi score 0 whatever
// their padas are.
KootaScore nadiKoota(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const bool sameNadi = row(a).nadi == row(b).nadi;
    // Takes both conditions together: nakshatra index 7 in padas 1 and 3 cancels the dosha, while
    // the same nakshatra with pada 1 on both sides does not.
    const bool cancelled = sameNadi && a.nakshatra == b.nakshatra && a.pada != b.pada;
    KootaScore k = score("Nadi", 8, sameNadi && !cancelled ? 0 : 8,
        "8 pts — Nadi / health & progeny (highest weight)",
        "8 गुण — नाड़ी / स्वास्थ्य और संतान (सबसे अधिक भार)");
    const std::string nadiA = str(NadiNames[row(a).nadi]);
    const std::string nadiB = str(NadiNames[row(b).nadi]);
    k.detailA = nadiA + " (" + nakshatraName(a) + " P" + std::to_string(a.pada) + ")";
    k.detailB = nadiB + " (" + nakshatraName(b) + " P" + std::to_string(b.pada) + ")";
    const std::string hindiA = str(HindiNadiNames[row(a).nadi]);
    const std::string hindiB = str(HindiNadiNames[row(b).nadi]);
    k.detailAHi = hindiA + " (" + hindiNakshatra(a) + " चरण " + std::to_string(a.pada) + ")";
    k.detailBHi = hindiB + " (" + hindiNakshatra(b) + " चरण " + std::to_string(b.pada) + ")";
    // Tested ahead of the 8-point branch, because a cancelled dosha also scores 8 and would
    // otherwise be described as two different nadis.
    if (cancelled) {
        k.isCancelled = true;
        // Naming the bride's nakshatra is enough, since cancellation requires the groom's to be
        // the same.
        k.cancellation = "both Moons in " + nakshatraName(a) + ", in different padas";
        k.cancellationHi = "दोनों चंद्र " + hindiNakshatra(a) + " नक्षत्र में, भिन्न चरणों में";
        k.explanationHi = "दोनों की " + hindiA + " नाड़ी है, पर दोष भंग है: " + k.cancellationHi
            + " (चरण " + std::to_string(a.pada) + " और " + std::to_string(b.pada)
            + ") — पूरे 8 गुण मिलते हैं।";
        // Keeps the nadi name up to its first space. If there is none, `find` returns `npos` and
        // `substr` yields the whole name. Cutting at an ASCII space cannot split a Devanagari
        // character in UTF-8.
        k.verdictHi = "एक ही नाड़ी (" + hindiA.substr(0, hindiA.find(' '))
            + "), पर दोष भंग: " + k.cancellationHi + "।";
        const std::string shortNadi = nadiA.substr(0, nadiA.find(' '));
        k.explanation = "Both share " + nadiA + " nadi, cancelled: " + k.cancellation + " (P"
            + std::to_string(a.pada) + " and P" + std::to_string(b.pada)
            + ") — the full 8 points stand.";
        k.verdict = "Same nadi (" + shortNadi + "), cancelled: " + k.cancellation + ".";
    } else if (k.points == 8) {
        k.explanation = nadiA + " and " + nadiB + " are different — supports vitality and progeny.";
        k.verdict = "Different nadi — excellent for health of offspring.";
        k.explanationHi
            = hindiA + " और " + hindiB + " नाड़ियाँ भिन्न हैं — यह स्वास्थ्य और संतान के लिए शुभ है।";
        k.verdictHi = "भिन्न नाड़ी — संतान के स्वास्थ्य के लिए उत्तम।";
    } else {
        // Reached with 0 points, when the nadi is shared and nothing cancels it, so one name again
        // serves for both people.
        k.explanation = "Both share " + nadiA
            + " nadi — classical Nadi dosha; health and children need careful review.";
        k.verdict = "Same nadi dosha — highest-weight koota concern.";
        k.explanationHi = "दोनों की " + hindiA
            + " नाड़ी — शास्त्रीय नाड़ी दोष; स्वास्थ्य और संतान के विषय में सावधानी से विचार करें।";
        k.verdictHi = "एक ही नाड़ी — नाड़ी दोष, गुण मिलान में सबसे भारी दोष।";
    }
    return k;
}

} // namespace velari::engine
