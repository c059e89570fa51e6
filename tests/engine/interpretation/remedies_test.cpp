#include "engine/interpretation/dosha_knowledge.h"
#include "engine/interpretation/remedies.h"

#include "tests/engine/strength/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;

namespace {

using velari::engine::testing::Sign;
using enum Sign;

// Every classical planet in its own or exaltation sign, none retrograde or
// combust: nothing is weak.
ChartBuilder strongChart(Sign lagna, Sign moonSign = taurus)
{
    ChartBuilder b(static_cast<int>(lagna) * 30.0 + 10.0);
    b.inSign(Planet::sun, leo)
        .inSign(Planet::moon, moonSign)
        .inSign(Planet::mars, aries)
        .inSign(Planet::mercury, virgo)
        .inSign(Planet::jupiter, sagittarius)
        .inSign(Planet::venus, libra)
        .inSign(Planet::saturn, capricorn);
    return b;
}

std::vector<std::string> stonesOf(const std::vector<GemstoneRecommendation>& list)
{
    std::vector<std::string> out;
    for (const auto& r : list)
        out.push_back(r.title + ": " + r.stone + " / " + r.planet);
    return out;
}

} // namespace

TEST(RemedyAdvisor, AStrongChartGetsOnlyTheLifeAndFortuneStones)
{
    const VedicChart chart = strongChart(cancer).build();
    EXPECT_TRUE(RemedyAdvisor().weakPlanetRemedies(chart).empty());

    const auto stones = GemstoneAdvisor().recommend(chart);
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(stones[0],
        (GemstoneRecommendation { "Life stone (Lagna lord)", "Pearl (Moti)", "Moon",
            "Strengthens Moon, lord of Cancer ascendant", "Little finger", "Silver",
            "Monday evening" }));
    EXPECT_EQ(stones[1],
        (GemstoneRecommendation { "Fortune stone (9th lord)", "Yellow Sapphire (Pukhraj)",
            "Jupiter", "Supports dharma and fortune — lord of Pisces", "Index finger", "Gold",
            "Thursday morning" }));

    // The Moon in Taurus brings Venus's bead after the Lagna lord's.
    const auto beads = RudrakshaAdvisor().recommend(chart);
    ASSERT_EQ(beads.size(), 2u);
    EXPECT_EQ(beads[0],
        (RudrakshaRecommendation { 2, "Moon", "Emotional balance, peace of mind",
            "Lagna lord Moon — primary rudraksha", true }));
    EXPECT_EQ(beads[1],
        (RudrakshaRecommendation {
            6, "Venus", "Harmony, relationships, creativity", "Moon sign lord Venus", false }));

    // The Moon in its own Cancer: its lord's bead is already listed.
    EXPECT_EQ(RudrakshaAdvisor().recommend(strongChart(cancer, cancer).build()).size(), 1u);
}

TEST(GemstoneAdvisor, TheFortuneStoneIsTheNinthSignsLord)
{
    struct Case {
        Sign lagna;
        const char* life;
        const char* fortune;
    };
    const Case cases[] = {
        { cancer, "Pearl (Moti) / Moon", "Yellow Sapphire (Pukhraj) / Jupiter" }, // Pisces
        { aquarius, "Blue Sapphire (Neelam) / Saturn", "Diamond (Heera) / Venus" }, // Libra
        { sagittarius, "Yellow Sapphire (Pukhraj) / Jupiter", "Ruby (Manikya) / Sun" }, // Leo
        { capricorn, "Blue Sapphire (Neelam) / Saturn", "Emerald (Panna) / Mercury" }, // Virgo
        { taurus, "Diamond (Heera) / Venus", "Blue Sapphire (Neelam) / Saturn" }, // Capricorn
        { aries, "Red Coral (Moonga) / Mars",
            "Yellow Sapphire (Pukhraj) / Jupiter" }, // Sagittarius
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lagna);
        const auto stones = stonesOf(GemstoneAdvisor().recommend(strongChart(c.lagna).build()));
        ASSERT_EQ(stones.size(), 2u);
        EXPECT_EQ(stones[0], std::string("Life stone (Lagna lord): ") + c.life);
        EXPECT_EQ(stones[1], std::string("Fortune stone (9th lord): ") + c.fortune);
    }
}

TEST(RemedyAdvisor, AWeakLagnaLordIsNamedOnce)
{
    // Lagna Capricorn; Saturn debilitated in Aries and retrograde.
    const VedicChart chart = strongChart(capricorn).inSign(Planet::saturn, aries, true).build();
    const auto remedies = RemedyAdvisor().weakPlanetRemedies(chart);
    ASSERT_EQ(remedies.size(), 1u);
    EXPECT_EQ(remedies[0],
        (PlanetRemedy { Planet::saturn, "Blue Sapphire (Neelam)",
            "Om Praam Preem Praum Sah Shanaischaraya Namah",
            "Weak Saturn: debilitated, retrograde" }));

    const auto stones = stonesOf(GemstoneAdvisor().recommend(chart));
    EXPECT_EQ(stones,
        (std::vector<std::string> { "Life stone (Lagna lord): Blue Sapphire (Neelam) / Saturn",
            "Fortune stone (9th lord): Emerald (Panna) / Mercury" }));

    const auto beads = RudrakshaAdvisor().recommend(chart);
    ASSERT_EQ(beads.size(), 2u); // Saturn's 7 once, then Venus's 6 for the Moon in Taurus
    EXPECT_EQ(beads[0].mukhi, 7);
    EXPECT_TRUE(beads[0].isPrimary);
    EXPECT_EQ(beads[1].mukhi, 6);
}

TEST(RemedyAdvisor, WeakPlanetsFollowTheWeekdayOrderWithTheirReasons)
{
    // Mars debilitated in Cancer, Mercury combust and retrograde; the chart
    // lists Mercury before Mars, the remedies follow Sun, Moon, Mars, Mercury.
    VedicChart chart = strongChart(aries)
                           .inSign(Planet::mars, cancer)
                           .inSign(Planet::mercury, virgo, true)
                           .build();
    for (auto& entry : chart.planets)
        if (entry.planet() == Planet::mercury) entry.isCombust = true;

    const auto remedies = RemedyAdvisor().weakPlanetRemedies(chart);
    ASSERT_EQ(remedies.size(), 2u);
    EXPECT_EQ(remedies[0].reason, "Weak Mars: debilitated");
    EXPECT_EQ(remedies[0].gemstone, "Red Coral (Moonga)");
    EXPECT_EQ(remedies[1].reason, "Weak Mercury: combust, retrograde");
    EXPECT_EQ(remedies[1].mantra, "Om Braam Breem Braum Sah Budhaya Namah");

    // Lagna Aries: Mars is the life stone, so only Mercury gets a remedial stone.
    const auto stones = GemstoneAdvisor().recommend(chart);
    ASSERT_EQ(stones.size(), 3u);
    EXPECT_EQ(stones[2],
        (GemstoneRecommendation { "Remedial stone", "Emerald (Panna)", "Mercury",
            "Weak Mercury: combust, retrograde", "Little finger", "Gold or bronze",
            "Wednesday morning" }));

    const auto beads = RudrakshaAdvisor().recommend(chart);
    ASSERT_EQ(beads.size(), 3u); // Mars 3 (primary), Mercury 4, Venus 6 for the Moon
    EXPECT_EQ(beads[1],
        (RudrakshaRecommendation { 4, "Mercury", "Intellect, communication, learning",
            "Weak Mercury: combust, retrograde", false }));
    EXPECT_EQ(beads[2].mukhi, 6);

    // A planet the chart lacks is not read.
    EXPECT_EQ(
        RemedyAdvisor().weakPlanetRemedies(strongChart(aries).without(Planet::moon).build()).size(),
        0u);
}

// One source of remedies: the Remedies page's line of every dosha lists the
// remedies its reading under Yogas and Doshas gives, in their order.
TEST(RemedyAdvisor, EveryDoshaResultGetsTheRemediesOfItsReading)
{
    const VedicChart chart = strongChart(cancer).build();
    const auto detected = DoshaDetector().detectDoshas(chart);
    const auto remedies = RemedyAdvisor().doshaRemedies(chart);
    ASSERT_EQ(remedies.size(), detected.size());
    for (std::size_t i = 0; i < remedies.size(); ++i) {
        SCOPED_TRACE(detected[i].name);
        EXPECT_EQ(remedies[i].doshaName, detected[i].name);
        EXPECT_EQ(remedies[i].present, detected[i].present);
        const auto reading = doshaKnowledge(detected[i], InterpretationLocale::en);
        ASSERT_TRUE(reading);
        ASSERT_EQ(reading->remedies.size(), 3u);
        EXPECT_EQ(remedies[i].remedy,
            reading->remedies[0] + ", " + reading->remedies[1] + ", " + reading->remedies[2]);
    }
}

TEST(DoshaRemedyText, ReadsTheDoshasOwnRemedies)
{
    // Kumbh Vivah, the marriage to a pot before the wedding, is Manglik's
    // classical remedy, whichever reference found the dosha.
    EXPECT_TRUE(doshaRemedyText("Manglik (Lagna)").starts_with("Kumbh Vivah"));
    EXPECT_EQ(doshaRemedyText("Manglik (Moon)"), doshaRemedyText("Manglik (Lagna)"));
    EXPECT_TRUE(doshaRemedyText("Kaal Sarp Yoga").starts_with("Rahu-Ketu shanti puja"));
    EXPECT_EQ(doshaRemedyText("Nothing Known"), ConsultJyotishiText);
}
