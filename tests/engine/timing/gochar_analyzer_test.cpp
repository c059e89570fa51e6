/*
 * Checks how ready-made transits over a natal chart are turned into text and ranked. The transits
 * are written by hand, so their signs, houses and aspects are plain inputs and need not agree with
 * the natal chart. One path starts with a sentence for a body and house, adds the house from the
 * Moon, attaches a strength label for the transit's sign, and ends in display rows holding both.
 * The other path reads only the aspects carried by the transits, weighs and labels them, and sorts
 * the heaviest first. Expected strings are compared whole, so a change of wording, punctuation or
 * line break fails here.
 */
#include "engine/timing/gochar_analyzer.h"

#include "engine/strength/ashtakavarga.h"
#include "engine/timing/gochar_aspects.h"

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartWith;

namespace {

// The two house numbers are adjacent ints, so swapping them still compiles: Lagna comes first,
// Moon second. Aspects default to none because the sentence tests do not depend on them; the
// ranking test passes its own.
TransitPosition transit(Planet planet, const char* sign, int fromLagna, int fromMoon,
    std::vector<TransitAspect> aspects = {})
{
    return { planet, sign, fromLagna, fromMoon, std::move(aspects) };
}

// A natal chart with its seven grahas and Lagna spread over the signs.
VedicChart spreadNatal()
{
    // The first argument is the Lagna and the last is Rahu, in degrees. At 30° a sign, 15 puts the
    // Lagna in Aries, 100 the Moon in Cancer and 70 Rahu in Gemini. Saturn in Leo is therefore 5th
    // from the Lagna and 2nd from the Moon, the pair used in several tests below.
    return chartWith(15.0,
        { { Planet::sun, 45.0 }, { Planet::moon, 100.0 }, { Planet::mercury, 50.0 },
            { Planet::venus, 200.0 }, { Planet::mars, 250.0 }, { Planet::jupiter, 300.0 },
            { Planet::saturn, 340.0 } },
        70.0);
}

} // namespace

TEST(GocharLines, SpecialTransitsReplaceTheThemedSentence)
{
    // Jupiter has a reading of its own for the 5th house but not for the 6th, so these
    // neighbouring houses show both branches: the special text replaces the whole sentence, while
    // the fallback is assembled from the planet's theme and the house's topics.
    EXPECT_EQ(gocharHouseLine("Jupiter", 5, InterpretationLocale::en),
        "Jupiter in 5th blesses children, creativity, and romance; good for education and "
        "mantras.");
    EXPECT_EQ(gocharHouseLine("Jupiter", 6, InterpretationLocale::en),
        "Wisdom, fortune, and expansion transiting house 6 from Lagna activates: Health, "
        "service, debts, enemies, and daily work.");
    EXPECT_EQ(gocharHouseLine("Jupiter", 6, InterpretationLocale::hi),
        "गुरु (बुद्धि, भाग्य और विस्तार) लग्न से छठे भाव में गोचर करते हुए इन विषयों को सक्रिय "
        "करता है: स्वास्थ्य, सेवा, ऋण, शत्रु और दैनिक कार्य।");
    // A bilingual sentence is the English sentence, then the Hindi one, each
    // text once and each half in its own language.
    EXPECT_EQ(gocharHouseLine("Sun", 1, InterpretationLocale::bilingual),
        "Vitality, authority, and father figures transiting house 1 from Lagna activates: Self, "
        "body, new beginnings, and personal initiatives.\n\nसूर्य (ऊर्जा, अधिकार और पिता से संबंध) "
        "लग्न से पहले भाव में गोचर करते हुए इन विषयों को सक्रिय करता है: स्वयं, शरीर, नई शुरुआत और "
        "व्यक्तिगत पहल।");
    // A body without a theme reads by its name.
    EXPECT_EQ(gocharHouseLine("Rahu", 4, InterpretationLocale::en),
        "Rahu transiting house 4 from Lagna activates: Home, mother, property, and emotional "
        "peace.");
}

// Charts may carry either the mean or the true node, while the readings are keyed by the name
// Rahu. Both enum values must map to that name, or a node would miss its special line for the 1st
// house. The suffix "From Moon: H10." comes from the second house number and follows a special
// line just as it follows a themed one.
TEST(GocharLines, TransitingNodeReachesTheRahuReadings)
{
    const VedicChart natal = spreadNatal();
    for (Planet node : { Planet::meanNode, Planet::trueNode }) {
        const std::vector<GocharLine> lines = GocharAnalyzer().transitsFromMoon(
            natal, { transit(node, "Aries", 1, 10) }, InterpretationLocale::en);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text,
            "Rahu in 1st brings identity shifts and foreign influences — stay grounded. From "
            "Moon: H10.");
    }
}

TEST(GocharLines, SavLabelsGradeTheTransitSign)
{
    struct Case {
        int points;
        const char* en;
        const char* hi;
    };
    // The values sit on both sides of each boundary: 30 is the lowest strong count, 25 to 29 is
    // average, and 24 is already weak. Moving either limit by one changes a label here.
    const Case cases[] = {
        { 30, "Strong SAV (30) — transit results manifest readily.",
            "सर्वाष्टकवर्ग में 30 बिंदु (बलवान) — गोचर के फल सहज ही प्रकट होते हैं।" },
        { 29, "Average SAV (29) — mixed but workable transit period.",
            "सर्वाष्टकवर्ग में 29 बिंदु (औसत) — गोचर के फल मिले-जुले रहेंगे, पर प्रयास से काम बनेगा।" },
        { 25, "Average SAV (25) — mixed but workable transit period.",
            "सर्वाष्टकवर्ग में 25 बिंदु (औसत) — गोचर के फल मिले-जुले रहेंगे, पर प्रयास से काम बनेगा।" },
        { 24, "Weak SAV (24) — transit may feel blocked; remedies and patience help.",
            "सर्वाष्टकवर्ग में 24 बिंदु (निर्बल) — गोचर का फल रुका हुआ लग सकता है; उपाय और धैर्य सहायक हैं।" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(savStrengthLabel(c.points, InterpretationLocale::en), c.en);
        EXPECT_EQ(savStrengthLabel(c.points, InterpretationLocale::hi), c.hi);
    }
}

TEST(GocharLines, EachTransitIsWeightedByTheNatalSavOfItsSign)
{
    const VedicChart natal = spreadNatal();
    // The bindu table is computed separately from the same natal chart, so the test follows the
    // calculator's counts instead of fixing numbers. It is indexed by sign from Aries = 0, which
    // makes Leo 4 and Pisces 11.
    const BinduCounts sav = AshtakavargaCalculator().calculateAshtakavarga(natal).sav;
    const std::vector<TransitPosition> transits { transit(Planet::saturn, "Leo", 5, 2),
        transit(Planet::moon, "Pisces", 12, 9), transit(Planet::sun, "nowhere", 1, 1) };
    const std::vector<GocharLine> lines
        = GocharAnalyzer().transitsFromMoon(natal, transits, InterpretationLocale::en);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].savLabel, savStrengthLabel(sav[4], InterpretationLocale::en));
    EXPECT_EQ(lines[1].savLabel, savStrengthLabel(sav[11], InterpretationLocale::en));
    // A sign name that is not recognised falls back to index 0, so "nowhere" is graded with the
    // points of Aries and still yields a line.
    EXPECT_EQ(lines[2].savLabel, savStrengthLabel(sav[0], InterpretationLocale::en));
    EXPECT_EQ(lines[0].planet, Planet::saturn);
    EXPECT_EQ(lines[0].houseFromLagna, 5);
    EXPECT_EQ(lines[0].houseFromMoon, 2);
    EXPECT_EQ(lines[1].text,
        "Mind, emotions, and public mood transiting house 12 from Lagna activates: Expenses, "
        "foreign lands, solitude, and spiritual retreat. From Moon: H9.");
    // Without a natal Moon there is no house from the Moon to state.
    const std::vector<GocharLine> noMoon = GocharAnalyzer().transitsFromMoon(
        natal, { transit(Planet::jupiter, "Aries", 10, 0) }, InterpretationLocale::hi);
    // This natal chart does have a Moon; it is the 0 in the transit's Moon house that drops the
    // suffix. The reading also speaks of the 10th house although Aries is the 1st from this Lagna,
    // so the house is taken from the transit and not recomputed from its sign.
    EXPECT_EQ(
        noMoon[0].text, "दशम में गुरु करियर और प्रतिष्ठा को ऊंचा उठाता है; शिक्षक और मार्गदर्शक मिलते हैं।");
}

// Whatever locale the lines are read in, their pairs hold the English and
// the Hindi readings, and the bilingual reading is the two joined.
TEST(GocharLines, PairsHoldTheReadingInEachLanguage)
{
    const VedicChart natal = spreadNatal();
    const std::vector<TransitPosition> transits { transit(Planet::saturn, "Leo", 5, 2),
        transit(Planet::meanNode, "Gemini", 3, 12) };
    const GocharAnalyzer analyzer;
    const auto en = analyzer.transitsFromMoon(natal, transits, InterpretationLocale::en);
    const auto hi = analyzer.transitsFromMoon(natal, transits, InterpretationLocale::hi);
    const auto both = analyzer.transitsFromMoon(natal, transits, InterpretationLocale::bilingual);
    // Stops the test before the loop indexes the other two lists, which are expected to run
    // parallel to this one.
    ASSERT_EQ(en.size(), 2u);
    for (std::size_t i = 0; i < en.size(); ++i) {
        SCOPED_TRACE(i);
        for (const auto* lines : { &en, &hi, &both }) {
            // The single-language runs supply the expected halves, and the pair is checked in all
            // three runs. A pair filled only for the requested locale would fail in the other two.
            EXPECT_EQ((*lines)[i].textPair, (BilingualText { en[i].text, hi[i].text }));
            EXPECT_EQ((*lines)[i].savPair, (BilingualText { en[i].savLabel, hi[i].savLabel }));
        }
        EXPECT_EQ(both[i].text, en[i].text + "\n\n" + hi[i].text);
    }
}

// The line says whether its Hindi reading already names the planet; the
// Phaladeepika lines open with the house ("सप्तम में शनि ..."), the themed
// sentence with the planet.
TEST(GocharLines, TheLineSaysWhetherItsHindiReadingOpensWithThePlanet)
{
    const VedicChart natal = spreadNatal();
    // The house decides the wording: Saturn in the 7th and Jupiter in the 2nd have special lines,
    // Saturn in the 5th has none and gets the themed sentence. The same planet thus gives both
    // values of the flag, which cannot be derived from the planet alone.
    const std::vector<TransitPosition> transits { transit(Planet::saturn, "Sagittarius", 7, 2),
        transit(Planet::saturn, "Leo", 5, 2), transit(Planet::jupiter, "Taurus", 2, 4) };
    const auto lines = GocharAnalyzer().transitsFromMoon(natal, transits, InterpretationLocale::hi);
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(lines[0].textPair.hi.rfind("सप्तम में शनि", 0), 0u);
    EXPECT_FALSE(lines[0].hindiOpensWithPlanet);
    EXPECT_EQ(lines[1].textPair.hi.rfind("शनि", 0), 0u);
    EXPECT_TRUE(lines[1].hindiOpensWithPlanet);
    EXPECT_EQ(lines[2].textPair.hi.rfind("द्वितीय में गुरु", 0), 0u);
    EXPECT_FALSE(lines[2].hindiOpensWithPlanet);
}

TEST(TransitInsights, RowsCarryTitleLineAndSavLabel)
{
    const VedicChart natal = spreadNatal();
    const std::vector<TransitPosition> transits { transit(Planet::venus, "Libra", 7, 4),
        transit(Planet::meanNode, "Gemini", 3, 12) };
    // The argument order differs from the analyzer's: transits come first here and the natal chart
    // last.
    const std::vector<TransitInsight> rows
        = TransitInsightBuilder().rows(transits, InterpretationLocale::en, natal);
    // The locale is left to its default, which has to read as English for the first row's detail
    // to match. Sentence and label are joined by a single line break, unlike the blank line
    // between the languages of a bilingual text.
    const std::vector<GocharLine> lines = GocharAnalyzer().transitsFromMoon(natal, transits);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "Venus in Libra");
    EXPECT_EQ(rows[0].detail, lines[0].text + "\n" + lines[0].savLabel);
    EXPECT_EQ(rows[1].title, "Rahu in Gemini");
    EXPECT_EQ(rows[1].sign, "Gemini");
    EXPECT_EQ(rows[1].houseFromMoon, 12);
}

// A weight is the sum of three parts: 4 for a conjunction or 3 for another aspect; 3 for a natal
// Moon or Lagna, 2 for the Sun, 0 for Venus or Jupiter; and 2 more when the transiting body is
// Jupiter, Saturn or the node. Saturn's 10th drishti on the Moon gives 3 + 3 + 2 = 8.
TEST(TopNatalAspects, WeighConjunctionsTheMoonAndLagnaAndTheSlowGrahas)
{
    const std::vector<TransitPosition> transits {
        transit(Planet::mercury, "Aries", 1, 1, { { Planet::jupiter, 7 } }), // 3
        transit(Planet::saturn, "Leo", 5, 2, { { Planet::moon, 10 } }), // 3 + 3 + 2
        transit(Planet::meanNode, "Leo", 5, 2, { { Planet::sun, 1 } }), // 4 + 2 + 2
        transit(Planet::jupiter, "Leo", 5, 2, { { Planet::venus, 9 }, { std::nullopt, 1 } }),
    };
    const std::vector<RankedAspect> ranked = topNatalAspects(transits);
    // Four transits give five entries, because ranking works on single aspects and Jupiter carries
    // two. They are split up by weight, 9 and 5, with other bodies' aspects between them.
    ASSERT_EQ(ranked.size(), 5u);
    EXPECT_EQ(ranked[0].label, "Jupiter in your Lagna"); // 4 + 3 + 2
    EXPECT_EQ(ranked[0].weight, 9);
    EXPECT_EQ(ranked[0].aspect, (TransitAspect { std::nullopt, 1 }));
    EXPECT_EQ(ranked[0].planet, Planet::jupiter);
    // Equal weights keep the transit order: Saturn comes before the node.
    EXPECT_EQ(ranked[1].label, "Saturn aspects your Moon (10th drishti)");
    EXPECT_EQ(ranked[1].weight, 8);
    EXPECT_EQ(ranked[2].label, "Rahu conjoins your Sun");
    EXPECT_EQ(ranked[2].weight, 8);
    EXPECT_EQ(ranked[3].label, "Jupiter aspects your Venus (9th drishti)"); // 3 + 0 + 2
    EXPECT_EQ(ranked[3].weight, 5);
    // Mercury's aspect comes first in the input and last in the result: the transit order settles
    // ties only.
    EXPECT_EQ(ranked[4].weight, 3);
    // The limit applies after sorting, so a limit of 1 gives the heaviest aspect, Jupiter in the
    // Lagna, and not the first one in the input.
    EXPECT_EQ(topNatalAspects(transits, 2).size(), 2u);
    EXPECT_EQ(topNatalAspects(transits, 1, InterpretationLocale::hi).front().label, "गुरु आपके लग्न में");
}

TEST(TopNatalAspects, LabelsNameTheDrishtiInEnglishAndHindi)
{
    struct Case {
        Planet transiting;
        TransitAspect aspect;
        const char* en;
        const char* hi;
    };
    // An empty natal planet stands for the Lagna, and drishti 1 for a shared sign. Together they
    // select the wording: "conjoins" for a natal body, "in your Lagna" for the Lagna, and a
    // numbered drishti otherwise. The node reads as Rahu on either side, transiting or natal.
    const Case cases[] = {
        { Planet::saturn, { Planet::moon, 10 }, "Saturn aspects your Moon (10th drishti)",
            "शनि की आपके चंद्र पर दशम दृष्टि" },
        { Planet::saturn, { std::nullopt, 3 }, "Saturn aspects your Lagna (3rd drishti)",
            "शनि की आपके लग्न पर तृतीय दृष्टि" },
        { Planet::mars, { Planet::sun, 4 }, "Mars aspects your Sun (4th drishti)",
            "मंगल की आपके सूर्य पर चतुर्थ दृष्टि" },
        { Planet::mars, { Planet::venus, 8 }, "Mars aspects your Venus (8th drishti)",
            "मंगल की आपके शुक्र पर अष्टम दृष्टि" },
        { Planet::jupiter, { Planet::mercury, 5 }, "Jupiter aspects your Mercury (5th drishti)",
            "गुरु की आपके बुध पर पंचम दृष्टि" },
        { Planet::jupiter, { Planet::sun, 9 }, "Jupiter aspects your Sun (9th drishti)",
            "गुरु की आपके सूर्य पर नवम दृष्टि" },
        { Planet::trueNode, { Planet::saturn, 7 }, "Rahu aspects your Saturn (7th drishti)",
            "राहु की आपके शनि पर सप्तम दृष्टि" },
        { Planet::jupiter, { Planet::venus, 1 }, "Jupiter conjoins your Venus",
            "गुरु की आपके शुक्र से युति" },
        { Planet::moon, { Planet::meanNode, 1 }, "Moon conjoins your Rahu",
            "चंद्र की आपके राहु से युति" },
        { Planet::mars, { std::nullopt, 1 }, "Mars in your Lagna", "मंगल आपके लग्न में" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        EXPECT_EQ(aspectLabel(c.transiting, c.aspect), c.en);
        EXPECT_EQ(aspectLabel(c.transiting, c.aspect, InterpretationLocale::hi), c.hi);
        EXPECT_EQ(aspectLabel(c.transiting, c.aspect, InterpretationLocale::bilingual),
            std::string(c.en) + "\n\n" + c.hi);
    }
}

TEST(TopNatalAspects, TheNaturalBeneficsAreJupiterVenusMercuryAndTheMoon)
{
    // The answer depends on the planet alone, so the Moon counts as benefic whatever its phase,
    // and Mercury whatever it is joined with.
    for (Planet p : { Planet::jupiter, Planet::venus, Planet::mercury, Planet::moon })
        EXPECT_TRUE(isNaturalBenefic(p)) << displayName(p);
    for (Planet p :
        { Planet::sun, Planet::mars, Planet::saturn, Planet::meanNode, Planet::trueNode })
        EXPECT_FALSE(isNaturalBenefic(p)) << displayName(p);
}
