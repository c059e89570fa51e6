#include "engine/timing/gochar_analyzer.h"

#include "engine/strength/ashtakavarga.h"
#include "engine/timing/gochar_aspects.h"

#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartWith;

namespace {

TransitPosition transit(Planet planet, const char* sign, int fromLagna, int fromMoon,
    std::vector<std::string> aspects = {})
{
    return { planet, sign, fromLagna, fromMoon, std::move(aspects) };
}

// A natal chart with its seven grahas and Lagna spread over the signs.
VedicChart spreadNatal()
{
    return chartWith(15.0,
        { { Planet::sun, 45.0 }, { Planet::moon, 100.0 }, { Planet::mercury, 50.0 },
            { Planet::venus, 200.0 }, { Planet::mars, 250.0 }, { Planet::jupiter, 300.0 },
            { Planet::saturn, 340.0 } },
        70.0);
}

} // namespace

TEST(GocharLines, SpecialTransitsReplaceTheThemedSentence)
{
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
        "body, new beginnings, and personal initiatives.\n\nसूर्य (ऊर्जा, अधिकार और पिता संबंध) "
        "लग्न से पहले भाव में गोचर करते हुए इन विषयों को सक्रिय करता है: स्व, शरीर, नई शुरुआत और "
        "व्यक्तिगत पहल।");
    // A body without a theme reads by its name.
    EXPECT_EQ(gocharHouseLine("Rahu", 4, InterpretationLocale::en),
        "Rahu transiting house 4 from Lagna activates: Home, mother, property, and emotional "
        "peace.");
}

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
    const Case cases[] = {
        { 30, "Strong SAV (30) — transit results manifest readily.",
            "मजबूत SAV (30) — गोचर फल शीघ्र प्रकट होते हैं।" },
        { 29, "Average SAV (29) — mixed but workable transit period.",
            "औसत SAV (29) — मिश्रित पर कार्ययोग्य गोचर अवधि।" },
        { 25, "Average SAV (25) — mixed but workable transit period.",
            "औसत SAV (25) — मिश्रित पर कार्ययोग्य गोचर अवधि।" },
        { 24, "Weak SAV (24) — transit may feel blocked; remedies and patience help.",
            "कमजोर SAV (24) — गोचर अवरुद्ध लग सकता है; उपाय और धैर्य सहायक।" },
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
    const BinduCounts sav = AshtakavargaCalculator().calculateAshtakavarga(natal).sav;
    const std::vector<TransitPosition> transits { transit(Planet::saturn, "Leo", 5, 2),
        transit(Planet::moon, "Pisces", 12, 9), transit(Planet::sun, "nowhere", 1, 1) };
    const std::vector<GocharLine> lines
        = GocharAnalyzer().transitsFromMoon(natal, transits, InterpretationLocale::en);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].savLabel, savStrengthLabel(sav[4], InterpretationLocale::en));
    EXPECT_EQ(lines[1].savLabel, savStrengthLabel(sav[11], InterpretationLocale::en));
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
    EXPECT_EQ(noMoon[0].text, "दशम में गुरु करियर और प्रतिष्ठा बढ़ाता है; गुरु-मार्गदर्शक मिलते हैं।");
}

TEST(TransitInsights, RowsCarryTitleLineAndSavLabel)
{
    const VedicChart natal = spreadNatal();
    const std::vector<TransitPosition> transits { transit(Planet::venus, "Libra", 7, 4),
        transit(Planet::meanNode, "Gemini", 3, 12) };
    const std::vector<TransitInsight> rows
        = TransitInsightBuilder().rows(transits, InterpretationLocale::en, natal);
    const std::vector<GocharLine> lines = GocharAnalyzer().transitsFromMoon(natal, transits);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "Venus in Libra");
    EXPECT_EQ(rows[0].detail, lines[0].text + "\n" + lines[0].savLabel);
    EXPECT_EQ(rows[1].title, "Rahu in Gemini");
    EXPECT_EQ(rows[1].sign, "Gemini");
    EXPECT_EQ(rows[1].houseFromMoon, 12);
}

TEST(TopNatalAspects, WeighHardAspectsLuminariesAndSlowPlanets)
{
    const std::vector<TransitPosition> transits {
        transit(Planet::mercury, "Aries", 1, 1, { "Trine natal Jupiter" }), // 2
        transit(Planet::saturn, "Leo", 5, 2, { "Square natal Moon" }), // 4 + 3 + 1
        transit(Planet::meanNode, "Leo", 5, 2, { "Conjunct natal Sun" }), // 3 + 2
        transit(Planet::jupiter, "Leo", 5, 2, { "Opposite natal Venus", "Trine natal Mars" }),
    };
    const std::vector<RankedAspect> ranked = topNatalAspects(transits);
    ASSERT_EQ(ranked.size(), 5u);
    EXPECT_EQ(ranked[0].note, "Square natal Moon");
    EXPECT_EQ(ranked[0].label, "Saturn square your Moon");
    EXPECT_EQ(ranked[0].weight, 8);
    EXPECT_EQ(ranked[1].label, "Jupiter opposite your Venus"); // 4 + 3 + 1
    EXPECT_EQ(ranked[1].weight, 8);
    EXPECT_EQ(ranked[2].weight, 5);
    // Equal weights keep the transit order: the node comes before Jupiter.
    EXPECT_EQ(ranked[2].label, "Rahu conjunct your Sun");
    EXPECT_EQ(ranked[3].label, "Jupiter trine your Mars"); // 2 + 2 + 1
    EXPECT_EQ(ranked[3].weight, 5);
    EXPECT_EQ(ranked[4].weight, 2);
    EXPECT_EQ(topNatalAspects(transits, 2).size(), 2u);
}

TEST(TopNatalAspects, LabelTakesTheFirstVerbAndStripsTheNatalPrefix)
{
    EXPECT_EQ(aspectLabel(Planet::mars, "Conjunct natal Rahu"), "Mars conjunct your Rahu");
    EXPECT_EQ(aspectLabel(Planet::venus, "Sextile Moon"), "Venus aspects your Sextile Moon");
    EXPECT_EQ(aspectLabel(Planet::trueNode, "Opposite natal Saturn"), "Rahu opposite your Saturn");
}
