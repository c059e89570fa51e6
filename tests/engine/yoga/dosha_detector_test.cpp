/*
 * Pins down what DoshaDetector reports for hand-built birth charts: presence, severity, state,
 * details and the exact English and Hindi wording. A test starts from quietChart, where no dosha
 * is present, or from an empty ChartBuilder, moves a few planets, builds the chart and picks
 * entries out of the vector that detectDoshas returns. Entries are addressed by position, so the
 * order is a contract the tests share: 0 and 1 are Manglik, 2 Kaal Sarp, 3 Pitra, 4 Grahan, 5 Sade
 * Sati, 6 Guru Chandal, 7 Shrapit, 8 Gandmool, 9 Vish.
 */
#include "engine/yoga/dosha_detector.h"

#include "tests/engine/strength/chart_fixture.h"

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;
using velari::engine::testing::quietChart;

namespace {

using velari::engine::testing::Sign;
using enum Sign;

// Gives the longitude where a sign begins, relying on the enumerators running in zodiac order from
// aries = 0: cancer is 3, so the result is 90. Callers add a few degrees to land inside the sign;
// adding 30 or more would spill into the next one.
double signStartDeg(Sign s)
{
    return static_cast<int>(s) * 30.0;
}

// Reads the house back from the built chart, so the expected value follows the fixture's own house
// assignment and need not be repeated in each case.
int marsHouse(const VedicChart& chart)
{
    for (const auto& e : chart.planets)
        if (e.planet() == Planet::mars) return e.house;
    // Houses are numbered from 1, so 0 cannot be mistaken for a real one when the chart has no
    // Mars.
    return 0;
}

} // namespace

TEST(DoshaDetector, AlwaysReturnsTenResultsInTheFixedOrder)
{
    // These are the names used when the planets a dosha needs are there. Results for missing
    // planets carry shorter ones, such as "Manglik (Lagna)", so code that looks results up by name
    // has to know both forms.
    const std::vector<std::string> names { "Manglik (Kuja Dosha) — Lagna",
        "Manglik (Kuja Dosha) — Moon", "Kaal Sarp Yoga", "Pitra Dosha", "Grahan Dosha",
        "Sade Sati (natal reference)", "Guru Chandal Yoga", "Shrapit Dosha", "Gandmool Dosha",
        "Vish Yoga" };
    const auto results = DoshaDetector().detectDoshas(quietChart().build());
    // Fatal on purpose: the loop below indexes results by the positions in names and would read
    // past the end of a shorter vector.
    ASSERT_EQ(results.size(), 10u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(results[i].name, names[i]);
        EXPECT_FALSE(results[i].present) << names[i];
        EXPECT_EQ(results[i].severity, "none") << names[i];
    }
}

TEST(DoshaDetector, MissingPlanetsGiveTheFixedUnavailableResults)
{
    auto builder = quietChart();
    // without changes the builder in place, so the removals add up over the loop and its return
    // value can be ignored here.
    for (Planet p : ClassicalPlanets)
        builder.without(p);
    const auto results = DoshaDetector().detectDoshas(builder.build());
    ASSERT_EQ(results.size(), 10u);
    // Maps a result position to the name and English description it must have. Positions 2, 3 and
    // 4 are not in the table; for them this test fixes no more than the total count of ten.
    const std::pair<std::size_t, std::pair<std::string, std::string>> expected[] = {
        { 0, { "Manglik (Lagna)", "Mars position unavailable." } },
        { 1, { "Manglik (Moon)", "Mars or Moon unavailable." } },
        { 5, { "Sade Sati", "Moon position unavailable." } },
        { 6, { "Guru Chandal Yoga", "Jupiter unavailable." } },
        { 7, { "Shrapit Dosha", "Saturn unavailable." } },
        { 8, { "Gandmool Dosha", "Moon unavailable." } },
        { 9, { "Vish Yoga", "Moon or Saturn unavailable." } },
    };
    for (const auto& [index, texts] : expected) {
        EXPECT_EQ(results[index].name, texts.first);
        EXPECT_EQ(results[index].description, texts.second);
        EXPECT_FALSE(results[index].present);
        EXPECT_EQ(results[index].severity, "none");
        // An unavailable result has no details at all, so code that reads keys such as marsHouse
        // or phase must be ready for them to be absent.
        EXPECT_TRUE(results[index].details.empty()) << texts.first;
    }
    EXPECT_EQ(results[0].descriptionHi, "मंगल की स्थिति उपलब्ध नहीं।");
    EXPECT_EQ(results[9].descriptionHi, "चंद्र या शनि उपलब्ध नहीं।");
    // Only Saturn missing: Sade Sati names Saturn.
    const auto noSaturn = quietChart().without(Planet::saturn).build();
    // With the Moon and Saturn both gone, the same entry blamed the Moon. Saturn is named once the
    // Moon is present, so the order of those two checks shows in the text.
    EXPECT_EQ(
        DoshaDetector().detectDoshas(noSaturn)[5].description, "Saturn position unavailable.");
}

// The lines of a quiet chart's absent doshas, as the report's dosha page
// shows them in Hindi.
TEST(DoshaDetector, AbsentDoshasSayWhyInHindiToo)
{
    // Listed in result order and compared by index, so a dosha that moves in the detector has to
    // move here as well.
    const std::string expected[] = {
        "लग्न से मंगल मांगलिक भावों में नहीं है।",
        "चंद्र से मंगल मांगलिक भावों में नहीं है।",
        "सभी ग्रह राहु-केतु अक्ष के एक ओर नहीं हैं (अधिकांश ग्रह घिरे हों तो आंशिक काल सर्प)।",
        "पितृ दोष के प्रमुख संकेत नहीं हैं।",
        "सूर्य या चंद्र राहु-केतु के साथ एक राशि में नहीं हैं।",
        "जन्म के समय शनि साढ़े साती के क्षेत्र में नहीं था।",
        "गुरु और राहु एक राशि में नहीं हैं।",
        "शनि और राहु एक राशि में नहीं हैं।",
        "चंद्र गंडमूल नक्षत्र में नहीं है।",
        "चंद्र और शनि एक राशि में नहीं हैं।",
    };
    const auto results = DoshaDetector().detectDoshas(quietChart().build());
    ASSERT_EQ(results.size(), std::size(expected));
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i].descriptionHi, expected[i]) << results[i].name;
}

// A Mars in a Manglik house is tested against cancelling rules, and the first that matches
// supplies the text: own or exalted sign, retrograde in the 2nd, Jupiter in a kendra, then Mars
// outside the Manglik houses from the Moon. The charts are arranged so that the expected rule is
// the one that speaks, which is why Jupiter and the Moon are moved along with Mars.
TEST(DoshaDetector, ManglikFromLagnaCancellationsApplyInOrder)
{
    struct Case {
        const char* what;
        ChartBuilder chart;
        bool present;
        std::string description;
        std::string hindi;
    };
    // Mars in Capricorn in the 7th from a Cancer Lagna: exalted.
    ChartBuilder exalted = quietChart();
    // Cancer is index 3 and Capricorn 9, so Mars is in house 9 - 3 + 1 = 7. Jupiter goes to Virgo,
    // the 3rd from this Lagna, to keep the kendra rule out of the case.
    exalted.ascendant(signStartDeg(cancer) + 5)
        .inSign(Planet::mars, capricorn)
        .dignity(Planet::mars, PlanetaryDignity::exalted)
        .inSign(Planet::jupiter, virgo);
    // Mars in Taurus in the 2nd, retrograde, the Moon in Taurus too, Jupiter in the 3rd.
    ChartBuilder retrograde = quietChart();
    // The third argument makes Mars retrograde. The Moon shares its sign, which puts Mars in the
    // 1st from the Moon, a Manglik house, so the rule about the Moon cannot cancel the dosha
    // instead.
    retrograde.inSign(Planet::mars, taurus, true)
        .inSign(Planet::moon, taurus)
        .inSign(Planet::jupiter, gemini);
    ChartBuilder direct = quietChart();
    // Same positions as the retrograde chart with Mars in direct motion. No other rule applies, so
    // the dosha stands, which shows that the motion alone made the difference above.
    direct.inSign(Planet::mars, taurus)
        .inSign(Planet::moon, taurus)
        .inSign(Planet::jupiter, gemini);
    // Taurus Lagna: Mars in Sagittarius in the 8th, Jupiter in Leo in the 4th.
    ChartBuilder jupiter = quietChart();
    // Mars is at index 8 and the quiet Moon in Virgo at 5, so Mars is also in the 4th from the
    // Moon. That leaves Jupiter in the 4th from the Lagna as the reason for cancelling.
    jupiter.ascendant(signStartDeg(taurus) + 1)
        .inSign(Planet::mars, sagittarius)
        .inSign(Planet::jupiter, leo);
    // Gemini Lagna: Mars in the 1st, the 3rd from a Moon in Aries.
    ChartBuilder fromMoon = quietChart();
    // Jupiter in Leo is the 3rd from Gemini, no kendra, so control reaches the last rule: Mars at
    // index 2 counted from a Moon at index 0 is in the 3rd.
    fromMoon.ascendant(signStartDeg(gemini) + 1)
        .inSign(Planet::mars, gemini)
        .inSign(Planet::moon, aries)
        .inSign(Planet::jupiter, leo);
    Case cases[] = {
        { "exalted", exalted, false,
            "Mars in H7 from Lagna but cancelled: Mars in own/exalted sign — dosha cancelled.",
            "लग्न से सातवें भाव में मंगल है, पर मंगल स्वराशि या उच्च राशि में है, इसलिए दोष भंग "
            "होता है।" },
        { "retrograde", retrograde, false,
            "Mars in H2 from Lagna but cancelled: Retrograde Mars in 2nd — some traditions cancel "
            "dosha.",
            "लग्न से दूसरे भाव में मंगल है, पर दूसरे भाव में मंगल वक्री है; कुछ परंपराओं में इससे "
            "दोष भंग माना जाता है।" },
        { "direct", direct, true, "Mars in house 2 from Lagna — marriage delays possible.",
            "लग्न से दूसरे भाव में मंगल — विवाह में विलंब संभव।" },
        { "jupiter", jupiter, false,
            "Mars in H8 from Lagna but cancelled: Jupiter in Kendra (H4) — Mars dosha cancelled.",
            "लग्न से आठवें भाव में मंगल है, पर गुरु केंद्र (चौथे भाव) में है, इसलिए मंगल दोष भंग "
            "होता है।" },
        { "from moon", fromMoon, false,
            "Mars in H1 from Lagna but cancelled: Mars not in Manglik houses from Moon — reduced "
            "severity.",
            "लग्न से पहले भाव में मंगल है, पर चंद्र से मंगल मांगलिक भावों में नहीं है, इसलिए दोष की "
            "तीव्रता कम है।" },
        { "3rd house", quietChart(), false, "Mars not in Manglik houses from Lagna.",
            "लग्न से मंगल मांगलिक भावों में नहीं है।" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chart = c.chart.build();
        // Copies the entry out, because the vector it comes from is a temporary that is gone at
        // the end of this statement.
        const auto result = DoshaDetector().detectDoshas(chart)[0];
        EXPECT_EQ(result.present, c.present);
        EXPECT_EQ(result.severity, c.present ? "moderate" : "none");
        EXPECT_EQ(result.description, c.description);
        EXPECT_EQ(result.descriptionHi, c.hindi);
        // The house is recorded whether the dosha is present, cancelled or absent, so a reader of
        // the details can still show where Mars stands.
        EXPECT_EQ(result.details["marsHouse"], marsHouse(chart));
        EXPECT_EQ(result.details["reference"], "Lagna");
        // Separates the two ways of not being present. "Mars in H7 from Lagna but cancelled: ..."
        // contains the marker with its colon, while "Mars not in Manglik houses from Lagna." does
        // not and must give the absent state.
        const bool cancelled = !c.present && c.description.find("cancelled:") != std::string::npos;
        EXPECT_EQ(result.state,
            c.present       ? DoshaState::present
                : cancelled ? DoshaState::cancelled
                            : DoshaState::absent);
        // The rule is the tail of the description, in both languages.
        ASSERT_EQ(result.cancellation.has_value(), cancelled);
        // The check above has already stopped the test if the optional is empty here, so it can be
        // dereferenced. Comparing the tail ties the structured reason to the prose: a rule
        // reworded in one place and not in the other fails.
        if (cancelled) {
            EXPECT_TRUE(c.description.ends_with(result.cancellation->en));
            EXPECT_TRUE(std::string(c.hindi).ends_with(result.cancellation->hi));
        }
    }
}

// Calls the rule lookup directly with a Mars house given by the caller. An empty optional means
// that nothing cancels the dosha, which is also the answer when the chart has no Mars.
TEST(DoshaDetector, ManglikCancellationsIsNoneWithoutAReasonOrWithoutMars)
{
    const DoshaDetector detector;
    auto direct = quietChart();
    // The chart of the "direct" case above, where the dosha stood, so the lookup must come back
    // empty for house 2.
    direct.inSign(Planet::mars, taurus)
        .inSign(Planet::moon, taurus)
        .inSign(Planet::jupiter, gemini);
    EXPECT_EQ(detector.manglikCancellations(direct.build(), 2), std::nullopt);
    EXPECT_EQ(
        detector.manglikCancellations(quietChart().without(Planet::mars).build(), 0), std::nullopt);
    // A missing Jupiter or Moon only skips its own step.
    auto noMoon = quietChart();
    // Mars is retrograde in Taurus, house 2 from an Aries Lagna. The rules on Jupiter and the Moon
    // have nothing to work with, yet the retrograde rule must still be found.
    noMoon.inSign(Planet::mars, taurus, true).without(Planet::moon).without(Planet::jupiter);
    EXPECT_EQ(detector.manglikCancellations(noMoon.build(), 2),
        "Retrograde Mars in 2nd — some traditions cancel dosha.");
}

// The house is counted inclusively from the Moon's sign and wraps past Pisces. Moon in Libra (6)
// and Mars in Aries (0) give (0 - 6 + 12) % 12 + 1 = 7; Moon in Aries and Mars in Gemini (2) give
// 3.
TEST(DoshaDetector, ManglikFromMoonCountsMarsFromTheMoonsSign)
{
    auto seventh = quietChart();
    seventh.inSign(Planet::moon, libra).inSign(Planet::mars, aries); // 7th from the Moon
    auto third = quietChart();
    third.inSign(Planet::moon, aries).inSign(Planet::mars, gemini);
    const auto present = DoshaDetector().detectDoshas(seventh.build())[1];
    EXPECT_TRUE(present.present);
    EXPECT_EQ(present.severity, "moderate");
    EXPECT_EQ(present.description,
        "Mars in house 7 from Moon — check both Lagna and Moon references for match.");
    // This entry uses its own key, marsHouseFromMoon, not the marsHouse of the Lagna entry, and
    // fills it in the absent case too.
    EXPECT_EQ(present.details["marsHouseFromMoon"], 7);
    const auto absent = DoshaDetector().detectDoshas(third.build())[1];
    EXPECT_FALSE(absent.present);
    EXPECT_EQ(absent.description, "Mars not in Manglik houses from Moon.");
    EXPECT_EQ(absent.details["marsHouseFromMoon"], 3);
}

// The nodes sit 180 degrees apart and split the circle into two halves. The yoga holds when the
// seven planets lie strictly inside one half, whichever it is; a planet exactly on a node counts
// as outside.
TEST(DoshaDetector, KaalSarpHoldsOnEitherSideOfTheNodalAxis)
{
    struct Case {
        const char* what;
        double rahu;
        std::array<double, 7> planets;
        bool present;
        const char* half;
    };
    // With Rahu at 100, Ketu is at 280: 279 still fits the first half, 280 and 290 break it. With
    // Rahu at 300, Ketu is at 120 and the first half runs through 0, so 350 and 5 belong together
    // and a plain comparison of longitudes would get this wrong.
    const Case cases[] = {
        { "all after Rahu", 100, { 110, 130, 150, 180, 200, 250, 279 }, true, "Rahu to Ketu" },
        { "all after Ketu", 100, { 281, 300, 330, 0, 20, 60, 99 }, true, "Ketu to Rahu" },
        { "wrapping half", 300, { 310, 350, 5, 60, 90, 100, 119 }, true, "Rahu to Ketu" },
        { "wrapping other half", 300, { 121, 150, 200, 250, 280, 290, 299 }, true, "Ketu to Rahu" },
        { "one across", 100, { 110, 130, 150, 180, 200, 250, 290 }, false, "none" },
        { "one on Rahu", 100, { 100, 130, 150, 180, 200, 250, 270 }, false, "none" },
        { "one on Ketu", 100, { 110, 130, 150, 180, 200, 250, 280 }, false, "none" },
    };
    // Column i of a case's planets array belongs to entry i here, so the two must keep the same
    // order.
    const Planet order[] = { Planet::sun, Planet::moon, Planet::mars, Planet::mercury,
        Planet::jupiter, Planet::venus, Planet::saturn };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartBuilder b(15.0);
        b.rahu(c.rahu);
        for (std::size_t i = 0; i < 7; ++i)
            b.planet(order[i], c.planets[i]);
        const auto result = DoshaDetector().detectDoshas(b.build())[2];
        EXPECT_EQ(result.present, c.present);
        EXPECT_EQ(result.severity, c.present ? "high" : "none");
        EXPECT_EQ(result.description,
            c.present ? "All planets hemmed between Rahu and Ketu."
                      : "Not all planets between Rahu-Ketu axis (partial Kaal Sarp if most planets "
                        "hemmed).");
        // The half is named after the node it starts from, going forward in longitude, and is the
        // string "none" when the yoga fails.
        EXPECT_EQ(result.details["half"], c.half);
        EXPECT_EQ(result.details["rahuSign"], SignNames[signIndexOfLongitude(c.rahu)]);
        // For Rahu at 300 the argument is 480, so this relies on signIndexOfLongitude reducing
        // angles beyond a full circle, here to 120.
        EXPECT_EQ(result.details["ketuSign"], SignNames[signIndexOfLongitude(c.rahu + 180)]);
    }
    // Outer planets never count, and missing grahas are skipped.
    ChartBuilder outer(15.0);
    // The Sun and the Moon lie between 100 and 280 while Uranus at 10 is in the other half. The
    // yoga still holds, with five of the seven planets not placed.
    outer.rahu(100).planet(Planet::sun, 120).planet(Planet::moon, 140).planet(Planet::uranus, 10);
    EXPECT_TRUE(DoshaDetector().detectDoshas(outer.build())[2].present);
}

TEST(DoshaDetector, PitraListsItsReasonsInOrder)
{
    auto all = quietChart();
    // The Sun at 245 and Rahu at 260 are 15 degrees apart and still count as conjunct, because
    // sharing a sign is enough. Both are also in the 9th from Aries, so the three reasons come up
    // at once.
    all.planet(Planet::sun, signStartDeg(sagittarius) + 5)
        .rahu(signStartDeg(sagittarius) + 20); // 9th from Aries
    const auto present = DoshaDetector().detectDoshas(all.build())[3];
    EXPECT_TRUE(present.present);
    EXPECT_EQ(present.severity, "moderate");
    EXPECT_EQ(present.description,
        "Ancestral karmic indications: Sun in 9th house, Rahu in 9th house, Sun conjunct Rahu.");
    // The details hold the same reasons as a list, in the order in which the description joins
    // them with commas.
    EXPECT_EQ(present.details["reasons"],
        (std::vector<std::string> {
            "Sun in 9th house", "Rahu in 9th house", "Sun conjunct Rahu" }));
    auto conjunct = quietChart();
    // Moves Rahu to the Sun's sign but away from the 9th, so the conjunction has to be sufficient
    // without the two house reasons.
    conjunct.rahu(signStartDeg(aries) + 3); // with the Sun in Aries, the 1st
    EXPECT_EQ(DoshaDetector().detectDoshas(conjunct.build())[3].description,
        "Ancestral karmic indications: Sun conjunct Rahu.");
    const auto absent = DoshaDetector().detectDoshas(quietChart().build())[3];
    EXPECT_EQ(absent.description, "No major Pitra dosha indicators.");
    EXPECT_TRUE(absent.details["reasons"].empty());
}

TEST(DoshaDetector, GrahanNamesEachLuminaryWithANode)
{
    auto both = quietChart();
    // The label depends on the luminary and not on the node: the Sun with Ketu is Surya Grahan and
    // the Moon with Rahu is Chandra Grahan.
    both.inSign(Planet::sun, capricorn).inSign(Planet::moon, cancer); // Ketu and Rahu
    const auto present = DoshaDetector().detectDoshas(both.build())[4];
    EXPECT_TRUE(present.present);
    EXPECT_EQ(present.description, "Eclipse yoga: Surya Grahan, Chandra Grahan.");
    auto moonOnly = quietChart();
    // Now the Moon is with Ketu instead of Rahu and the type stays Chandra Grahan, with no entry
    // for the Sun.
    moonOnly.inSign(Planet::moon, capricorn);
    EXPECT_EQ(DoshaDetector().detectDoshas(moonOnly.build())[4].details["types"],
        (std::vector<std::string> { "Chandra Grahan" }));
    const auto absent = DoshaDetector().detectDoshas(quietChart().build())[4];
    EXPECT_FALSE(absent.present);
    EXPECT_EQ(absent.description, "No Sun/Moon with nodes in same sign.");
}

TEST(DoshaDetector, SadeSatiPhaseFollowsSaturnAroundTheMoon)
{
    // Counted from the Moon in Virgo, Leo is the 12th, Virgo the 1st and Libra the 2nd, the three
    // signs of the zone in the order Saturn passes them. Cancer (11th) and Scorpio (3rd) are the
    // signs just outside and mark its edges.
    const std::pair<Sign, const char*> cases[] = { { leo, "rising" }, { virgo, "peak" },
        { libra, "setting" }, { scorpio, "none" }, { cancer, "none" } };
    for (auto [saturnSign, phase] : cases) {
        SCOPED_TRACE(phase);
        auto b = quietChart();
        b.inSign(Planet::saturn, saturnSign); // the Moon is in Virgo
        const auto result = DoshaDetector().detectDoshas(b.build())[5];
        const bool present = std::string(phase) != "none";
        EXPECT_EQ(result.present, present);
        EXPECT_EQ(result.severity, present ? "high" : "none");
        EXPECT_EQ(result.description,
            present ? "Saturn transiting moon-sign zone (" + std::string(phase)
                    + " phase at birth epoch)."
                    : "Saturn not in Sade Sati zone at birth epoch.");
        EXPECT_EQ(result.details["phase"], phase);
        EXPECT_EQ(result.details["moonSign"], "Virgo");
    }
}

// Covers the doshas made by two bodies in one sign, including Moon with Saturn, which involves no
// node. A strong dignity turns the conjunction into a mitigated result, which is not present and
// has severity "none" but keeps a text of its own.
TEST(DoshaDetector, NodeConjunctionsAreCancelledByDignity)
{
    struct Case {
        const char* what;
        std::size_t index;
        ChartBuilder chart;
        bool present;
        const char* description;
        const char* severity;
    };
    auto guru = quietChart();
    guru.inSign(Planet::jupiter, gemini)
        .rahu(signStartDeg(gemini) + 2)
        .dignity(Planet::jupiter, PlanetaryDignity::enemySign);
    auto guruExalted = quietChart();
    // Rahu is not moved, since the quiet chart already has it in Cancer; moving Jupiter there
    // makes the conjunction.
    guruExalted.inSign(Planet::jupiter, cancer).dignity(Planet::jupiter, PlanetaryDignity::exalted);
    auto shrapit = quietChart();
    shrapit.inSign(Planet::saturn, leo)
        .rahu(signStartDeg(leo) + 2)
        .dignity(Planet::saturn, PlanetaryDignity::enemySign);
    auto shrapitOwn = quietChart();
    // Moolatrikona has to count as dignified just as exaltation does for Jupiter, while enemySign
    // in the chart before leaves the dosha standing.
    shrapitOwn.inSign(Planet::saturn, aquarius)
        .rahu(signStartDeg(aquarius) + 2)
        .dignity(Planet::saturn, PlanetaryDignity::moolaTrikona);
    auto vish = quietChart();
    vish.inSign(Planet::saturn, virgo).dignity(Planet::saturn, PlanetaryDignity::friendSign);
    auto vishExalted = quietChart();
    // Here the Moon's exaltation softens the yoga; Saturn's dignity is not set. In the chart
    // before, a friendly sign for Saturn was not enough.
    vishExalted.inSign(Planet::saturn, taurus)
        .inSign(Planet::moon, taurus)
        .dignity(Planet::moon, PlanetaryDignity::exalted);
    // The number is the position in the result vector: 6 Guru Chandal, 7 Shrapit, 9 Vish. The
    // "apart" rows use the untouched quiet chart to get the plain absent text.
    Case cases[] = {
        { "guru", 6, guru, true, "Jupiter conjunct Rahu — wisdom tested; follow dharma carefully.",
            "moderate" },
        { "guru exalted", 6, guruExalted, false,
            "Jupiter with Rahu but Jupiter is strong — yoga mitigated.", "none" },
        { "guru apart", 6, quietChart(), false, "Jupiter and Rahu not in same sign.", "none" },
        { "shrapit", 7, shrapit, true,
            "Saturn conjunct Rahu — ancestral/karmic burdens; patience and ethical labour "
            "required.",
            "high" },
        { "shrapit in Aquarius", 7, shrapitOwn, false,
            "Saturn with Rahu but Saturn is dignified — severity reduced.", "none" },
        { "shrapit apart", 7, quietChart(), false, "Saturn and Rahu not in same sign.", "none" },
        { "vish", 9, vish, true,
            "Moon with Saturn — emotional heaviness; structure and Saturn remedies help.",
            "moderate" },
        { "vish exalted moon", 9, vishExalted, false,
            "Moon-Saturn conjunction softened by exaltation.", "none" },
        { "vish apart", 9, quietChart(), false, "Moon and Saturn not in same sign.", "none" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = DoshaDetector().detectDoshas(c.chart.build())[c.index];
        EXPECT_EQ(result.present, c.present);
        EXPECT_EQ(result.description, c.description);
        EXPECT_EQ(result.severity, c.severity);
        // Takes the expected state from the wording: the mitigated texts contain "but" or
        // "softened", the absent ones neither. A new text in the table has to keep to this or the
        // state check goes wrong.
        const bool cancelled = std::string(c.description).find("but") != std::string::npos
            || std::string(c.description).find("softened") != std::string::npos;
        EXPECT_EQ(result.state,
            c.present       ? DoshaState::present
                : cancelled ? DoshaState::mitigated
                            : DoshaState::absent);
        // Mitigation is told through the state and the description. The cancellation field stays
        // empty here, unlike in the Manglik entry for the Lagna.
        EXPECT_FALSE(result.cancellation);
    }
}

TEST(DoshaDetector, GandmoolNamesTheMoonsNakshatra)
{
    struct Case {
        double moon;
        PlanetaryDignity dignity;
        bool present;
        const char* nakshatra;
        const char* description;
    };
    // A nakshatra spans 13°20', so the index is the longitude divided by 13.33: 245 gives 18,
    // Mula, and 110 gives 8, Ashlesha. 5 and 359 take the first and the last of the 27, on either
    // side of 0. Rohini with an exalted Moon shows that strength does not matter outside the
    // Gandmool group: the result is absent, not mitigated.
    const Case cases[] = {
        { 245.0, PlanetaryDignity::neutralSign, true, "Mula",
            "Moon in Mula — traditional Gandmool; perform shanti after birth." },
        { 110.0, PlanetaryDignity::ownSign, false, "Ashlesha",
            "Moon in Ashlesha but strong — Gandmool mitigated." },
        { 5.0, PlanetaryDignity::enemySign, true, "Ashwini",
            "Moon in Ashwini — traditional Gandmool; perform shanti after birth." },
        { 359.0, PlanetaryDignity::neutralSign, true, "Revati",
            "Moon in Revati — traditional Gandmool; perform shanti after birth." },
        { 45.0, PlanetaryDignity::exalted, false, "Rohini", "Moon not in Gandmool nakshatra." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nakshatra);
        auto b = quietChart();
        // Sets the dignity after the longitude, so the Moon's strength is chosen by the case and
        // need not match its sign.
        b.planet(Planet::moon, c.moon).dignity(Planet::moon, c.dignity);
        const auto result = DoshaDetector().detectDoshas(b.build())[8];
        EXPECT_EQ(result.present, c.present);
        EXPECT_EQ(result.severity, c.present ? "moderate" : "none");
        EXPECT_EQ(result.description, c.description);
        EXPECT_EQ(result.details["nakshatra"], c.nakshatra);
        // The absent text ends in "nakshatra." and the softened one in "mitigated.", which is
        // enough to tell the two states apart.
        const bool mitigated = std::string(c.description).ends_with("mitigated.");
        EXPECT_EQ(result.state,
            c.present       ? DoshaState::present
                : mitigated ? DoshaState::mitigated
                            : DoshaState::absent);
    }
}
