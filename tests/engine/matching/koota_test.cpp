/*
 * Tests the eight Ashtakoota functions one at a time, with the bride's Moon as first argument and
 * the groom's as second. For each koota the tests check how a longitude becomes a sign, nakshatra
 * or group, then the points for pairs of groups, then the texts and the dosha flag. The expected
 * tables are written out here, not taken from the engine, so a changed engine table shows up as a
 * failure. Bhakoot and Nadi also have cancelled doshas, which restore the full points. The last
 * tests cover longitudes that are not finite or lie outside the circle.
 */
#include "engine/matching/koota.h"

#include "engine/chart/dignity.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velari::engine;
using velari::test::chartPlanet;

namespace {

ChartPlanet kootaMoonAt(double longitudeDeg)
{
    return chartPlanet(Planet::moon, longitudeDeg);
}

// A Moon in the middle of a nakshatra (0 = Ashwini).
ChartPlanet moonInNakshatra(int n)
{
    // A nakshatra spans 40/3 degrees and half of that is 20/3; n = 1 gives 20°, the middle of
    // Bharani. Keeping away from the edges means that rounding cannot move the Moon into the next
    // nakshatra.
    return kootaMoonAt(n * 40.0 / 3.0 + 20.0 / 3.0);
}

// A Moon in the middle of a sign (0 = Aries).
ChartPlanet moonInSign(int sign)
{
    // The result is 14° into the sign, not 15°. In Sagittarius and Capricorn the Vashya group
    // changes at exactly 15°, so this helper stays in their first half.
    return kootaMoonAt(sign * 30.0 + 15.0 - 1.0);
}

} // namespace

// ---- Varna --------------------------------------------------------------

TEST(VarnaKoota, EachSignHasItsClassicalVarna)
{
    const char* expected[12] = { "Kshatriya", "Vaishya", "Shudra", "Brahmin", "Kshatriya",
        "Vaishya", "Shudra", "Brahmin", "Kshatriya", "Vaishya", "Shudra", "Brahmin" };
    for (int s = 0; s < 12; ++s) {
        SCOPED_TRACE(s);
        // The same Moon goes in on both sides because only the group named in the detail is of
        // interest; the points have their own test.
        const KootaScore k = varnaKoota(moonInSign(s), moonInSign(s));
        EXPECT_EQ(k.detailA, std::string(expected[s]) + " (" + std::string(SignNames[s]) + ")");
    }
}

TEST(VarnaKoota, ScoresWhenTheGroomsVarnaIsEqualOrHigher)
{
    // Representatives: Brahmin Cancer, Kshatriya Aries, Vaishya Taurus, Shudra Gemini.
    const int bySign[4] = { 3, 0, 1, 2 };
    // points[bride][groom], highest varna first.
    const int points[4][4] = { { 1, 0, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 1, 0 }, { 1, 1, 1, 1 } };
    // An index of 0 is the highest varna, so the bride scores when the groom's index is not above
    // hers. A Vaishya bride, row 2, gets 1, 1, 1, 0.
    for (int bride = 0; bride < 4; ++bride)
        for (int groom = 0; groom < 4; ++groom) {
            SCOPED_TRACE(std::to_string(bride) + "/" + std::to_string(groom));
            const KootaScore k = varnaKoota(moonInSign(bySign[bride]), moonInSign(bySign[groom]));
            EXPECT_EQ(k.points, points[bride][groom]);
            // In this koota there are just two outcomes, and the one without points is the dosha.
            EXPECT_EQ(k.isDosha, points[bride][groom] == 0);
        }
}

TEST(VarnaKoota, ABrahminBrideWithAKshatriyaGroomScoresNothingAndTheReverseScores)
{
    // The bride comes first: Cancer is Brahmin and Aries Kshatriya, so she stands above him and
    // nothing is scored. Swapping the arguments below turns the same two Moons into a full point.
    const KootaScore low = varnaKoota(moonInSign(3), moonInSign(0));
    EXPECT_EQ(low.points, 0);
    EXPECT_EQ(low.maxPoints, 1);
    EXPECT_EQ(low.explanation,
        "Brahmin (Cancer) vs Kshatriya (Aries) — varna hierarchy mismatch in classical Gun Milan.");
    EXPECT_EQ(low.verdict, "Bride varna should not exceed groom — review tradition.");
    const KootaScore high = varnaKoota(moonInSign(0), moonInSign(3));
    EXPECT_EQ(high.points, 1);
    EXPECT_EQ(high.explanation,
        "Kshatriya and Brahmin are compatible — spiritual and ego levels align for marriage.");
    EXPECT_EQ(high.verdict, "Compatible spiritual temperament.");
    EXPECT_EQ(high.weightLabel, "1 pt — spiritual temperament (lowest weight)");
}

// ---- Vashya -------------------------------------------------------------

TEST(VashyaKoota, GroupsFollowTheMoonsLongitudeAndSplitSagittariusAndCapricorn)
{
    // The values around 255° and 285° pin the split to the degree: the boundary itself belongs to
    // the second half. So 254.999° is Manava and 255° Chatushpada, while 284.999° is Chatushpada
    // and 285° Jalachara.
    const std::pair<double, const char*> cases[] = { { 15, "Chatushpada" }, { 45, "Chatushpada" },
        { 75, "Manava" }, { 105, "Jalachara" }, { 135, "Vanachara" }, { 165, "Manava" },
        { 195, "Manava" }, { 225, "Keeta" }, { 240.0, "Manava" }, { 254.999, "Manava" },
        { 255.0, "Chatushpada" }, { 269.999, "Chatushpada" }, { 270.0, "Chatushpada" },
        { 284.999, "Chatushpada" }, { 285.0, "Jalachara" }, { 299.999, "Jalachara" },
        { 315, "Manava" }, { 345, "Jalachara" } };
    for (const auto& [longitude, group] : cases) {
        SCOPED_TRACE(longitude);
        const KootaScore k = vashyaKoota(kootaMoonAt(longitude), kootaMoonAt(longitude));
        // The detail reads like "Manava (Gemini)", so cutting at the first blank leaves the group
        // and ignores the sign.
        EXPECT_EQ(k.detailA.substr(0, k.detailA.find(' ')), group);
        EXPECT_EQ(k.points, 2);
    }
}

TEST(VashyaKoota, PointsFollowTheClassicalTableInBothOrders)
{
    // Chatushpada Aries, Manava Gemini, Jalachara Cancer, Vanachara Leo, Keeta Scorpio.
    const double at[5] = { 15, 75, 105, 135, 225 };
    // The table is symmetric, so swapping the partners changes nothing. The zeros are Vanachara
    // with Manava and Vanachara with Keeta, in both orders.
    const double points[5][5] = { { 2, 1, 1, 0.5, 1 }, { 1, 2, 0.5, 0, 1 }, { 1, 0.5, 2, 1, 1 },
        { 0.5, 0, 1, 2, 0 }, { 1, 1, 1, 0, 2 } };
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) {
            SCOPED_TRACE(std::to_string(a) + "/" + std::to_string(b));
            const KootaScore k = vashyaKoota(kootaMoonAt(at[a]), kootaMoonAt(at[b]));
            // Exact comparison of doubles works here because 0, 0.5, 1 and 2 are represented
            // exactly in binary.
            EXPECT_EQ(k.points, points[a][b]);
            EXPECT_EQ(k.isDosha, points[a][b] == 0);
        }
}

TEST(VashyaKoota, TextsFollowThePoints)
{
    const KootaScore same = vashyaKoota(kootaMoonAt(15), kootaMoonAt(45));
    EXPECT_EQ(same.verdict, "Strong mutual attraction and influence.");
    EXPECT_EQ(same.detailA, "Chatushpada (Aries)");
    EXPECT_EQ(same.detailB, "Chatushpada (Taurus)");
    // Half a point is weak but not a dosha; that flag is kept for zero points.
    const KootaScore half = vashyaKoota(kootaMoonAt(75), kootaMoonAt(105));
    EXPECT_EQ(half.points, 0.5);
    EXPECT_EQ(half.verdict, "Weak vashya — dominance imbalance possible.");
    EXPECT_FALSE(half.isDosha);
    const KootaScore one = vashyaKoota(kootaMoonAt(225), kootaMoonAt(75));
    EXPECT_EQ(one.verdict, "Moderate attraction — some adjustment needed.");
    // Vanachara with Manava scores 0 and still gets the same verdict as half a point, so the
    // verdict alone does not tell the two apart; the points or the dosha flag do.
    EXPECT_EQ(vashyaKoota(kootaMoonAt(135), kootaMoonAt(75)).verdict,
        "Weak vashya — dominance imbalance possible.");
    EXPECT_EQ(same.weightLabel, "2 pts — mutual attraction & influence");
}

// ---- Tara ---------------------------------------------------------------

TEST(TaraKoota, CountsBothWaysInclusivelyAndScoresHalfForEachGoodTara)
{
    struct Case {
        int bride, groom;
        double points;
        const char* counts;
    };
    // The first count runs from the bride to the groom with both ends included, the second runs
    // back. For bride 4 and groom 0 that is 0 - 4 + 27 + 1 = 24 and 4 - 0 + 1 = 5. The tara is the
    // place within a run of nine: 24 is the 6th of its run, Sadhaka, and 5 is Pratyari. One good
    // direction gives 1.5 points, two give 3.
    const Case cases[] = {
        { 0, 0, 3, "Nakshatra count 1 → Tara: Janma; back 1 → Tara: Janma. " },
        { 0, 1, 3, "Nakshatra count 2 → Tara: Sampat; back 27 → Tara: Parama Mitra. " },
        { 0, 2, 1.5, "Nakshatra count 3 → Tara: Vipat; back 26 → Tara: Mitra. " },
        { 0, 3, 1.5, "Nakshatra count 4 → Tara: Kshema; back 25 → Tara: Naidhana. " },
        { 4, 0, 1.5, "Nakshatra count 24 → Tara: Sadhaka; back 5 → Tara: Pratyari. " },
        { 0, 6, 1.5, "Nakshatra count 7 → Tara: Naidhana; back 22 → Tara: Kshema. " },
        { 10, 18, 3, "Nakshatra count 9 → Tara: Parama Mitra; back 20 → Tara: Sampat. " },
        { 26, 8, 3, "Nakshatra count 10 → Tara: Janma; back 19 → Tara: Janma. " },
        { 20, 6, 1.5, "Nakshatra count 14 → Tara: Pratyari; back 15 → Tara: Sadhaka. " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bride) + " → " + std::to_string(c.groom));
        const KootaScore k = taraKoota(moonInNakshatra(c.bride), moonInNakshatra(c.groom));
        EXPECT_EQ(k.points, c.points);
        // Compares just the opening part with the counts; the sentence that follows depends on the
        // score and is pinned in the texts test below.
        EXPECT_EQ(k.explanation.substr(0, std::string(c.counts).size()), c.counts);
    }
}

TEST(TaraKoota, NeverScoresZeroAndIsTheSameInBothRoles)
{
    // The two counts add up to 29, so both can never fall on 3, 5 or 7 of a nine.
    for (int a = 0; a < 27; ++a)
        for (int b = 0; b < 27; ++b) {
            // Within a run of nine, places whose counts add up to 29 pair 3 with 8, 5 with 6 and 7
            // with 4, so a bad tara one way meets a good one the other way. For two Moons in one
            // nakshatra the counts are 1 and 1 instead, both Janma, which scores 3.
            const double points = taraKoota(moonInNakshatra(a), moonInNakshatra(b)).points;
            EXPECT_TRUE(points == 1.5 || points == 3) << a << "/" << b;
            EXPECT_EQ(points, taraKoota(moonInNakshatra(b), moonInNakshatra(a)).points);
        }
}

TEST(TaraKoota, TextsNameTheNakshatrasAndTheOutcome)
{
    const KootaScore full = taraKoota(moonInNakshatra(0), moonInNakshatra(1));
    EXPECT_EQ(full.detailA, "Ashwini (#1)");
    EXPECT_EQ(full.detailB, "Bharani (#2)");
    EXPECT_EQ(full.explanation,
        "Nakshatra count 2 → Tara: Sampat; back 27 → Tara: Parama Mitra. Favorable for longevity "
        "and mutual benefit.");
    EXPECT_EQ(full.verdict, "Auspicious tara — supports wellbeing.");
    const KootaScore half = taraKoota(moonInNakshatra(0), moonInNakshatra(2));
    EXPECT_EQ(half.explanation,
        "Nakshatra count 3 → Tara: Vipat; back 26 → Tara: Mitra. Vipat/Pratyari/Naidhana tara "
        "may need remedial attention.");
    EXPECT_EQ(half.verdict, "Mixed tara — one direction is inauspicious.");
    // A mixed tara loses half the points but is not flagged as a dosha.
    EXPECT_FALSE(half.isDosha);
    EXPECT_EQ(half.weightLabel, "3 pts — Tara / star wellbeing");
}

// ---- Yoni ---------------------------------------------------------------

TEST(YoniKoota, EachNakshatraHasItsClassicalAnimal)
{
    const char* animals[27] = { "Horse", "Elephant", "Sheep", "Serpent", "Serpent", "Dog", "Cat",
        "Sheep", "Cat", "Rat", "Rat", "Cow", "Buffalo", "Tiger", "Buffalo", "Tiger", "Deer", "Deer",
        "Dog", "Monkey", "Mongoose", "Monkey", "Lion", "Horse", "Lion", "Cow", "Elephant" };
    for (int n = 0; n < 27; ++n) {
        SCOPED_TRACE(n);
        // Using one nakshatra for both Moons also shows that an animal scores the full 4 points
        // with itself.
        const KootaScore k = yoniKoota(moonInNakshatra(n), moonInNakshatra(n));
        EXPECT_EQ(k.detailA, std::string(animals[n]) + " (" + std::string(NakshatraNames[n]) + ")");
        EXPECT_EQ(k.points, 4);
    }
}

TEST(YoniKoota, SwornEnemiesScoreNothingInEitherOrder)
{
    // Horse-Buffalo, Elephant-Lion, Sheep-Monkey, Serpent-Mongoose, Dog-Deer, Cat-Rat, Cow-Tiger.
    const std::pair<int, int> enemies[]
        = { { 0, 12 }, { 1, 22 }, { 2, 19 }, { 3, 20 }, { 5, 16 }, { 6, 9 }, { 11, 13 } };
    // The seven pairs use each of the fourteen animals once, so no animal is left without its
    // enemy.
    for (const auto& [a, b] : enemies) {
        SCOPED_TRACE(std::string(NakshatraNames[a]) + "/" + std::string(NakshatraNames[b]));
        const KootaScore k = yoniKoota(moonInNakshatra(a), moonInNakshatra(b));
        EXPECT_EQ(k.points, 0);
        EXPECT_TRUE(k.isDosha);
        EXPECT_EQ(yoniKoota(moonInNakshatra(b), moonInNakshatra(a)).points, 0);
    }
    // Zero points have their own wording, "opposing yonis", apart from the "unfriendly yonis" used
    // for one point.
    EXPECT_EQ(yoniKoota(moonInNakshatra(0), moonInNakshatra(12)).explanation,
        "Horse vs Buffalo — opposing yonis in classical matching.");
}

TEST(YoniKoota, OtherPairsReadTheClassicalTable)
{
    struct Case {
        int a, b, points;
        const char* verdict;
        const char* explanation;
    };
    // The rows reach each score from 4 down to 1; zero is covered by the sworn enemies above. The
    // first row takes two different nakshatras, Ashwini and Shatabhisha, to show that the animal
    // decides and not the nakshatra.
    const Case cases[] = {
        { 0, 23, 4, "Excellent physical and sexual compatibility.",
            "Same yoni animal (Horse) — strong natural affinity." },
        { 0, 16, 3, "Good physical compatibility — friendly yonis.",
            "Horse and Deer are friendly yonis." },
        { 2, 3, 2, "Partial yoni match — moderate intimacy.",
            "Sheep and Serpent are partially compatible yonis." },
        { 12, 3, 1, "Weak yoni match — physical adjustment needed.",
            "Buffalo and Serpent are unfriendly yonis." },
        { 22, 19, 2, "Partial yoni match — moderate intimacy.",
            "Lion and Monkey are partially compatible yonis." },
        { 20, 2, 3, "Good physical compatibility — friendly yonis.",
            "Mongoose and Sheep are friendly yonis." },
        { 13, 8, 1, "Weak yoni match — physical adjustment needed.",
            "Tiger and Cat are unfriendly yonis." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explanation);
        const KootaScore k = yoniKoota(moonInNakshatra(c.a), moonInNakshatra(c.b));
        EXPECT_EQ(k.points, c.points);
        // The verdict follows from the points alone, so rows with equal points share it, while the
        // explanation names the animals in argument order.
        EXPECT_EQ(k.verdict, c.verdict);
        EXPECT_EQ(k.explanation, c.explanation);
        // The reversed call compares the points only, because the explanation would name the
        // animals the other way round.
        EXPECT_EQ(yoniKoota(moonInNakshatra(c.b), moonInNakshatra(c.a)).points, c.points);
    }
}

// ---- Graha Maitri -------------------------------------------------------

TEST(GrahaMaitriKoota, PointsFollowBothLordsNaturalRelationships)
{
    struct Case {
        int signA, signB;
        double points;
        const char* relation;
    };
    // The points combine how each lord regards the other: two friends 5, friend and neutral 4, two
    // neutrals 3, friend and enemy 1, neutral and enemy 0.5, two enemies 0. One lord for both
    // signs also gives 5 but has its own wording. The remaining scores share two labels, split
    // between 4 and 3.
    const Case cases[] = {
        { 0, 7, 5, "Same lord — excellent mental harmony" }, // Mars, Mars
        { 4, 3, 5, "Friendly lords — good intellectual rapport" }, // Sun, Moon: friends both ways
        { 3, 0, 4, "Friendly lords — good intellectual rapport" }, // Moon (neutral), Mars (friend)
        { 4, 2, 4,
            "Friendly lords — good intellectual rapport" }, // Sun (neutral), Mercury (friend)
        { 0, 1, 3, "Neutral/enemy lords — some mental friction" }, // Mars, Venus: neutral both
        { 3, 5, 1, "Neutral/enemy lords — some mental friction" }, // Moon friend, Mercury enemy
        { 2, 0, 0.5, "Neutral/enemy lords — some mental friction" }, // Mercury neutral, Mars enemy
        { 8, 1, 0.5, "Neutral/enemy lords — some mental friction" }, // Jupiter enemy, Venus neutral
        { 4, 9, 0, "Neutral/enemy lords — some mental friction" }, // Sun, Saturn: enemies
        { 6, 4, 0, "Neutral/enemy lords — some mental friction" }, // Venus, Sun: enemies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SignNames[c.signA]) + "/" + std::string(SignNames[c.signB]));
        const KootaScore k = grahaMaitriKoota(moonInSign(c.signA), moonInSign(c.signB));
        EXPECT_EQ(k.points, c.points);
        EXPECT_EQ(k.verdict, c.relation);
        // The dosha limit here is anything below 3, so scores of 1 and 0.5 are flagged too, unlike
        // in Vashya or Gana, where the flag needs zero points.
        EXPECT_EQ(k.isDosha, c.points < 3);
        EXPECT_EQ(grahaMaitriKoota(moonInSign(c.signB), moonInSign(c.signA)).points, c.points);
    }
}

TEST(GrahaMaitriKoota, TextsNameTheLords)
{
    // Gemini and Aries give Mercury and Mars. The explanation repeats the verdict after the names
    // of the lords, so a change to the verdict text changes both.
    const KootaScore k = grahaMaitriKoota(moonInSign(2), moonInSign(0));
    EXPECT_EQ(k.detailA, "Mercury (Gemini)");
    EXPECT_EQ(k.detailB, "Mars (Aries)");
    EXPECT_EQ(k.explanation,
        "Moon sign lords Mercury and Mars — Neutral/enemy lords — some mental friction.");
    EXPECT_EQ(k.weightLabel, "5 pts — Graha Maitri / mental harmony");
}

// ---- Gana ---------------------------------------------------------------

TEST(GanaKoota, EachNakshatraHasItsClassicalGana)
{
    // One letter for each nakshatra from Ashwini on: D for Deva, M for Manushya, R for Rakshasa.
    // The position in the string is the nakshatra index, so the letters must stay 27 and in order.
    const char* ganas = "DMRMDMDDRRMMDRDRDRRMMDRRMMD";
    const char* names[] = { "Deva", "Manushya", "Rakshasa" };
    for (int n = 0; n < 27; ++n) {
        SCOPED_TRACE(n);
        const int g = ganas[n] == 'D' ? 0 : ganas[n] == 'M' ? 1 : 2;
        EXPECT_EQ(ganaKoota(moonInNakshatra(n), moonInNakshatra(n)).detailA,
            std::string(names[g]) + " (" + std::string(NakshatraNames[n]) + ")");
    }
}

TEST(GanaKoota, PointsReadTheGroomsRowAndTheBridesColumn)
{
    // Deva Ashwini, Manushya Bharani, Rakshasa Krittika.
    const int nakshatra[3] = { 0, 1, 2 };
    // This table is not symmetric. A Manushya groom with a Deva bride gets 5, a Deva groom with a
    // Manushya bride 6; a Rakshasa groom with a Deva bride gets 1, the reverse 0.
    const int points[3][3] = { { 6, 6, 0 }, { 5, 6, 0 }, { 1, 0, 6 } }; // [groom][bride]
    for (int groom = 0; groom < 3; ++groom)
        for (int bride = 0; bride < 3; ++bride) {
            SCOPED_TRACE(std::to_string(groom) + "/" + std::to_string(bride));
            // The function takes the bride first while the table is indexed by the groom first, so
            // the two indices cross over here. Mixing them up would fail on the 5/6 and 1/0 cells.
            const KootaScore k
                = ganaKoota(moonInNakshatra(nakshatra[bride]), moonInNakshatra(nakshatra[groom]));
            EXPECT_EQ(k.points, points[groom][bride]);
            EXPECT_EQ(k.isDosha, points[groom][bride] == 0);
        }
}

TEST(GanaKoota, TextsDescribeThePairing)
{
    const KootaScore same = ganaKoota(moonInNakshatra(0), moonInNakshatra(4));
    EXPECT_EQ(same.explanation, "Both Deva gana — natural temperament alignment.");
    EXPECT_EQ(same.verdict, "Compatible temperament and nature.");
    // Bride Deva and groom Manushya read row 1, column 0 of the table above, hence 5 and not 6.
    // The verdict is the same as for the full 6 points.
    const KootaScore mixed = ganaKoota(moonInNakshatra(0), moonInNakshatra(1));
    EXPECT_EQ(mixed.points, 5);
    EXPECT_EQ(mixed.explanation, "Deva-Manushya pairing — acceptable with minor adjustment.");
    EXPECT_EQ(mixed.verdict, "Compatible temperament and nature.");
    // Bride Deva and groom Rakshasa still earn 1 point, yet the texts already speak of a clash.
    const KootaScore clash = ganaKoota(moonInNakshatra(0), moonInNakshatra(2));
    EXPECT_EQ(clash.points, 1);
    EXPECT_EQ(clash.explanation,
        "Deva vs Rakshasa — Rakshasa-Deva or Rakshasa-Manushya clash is traditionally difficult.");
    EXPECT_EQ(clash.verdict, "Gana clash — temperament mismatch.");
    EXPECT_EQ(clash.weightLabel, "6 pts — Gana / temperament");
}

// ---- Bhakoot ------------------------------------------------------------

TEST(BhakootKoota, TwoTwelveFiveNineAndSixEightCountsScoreNothing)
{
    // Groom in Aries; the count to the bride's sign is her index + 1.
    const double points[12] = { 7, 0, 7, 7, 0, 0, 7, 7, 0, 7, 7, 0 }; // Scorpio: cancelled
    // From Aries, Taurus stands 2/12, Leo 5/9 and Virgo 6/8, and these score nothing, as do
    // Sagittarius and Pisces seen from the other side. Scorpio stands 8/6 too but shares Mars with
    // Aries, so it keeps its 7 points.
    for (int s = 0; s < 12; ++s) {
        SCOPED_TRACE(SignNames[s]);
        EXPECT_EQ(bhakootKoota(moonInSign(s), moonInSign(0)).points, points[s]);
        // Swapping the partners turns 6/8 into 8/6 but leaves the points as they are.
        EXPECT_EQ(bhakootKoota(moonInSign(0), moonInSign(s)).points, points[s]);
    }
}

TEST(BhakootKoota, MoonsRuledByOnePlanetCancelTheDosha)
{
    // Three pairs of signs in both orders: Aries and Scorpio under Mars, Taurus and Libra under
    // Venus, Capricorn and Aquarius under Saturn. The first two pairs stand 6/8, the last 2/12.
    const std::pair<int, int> cancelled[]
        = { { 0, 7 }, { 7, 0 }, { 1, 6 }, { 6, 1 }, { 9, 10 }, { 10, 9 } };
    for (const auto& [a, b] : cancelled) {
        SCOPED_TRACE(std::string(SignNames[a]) + "/" + std::string(SignNames[b]));
        const KootaScore k = bhakootKoota(moonInSign(a), moonInSign(b));
        EXPECT_EQ(k.points, 7);
        EXPECT_FALSE(k.isDosha);
        // A cancelled dosha is told apart from a pair that had none by this flag, since both score
        // 7 and neither is marked as a dosha.
        EXPECT_TRUE(k.isCancelled);
        // The lord of the first sign is enough, because the two signs in each of these pairs have
        // the same one.
        const std::string lord = std::string(displayName(signLords[a]));
        EXPECT_EQ(k.cancellation, "both Moon signs ruled by " + lord);
        EXPECT_NE(k.explanation.find("form a Bhakoot dosha, cancelled: both Moon signs ruled by "
                      + lord + " — the full 7 points stand."),
            std::string::npos)
            << k.explanation;
        // rfind with position 0 can match at the very start only, so this checks that the verdict
        // begins with the dosha and its counts.
        EXPECT_EQ(k.verdict.rfind("Bhakoot dosha (", 0), 0u) << k.verdict;
    }
    // Sagittarius and Pisces share Jupiter but stand 4/10: allowed without an exception.
    EXPECT_EQ(bhakootKoota(moonInSign(8), moonInSign(11)).explanation,
        "Moon signs Sagittarius and Pisces form an allowed Bhakoot pair.");
}

TEST(BhakootKoota, ADoshaNamesTheCountsFromTheGroom)
{
    // The first number counts from the groom to the bride with both ends included: Aries to Virgo
    // is 6, and Virgo back to Aries is 8. With the roles swapped below, the same signs read 8/6.
    const KootaScore k = bhakootKoota(moonInSign(5), moonInSign(0)); // bride Virgo, groom Aries
    EXPECT_EQ(k.points, 0);
    EXPECT_TRUE(k.isDosha);
    EXPECT_EQ(k.explanation,
        "Moon signs Virgo and Aries (6/8) create Bhakoot dosha — may affect prosperity or "
        "emotional security.");
    EXPECT_EQ(k.verdict, "Bhakoot dosha — financial or family harmony risk.");
    EXPECT_EQ(k.detailA, "Virgo");
    EXPECT_EQ(bhakootKoota(moonInSign(0), moonInSign(5)).explanation,
        "Moon signs Aries and Virgo (8/6) create Bhakoot dosha — may affect prosperity or "
        "emotional security.");
    EXPECT_EQ(k.weightLabel, "7 pts — Bhakoot / family & prosperity");
}

// ---- Nadi ---------------------------------------------------------------

TEST(NadiKoota, NadisRunInTheZigZagOfTheAvakhadaTable)
{
    // The pattern A M N N M A repeats every six nakshatras, running forward and then back, rather
    // than A M N over and over. The string ends three letters into its fifth round, at 27.
    const char* nadi = "AMNNMAAMNNMAAMNNMAAMNNMAAMN"; // Adi, Madhya, aNtya
    for (int n = 0; n < 27; ++n) {
        SCOPED_TRACE(NakshatraNames[n]);
        const std::string name = nadi[n] == 'A' ? "Adi (Vata)"
            : nadi[n] == 'M'                    ? "Madhya (Pitta)"
                                                : "Antya (Kapha)";
        const KootaScore k = nadiKoota(moonInNakshatra(n), moonInNakshatra(n));
        // The detail goes on with the nakshatra and pada, so only its opening part is compared.
        EXPECT_EQ(k.detailA.substr(0, name.size()), name);
    }
    // Krittika and Rohini are both Antya; Ashwini and Ardra both Adi.
    EXPECT_EQ(nadiKoota(moonInNakshatra(2), moonInNakshatra(3)).points, 0);
    EXPECT_EQ(nadiKoota(moonInNakshatra(0), moonInNakshatra(5)).points, 0);
    EXPECT_EQ(nadiKoota(moonInNakshatra(0), moonInNakshatra(1)).points, 8);
}

TEST(NadiKoota, TheSameNakshatraInAnotherPadaCancelsTheDosha)
{
    // A pada spans 3°20': 0.5° is in the first, and 10° is the exact start of the fourth. Without
    // the difference in padas this would be a plain dosha with 0 points.
    const KootaScore k = nadiKoota(kootaMoonAt(0.5), kootaMoonAt(10.0)); // Ashwini padas 1 and 4
    EXPECT_EQ(k.points, 8);
    EXPECT_TRUE(k.isCancelled);
    EXPECT_EQ(k.explanation,
        "Both share Adi (Vata) nadi, cancelled: both Moons in Ashwini, in different padas (P1 and "
        "P4) — the full 8 points stand.");
    EXPECT_EQ(k.verdict, "Same nadi (Adi), cancelled: both Moons in Ashwini, in different padas.");
    EXPECT_EQ(k.detailA, "Adi (Vata) (Ashwini P1)");
    EXPECT_EQ(k.detailB, "Adi (Vata) (Ashwini P4)");

    // 3° is still below 3°20', so both Moons are in pada 1 and the exception does not apply.
    const KootaScore samePada = nadiKoota(kootaMoonAt(0.5), kootaMoonAt(3.0));
    EXPECT_EQ(samePada.points, 0);
    EXPECT_TRUE(samePada.isDosha);
    EXPECT_FALSE(samePada.isCancelled);
    EXPECT_EQ(samePada.explanation,
        "Both share Adi (Vata) nadi — classical Nadi dosha; health and children need careful "
        "review.");
    EXPECT_EQ(samePada.verdict, "Same nadi dosha — highest-weight koota concern.");
}

TEST(NadiKoota, PadasComeFromTheChartsOwnHelperAtExactBoundaries)
{
    // 40° is the first point of Rohini pada 1; dividing the remainder within the
    // nakshatra by a pada's span in doubles lands in pada 4 instead.
    const KootaScore k = nadiKoota(kootaMoonAt(40.0), kootaMoonAt(50.0));
    // This reading decides the score as well: if 40° were taken for pada 4, both Moons would share
    // a pada and the 8 points below would become 0.
    EXPECT_EQ(k.detailA, "Antya (Kapha) (Rohini P1)");
    EXPECT_EQ(k.detailB, "Antya (Kapha) (Rohini P4)");
    EXPECT_EQ(k.points, 8);
}

// ---- inputs -------------------------------------------------------------

TEST(Koota, ANonFiniteMoonIsRefused)
{
    // Building the Moon with a bad longitude happens outside the checks, so it has to succeed; the
    // exception is expected from the koota that reads it.
    const ChartPlanet bad = kootaMoonAt(std::numeric_limits<double>::quiet_NaN());
    // The bad Moon is the bride here and the groom in the next line, so both arguments are
    // covered.
    EXPECT_THROW((void)varnaKoota(bad, kootaMoonAt(10)), CalculationException);
    EXPECT_THROW((void)nadiKoota(kootaMoonAt(10), bad), CalculationException);
    EXPECT_THROW(
        (void)taraKoota(kootaMoonAt(std::numeric_limits<double>::infinity()), kootaMoonAt(10)),
        CalculationException);
}

TEST(Koota, LongitudesOutsideTheCircleAreBroughtIntoIt)
{
    // 370° is brought back to 10°, the start of Ashwini's fourth pada, so the pada is taken after
    // the full turn is removed.
    EXPECT_EQ(nadiKoota(kootaMoonAt(370.0), kootaMoonAt(10.0)).detailA, "Adi (Vata) (Ashwini P4)");
    // A negative longitude counts back from 360°: -5° is 355°, in Pisces. Plain truncation of -5 /
    // 30 would give 0, Aries.
    EXPECT_EQ(varnaKoota(kootaMoonAt(-5.0), kootaMoonAt(10.0)).detailA, "Brahmin (Pisces)");
}
