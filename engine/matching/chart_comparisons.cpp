/*
 * Compares two birth charts point by point and words the result in English and Hindi. The Moon
 * comparisons work from the nakshatra and sign tables, the Navamsha and Saptamsha ones first
 * derive a divisional chart for each side, and the seventh lord and karaka ones read the birth
 * charts directly. Each comparison fills its fields first and then adds sentences to its
 * summaries, many of them only when a condition holds. A body the chart lacks is carried along as
 * a dash, which never counts as a match in the sign comparisons of planets.
 */
#include "engine/matching/chart_comparisons.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/text_util.h"

#include "engine/chart/dignity.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"
#include "engine/matching/koota.h"
#include "engine/matching/match_tables.h"
#include "engine/text/hindi_names.h"
#include "engine/varga/varga_chart.h"

#include <cstdlib>

namespace velari::engine {

namespace {

    // Stands in for the sign or lord of a body that a chart lacks. It is compared by content, so
    // code that tests for absence must use this constant and not a similar dash.
    constexpr const char* Missing = "—";

    // Lines of one summary are joined by a single blank.
    void addLine(std::string& summary, const std::string& line)
    {
        if (!summary.empty()) summary += ' ';
        summary += line;
    }

    // A comparison's line in both languages, each into its own summary.
    template <typename Comparison>
    void addPair(Comparison& c, const std::string& en, const std::string& hi)
    {
        // Both languages are written in one call so that the summaries keep the same sentences in
        // the same order. The template accepts any comparison with the fields `summary` and
        // `summaryHi`.
        addLine(c.summary, en);
        addLine(c.summaryHi, hi);
    }

    std::string joinedOrNone(const std::vector<std::string>& names)
    {
        if (names.empty()) return "none";
        std::string text;
        for (const auto& name : names) {
            if (!text.empty()) text += ", ";
            text += name;
        }
        return text;
    }

    // "कोई नहीं" for none, else the Hindi names joined by ", ".
    std::string joinedHindiOrNone(const std::vector<std::string>& names)
    {
        if (names.empty()) return "कोई नहीं";
        std::string text;
        for (const auto& name : names) {
            if (!text.empty()) text += ", ";
            text += hindiName(name);
        }
        return text;
    }

    // A sign's or a planet's Hindi name; "—" stays.
    std::string hi(const std::string& name)
    {
        return hindiName(name);
    }

    // How the lords of two signs stand, as a sentence: one lord, friends, or
    // neutral or enemies.
    std::string signLordsSentenceHi(std::string_view lordA, std::string_view lordB)
    {
        // The wording returned by lordRelation serves as the key here. If it were reworded there,
        // friends and a shared lord would both fall through to the last sentence.
        const std::string relation = lordRelation(lordA, lordB);
        if (relation == "same lord") return "दोनों राशियों का स्वामी एक ही है";
        if (relation == "friendly lords") return "दोनों राशियों के स्वामी मित्र हैं";
        return "दोनों राशियों के स्वामी सम या शत्रु हैं";
    }

    std::string vargaSignOf(const VargaChart& chart, std::string_view body)
    {
        const VargaPlacement* p = chart.placementOf(body);
        return p ? p->signName : std::string(Missing);
    }

    // Equal and known: two missing planets do not make a match.
    bool sameKnown(const std::string& a, const std::string& b)
    {
        return a == b && a != Missing;
    }

    std::string lordOfSignNamed(const std::string& signName)
    {
        // A name that is no sign, the dash included, gives the dash again, so an absent planet
        // leads to an absent lord without a special case in the callers.
        const auto sign = signIndexOf(signName);
        return sign ? signLordName(*sign) : std::string(Missing);
    }

    std::string signAfter(int signIndex, int places)
    {
        // `places` counts steps beyond the starting sign, so a house number goes in less one: 6
        // for the seventh, 4 for the fifth. From index 9, six places give 15, which wraps to 3.
        return str(SignNames[posMod(signIndex + places, 12)]);
    }

} // namespace

std::string signOfPlanet(const VedicChart& chart, Planet planet)
{
    // The sign comes from the longitude alone; a planet the chart lacks yields the dash, which
    // lordOfSignNamed then passes on.
    const ChartPlanet* p = chart.planetEntry(planet);
    return p ? str(SignNames[signIndexOfLongitude(p->longitude())]) : std::string(Missing);
}

// Finds the house of a planet given by its display name. Houses start at 1, so 0 is free to mean
// that the name is not a classical planet or that the chart has no entry for it; callers test for
// a value above 0 before they print it.
int houseOfLord(const VedicChart& chart, std::string_view lordName)
{
    for (Planet p : ClassicalPlanets)
        if (displayName(p) == lordName) {
            const ChartPlanet* entry = chart.planetEntry(p);
            return entry ? entry->house : 0;
        }
    return 0;
}

std::vector<std::string> seventhHouseOccupants(const VedicChart& chart)
{
    std::vector<std::string> names;
    // The names stay in English here, since the Hindi summary translates them later from this same
    // list.
    for (const ChartPlanet& p : chart.planetsInHouse(7))
        names.emplace_back(displayName(p.planet()));
    return names;
}

// Tells whether both Moon nakshatras belong to one rajju group, with an English sentence for
// either outcome. The flag is true when the dosha is present, not when the pair passes, so a
// caller must not read it as success.
std::pair<bool, std::string> rajjuCheck(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const std::string groupA = str(RajjuNames[MatchNakshatraTable[a.nakshatra].rajju]);
    const std::string groupB = str(RajjuNames[MatchNakshatraTable[b.nakshatra].rajju]);
    if (groupA == groupB)
        return { true,
            "Rajju dosha: both Moon nakshatras fall in " + groupA
                + " — longevity/travel concerns in tradition." };
    return { false,
        "Rajju clear: " + str(NakshatraNames[a.nakshatra]) + " (" + groupA + ") vs "
            + str(NakshatraNames[b.nakshatra]) + " (" + groupB + ")." };
}

std::string rajjuTextHi(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    // The groups are compared by index here and by English name in rajjuCheck. The two texts agree
    // as long as each index has a name of its own in RajjuNames.
    const int rajjuA = MatchNakshatraTable[a.nakshatra].rajju;
    const int rajjuB = MatchNakshatraTable[b.nakshatra].rajju;
    const std::string groupA = str(HindiRajjuNames[rajjuA]);
    if (rajjuA == rajjuB)
        return "रज्जु दोष: दोनों के चंद्र नक्षत्र " + groupA
            + " रज्जु में हैं — परंपरा में इसे आयु और यात्रा की चिंता माना जाता है।";
    return "रज्जु दोष नहीं: " + str(hindiNakshatraName(NakshatraNames[a.nakshatra])) + " का " + groupA
        + " रज्जु और " + str(hindiNakshatraName(NakshatraNames[b.nakshatra])) + " का "
        + str(HindiRajjuNames[rajjuB]) + " रज्जु।";
}

// Builds the table that sets the two Moons side by side. Sign, nakshatra and pada are read once
// for each Moon, and the rows then take their values from the tables at those indices, so all rows
// describe the same two positions.
std::vector<MoonComparisonRow> moonComparison(const ChartPlanet& moonA, const ChartPlanet& moonB)
{
    const MoonReading a = moonReading(moonA);
    const MoonReading b = moonReading(moonB);
    const MatchNakshatra& rowA = MatchNakshatraTable[a.nakshatra];
    const MatchNakshatra& rowB = MatchNakshatraTable[b.nakshatra];
    // The absolute difference of the two sign indices, so swapping the Moons changes nothing: 2
    // and 7 give 5 either way, and 0 means the same rashi.
    const int apart = std::abs(a.sign - b.sign);
    const std::string elementA = str(MatchSignTable[a.sign].element);
    const std::string elementB = str(MatchSignTable[b.sign].element);
    const std::string lordA = signLordName(a.sign);
    const std::string lordB = signLordName(b.sign);
    // The Nadi row speaks as the koota does: a dosha its exception cancelled
    // says so and why.
    const KootaScore nadi = nadiKoota(moonA, moonB);
    const std::string nadiA = str(NadiNames[rowA.nadi]);
    // The cancelled case is tested first, because equal nadis alone would still be reported as a
    // risk. Only the first word of the nadi's name is quoted; a name without a blank is quoted
    // whole, since the failed search makes substr run to the end.
    const std::string nadiNote = nadi.isCancelled
        ? "Same nadi (" + nadiA.substr(0, nadiA.find(' ')) + "), cancelled: " + nadi.cancellation
        : rowA.nadi == rowB.nadi ? "Same nadi — dosha risk"
                                 : "Different nadi — favorable";
    const std::string nadiHi = str(HindiNadiNames[rowA.nadi]);
    // Takes the same three branches as the English note, in the same order; a change to one needs
    // the same change in the other.
    const std::string nadiNoteHi = nadi.isCancelled ? "एक ही नाड़ी ("
            + nadiHi.substr(0, nadiHi.find(' ')) + "), पर दोष भंग: " + nadi.cancellationHi
        : rowA.nadi == rowB.nadi ? "एक ही नाड़ी — दोष की आशंका"
                                 : "भिन्न नाड़ी — शुभ";
    // The pada is appended as a short mark, so a Moon in the second pada shows its nakshatra
    // followed by "P2".
    const auto nakshatra = [](const MoonReading& m) {
        return str(NakshatraNames[m.nakshatra]) + " P" + std::to_string(m.pada);
    };
    // Each row holds the label, the value for A, the value for B, the English note and the Hindi
    // note, in that order. Labels and values are English in both cases; only the notes come in two
    // languages. The element relation is asked for only when the elements differ, as equal ones
    // have their own sentence.
    return {
        { "Moon sign", str(SignNames[a.sign]), str(SignNames[b.sign]),
            apart == 0 ? "Same rashi — deep emotional mirroring"
                       : std::to_string(apart) + " signs apart",
            apart == 0 ? "एक ही राशि — गहरा भावनात्मक तालमेल"
                       : std::to_string(apart) + " राशियों का अंतर" },
        { "Element", elementA, elementB,
            elementA == elementB ? "Same element — natural empathy"
                                 : elementRelation(elementA, elementB),
            elementA == elementB ? "एक ही तत्व — सहज सहानुभूति"
                                 : elementRelationHi(elementA, elementB) },
        { "Nakshatra", nakshatra(a), nakshatra(b), "Basis for Tara, Yoni, Gana, Nadi kootas",
            "तारा, योनि, गण और नाड़ी कूटों का आधार" },
        { "Sign lord", lordA, lordB, lordRelation(lordA, lordB), lordRelationHi(lordA, lordB) },
        { "Gana", str(GanaNames[rowA.gana]), str(GanaNames[rowB.gana]),
            rowA.gana == rowB.gana ? "Matching temperament" : "Review Gana koota",
            rowA.gana == rowB.gana ? "स्वभाव का मेल" : "गण कूट पर विचार करें" },
        { "Nadi", nadiA, str(NadiNames[rowB.nadi]), nadiNote, nadiNoteHi },
        { "Rajju", str(RajjuNames[rowA.rajju]), str(RajjuNames[rowB.rajju]),
            rowA.rajju == rowB.rajju ? "Same rajju — traditional dosha" : "Different rajju — OK",
            rowA.rajju == rowB.rajju ? "एक ही रज्जु — पारंपरिक दोष" : "भिन्न रज्जु — शुभ" },
    };
}

// Compares the D9 charts of both sides. All fields are filled before any sentence is written; the
// Moon always gets a line, whether it matches or not, while the other points are mentioned only
// when they agree. A summary with a single sentence therefore means that none of the other points
// matched.
NavamshaComparison navamshaComparison(const VedicChart& a, const VedicChart& b)
{
    const VargaChart d9a = vargaChart(a, VargaType::d9);
    const VargaChart d9b = vargaChart(b, VargaType::d9);
    NavamshaComparison c;
    c.moonA = vargaSignOf(d9a, "Moon");
    c.moonB = vargaSignOf(d9b, "Moon");
    // Plain equality would turn two absent Moons into a match, as both carry the dash.
    c.moonMatch = sameKnown(c.moonA, c.moonB);
    c.lagnaA = d9a.lagnaSign;
    c.lagnaB = d9b.lagnaSign;
    c.lagnaMatch = c.lagnaA == c.lagnaB;
    c.venusA = vargaSignOf(d9a, "Venus");
    c.venusB = vargaSignOf(d9b, "Venus");
    c.jupiterA = vargaSignOf(d9a, "Jupiter");
    c.jupiterB = vargaSignOf(d9b, "Jupiter");
    // The lagna itself counts as the first house, so the seventh lies six signs on: a lagna at
    // index 8 gives 14, which wraps to 2.
    c.seventhSignA = signAfter(d9a.lagnaSignIndex, 6);
    c.seventhSignB = signAfter(d9b.lagnaSignIndex, 6);
    c.seventhLordA = lordOfSignNamed(c.seventhSignA);
    c.seventhLordB = lordOfSignNamed(c.seventhSignB);

    // A Moon missing from either chart also takes the second branch, with the dash shown in place
    // of its sign.
    if (c.moonMatch)
        addPair(c,
            "D9 Moon signs align (" + c.moonA + ") — emotional depth in marriage is supported.",
            "नवांश (D9) में दोनों के चंद्र एक ही राशि (" + hi(c.moonA)
                + ") में हैं — विवाह में भावनात्मक गहराई को बल मिलता है।");
    else
        addPair(c,
            "D9 Moon differs (" + c.moonA + " vs " + c.moonB
                + ") — review emotional needs and family expectations.",
            "नवांश (D9) में चंद्र की राशियाँ भिन्न हैं (" + hi(c.moonA) + " और " + hi(c.moonB)
                + ") — भावनात्मक आवश्यकताओं और परिवार की अपेक्षाओं पर विचार करें।");
    if (c.lagnaMatch)
        addPair(c, "D9 Lagna match (" + c.lagnaA + ") — strong marital foundation in Navamsha.",
            "नवांश लग्न एक ही है (" + hi(c.lagnaA) + ") — वैवाहिक जीवन की नींव सुदृढ़ है।");
    if (sameKnown(c.venusA, c.venusB))
        addPair(c, "D9 Venus in same sign (" + c.venusA + ") — harmony in love and partnership.",
            "नवांश में दोनों का शुक्र एक ही राशि (" + hi(c.venusA) + ") में है — प्रेम और साझेदारी में सामंजस्य।");
    // One planet can rule two signs, so the lords may match where the signs do not: Gemini and
    // Virgo both belong to Mercury. That is why lords and signs are tested apart.
    if (c.seventhLordA == c.seventhLordB)
        addPair(c, "D9 7th lords match (" + c.seventhLordA + ") — spouse significator resonance.",
            "नवांश में दोनों के सप्तमेश एक ही ग्रह (" + hi(c.seventhLordA)
                + ") हैं — जीवनसाथी के कारकों में मेल।");
    if (sameKnown(c.jupiterA, c.jupiterB))
        addPair(c, "D9 Jupiter match (" + c.jupiterA + ") — dharmic support in marriage.",
            "नवांश में दोनों का गुरु एक ही राशि (" + hi(c.jupiterA) + ") में है — विवाह को धर्म का सहारा।");
    // Both seventh signs lie the same distance from their lagnas, so equal signs here go with
    // equal lagnas.
    if (c.seventhSignA == c.seventhSignB)
        addPair(c, "D9 7th house signs match (" + c.seventhSignA + ") — partnership house aligned.",
            "नवांश में दोनों के सप्तम भाव की राशि एक ही है (" + hi(c.seventhSignA)
                + ") — साझेदारी का भाव मेल खाता है।");
    return c;
}

// Compares the D7 charts by Jupiter, the fifth sign and the fifth lord. Unlike the Navamsha
// comparison it keeps a flag for each of these results, and the sentences below depend on those
// flags alone. The lagna signs are stored for the caller but get no sentence.
SaptamshaComparison saptamshaJupiterComparison(const VedicChart& a, const VedicChart& b)
{
    const VargaChart d7a = vargaChart(a, VargaType::d7);
    const VargaChart d7b = vargaChart(b, VargaType::d7);
    SaptamshaComparison c;
    c.jupiterA = vargaSignOf(d7a, "Jupiter");
    c.jupiterB = vargaSignOf(d7b, "Jupiter");
    c.jupiterMatch = sameKnown(c.jupiterA, c.jupiterB);
    // The fifth house is four signs beyond the lagna: a lagna at index 10 gives 14, which wraps to
    // 2.
    c.fifthSignA = signAfter(d7a.lagnaSignIndex, 4);
    c.fifthSignB = signAfter(d7b.lagnaSignIndex, 4);
    c.fifthSignMatch = c.fifthSignA == c.fifthSignB;
    c.fifthLordA = lordOfSignNamed(c.fifthSignA);
    c.fifthLordB = lordOfSignNamed(c.fifthSignB);
    c.fifthLordMatch = c.fifthLordA == c.fifthLordB;
    c.lagnaA = d7a.lagnaSign;
    c.lagnaB = d7b.lagnaSign;

    if (c.jupiterMatch)
        addPair(c, "D7 Jupiter match (" + c.jupiterA + ") — blessings for progeny and dharma.",
            "सप्तांश (D7) में दोनों का गुरु एक ही राशि (" + hi(c.jupiterA)
                + ") में है — संतान और धर्म के लिए शुभ।");
    else
        addPair(c,
            "D7 Jupiter differs (" + c.jupiterA + " vs " + c.jupiterB
                + ") — review children and family planning.",
            "सप्तांश (D7) में गुरु की राशियाँ भिन्न हैं (" + hi(c.jupiterA) + " और " + hi(c.jupiterB)
                + ") — संतान और परिवार की योजना पर विचार करें।");
    if (c.fifthSignMatch)
        addPair(c,
            "D7 5th house signs align (" + c.fifthSignA + ") — creative/progeny house resonance.",
            "सप्तांश में दोनों के पंचम भाव की राशि एक ही है (" + hi(c.fifthSignA)
                + ") — संतान और सृजन के भाव में मेल।");
    // Equal fifth signs have the same lord, so this sentence follows the one above whenever that
    // is written. It stands without it when one planet rules two different fifth signs.
    if (c.fifthLordMatch)
        addPair(c,
            "D7 5th lords match (" + c.fifthLordA
                + ") — shared approach to children and creativity.",
            "सप्तांश में दोनों के पंचमेश एक ही ग्रह (" + hi(c.fifthLordA)
                + ") हैं — संतान और सृजन के प्रति एक-सा दृष्टिकोण।");
    return c;
}

// Compares the seventh lords in the birth charts themselves, not in a divisional chart. The sign
// is counted from each ascendant, its lord is found by name, and that lord's house is then looked
// up in the same person's chart.
SeventhLordComparison seventhLordComparison(const VedicChart& a, const VedicChart& b)
{
    SeventhLordComparison c;
    c.seventhSignA = signAfter(a.ascendantSignIndex(), 6);
    c.seventhSignB = signAfter(b.ascendantSignIndex(), 6);
    c.lordA = lordOfSignNamed(c.seventhSignA);
    c.lordB = lordOfSignNamed(c.seventhSignB);
    c.lordHouseA = houseOfLord(a, c.lordA);
    c.lordHouseB = houseOfLord(b, c.lordB);
    c.occupantsA = seventhHouseOccupants(a);
    c.occupantsB = seventhHouseOccupants(b);
    c.relation = lordRelation(c.lordA, c.lordB);

    addLine(c.summary, "7th lords " + c.lordA + " and " + c.lordB + " are " + c.relation + ".");
    // The sentence names both houses, so it is left out when either lord could not be placed.
    if (c.lordHouseA > 0 && c.lordHouseB > 0)
        addLine(c.summary,
            "7th lord sits in house " + std::to_string(c.lordHouseA) + " (A) and house "
                + std::to_string(c.lordHouseB) + " (B).");
    // One occupied side is enough for this sentence; the other side then reads "none".
    if (!c.occupantsA.empty() || !c.occupantsB.empty())
        addLine(c.summary,
            "Occupants in 7th: " + joinedOrNone(c.occupantsA) + " (A) · "
                + joinedOrNone(c.occupantsB) + " (B).");

    // The Hindi text is worded from the finished fields, so this call has to come after lords,
    // houses, occupants and relation are set.
    c.summaryHi = seventhLordSummaryHi(c);
    return c;
}

// Words the Hindi summary from a filled comparison without needing the charts. Where the English
// text speaks of A and B, this one names A as the bride and B as the groom, so the order in which
// the charts were passed matters here.
std::string seventhLordSummaryHi(const SeventhLordComparison& c)
{
    // A shared lord is recognised by comparing the names, and friendship by the exact wording that
    // lordRelation stored. Every other relation reads as neutral or hostile.
    std::string text = c.lordA == c.lordB ? "दोनों का सप्तमेश एक ही ग्रह, " + hi(c.lordA) + ", है।"
                                          : "दोनों के सप्तमेश " + hi(c.lordA) + " और " + hi(c.lordB)
            + " " + (c.relation == "friendly lords" ? "परस्पर मित्र" : "सम या परस्पर शत्रु") + " हैं।";
    if (c.lordHouseA > 0 && c.lordHouseB > 0)
        addLine(text,
            "सप्तमेश वधू की कुंडली में " + hindiHouseOrdinal(c.lordHouseA) + " भाव में और वर की कुंडली में "
                + hindiHouseOrdinal(c.lordHouseB) + " भाव में है।");
    if (!c.occupantsA.empty() || !c.occupantsB.empty())
        addLine(text,
            "सप्तम भाव में: " + joinedHindiOrNone(c.occupantsA) + " (वधू) · "
                + joinedHindiOrNone(c.occupantsB) + " (वर)।");
    return text;
}

// Compares Venus, Jupiter and the seventh lords of two birth charts. For the two planets it is the
// lords of the signs they occupy that are related to each other, not the planets themselves. As in
// the Hindi seventh lord summary, the first chart is the bride's and the second the groom's.
KarakaComparison karakaComparison(const VedicChart& a, const VedicChart& b)
{
    const ChartPlanet* venusA = a.planetEntry(Planet::venus);
    const ChartPlanet* venusB = b.planetEntry(Planet::venus);
    const ChartPlanet* jupiterA = a.planetEntry(Planet::jupiter);
    const ChartPlanet* jupiterB = b.planetEntry(Planet::jupiter);
    KarakaComparison c;
    c.venusLordA = lordOfSignNamed(signOfPlanet(a, Planet::venus));
    c.venusLordB = lordOfSignNamed(signOfPlanet(b, Planet::venus));
    c.venusRelation = lordRelation(c.venusLordA, c.venusLordB);
    c.jupiterLordA = lordOfSignNamed(signOfPlanet(a, Planet::jupiter));
    c.jupiterLordB = lordOfSignNamed(signOfPlanet(b, Planet::jupiter));
    c.jupiterRelation = lordRelation(c.jupiterLordA, c.jupiterLordB);
    const std::string seventhLordA = signLordName(a.ascendantSignIndex() + 6);
    const std::string seventhLordB = signLordName(b.ascendantSignIndex() + 6);
    c.seventhLordRelation = lordRelation(seventhLordA, seventhLordB);

    // The sentence reads house and dignity through both pointers, so it is written only when both
    // charts have Venus.
    if (venusA && venusB)
        addLine(c.summary,
            "Venus in " + signOfPlanet(a, Planet::venus) + " (H" + std::to_string(venusA->house)
                + ", " + str(label(venusA->dignity)) + ") vs " + signOfPlanet(b, Planet::venus)
                + " (H" + std::to_string(venusB->house) + ", " + str(label(venusB->dignity))
                + ") — " + c.venusRelation + ".");
    if (jupiterA && jupiterB)
        addLine(c.summary,
            "Jupiter in " + signOfPlanet(a, Planet::jupiter) + " (H"
                + std::to_string(jupiterA->house) + ") vs " + signOfPlanet(b, Planet::jupiter)
                + " (H" + std::to_string(jupiterB->house) + ") — " + c.jupiterRelation + ".");
    // Needs no planet entry, so it is written even when the Venus and Jupiter sentences are left
    // out, and the summary is never empty.
    addLine(c.summary,
        "7th lords (" + seventhLordA + " / " + seventhLordB + "): " + c.seventhLordRelation + ".");

    // The Hindi sentences repeat the conditions of the English ones, so both summaries cover the
    // same planets. The relation is spelled out as a full sentence instead of the short English
    // phrase.
    if (venusA && venusB)
        addLine(c.summaryHi,
            "वधू का शुक्र " + hi(signOfPlanet(a, Planet::venus)) + " राशि में, "
                + hindiHouseOrdinal(venusA->house) + " भाव में ("
                + str(hindiDignityName(venusA->dignity)) + "); वर का शुक्र "
                + hi(signOfPlanet(b, Planet::venus)) + " राशि में, "
                + hindiHouseOrdinal(venusB->house) + " भाव में ("
                + str(hindiDignityName(venusB->dignity)) + ") — "
                + signLordsSentenceHi(c.venusLordA, c.venusLordB) + "।");
    if (jupiterA && jupiterB)
        addLine(c.summaryHi,
            "वधू का गुरु " + hi(signOfPlanet(a, Planet::jupiter)) + " राशि में, "
                + hindiHouseOrdinal(jupiterA->house) + " भाव में; वर का गुरु "
                + hi(signOfPlanet(b, Planet::jupiter)) + " राशि में, "
                + hindiHouseOrdinal(jupiterB->house) + " भाव में — "
                + signLordsSentenceHi(c.jupiterLordA, c.jupiterLordB) + "।");
    const std::string seventhRelation = lordRelation(seventhLordA, seventhLordB);
    // As in seventhLordSummaryHi, the choice depends on the exact phrases "same lord" and
    // "friendly lords"; any other result takes the last wording.
    addLine(c.summaryHi,
        seventhRelation == "same lord" ? "दोनों का सप्तमेश एक ही ग्रह (" + hi(seventhLordA) + ") है।"
                                       : "सप्तमेश " + hi(seventhLordA) + " और " + hi(seventhLordB)
                + (seventhRelation == "friendly lords" ? " परस्पर मित्र हैं।" : " सम या परस्पर शत्रु हैं।"));
    return c;
}

} // namespace velari::engine
