/*
 * Checks which yogas YogaDetector finds in constructed charts, the planets and texts it attaches,
 * and the order of its results. Most tests describe a chart as a few moves away from base(), an
 * Aries Lagna chart with known houses, then ask yogaNamed for a single yoga and compare it or
 * expect it to be missing. Since the charts share that base, moving a planet there shifts the
 * expectations of many tests at once. A final run over random charts checks the order and
 * uniqueness of names, which single charts cannot show.
 */
#include "engine/yoga/yoga_detector.h"

#include "engine/strength/planet_map.h"
#include "tests/engine/strength/chart_fixture.h"

#include <map>
#include <optional>
#include <random>
#include <set>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;

namespace {

using velari::engine::testing::Sign;
using enum Sign;

// Runs the whole detector and copies out the first result with this name, so a test sees one rule
// without caring what else the chart triggers. Names must match exactly, including the "Yoga"
// suffix.
std::optional<YogaResult> yogaNamed(const ChartBuilder& chart, std::string_view name)
{
    for (const auto& yoga : YogaDetector().detectYogas(chart.build()))
        if (yoga.name == name) return yoga;
    // Also the answer for a misspelt name, so a check that a yoga is absent means something only
    // if the same spelling is found in another chart.
    return std::nullopt;
}

// Lagna Aries, so a sign's house is its index + 1: Sun in 1, Moon in 5, Mars
// in 7, Jupiter in 9, Mercury and Saturn in 11, Venus in 12, Rahu in 4.
ChartBuilder base()
{
    // 15 degrees is the middle of Aries. Rahu at 105 is in Cancer, right behind the Moon in Leo,
    // which lets this chart also show that a node beside the Moon counts for nothing.
    ChartBuilder b(15.0);
    b.inSign(Planet::sun, aries)
        .inSign(Planet::moon, leo)
        .inSign(Planet::mars, libra)
        .inSign(Planet::mercury, aquarius)
        .inSign(Planet::jupiter, sagittarius)
        .inSign(Planet::venus, pisces)
        .inSign(Planet::saturn, aquarius)
        .rahu(105.0);
    return b;
}

// Takes the start chart by value, so the moves touch a private copy and calls can be nested.
// Planets that are not listed stay where the start chart has them and can still take part in a
// rule.
ChartBuilder with(std::initializer_list<std::pair<Planet, Sign>> moves, ChartBuilder b = base())
{
    for (auto [planet, sign] : moves)
        b.inSign(planet, sign);
    return b;
}

// The Moon in Leo (house 5) with no planet in the 2nd, 12th or a kendra from it:
// Mars 3rd, Mercury, Jupiter and Saturn 5th, Venus 8th.
ChartBuilder lonelyMoon()
{
    // In base() Mercury and Saturn are in Aquarius, the 7th from the Moon and so a kendra. Moving
    // them to Sagittarius beside Jupiter, the 5th, clears the kendras.
    return with({ { Planet::mercury, sagittarius }, { Planet::saturn, sagittarius } });
}

ChartBuilder withLagna(Sign lagna, std::initializer_list<std::pair<Planet, Sign>> moves)
{
    ChartBuilder b = with(moves);
    // Placed 3 degrees into the sign. The planets keep their signs and their houses are counted
    // from the new Lagna, so Mercury in Gemini with a Gemini Lagna is in house 1.
    b.ascendant(static_cast<int>(lagna) * 30.0 + 3.0);
    return b;
}

// One rule with a chart that must trigger it and one that must not. The planets are compared as an
// ordered list; an empty list means the result names none, not that the check is skipped.
struct RuleCase {
    const char* name;
    ChartBuilder holds;
    std::vector<std::string> planets;
    ChartBuilder fails;
};

} // namespace

TEST(YogaDetector, EachRuleHoldsInOneChartAndNotInAnother)
{
    const std::string noPlanets;
    // Hems in the Aries Lagna: the Sun and Saturn in Pisces, the 12th, and Mars with Rahu at 45 in
    // Taurus, the 2nd.
    ChartBuilder papa
        = with({ { Planet::sun, pisces }, { Planet::mars, taurus }, { Planet::saturn, pisces } });
    papa.rahu(45.0);
    // The same moves without the one for Rahu, which stays in Cancer. Mars alone is then left in
    // the 2nd, and that must not be enough.
    ChartBuilder papaFails
        = with({ { Planet::sun, pisces }, { Planet::mars, taurus }, { Planet::saturn, pisces } });
    // The failing charts are near misses where possible. Among the Mahapurusha rows, Mars in
    // Capricorn, Jupiter in Cancer and Saturn in Libra are in a kendra but exalted, not in their
    // own sign; Mercury in Virgo and Venus in Taurus are in their own sign but in houses 6 and 2.
    // In the Raj Yoga row Saturn also joins the Sun, a second valid pair, and the Moon with
    // Jupiter is named because the Moon comes earlier among the kendra lords. Neecha Bhanga has
    // its own test below.
    RuleCase cases[] = {
        { "Gajakesari Yoga", with({ { Planet::jupiter, leo } }), { "Moon", "Jupiter" },
            with({ { Planet::jupiter, virgo } }) },
        { "Budha-Aditya Yoga", with({ { Planet::mercury, aries } }), { "Sun", "Mercury" }, base() },
        { "Chandra-Mangal Yoga", with({ { Planet::mars, leo } }), { "Moon", "Mars" }, base() },
        // Both Mercury and Saturn qualify; the order names Mercury. The Sun never counts.
        { "Sunapha Yoga", with({ { Planet::saturn, virgo }, { Planet::mercury, virgo } }),
            { "Moon", "Mercury" }, with({ { Planet::sun, virgo } }) },
        // The nodes never count: Rahu alone in Cancer, the 12th from the Moon, gives none.
        { "Anapha Yoga", with({ { Planet::saturn, cancer }, { Planet::venus, cancer } }),
            { "Moon", "Venus" }, base() },
        { "Duradhara Yoga", with({ { Planet::mercury, virgo }, { Planet::venus, cancer } }),
            { "Moon" }, with({ { Planet::saturn, virgo }, { Planet::mercury, virgo } }) },
        { "Kemadruma Yoga", lonelyMoon(), { "Moon" }, base() },
        { "Adhi Yoga", with({ { Planet::mercury, aries } }), { "Venus", "Moon" },
            with({ { Planet::mercury, aries }, { Planet::venus, aries } }) },
        { "Vasumati Yoga",
            with({ { Planet::mercury, libra }, { Planet::jupiter, capricorn },
                { Planet::venus, taurus } }),
            { "Moon" },
            with({ { Planet::mercury, libra }, { Planet::jupiter, capricorn },
                { Planet::venus, cancer } }) },
        // Kendra lords Mars, Moon, Venus, Saturn; trikona lords Mars, Sun, Jupiter.
        { "Raj Yoga", with({ { Planet::moon, sagittarius }, { Planet::saturn, aries } }),
            { "Moon", "Jupiter" }, base() },
        { "Dhana Yoga", with({ { Planet::venus, aquarius } }), { "Venus", "Saturn" }, base() },
        { "Ruchaka Mahapurusha Yoga", with({ { Planet::mars, aries } }), { "Mars" },
            with({ { Planet::mars, capricorn } }) },
        { "Bhadra Mahapurusha Yoga", withLagna(gemini, { { Planet::mercury, gemini } }),
            { "Mercury" }, with({ { Planet::mercury, virgo } }) },
        { "Hamsa Mahapurusha Yoga", withLagna(sagittarius, { { Planet::jupiter, pisces } }),
            { "Jupiter" }, with({ { Planet::jupiter, cancer } }) },
        { "Malavya Mahapurusha Yoga", with({ { Planet::venus, libra } }), { "Venus" },
            with({ { Planet::venus, taurus } }) },
        { "Shasha Mahapurusha Yoga", with({ { Planet::saturn, capricorn } }), { "Saturn" },
            with({ { Planet::saturn, libra } }) },
        // Dusthana lords: Mercury (6th), Mars (8th), Jupiter (12th).
        { "Viparita Raj Yoga", with({ { Planet::mercury, virgo } }), { "Mercury" }, base() },
        { "Amala Yoga", with({ { Planet::jupiter, capricorn } }), { "Jupiter" }, base() },
        { "Parvata Yoga", with({ { Planet::jupiter, cancer }, { Planet::venus, libra } }), {},
            with({ { Planet::jupiter, cancer } }) },
        { "Kahala Yoga", with({ { Planet::jupiter, capricorn } }), { "Jupiter", "Mars" }, base() },
        { "Chamara Yoga", base(), { "Mars" }, with({ { Planet::mars, gemini } }) },
        { "Sankha Yoga", with({ { Planet::mercury, cancer } }), {}, base() },
        { "Bheri Yoga",
            with({ { Planet::mercury, aries }, { Planet::jupiter, cancer },
                { Planet::venus, libra } }),
            {}, with({ { Planet::jupiter, cancer }, { Planet::venus, libra } }) },
        { "Mrigi Yoga", with({ { Planet::mercury, sagittarius } }), { "Mercury", "Jupiter" },
            base() },
        { "Shubha Kartari Yoga",
            with({ { Planet::mercury, virgo }, { Planet::jupiter, cancer },
                { Planet::venus, virgo } }),
            { "Moon" }, with({ { Planet::mercury, virgo }, { Planet::jupiter, cancer } }) },
        { "Papa Kartari Yoga", papa, {}, papaFails },
        { "Guru-Mangal Yoga", with({ { Planet::mars, sagittarius } }), { "Jupiter", "Mars" },
            base() },
        { "Lakshmi Yoga", with({ { Planet::jupiter, cancer }, { Planet::venus, sagittarius } }), {},
            with({ { Planet::venus, sagittarius } }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = yogaNamed(c.holds, c.name);
        // Stops the test before found is dereferenced if the rule did not fire.
        ASSERT_TRUE(found.has_value());
        // Order matters: Adhi Yoga lists Venus before the Moon. Where several planets qualify, as
        // in Sunapha, the first in the detector's order is expected, not the first one moved.
        EXPECT_EQ(found->planets, c.planets);
        EXPECT_FALSE(yogaNamed(c.fails, c.name).has_value());
    }
}

// Samples the texts and one name from several categories instead of covering each rule; the Neecha
// Bhanga wording is checked in its own test.
TEST(YogaDetector, ResultsCarryTheirCategoryAndDescription)
{
    const auto gaja = yogaNamed(with({ { Planet::jupiter, leo } }), "Gajakesari Yoga");
    ASSERT_TRUE(gaja);
    EXPECT_EQ(gaja->category, "Raj");
    EXPECT_EQ(gaja->description, "Jupiter in kendra from Moon — wisdom, fame, prosperity.");
    const auto kema = yogaNamed(lonelyMoon(), "Kemadruma Yoga");
    ASSERT_TRUE(kema);
    EXPECT_EQ(kema->category, "Daridra");
    EXPECT_EQ(kema->description,
        "No planets adjacent Moon or in kendra from it, and Moon not in kendra — poverty yoga.");
    const auto ruchaka = yogaNamed(with({ { Planet::mars, aries } }), "Ruchaka Mahapurusha Yoga");
    ASSERT_TRUE(ruchaka);
    EXPECT_EQ(ruchaka->description, "Mars in own sign in kendra.");
    const auto mrigi = yogaNamed(with({ { Planet::mercury, sagittarius } }), "Mrigi Yoga");
    ASSERT_TRUE(mrigi);
    EXPECT_EQ(mrigi->category, "Buddhi");
    ChartBuilder papa
        = with({ { Planet::sun, pisces }, { Planet::mars, taurus }, { Planet::saturn, pisces } });
    papa.rahu(45.0);
    EXPECT_EQ(yogaNamed(papa, "Papa Kartari Yoga")->category, "Arishta");
}

// Three things must hold together: no planet in the 2nd or 12th from the Moon, none in a kendra
// from it, and the Moon itself in no kendra from the Lagna. Breaking one of them is enough to
// cancel the yoga.
TEST(YogaDetector, KemadrumaIsCancelledByAPlanetInAKendraFromTheMoon)
{
    struct Case {
        const char* what;
        ChartBuilder chart;
        bool kemadruma;
    };
    // The charts differ from lonelyMoon() by a single planet, so the change in the answer is due
    // to that planet. From Leo, Scorpio is the 4th, Aquarius the 7th and Taurus the 10th; sharing
    // the Moon's sign counts as the 1st.
    Case cases[] = {
        { "no planet beside or in a kendra from the Moon", lonelyMoon(), true },
        { "Jupiter 4th from the Moon", with({ { Planet::jupiter, scorpio } }, lonelyMoon()),
            false },
        { "Jupiter 7th from the Moon", with({ { Planet::jupiter, aquarius } }, lonelyMoon()),
            false },
        { "Saturn 10th from the Moon", with({ { Planet::saturn, taurus } }, lonelyMoon()), false },
        { "Jupiter with the Moon", with({ { Planet::jupiter, leo } }, lonelyMoon()), false },
        // The Sun and the nodes never count, in a kendra from the Moon as beside it.
        { "only the Sun 7th from the Moon", with({ { Planet::sun, aquarius } }, lonelyMoon()),
            true },
        { "Venus 2nd from the Moon", with({ { Planet::venus, virgo } }, lonelyMoon()), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(yogaNamed(c.chart, "Kemadruma Yoga").has_value(), c.kemadruma);
    }
    // The Moon in a kendra from the Lagna cancels it even when nothing flanks it.
    ChartBuilder moonInKendra = lonelyMoon();
    // With Scorpio (7) rising, the Moon in Leo (4) is in house (4 - 7 + 12) % 12 + 1 = 10. Its
    // neighbours have not changed, so the new Lagna alone cancels the yoga.
    moonInKendra.ascendant(static_cast<int>(scorpio) * 30.0 + 3.0);
    EXPECT_FALSE(yogaNamed(moonInKendra, "Kemadruma Yoga"));
}

// The Moon is in Leo, so Virgo is its 2nd and Cancer its 12th. Two planets on the same side do not
// make up for an empty other side.
TEST(YogaDetector, DurudharaNeedsPlanetsOnBothSidesOfTheMoon)
{
    struct Case {
        const char* what;
        ChartBuilder chart;
        bool durudhara;
    };
    Case cases[] = {
        { "Mercury 2nd and Venus 12th",
            with({ { Planet::mercury, virgo }, { Planet::venus, cancer } }), true },
        { "Mercury and Saturn 2nd only",
            with({ { Planet::mercury, virgo }, { Planet::saturn, virgo } }), false },
        { "Venus and Mars 12th only", with({ { Planet::venus, cancer }, { Planet::mars, cancer } }),
            false },
        // The Sun never flanks: Mercury 2nd with the Sun 12th is one side only.
        { "Mercury 2nd and the Sun 12th",
            with({ { Planet::mercury, virgo }, { Planet::sun, cancer } }), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The name searched for is "Duradhara Yoga", the detector's spelling, which differs from
        // that of this test and its field.
        EXPECT_EQ(yogaNamed(c.chart, "Duradhara Yoga").has_value(), c.durudhara);
    }
}

// Scorpio is house 8, and 5 - 8 is -3. The remainder in C++ keeps the sign, so 12 has to be added
// to reach 9 and count as a kendra. Cancer gives 1 and Virgo 11, the neighbours that must fail.
// The accepted set is the same in both directions, so counting from Jupiter gives the same
// answers.
TEST(YogaDetector, GajakesariCountsKendrasBetweenMoonAndJupiter)
{
    // (Moon's house - Jupiter's house) mod 12 in {0, 3, 6, 9}; the Moon is in 5.
    const std::pair<Sign, bool> cases[]
        = { { leo, true }, { aries, false }, { taurus, true }, { scorpio, true },
              { aquarius, true }, { virgo, false }, { cancer, false }, { gemini, false } };
    for (auto [jupiter, holds] : cases) {
        SCOPED_TRACE(jupiter);
        EXPECT_EQ(yogaNamed(with({ { Planet::jupiter, jupiter } }), "Gajakesari Yoga").has_value(),
            holds);
    }
}

TEST(YogaDetector, RajYogaAlsoHoldsForLordsInOneHouseOfDifferentSigns)
{
    // Cusp-based houses can put two signs in one house: Venus (7th lord) in
    // Pisces shares Jupiter's (9th lord) house 9.
    auto b = base();
    // Overrides the house and leaves Venus in Pisces, so sign and house disagree. A rule that
    // compared signs alone would miss this pair.
    b.house(Planet::venus, 9);
    const auto raj = yogaNamed(b, "Raj Yoga");
    ASSERT_TRUE(raj);
    // The kendra lord comes first and the trikona lord second, whichever planet was moved.
    EXPECT_EQ(raj->planets, (std::vector<std::string> { "Venus", "Jupiter" }));
    EXPECT_EQ(raj->category, "Raj");
}

// The lords of the 2nd and the 11th are one planet for these Lagnas, so they are always together.
// From Leo the houses are Virgo and Gemini, both Mercury's; from Aquarius they are Pisces and
// Sagittarius, both Jupiter's.
TEST(YogaDetector, DhanaYogaAlwaysHoldsForLeoAndAquariusLagnas)
{
    auto leoLagna = base();
    leoLagna.ascendant(static_cast<int>(leo) * 30.0 + 3);
    auto aquariusLagna = base();
    aquariusLagna.ascendant(static_cast<int>(aquarius) * 30.0 + 3);
    // The planet is listed twice, once for each lordship. Code that shows or counts the planets
    // must expect such a repeat.
    EXPECT_EQ(yogaNamed(leoLagna, "Dhana Yoga")->planets,
        (std::vector<std::string> { "Mercury", "Mercury" }));
    EXPECT_EQ(yogaNamed(aquariusLagna, "Dhana Yoga")->planets,
        (std::vector<std::string> { "Jupiter", "Jupiter" }));
}

TEST(YogaDetector, NeechaBhangaNamesThePlanetAndTheReason)
{
    // The Sun debilitated in Libra (house 7): Libra's lord is Venus, the lord
    // of its exaltation sign Aries is Mars. The Moon is in house 5.
    struct Case {
        const char* what;
        ChartBuilder chart;
        std::optional<std::string> description;
    };
    // The part common to the Sun's cases; the rest names the lord, why it matters and the point
    // from which the kendra is counted.
    const std::string prefix = "Debilitated Sun with cancellation — rise after struggle: ";
    // Mars is in Libra in base(), house 7 and so a kendra, and would cancel the Sun's debility by
    // itself. It goes to Gemini, house 3 and the 11th from the Moon, when Venus is to be the
    // reason or none is wanted. Venus in Scorpio is in house 8, no kendra from the Lagna, but the
    // 4th from the Moon in house 5.
    Case cases[] = {
        { "sign lord in kendra from Lagna",
            with({ { Planet::sun, libra }, { Planet::venus, cancer }, { Planet::mars, gemini } }),
            prefix + "Venus, lord of Libra, in a kendra from the Lagna." },
        { "sign lord in kendra from Moon",
            with({ { Planet::sun, libra }, { Planet::venus, scorpio }, { Planet::mars, gemini } }),
            prefix + "Venus, lord of Libra, in a kendra from the Moon." },
        { "exaltation lord in kendra",
            with({ { Planet::sun, libra }, { Planet::mars, capricorn } }),
            prefix + "Mars, lord of its exaltation sign Aries, in a kendra from the Lagna." },
        { "no lord in kendra", with({ { Planet::sun, libra }, { Planet::mars, gemini } }),
            std::nullopt },
        // Mars debilitated in Cancer, whose lord is the Moon: the Moon in house
        // 5 is no kendra, and Saturn (lord of Capricorn) is in the 8th from it.
        { "the Moon is not counted from itself",
            with({ { Planet::sun, aries }, { Planet::mars, cancer }, { Planet::saturn, pisces } }),
            std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = yogaNamed(c.chart, "Neecha Bhanga Raj Yoga");
        // Compares presence first, and fatally, so that after the skip below both the result and
        // the expected text are known to exist.
        ASSERT_EQ(found.has_value(), c.description.has_value());
        if (!found) continue;
        EXPECT_EQ(found->description, *c.description);
        EXPECT_EQ(found->category, "Raj");
    }
    // Two cancelled debilities give one result, naming the first in weekday
    // order: the Sun in Libra and Saturn in Aries, Mars in the 10th.
    const auto chart
        = with({ { Planet::sun, libra }, { Planet::saturn, aries }, { Planet::mars, capricorn } });
    // Adds one for each match, since the comparison yields 0 or 1. yogaNamed stops at the first
    // match and could not reveal a duplicate.
    int count = 0;
    for (const auto& y : YogaDetector().detectYogas(chart.build()))
        count += y.name == "Neecha Bhanga Raj Yoga";
    EXPECT_EQ(count, 1);
    // Mars in Capricorn rules Aries, where the Sun is exalted and Saturn debilitated, so it
    // cancels both. The Sun comes first in weekday order and is the one named.
    EXPECT_EQ(
        yogaNamed(chart, "Neecha Bhanga Raj Yoga")->planets, std::vector<std::string> { "Sun" });
    // A planet that is not debilitated never gives it.
    EXPECT_FALSE(yogaNamed(
        with({ { Planet::sun, leo }, { Planet::venus, cancer } }), "Neecha Bhanga Raj Yoga"));
}

// Unlike Neecha Bhanga, these yogas have a name per planet, so two of them give two results. Mars
// in Aries is in house 1 and Saturn in Capricorn in house 10, both own signs in a kendra.
TEST(YogaDetector, BothMahapurushaYogasOfOneChartAreReportedInOrder)
{
    const auto yogas = YogaDetector().detectYogas(
        with({ { Planet::mars, aries }, { Planet::saturn, capricorn } }).build());
    std::vector<std::string> names;
    for (const auto& y : yogas)
        if (y.name.ends_with("Mahapurusha Yoga")) names.push_back(y.name);
    // Compares the whole list, so a third Mahapurusha result or the reverse order would fail too.
    EXPECT_EQ(names,
        (std::vector<std::string> { "Ruchaka Mahapurusha Yoga", "Shasha Mahapurusha Yoga" }));
}

// The table above reaches this rule through Jupiter in house 10 from the Lagna. Here that house is
// empty of planets that count, so the result must come from the Moon: (2 - 5 + 12) % 12 + 1 = 10.
TEST(YogaDetector, AmalaCountsTheTenthFromTheMoonToo)
{
    // Venus in Taurus (house 2) is the 10th from the Moon in house 5.
    EXPECT_EQ(yogaNamed(with({ { Planet::venus, taurus } }), "Amala Yoga")->planets,
        std::vector<std::string> { "Venus" });
    // Mercury in house 11, the 7th from the Moon, is neither.
    EXPECT_FALSE(yogaNamed(base(), "Amala Yoga"));
}

// Both lords qualify, and the result still names one. The order is by the house ruled (6th, 8th,
// 12th) and not by the house occupied, which would put Jupiter in 8 before Mars in 12.
TEST(YogaDetector, ViparitaHoldsForEachDusthanaLordInOrder)
{
    // Mars, 8th lord, in house 12; Jupiter, 12th lord, in house 8: the 8th lord comes first.
    const auto found = yogaNamed(
        with({ { Planet::mars, pisces }, { Planet::jupiter, scorpio } }), "Viparita Raj Yoga");
    ASSERT_TRUE(found);
    // Mercury, lord of the 6th, would come before Mars but is in house 11 in base() and so does
    // not qualify.
    EXPECT_EQ(found->planets, std::vector<std::string> { "Mars" });
}

TEST(YogaDetector, ChartWithoutPlanetsYieldsNoYogas)
{
    ChartBuilder empty(15.0);
    // Rules stated as an absence need care here: with no Moon there is also no planet beside it,
    // and Kemadruma must not be reported for that reason.
    EXPECT_TRUE(YogaDetector().detectYogas(empty.build()).empty());
    // Without Jupiter no rule that needs it holds.
    auto noJupiter = with({ { Planet::moon, aries } }).without(Planet::jupiter);
    EXPECT_FALSE(yogaNamed(noJupiter, "Gajakesari Yoga"));
    EXPECT_FALSE(yogaNamed(noJupiter, "Vasumati Yoga"));
}

// Fixes the reporting order across charts in which many rules fire together. A new yoga has to be
// entered in this list at the place where the detector reports it.
TEST(YogaDetector, ResultsFollowTheRuleOrderWithUniqueNames)
{
    const std::vector<std::string> order { "Gajakesari Yoga", "Budha-Aditya Yoga",
        "Chandra-Mangal Yoga", "Sunapha Yoga", "Anapha Yoga", "Duradhara Yoga", "Kemadruma Yoga",
        "Adhi Yoga", "Vasumati Yoga", "Raj Yoga", "Dhana Yoga", "Neecha Bhanga Raj Yoga",
        "Ruchaka Mahapurusha Yoga", "Bhadra Mahapurusha Yoga", "Hamsa Mahapurusha Yoga",
        "Malavya Mahapurusha Yoga", "Shasha Mahapurusha Yoga", "Viparita Raj Yoga", "Amala Yoga",
        "Parvata Yoga", "Kahala Yoga", "Chamara Yoga", "Sankha Yoga", "Bheri Yoga", "Mrigi Yoga",
        "Shubha Kartari Yoga", "Papa Kartari Yoga", "Guru-Mangal Yoga", "Lakshmi Yoga" };
    // Turns the list into a lookup from name to position, so that the order of two results can be
    // compared as numbers.
    std::map<std::string, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    // The fixed seed gives the same engine sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> longitude(0.0, 360.0);
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        ChartBuilder b(longitude(random));
        for (Planet p : WeekdayPlanets)
            b.planet(p, longitude(random));
        b.rahu(longitude(random));
        // Starts again for each chart, since the order is promised within one result vector and
        // not between charts.
        std::size_t last = 0;
        std::set<std::string> names;
        for (const auto& y : YogaDetector().detectYogas(b.build())) {
            // Must come before the lookups below: operator[] on a map inserts a missing name with
            // rank 0, which would hide an unknown yoga behind a wrong order.
            ASSERT_TRUE(rank.contains(y.name)) << y.name;
            // Accepts equal ranks on purpose; a repeated name is caught by the insert below, whose
            // second member is false for a duplicate.
            EXPECT_GE(rank[y.name], last) << y.name;
            last = rank[y.name];
            EXPECT_TRUE(names.insert(y.name).second) << y.name;
            seen.insert(y.name);
        }
    }
    // Keeps the loop from passing for lack of results: more than 20 of the 29 listed names must
    // have turned up somewhere in the 300 charts.
    EXPECT_GT(seen.size(), 20u); // the random charts reach most rules
}
