/*
 * Checks the Lal Kitab reading from house counting up to the full analysis, on charts put together
 * by a builder. House numbers come first, then the placements that carry them; debts are judged
 * from the chart, and remedies are drawn from placements and debts. The engine's analyse call
 * joins these steps, so the later tests compare its result with what the single parts return. Many
 * expectations are exact sentences, so a change of wording in the text tables shows up here as
 * well as a change of rule.
 */
#include "engine/lal_kitab/lal_kitab_engine.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "tests/engine/strength/chart_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;
using velari::engine::testing::quietChart;
using velari::engine::testing::Sign;
using enum Sign;

namespace {

// Holds as long as Sign counts from 0 at Aries: Gemini is 2 and starts at 60°.
double signStart(Sign s)
{
    return static_cast<int>(s) * 30.0;
}

// The result refers into the vector passed in. Callers that pass a temporary, such as
// debtsOf(...), must copy the debt or read it within the same expression; a reference kept longer
// would dangle.
const LalKitabDebt& debtNamed(const std::vector<LalKitabDebt>& debts, std::string_view name)
{
    for (const auto& debt : debts)
        if (debt.name == name) return debt;
    // Throwing makes a misspelt name fail the test, where an empty debt would pass for an inactive
    // one.
    throw std::logic_error("no debt " + std::string(name));
}

// Runs the detector without the engine, so these tests do not depend on themes or remedies.
std::vector<LalKitabDebt> debtsOf(const ChartBuilder& builder)
{
    return LalKitabDebtDetector().detect(builder.build());
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(LalKitabHouse, CountsWholeSignsFromTheLagna)
{
    struct Case {
        double longitude;
        double ascendant;
        int house;
    };
    // Whole signs count, not degrees: 125° lies before the Lagna at 130° yet is house 1, since
    // both are in Leo. The pair 29.999° and 30° pins the sign edge, and 359.9° the last sign
    // before the wrap.
    const Case cases[] = {
        { 125.0, 130.0, 1 }, // Sun in Leo with a Leo Lagna
        { 95.0, 130.0, 12 }, // Cancer, the sign before the Lagna
        { 10.0, 130.0, 9 }, // Aries from Leo
        // An Aries Lagna reads the sign number.
        { 5.0, 15.0, 1 },
        { 30.0, 15.0, 2 },
        { 29.999, 15.0, 1 },
        { 359.9, 15.0, 12 },
        { 0.0, 0.0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.longitude << " from " << c.ascendant);
        EXPECT_EQ(lalKitabHouse(c.longitude, c.ascendant), c.house);
    }
    // This sign belongs to the house number and takes no Lagna: house 1 is Aries in every chart.
    EXPECT_EQ(lalKitabHouseSign(1), "Aries");
    EXPECT_EQ(lalKitabHouseSign(12), "Pisces");
}

TEST(LalKitabHouse, RefusesPositionsThatAreNotNumbers)
{
    EXPECT_THROW((void)lalKitabHouse(NaN, 15.0), CalculationException);
    EXPECT_THROW(
        (void)lalKitabHouse(10.0, std::numeric_limits<double>::infinity()), CalculationException);
    // The refusal must also come through the two entry points that take a whole chart, so that one
    // bad planet or node stops the reading and is not given some house.
    EXPECT_THROW(
        (void)LalKitabEngine().analyse(quietChart(15.0).planet(Planet::venus, NaN).build()),
        CalculationException);
    EXPECT_THROW((void)LalKitabDebtDetector().detect(quietChart(15.0).rahu(NaN).build()),
        CalculationException);
}

TEST(LalKitabPlacements, NineGrahasInOrderWithTheFixedSignOfTheirHouse)
{
    // Leo Lagna: the Sun in Leo is house 1, shown as Aries as the Lal Kitab draws it.
    auto builder = quietChart(15.0);
    builder.ascendant(130.0).planet(Planet::sun, 125.0);
    const auto placements = lalKitabPlacements(builder.build());
    ASSERT_EQ(placements.size(), 9u);
    const std::array<std::string_view, 9> order { "Sun", "Moon", "Mars", "Mercury", "Jupiter",
        "Venus", "Saturn", "Rahu", "Ketu" };
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(placements[i].planet, order[i]);
        // The drawn sign follows from the house, while chartSign below keeps the real one.
        EXPECT_EQ(placements[i].sign, lalKitabHouseSign(placements[i].house));
        // Themes stay empty at this stage; the engine's analyse fills them in later.
        EXPECT_TRUE(placements[i].theme.empty());
    }
    EXPECT_EQ(placements[0].house, 1);
    EXPECT_EQ(placements[0].sign, "Aries");
    EXPECT_EQ(placements[0].chartSign, "Leo"); // where the Sun stands in the chart
    EXPECT_EQ(placements[1].chartSign, "Virgo");
    EXPECT_EQ(placements[1].house, 2); // Moon in Virgo
    // Cancer is sign index 3 and Leo 4, so the count wraps: (3 - 4 + 12) mod 12 + 1 = 12.
    EXPECT_EQ(placements[7].house, 12); // Rahu in Cancer
    EXPECT_EQ(placements[8].house, 6); // Ketu in Capricorn

    // A missing graha closes the gap, so Mercury moves from index 3 to 2. An index names a fixed
    // graha only when all nine are present.
    const auto fewer = lalKitabPlacements(quietChart(15.0).without(Planet::mars).build());
    ASSERT_EQ(fewer.size(), 8u);
    EXPECT_EQ(fewer[2].planet, "Mercury");
}

TEST(LalKitabHouseTheme, ReadsTheTableAndFallsBackToTheHouseArea)
{
    // Three cases: a text from the table, an unknown planet in a real house, which still gets that
    // house's area, and a house beyond 12, which gets a neutral phrase. None of them throws.
    EXPECT_EQ(lalKitabHouseTheme("Sun", 9),
        "Sun in the 9th links closely to father, guru, and fortune. Lal Kitab: daily respect to "
        "father and dharma brings luck; insulting a Brahmin or teacher destroys fortune for years. "
        "Pilgrimage to Sun temples strengthens this house.");
    EXPECT_EQ(lalKitabHouseTheme("Uranus", 7),
        "Uranus in house 7 affects marriage and partnerships. Follow Lal Kitab remedies for Uranus "
        "and avoid actions that weaken this house.");
    EXPECT_EQ(lalKitabHouseTheme("Sun", 13),
        "Sun in house 13 affects this house's life themes. Follow Lal Kitab remedies for Sun and "
        "avoid actions that weaken this house.");
}

TEST(LalKitabDebtDetector, AQuietChartStillListsAllSevenDebtsInOrder)
{
    const auto analysis = LalKitabEngine().analyse(quietChart(15.0).build());
    const std::array<std::string_view, 7> names { "Pitra Rin", "Matri Rin", "Stree Rin", "Deva Rin",
        "Kaal Sarp Rin", "Putra Rin", "Bandhu Rin" };
    // Inactive debts stay in the list with their summary, reason and detail, so the fixed
    // positions used below hold. Remedies, in contrast, are given for active debts alone.
    ASSERT_EQ(analysis.debts.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& debt = analysis.debts[i];
        EXPECT_EQ(debt.name, names[i]);
        EXPECT_FALSE(debt.isActive) << debt.name;
        EXPECT_EQ(debt.summary, "No strong " + debt.name + " indication in this chart.");
        EXPECT_FALSE(debt.detail.empty()) << debt.name; // the short description
    }
    EXPECT_EQ(analysis.debts[4].reason, "Planets not all confined to Rahu-Ketu axis.");
    EXPECT_EQ(analysis.debts[6].reason, "No strong Bandhu Rin pattern detected.");
    EXPECT_TRUE(analysis.debtRemedies.empty());
}

TEST(LalKitabDebtDetector, MatriRinNeedsTheEighthOrADebilitatedMoonInTheFourth)
{
    // Aries Lagna: Cancer is the 4th, Scorpio (the Moon's fall) the 8th.
    const auto inFourth
        = debtNamed(debtsOf(quietChart(15.0).inSign(Planet::moon, cancer)), "Matri Rin");
    // The 4th house by itself is not enough: in Cancer the Moon is not debilitated.
    EXPECT_FALSE(inFourth.isActive);

    // The builder treats a Moon in Scorpio as debilitated unless told otherwise, as the next case
    // shows. Setting the dignity by hand separates the house rule from the fall, and the reason
    // then drops its "(debilitated)".
    const auto eighthNotDebilitated
        = debtNamed(debtsOf(quietChart(15.0)
                                .inSign(Planet::moon, scorpio)
                                .dignity(Planet::moon, PlanetaryDignity::enemySign)),
            "Matri Rin");
    EXPECT_TRUE(eighthNotDebilitated.isActive);
    EXPECT_EQ(eighthNotDebilitated.reason, "Moon in house 8 — mother/home karma active.");

    const auto eighthDebilitated
        = debtNamed(debtsOf(quietChart(15.0).inSign(Planet::moon, scorpio)), "Matri Rin");
    EXPECT_EQ(
        eighthDebilitated.reason, "Moon in house 8 (debilitated) — mother/home karma active.");
    // An active summary is the debt's description, a colon and the reason, so a change to the
    // reason changes this text too.
    EXPECT_EQ(eighthDebilitated.summary,
        "Debt toward mother and feminine nurturing energy.: Moon in house 8 (debilitated) — "
        "mother/home karma active.");

    // A Leo Lagna puts the Moon's fall in the 4th.
    auto leo = quietChart(15.0);
    // Counted from Leo (index 4), Scorpio (index 7) is house 7 - 4 + 1 = 4, so house and fall now
    // meet.
    leo.ascendant(130.0).inSign(Planet::moon, scorpio);
    EXPECT_TRUE(debtNamed(debtsOf(leo), "Matri Rin").isActive);
}

TEST(LalKitabDebtDetector, HouseRulesOfTheSunVenusAndJupiter)
{
    const auto sunNinth = debtsOf(quietChart(15.0).inSign(Planet::sun, sagittarius));
    EXPECT_EQ(debtNamed(sunNinth, "Pitra Rin").reason,
        "Sun in house 9 or linked with Rahu sign — ancestral obligations need attention.");
    // Cancer is the 4th from an Aries Lagna, not the 9th. The debt comes from the other half of
    // the rule, since the quiet chart has its Rahu in Cancer.
    EXPECT_TRUE(
        debtNamed(debtsOf(quietChart(15.0).inSign(Planet::sun, cancer)), "Pitra Rin").isActive);

    EXPECT_EQ(
        debtNamed(debtsOf(quietChart(15.0).inSign(Planet::venus, scorpio)), "Stree Rin").reason,
        "Venus in house 8 — Stree Rin themes in marriage and conduct toward women.");
    EXPECT_TRUE(
        debtNamed(debtsOf(quietChart(15.0).inSign(Planet::jupiter, pisces)), "Deva Rin").isActive);

    // The third argument makes Jupiter retrograde. The same place without it, checked below, gives
    // no debt, so house 6 needs the retrograde motion as well.
    const auto putra
        = debtNamed(debtsOf(quietChart(15.0).inSign(Planet::jupiter, virgo, true)), "Putra Rin");
    EXPECT_EQ(
        putra.reason, "Jupiter retrograde in house 6 — progeny and teaching karma highlighted.");
    EXPECT_FALSE(
        debtNamed(debtsOf(quietChart(15.0).inSign(Planet::jupiter, virgo)), "Putra Rin").isActive);
}

TEST(LalKitabDebtDetector, DebtsAndNotesReadTheSameHouseFromTheLagna)
{
    // Leo Lagna, Venus in Capricorn: the 6th from the Lagna, though sign 10.
    auto builder = quietChart(15.0);
    // From Leo, Capricorn is 9 - 4 + 1 = 6. A detector reading the plain sign number would see 10
    // and disagree with the remedy note about the same Venus.
    builder.ascendant(130.0).inSign(Planet::venus, capricorn);
    const auto analysis = LalKitabEngine().analyse(builder.build());
    EXPECT_TRUE(debtNamed(analysis.debts, "Stree Rin").isActive);
    // Remedies follow the order of the placements, where Venus has index 5.
    EXPECT_EQ(analysis.sevaRemedies[5].title, "Venus in house 6");
    EXPECT_EQ(analysis.sevaRemedies[5].note,
        "Venus in 6th indicates Stree Rin — Friday respect for women is essential.");
}

TEST(LalKitabDebtDetector, KaalSarpHoldsOnEitherSideOfTheNodes)
{
    // Rahu at 100° (Cancer), Ketu at 280° (Capricorn).
    auto rahuToKetu = ChartBuilder(15.0);
    // A bare builder is used in place of the quiet chart because every graha is placed here by
    // hand.
    auto ketuToRahu = ChartBuilder(15.0);
    const std::array<Planet, 7> grahas { Planet::sun, Planet::moon, Planet::mars, Planet::mercury,
        Planet::jupiter, Planet::venus, Planet::saturn };
    for (std::size_t i = 0; i < grahas.size(); ++i) {
        // These run from 110° to 230°, inside the arc from Rahu at 100° to Ketu at 280°.
        rahuToKetu.planet(grahas[i], 110.0 + 20.0 * static_cast<double>(i));
        // These run from 290° to 410°. From the fifth on they pass 360° (370° stands for 10°), so
        // the arc from Ketu to Rahu is tested across the start of the zodiac.
        ketuToRahu.planet(grahas[i], 290.0 + 20.0 * static_cast<double>(i));
    }
    rahuToKetu.rahu(100.0);
    ketuToRahu.rahu(100.0);

    const auto first = debtNamed(debtsOf(rahuToKetu), "Kaal Sarp Rin");
    EXPECT_TRUE(first.isActive);
    EXPECT_EQ(first.reason,
        "All planets present (Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn) hemmed between "
        "Rahu (Cancer) and Ketu (Capricorn).");
    const auto second = debtNamed(debtsOf(ketuToRahu), "Kaal Sarp Rin");
    EXPECT_TRUE(second.isActive);
    // The node that opens the arc is named first, so the order of the two names tells which side
    // holds the grahas.
    EXPECT_EQ(second.reason,
        "All planets present (Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn) hemmed between "
        "Ketu (Capricorn) and Rahu (Cancer).");

    // The reason names only the grahas the chart holds.
    rahuToKetu.without(Planet::mercury).without(Planet::venus);
    EXPECT_EQ(debtNamed(debtsOf(rahuToKetu), "Kaal Sarp Rin").reason,
        "All planets present (Sun, Moon, Mars, Jupiter, Saturn) hemmed between Rahu (Cancer) and "
        "Ketu (Capricorn).");

    // One graha across the axis breaks it.
    rahuToKetu.planet(Planet::saturn, 300.0);
    EXPECT_FALSE(debtNamed(debtsOf(rahuToKetu), "Kaal Sarp Rin").isActive);
}

TEST(LalKitabDebtDetector, BandhuRinPrefersTheRahuRule)
{
    // Aries Lagna: Rahu in Gemini is the 3rd, Mars in Aquarius the 11th.
    auto both = quietChart(15.0);
    // Both rules fit this chart, Rahu at 60 + 10 = 70° and a retrograde Mars in the 11th. A debt
    // holds one reason, and Rahu's wins.
    both.rahu(signStart(gemini) + 10.0).inSign(Planet::mars, aquarius, true);
    EXPECT_EQ(debtNamed(debtsOf(both), "Bandhu Rin").reason,
        "Rahu in 3rd house — sibling and neighbour karma active.");

    auto marsOnly = quietChart(15.0);
    marsOnly.inSign(Planet::mars, aquarius, true);
    EXPECT_EQ(debtNamed(debtsOf(marsOnly), "Bandhu Rin").reason,
        "Mars retrograde in 11th — gains through siblings need ethical handling.");
    // Placing Mars again replaces its retrograde flag, so this differs from the case above in
    // nothing else.
    marsOnly.inSign(Planet::mars, aquarius, false);
    EXPECT_FALSE(debtNamed(debtsOf(marsOnly), "Bandhu Rin").isActive);
}

TEST(MakeLalKitabDebt, FillsTextsFromTheTableOrFromTheName)
{
    // The reason comes before the name. Both are text, so swapped arguments would still compile.
    const auto deva = makeLalKitabDebt("because", "Deva Rin", true);
    EXPECT_EQ(deva.summary, "Debt toward teachers, deities, and spiritual obligations.: because");
    EXPECT_EQ(deva.detail.substr(0, 40), "Deva Rin appears when Jupiter sits in th");
    // A name outside the table is accepted: it stands in for the description, and the detail stays
    // empty.
    const auto unknown = makeLalKitabDebt("because", "Other Rin", true);
    EXPECT_EQ(unknown.summary, "Other Rin: because");
    EXPECT_TRUE(unknown.detail.empty());
    // An inactive debt keeps the reason it was given but leaves it out of the summary.
    const auto quiet = makeLalKitabDebt("because", "Other Rin", false);
    EXPECT_EQ(quiet.summary, "No strong Other Rin indication in this chart.");
    EXPECT_EQ(quiet.reason, "because");
}

TEST(LalKitabRemedies, SevaCarriesTheHouseSuffixAndTheNote)
{
    const LalKitabRemedies remedies;
    // The remedies need just the placements and no chart, so these are written by hand: a plain
    // house, a house with a suffix and a planet outside the tables.
    const auto seva = remedies.sevaRemedies(
        { { "Sun", 5, "Leo", "" }, { "Sun", 1, "Aries", "" }, { "Uranus", 2, "Taurus", "" } });
    ASSERT_EQ(seva.size(), 3u);
    EXPECT_EQ(seva[0].title, "Sun in house 5");
    EXPECT_TRUE(seva[0].remedy.ends_with("serve father figures materially."));
    // A planet and house without a note of their own get this general sentence, so the note is not
    // left empty.
    EXPECT_EQ(seva[0].note, "Lal Kitab recommends planet-specific seva for Sun in house 5.");
    EXPECT_TRUE(seva[1].remedy.ends_with(
        "materially. With planet in 1st house, also practice humility in public and control ego "
        "daily."));
    EXPECT_EQ(seva[1].note, "Sun in 1st can inflate ego — humility remedies protect vitality.");
    // An unknown planet gets a general text and is not dropped, which keeps remedies and
    // placements in step.
    EXPECT_EQ(seva[2].remedy, "Consult Lal Kitab pandit for personalised upaya.");
}

TEST(LalKitabRemedies, OneDebtRemedyPerActiveDebtInOrder)
{
    const auto debts = std::vector<LalKitabDebt> { makeLalKitabDebt("r1", "Stree Rin", true),
        makeLalKitabDebt("r2", "Deva Rin", false), makeLalKitabDebt("r3", "Other Rin", true) };
    const auto remedies = LalKitabRemedies().debtRemedies(debts);
    // The inactive middle debt is skipped, so positions no longer match: remedies[1] belongs to
    // debts[2].
    ASSERT_EQ(remedies.size(), 2u);
    EXPECT_EQ(remedies[0].title, "Stree Rin");
    EXPECT_TRUE(remedies[0].remedy.starts_with("Friday white charity;"));
    EXPECT_EQ(remedies[0].note, "r1\n\n" + debts[0].detail);
    EXPECT_EQ(remedies[1].remedy, "Perform charity and seva with sincere intent.");
    // The blank line after the reason stays even when there is no detail to follow it.
    EXPECT_EQ(remedies[1].note, "r3\n\n");
}

TEST(LalKitabEngine, AnalysisAttachesThemesAndOneSevaPerPlacement)
{
    auto builder = quietChart(15.0);
    // The 8th from an Aries Lagna, which by itself makes the one active debt counted at the end.
    builder.inSign(Planet::moon, scorpio); // Matri Rin
    const auto analysis = LalKitabEngine().analyse(builder.build());
    ASSERT_EQ(analysis.placements.size(), 9u);
    ASSERT_EQ(analysis.sevaRemedies.size(), 9u);
    for (std::size_t i = 0; i < analysis.placements.size(); ++i) {
        const auto& p = analysis.placements[i];
        EXPECT_EQ(p.theme, lalKitabHouseTheme(p.planet, p.house));
        // Remedy i belongs to placement i, so a reader may walk the two lists side by side.
        EXPECT_EQ(
            analysis.sevaRemedies[i].title, p.planet + " in house " + std::to_string(p.house));
    }
    EXPECT_TRUE(analysis.placements[0].theme.starts_with("Sun in the 1st house makes the native"));
    ASSERT_EQ(analysis.debtRemedies.size(), 1u);
    EXPECT_EQ(analysis.debtRemedies[0].title, "Matri Rin");
}

// In Hindi every text of the reading is Hindi: the placement paragraphs, the
// debts' summaries, reasons and details, and the remedies.
TEST(LalKitabEngine, TheHindiReadingIsWrittenInHindi)
{
    // The Sun in the 9th makes one debt active while others stay inactive, so both kinds of Hindi
    // summary are read.
    const auto chart = quietChart(15.0).inSign(Planet::sun, sagittarius).build();
    const auto hindi = LalKitabEngine().analyse(chart, InterpretationLocale::hi);
    const auto english = LalKitabEngine().analyse(chart);
    // Looking at single bytes is enough: in UTF-8 every byte of a Devanagari letter is 0x80 or
    // above and cannot be taken for a Latin letter. Digits and punctuation pass.
    const auto latinFree = [](const std::string& text) {
        return std::none_of(text.begin(), text.end(),
            [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    };
    ASSERT_EQ(hindi.placements.size(), english.placements.size());
    for (const auto& placement : hindi.placements)
        EXPECT_TRUE(latinFree(placement.theme)) << placement.planet << ": " << placement.theme;
    // The debt is found by its English name even in the Hindi reading: the name is a key and is
    // not translated.
    const auto& pitra = debtNamed(hindi.debts, "Pitra Rin");
    ASSERT_TRUE(pitra.isActive);
    EXPECT_EQ(
        pitra.reason, "सूर्य भाव 9 में है या राहु की राशि से जुड़ा है — पूर्वजों के प्रति दायित्वों पर ध्यान दें।");
    for (const auto& debt : hindi.debts) {
        EXPECT_TRUE(latinFree(debt.summary)) << debt.summary;
        EXPECT_TRUE(latinFree(debt.detail)) << debt.detail;
    }
    EXPECT_EQ(
        debtNamed(hindi.debts, "Matri Rin").summary, "इस कुंडली में मातृ ऋण का कोई प्रबल संकेत नहीं है।");
    // Unlike a debt's name, the title of a seva remedy is text to be shown, so it must be in Hindi
    // too.
    for (const auto& remedy : hindi.sevaRemedies)
        EXPECT_TRUE(latinFree(remedy.title + remedy.remedy + remedy.note)) << remedy.title;
    // The English reading is the one of old.
    EXPECT_EQ(debtNamed(english.debts, "Pitra Rin").reason,
        "Sun in house 9 or linked with Rahu sign — ancestral obligations need attention.");
}
