/*
 * Tests the side-by-side comparisons of two charts that stand next to the koota scores: the lookup
 * tables behind them, the rajju check, the Moon rows, and the D9, D7, seventh-lord and karaka
 * summaries. Input charts are built from a Lagna longitude and a few planets, so the expected
 * signs can be worked out by hand. The comparison functions return the values for both sides
 * together with a summary sentence, and the tests pin both. Several cases leave a planet out, to
 * show that two missing values do not count as a match.
 */
#include "engine/matching/chart_comparisons.h"

#include "engine/ephemeris/value_types.h"
#include "engine/matching/match_tables.h"
#include "tests/engine/strength/chart_fixture.h"
#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;
using velari::test::chartPlanet;

namespace {

ChartPlanet moonAt(double longitudeDeg)
{
    return chartPlanet(Planet::moon, longitudeDeg);
}

} // namespace

TEST(MatchTables, RajjuGroupsAreTheClassicalFive)
{
    // The numbers are nakshatra indices from 0 (Ashwini) to 26 (Revati), used directly on
    // NakshatraNames.
    const std::pair<const char*, std::vector<int>> groups[] = {
        { "Pada (Feet)", { 0, 8, 9, 17, 18, 26 } },
        { "Ooru (Thigh)", { 1, 7, 10, 16, 19, 25 } },
        { "Nabhi (Navel)", { 2, 6, 11, 15, 20, 24 } },
        { "Kanta (Neck)", { 3, 5, 12, 14, 21, 23 } },
        { "Shiro (Head)", { 4, 13, 22 } },
    };
    int counted = 0;
    for (const auto& [group, members] : groups)
        for (int n : members) {
            EXPECT_EQ(rajjuOf(NakshatraNames[n]), group) << NakshatraNames[n];
            ++counted;
        }
    // Four groups of six and one of three make 27. An index listed under two groups would fail in
    // one of them, so this total means that the whole circle is covered.
    EXPECT_EQ(counted, 27);
    // Abhijit is not among the 27 names, so it gets the fallback text instead of a group.
    EXPECT_EQ(rajjuOf("Abhijit"), "Unknown");
}

TEST(MatchTables, ElementsAndRelations)
{
    EXPECT_EQ(signElement("Leo"), "Fire");
    EXPECT_EQ(signElement("Capricorn"), "Earth");
    EXPECT_EQ(signElement("Aquarius"), "Air");
    EXPECT_EQ(signElement("Scorpio"), "Water");
    // An unrecognised name falls through to Water, so a caller cannot tell it from a real water
    // sign by the result.
    EXPECT_EQ(signElement("not a sign"), "Water");

    // Both orders of the two complementary pairs are listed because the relation must not depend
    // on which partner comes first.
    for (const auto& [a, b] : { std::pair { "Fire", "Air" }, { "Air", "Fire" },
             { "Earth", "Water" }, { "Water", "Earth" } })
        EXPECT_EQ(elementRelation(a, b), "Complementary elements");
    EXPECT_EQ(elementRelation("Fire", "Water"), "Different elements — adjust emotional style");
    EXPECT_EQ(elementRelation("Earth", "Air"), "Different elements — adjust emotional style");

    EXPECT_EQ(lordRelation("Mars", "Mars"), "same lord");
    // Mercury counts the Sun a friend though the Sun holds Mercury neutral.
    EXPECT_EQ(lordRelation("Sun", "Mercury"), "friendly lords");
    EXPECT_EQ(lordRelation("Mercury", "Sun"), "friendly lords");
    EXPECT_EQ(lordRelation("Venus", "Mars"), "neutral or opposing lords");
    EXPECT_EQ(lordRelation("Sun", "Saturn"), "neutral or opposing lords");
    // Two missing planets have no lord in common.
    EXPECT_EQ(lordRelation("—", "—"), "neutral or opposing lords");
}

// The classical natural friendships (Brihat Parashara Hora Shastra, ch. 3):
// the Sun befriends the Moon, Mars and Jupiter; Mercury the Sun and Venus;
// Venus holds Mars neutral and Saturn is the Sun's enemy.
TEST(MatchTables, LordsAreInHarmonyWhenTheSameOrNaturalFriends)
{
    struct Case {
        const char* a;
        const char* b;
        bool harmony;
    };
    const Case cases[] = {
        { "Mars", "Mars", true },
        { "Sun", "Moon", true },
        { "Sun", "Mercury", true }, // Mercury's friend, though the Sun holds it neutral
        { "Mercury", "Sun", true },
        { "Venus", "Mars", false },
        { "Sun", "Saturn", false },
        { "—", "—", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(lordsInHarmony(c.a, c.b), c.harmony);
        // Ties the yes-or-no answer to the wording, so a change to one function without the other
        // fails here.
        EXPECT_EQ(lordsInHarmony(c.a, c.b), lordRelation(c.a, c.b) != "neutral or opposing lords");
    }
}

TEST(RajjuCheck, OneGroupIsADoshaAndTwoGroupsAreClear)
{
    // A nakshatra spans 13°20'. 165 / 13.33 = 12.4 gives index 12, and 45 / 13.33 = 3.4 gives
    // index 3; both are in the Kanta group.
    const auto [dosha, doshaText] = rajjuCheck(moonAt(165), moonAt(45)); // Hasta, Rohini
    EXPECT_TRUE(dosha);
    EXPECT_EQ(doshaText,
        "Rajju dosha: both Moon nakshatras fall in Kanta (Neck) — longevity/travel concerns in "
        "tradition.");
    // Indices 2 and 6, two different nakshatras in one group: the dosha depends on the group, not
    // on equal nakshatras.
    const auto [navel, navelText] = rajjuCheck(moonAt(28), moonAt(85)); // Krittika, Punarvasu
    EXPECT_TRUE(navel);
    EXPECT_NE(navelText.find("Nabhi (Navel)"), std::string::npos);
    // Indices 0 and 1 are neighbours in the circle but belong to different groups, so there is no
    // dosha and the text names both.
    const auto [clear, clearText] = rajjuCheck(moonAt(5), moonAt(20)); // Ashwini, Bharani
    EXPECT_FALSE(clear);
    EXPECT_EQ(clearText, "Rajju clear: Ashwini (Pada (Feet)) vs Bharani (Ooru (Thigh)).");
    // The same two readings in Hindi.
    EXPECT_EQ(rajjuTextHi(moonAt(165), moonAt(45)),
        "रज्जु दोष: दोनों के चंद्र नक्षत्र कंठ (गला) रज्जु में हैं — परंपरा में इसे आयु और यात्रा की "
        "चिंता माना जाता है।");
    EXPECT_EQ(rajjuTextHi(moonAt(5), moonAt(20)),
        "रज्जु दोष नहीं: अश्विनी का पाद (पैर) रज्जु और भरणी का ऊरु (जंघा) रज्जु।");
}

TEST(MoonComparison, SevenRowsCompareTheTwoMoons)
{
    // 10° is the exact start of the fourth pada of Ashwini, as a pada spans 3°20'. 215° is 1°40'
    // into Anuradha, hence P1, and its sign index 7 minus 0 for Aries gives the 7 signs apart.
    const auto rows = moonComparison(moonAt(10), moonAt(215)); // Aries Ashwini, Scorpio Anuradha
    const MoonComparisonRow expected[] = {
        { "Moon sign", "Aries", "Scorpio", "7 signs apart", "7 राशियों का अंतर" },
        { "Element", "Fire", "Water", "Different elements — adjust emotional style",
            "भिन्न तत्व — भावनात्मक शैली में तालमेल बैठाएँ" },
        { "Nakshatra", "Ashwini P4", "Anuradha P1", "Basis for Tara, Yoni, Gana, Nadi kootas",
            "तारा, योनि, गण और नाड़ी कूटों का आधार" },
        { "Sign lord", "Mars", "Mars", "same lord", "एक ही स्वामी" },
        { "Gana", "Deva", "Deva", "Matching temperament", "स्वभाव का मेल" },
        { "Nadi", "Adi (Vata)", "Madhya (Pitta)", "Different nadi — favorable", "भिन्न नाड़ी — शुभ" },
        { "Rajju", "Pada (Feet)", "Ooru (Thigh)", "Different rajju — OK", "भिन्न रज्जु — शुभ" },
    };
    // Guards the indexing below: with fewer rows the loop would read past the end, and with more
    // it would ignore the extra ones.
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << rows[i].label;
}

TEST(MoonComparison, IdenticalMoonsMirrorEachOther)
{
    const auto rows = moonComparison(moonAt(45), moonAt(45));
    EXPECT_EQ(rows[0].note, "Same rashi — deep emotional mirroring");
    EXPECT_EQ(rows[1].note, "Same element — natural empathy");
    // This note is the same for equal and for different nakshatras; it points to the kootas and
    // passes no judgement itself.
    EXPECT_EQ(rows[2].note, "Basis for Tara, Yoni, Gana, Nadi kootas");
    EXPECT_EQ(rows[5].note, "Same nadi — dosha risk");
    EXPECT_EQ(rows[6].note, "Same rajju — traditional dosha");
}

TEST(MoonComparison, RowsAgreeWithTheKootaTables)
{
    // Krittika is Rakshasa and Rohini Antya, as the Gana and Nadi kootas read them.
    const auto rows = moonComparison(moonAt(28), moonAt(45));
    // Here the argument order shows in the row: Krittika's Rakshasa belongs to the first Moon and
    // must stay in the first value.
    EXPECT_EQ(rows[4],
        (MoonComparisonRow {
            "Gana", "Rakshasa", "Manushya", "Review Gana koota", "गण कूट पर विचार करें" }));
    // Krittika and Rohini are different nakshatras with one nadi, so the warning comes from
    // comparing nadis, not nakshatras.
    EXPECT_EQ(rows[5],
        (MoonComparisonRow { "Nadi", "Antya (Kapha)", "Antya (Kapha)", "Same nadi — dosha risk",
            "एक ही नाड़ी — दोष की आशंका" }));
    EXPECT_EQ(rows[6].valueA, "Nabhi (Navel)");
    // Aries to Taurus is one step, 1 - 0, although the Moons at 28° and 45° are only 17° apart:
    // signs are counted, not degrees.
    EXPECT_EQ(rows[0].note, "1 signs apart");
    EXPECT_EQ(rows[1].note, "Different elements — adjust emotional style");
}

TEST(NavamshaComparison, EqualChartsMatchOnEveryLine)
{
    // 11° Aries lies in the fourth navamsha (Cancer); 5° in the second (Taurus);
    // 101° (11° Cancer) in the 31st from Aries (Libra).
    const VedicChart chart = ChartBuilder(11)
                                 .planet(Planet::moon, 11)
                                 .planet(Planet::venus, 5)
                                 .planet(Planet::jupiter, 101)
                                 .build();
    // The same chart is passed for both sides, so each comparison must come out as a match and the
    // summary shows all six sentences in order.
    const NavamshaComparison c = navamshaComparison(chart, chart);
    EXPECT_EQ(c.moonA, "Cancer");
    EXPECT_TRUE(c.moonMatch);
    EXPECT_TRUE(c.lagnaMatch);
    // The D9 Lagna is Cancer, index 3; the seventh sign from it is 3 + 6 = 9, Capricorn, whose
    // lord is Saturn.
    EXPECT_EQ(c.seventhSignA, "Capricorn");
    EXPECT_EQ(c.seventhLordA, "Saturn");
    EXPECT_EQ(c.summary,
        "D9 Moon signs align (Cancer) — emotional depth in marriage is supported. D9 Lagna match "
        "(Cancer) — strong marital foundation in Navamsha. D9 Venus in same sign (Taurus) — "
        "harmony in love and partnership. D9 7th lords match (Saturn) — spouse significator "
        "resonance. D9 Jupiter match (Libra) — dharmic support in marriage. D9 7th house signs "
        "match (Capricorn) — partnership house aligned.");
}

TEST(NavamshaComparison, DifferingChartsNameBothMoons)
{
    const VedicChart a = ChartBuilder(11)
                             .planet(Planet::moon, 11)
                             .planet(Planet::venus, 5)
                             .planet(Planet::jupiter, 101)
                             .build();
    // 45° (15° Taurus) is the 14th navamsha from Aries: Taurus; 200° the 61st: Aries.
    const VedicChart b = ChartBuilder(45)
                             .planet(Planet::moon, 45)
                             .planet(Planet::venus, 5)
                             .planet(Planet::jupiter, 200)
                             .build();
    // The second Lagna at 45° also falls in Taurus in D9, so its seventh sign is 1 + 6 = 7,
    // Scorpio, and the lord is Mars against Saturn in the first chart.
    const NavamshaComparison c = navamshaComparison(a, b);
    EXPECT_FALSE(c.moonMatch);
    EXPECT_FALSE(c.lagnaMatch);
    EXPECT_EQ(c.jupiterB, "Aries");
    EXPECT_EQ(c.seventhLordB, "Mars");
    // A differing Moon gets a sentence of its own, while a differing Lagna, Jupiter or seventh
    // house is left out. Venus, at 5° in both charts, is the one match that remains.
    EXPECT_EQ(c.summary,
        "D9 Moon differs (Cancer vs Taurus) — review emotional needs and family expectations. D9 "
        "Venus in same sign (Taurus) — harmony in love and partnership.");
}

TEST(NavamshaComparison, MissingPlanetsDoNotMatch)
{
    // Venus and Jupiter are missing on both sides and show as the same dash. Comparing the texts
    // alone would call that a match and add two sentences about planets that are not there.
    const VedicChart chart = ChartBuilder(11).planet(Planet::moon, 11).build();
    const NavamshaComparison c = navamshaComparison(chart, chart);
    EXPECT_EQ(c.venusA, "—");
    EXPECT_EQ(c.jupiterB, "—");
    EXPECT_EQ(c.summary.find("Venus"), std::string::npos);
    EXPECT_EQ(c.summary.find("Jupiter"), std::string::npos);
}

TEST(SaptamshaComparison, OddSignsCountFromThemselvesAndEvenSignsFromTheSeventh)
{
    // Jupiter at 2° Aries falls in Aries; at 2° Taurus in Scorpio. Both Lagnas at
    // 2° Aries: D7 Lagna Aries, 5th sign Leo, lord the Sun.
    const VedicChart a = ChartBuilder(2).planet(Planet::jupiter, 2).build();
    // A seventh of a sign is about 4°17', so 2° lies in the first part of Aries and of Taurus
    // alike. The results differ through the starting sign alone: from Taurus, index 1, the seventh
    // is 1 + 6 = 7, Scorpio.
    const VedicChart b = ChartBuilder(2).planet(Planet::jupiter, 32).build();
    const SaptamshaComparison c = saptamshaJupiterComparison(a, b);
    EXPECT_EQ(c.jupiterA, "Aries");
    EXPECT_EQ(c.jupiterB, "Scorpio");
    EXPECT_FALSE(c.jupiterMatch);
    EXPECT_TRUE(c.fifthSignMatch);
    EXPECT_TRUE(c.fifthLordMatch);
    EXPECT_EQ(c.lagnaA, "Aries");
    EXPECT_EQ(c.summary,
        "D7 Jupiter differs (Aries vs Scorpio) — review children and family planning. D7 5th "
        "house signs align (Leo) — creative/progeny house resonance. D7 5th lords match (Sun) — "
        "shared approach to children and creativity.");
    // With one chart on both sides the Jupiter sentence changes to its match wording, and the
    // fifth-house sentence still follows it directly.
    EXPECT_TRUE(saptamshaJupiterComparison(a, a).summary.starts_with(
        "D7 Jupiter match (Aries) — blessings for progeny and dharma. D7 5th"));
}

TEST(SeventhLordComparison, ReadsTheNatalSeventhSignsLordsAndOccupants)
{
    const VedicChart a = ChartBuilder(15).planet(Planet::venus, 200).build(); // Libra, house 7
    const VedicChart b = ChartBuilder(45).planet(Planet::mars, 100).build(); // Cancer, house 3
    // Houses are whole signs from the Lagna. Libra from Aries is 6 - 0 + 1 = 7, and Cancer from
    // Taurus is 3 - 1 + 1 = 3.
    const SeventhLordComparison c = seventhLordComparison(a, b);
    EXPECT_EQ(c.seventhSignA, "Libra");
    EXPECT_EQ(c.seventhSignB, "Scorpio");
    EXPECT_EQ(c.lordA, "Venus");
    EXPECT_EQ(c.lordB, "Mars");
    EXPECT_EQ(c.lordHouseA, 7);
    EXPECT_EQ(c.lordHouseB, 3);
    EXPECT_EQ(c.occupantsA, std::vector<std::string> { "Venus" });
    // Mars rules the seventh here but stands in the 3rd; ruling a house does not make a planet its
    // occupant.
    EXPECT_TRUE(c.occupantsB.empty());
    EXPECT_EQ(c.summary,
        "7th lords Venus and Mars are neutral or opposing lords. 7th lord sits in house 7 (A) and "
        "house 3 (B). Occupants in 7th: Venus (A) · none (B).");

    // Without Mars the seventh sign is still Scorpio and its lord still Mars by name, but the lord
    // has no house.
    const SeventhLordComparison noMars
        = seventhLordComparison(a, ChartBuilder(45).planet(Planet::sun, 100).build());
    // 0 marks a lord without a position, as real houses run from 1 to 12. One such lord drops the
    // whole sentence about houses, even though Venus in house 7 is known.
    EXPECT_EQ(noMars.lordHouseB, 0);
    EXPECT_EQ(noMars.summary,
        "7th lords Venus and Mars are neutral or opposing lords. Occupants in 7th: Venus (A) · "
        "none (B).");
}

TEST(KarakaComparison, ComparesTheLordsOfVenusAndJupiter)
{
    const VedicChart a = ChartBuilder(15) // Aries Lagna
                             .planet(Planet::venus, 200)
                             .planet(Planet::jupiter, 100)
                             .build();
    const VedicChart b = ChartBuilder(45) // Taurus Lagna
                             .planet(Planet::venus, 50)
                             .planet(Planet::jupiter, 250)
                             .build();
    // The relations compare the lords of the signs the planets stand in, not the planets
    // themselves: Jupiter in Cancer gives the Moon, Jupiter in Sagittarius gives Jupiter.
    const KarakaComparison c = karakaComparison(a, b);
    EXPECT_EQ(c.venusLordA, "Venus");
    EXPECT_EQ(c.venusLordB, "Venus");
    EXPECT_EQ(c.venusRelation, "same lord");
    EXPECT_EQ(c.jupiterLordA, "Moon");
    EXPECT_EQ(c.jupiterLordB, "Jupiter");
    EXPECT_EQ(c.jupiterRelation, "friendly lords");
    EXPECT_EQ(c.seventhLordRelation, "neutral or opposing lords");
    // The Venus entries carry a dignity after the house, the Jupiter entries the house alone. H8
    // comes from Sagittarius counted from Taurus: 8 - 1 + 1.
    EXPECT_EQ(c.summary,
        "Venus in Libra (H7, Own Sign) vs Taurus (H1, Own Sign) — same lord. Jupiter "
        "in Cancer (H4) vs Sagittarius (H8) — friendly lords. 7th lords (Venus / Mars): "
        "neutral or opposing lords.");

    // Venus is missing on one side only. That is enough to turn the relation into the neutral
    // wording and to drop the Venus sentence.
    const KarakaComparison noVenus
        = karakaComparison(ChartBuilder(15).planet(Planet::jupiter, 100).build(), b);
    EXPECT_EQ(noVenus.venusLordA, "—");
    EXPECT_EQ(noVenus.venusRelation, "neutral or opposing lords");
    // The search is for "Venus in" because the bare name still occurs in the summary, as the lord
    // of Libra in the sentence on the seventh lords.
    EXPECT_EQ(noVenus.summary.find("Venus in"), std::string::npos);
}
