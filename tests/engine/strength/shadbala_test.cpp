/*
 * Pins the Shadbala components to exact numbers, mostly one component per test. A ChartBuilder
 * places just the grahas a case needs, its build() derives houses and dignities from the
 * ascendant, the calculator runs over the whole chart, and entryOf picks out one planet's entry.
 * Most tests walk a table of inputs and expected values, with a trace naming the failing row. The
 * weighted total and the comparator are also checked on entries filled in directly, so those
 * checks do not depend on the component rules. No state passes from one test to another.
 */
#include "engine/strength/shadbala.h"

#include "tests/engine/strength/chart_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;

namespace {

// Runs the full calculation and returns one entry by value, so it outlives the temporary result.
// The planet must have been placed in the chart, because grahas that are absent get no entry.
ShadbalaEntry entryOf(const ChartBuilder& chart, Planet planet)
{
    return ShadbalaCalculator().calculateShadbala(chart.build()).at(planet);
}

} // namespace

// Uccha is 60 minus a third of the shorter arc to the deep exaltation degree. At 11° the Sun is 1°
// away, giving 60 - 1/3 = 179/3; at 280° the shorter arc runs back through 0° and is 90°, giving
// 30. The last row passes 369.5°, which the builder wraps to 9.5°. Thirds have no exact binary
// form, hence the tolerance.
TEST(Shadbala, UcchaFallsLinearlyFromExaltationToDebilitationOnBothSides)
{
    // The Sun's deep exaltation is 10° Aries, its debilitation 10° Libra.
    const struct {
        double longitude;
        double uccha;
    } cases[] = {
        { 10.0, 60.0 },
        { 11.0, 179.0 / 3 },
        { 9.0, 179.0 / 3 },
        { 190.0, 0.0 },
        { 189.0, 1.0 / 3 },
        { 191.0, 1.0 / 3 },
        { 100.0, 30.0 },
        { 280.0, 30.0 },
        { 370.0 - 0.5, 179.5 / 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_NEAR(entryOf(ChartBuilder().planet(Planet::sun, c.longitude), Planet::sun).uccha,
            c.uccha, 1e-9);
    }
    // Saturn at 20° Libra, Mars at 28° Capricorn: their own deep exaltations.
    EXPECT_DOUBLE_EQ(
        entryOf(ChartBuilder().planet(Planet::saturn, 200.0), Planet::saturn).uccha, 60.0);
    // 118° is 28° Cancer, exactly opposite Mars's exaltation degree, so the full 180° arc brings
    // the value down to 0.
    EXPECT_DOUBLE_EQ(entryOf(ChartBuilder().planet(Planet::mars, 118.0), Planet::mars).uccha, 0.0);
}

// A retrograde Mars gets 60, a direct one 45 near either end of its sign and 30 elsewhere. The Sun
// and Moon stay at 30 even when flagged retrograde or placed at 1° of a sign. The two Saturn rows
// fix the lower limit: 2.99° into Gemini still counts as the edge, 3° exactly does not.
TEST(Shadbala, CheshtaFollowsMotionAndTheEdgesOfTheSign)
{
    const struct {
        Planet planet;
        double longitude;
        bool retrograde;
        double cheshta;
    } cases[] = {
        { Planet::mars, 45.0, true, 60.0 },
        { Planet::mars, 31.0, false, 45.0 },
        { Planet::mars, 58.0, false, 45.0 },
        { Planet::mars, 45.0, false, 30.0 },
        { Planet::sun, 45.0, true, 30.0 },
        { Planet::moon, 31.0, false, 30.0 },
        { Planet::saturn, 63.0, false, 30.0 },
        { Planet::saturn, 62.99, false, 45.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_EQ(
            entryOf(ChartBuilder().planet(c.planet, c.longitude, c.retrograde), c.planet).cheshta,
            c.cheshta);
    }
}

// A graha strong at that time of day starts from 60 and a weak one from 15, while Mercury has 45
// at both times. Jupiter and Venus then gain 10 under a waxing Moon or lose 5 under a waning one,
// with a ceiling of 60: Jupiter by night gives 15 + 10 = 25 or 15 - 5 = 10, and by day 70 is cut
// to 60. The Moon waxes while it is less than 180° ahead of the Sun, so night + 200 and day - 10
// are waning.
TEST(Shadbala, KalaFollowsTheSunAboveTheHorizonAndTheLunarPhase)
{
    // Ascendant 0°: the Sun at 200° is above the horizon (day), at 100° below.
    const double day = 200.0;
    const double night = 100.0;
    const struct {
        const char* what;
        double sun;
        double moon;
        Planet planet;
        double kala;
    } cases[] = {
        { "Sun by day", day, day + 90, Planet::sun, 60 },
        { "Sun by night", night, night + 90, Planet::sun, 15 },
        { "Moon by day", day, day + 90, Planet::moon, 15 },
        { "Saturn by night", night, night + 90, Planet::saturn, 60 },
        { "Mercury by day", day, day + 90, Planet::mercury, 45 },
        { "Mercury by night", night, night + 90, Planet::mercury, 45 },
        { "Jupiter by day, waxing Moon, limited", day, day + 90, Planet::jupiter, 60 },
        { "Jupiter by night, waxing Moon", night, night + 90, Planet::jupiter, 25 },
        { "Jupiter by night, waning Moon", night, night + 200, Planet::jupiter, 10 },
        { "Venus by night, waxing Moon, limited", night, night + 10, Planet::venus, 60 },
        { "Venus by day, waning Moon", day, day - 10, Planet::venus, 10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartBuilder b(0.0);
        // planet() replaces an entry that already exists, so a row about the Sun or Moon must
        // repeat its own longitude here. With the 50° default, the "Sun by day" row would move the
        // Sun below the horizon.
        b.planet(Planet::sun, c.sun)
            .planet(Planet::moon, c.moon)
            .planet(c.planet,
                c.planet == Planet::sun        ? c.sun
                    : c.planet == Planet::moon ? c.moon
                                               : 50.0);
        // A birth at 00:00 UTC: the clock does not decide day or night.
        EXPECT_EQ(entryOf(b, c.planet).kala, c.kala);
    }
    // The horizon itself: the Sun exactly on the descendant is not yet above it.
    ChartBuilder onDescendant(0.0);
    onDescendant.planet(Planet::sun, 180.0);
    EXPECT_EQ(entryOf(onDescendant, Planet::sun).kala, 15);
}

// The value drops by 10 for each house away from the best one, so the Sun scores 60 in house 10,
// 30 in house 1 three houses away, and 0 in house 4.
TEST(Shadbala, DikPeaksInTheBestHouseAndVanishesOpposite)
{
    // Lagna Aries, whole signs: house = sign + 1.
    const struct {
        Planet planet;
        double longitude;
        double dig;
    } cases[] = {
        { Planet::sun, 285.0, 60 },
        { Planet::sun, 105.0, 0 },
        { Planet::sun, 15.0, 30 },
        { Planet::jupiter, 15.0, 60 },
        { Planet::jupiter, 195.0, 0 },
        { Planet::saturn, 195.0, 60 },
        { Planet::saturn, 15.0, 0 },
        { Planet::venus, 105.0, 60 },
        { Planet::venus, 285.0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_EQ(entryOf(ChartBuilder(15.0).planet(c.planet, c.longitude), c.planet).dig, c.dig);
    }
}

// Drik starts at 30, and with two grahas in the chart a single aspect explains the difference. The
// angle runs forward from the other graha to the target. Special aspects add 5 for a friend or
// subtract 3 for an enemy; the oppositions here count half, +2.5 or -1.5. The limit is 15° either
// way and inclusive, without tapering: Saturn at 25° is 75° behind Venus and still gives the full
// 5, at 24° nothing.
TEST(Shadbala, DrikAddsForFriendlyAspectsAndSubtractsForHostileOnes)
{
    const struct {
        const char* what;
        Planet target;
        double targetLongitude;
        Planet other;
        double otherLongitude;
        double drik;
    } cases[] = {
        { "Saturn's 3rd-house aspect on Venus, a friend", Planet::venus, 100.0, Planet::saturn,
            40.0, 35.0 },
        { "Saturn just outside its 3rd-house aspect", Planet::venus, 100.0, Planet::saturn, 24.0,
            30.0 },
        { "Saturn at the edge of its 3rd-house aspect", Planet::venus, 100.0, Planet::saturn, 25.0,
            35.0 },
        { "Venus opposite Mercury, a friend", Planet::mercury, 200.0, Planet::venus, 20.0, 32.5 },
        { "Venus opposite the Sun, an enemy", Planet::sun, 200.0, Planet::venus, 20.0, 28.5 },
        { "Mars's 4th-house aspect on Mercury, an enemy", Planet::mercury, 120.0, Planet::mars,
            30.0, 27.0 },
        { "Jupiter's 9th-house aspect on the Sun", Planet::sun, 250.0, Planet::jupiter, 10.0,
            35.0 },
        { "Venus in a 5th-house angle casts none", Planet::mercury, 130.0, Planet::venus, 10.0,
            30.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartBuilder b;
        b.planet(c.target, c.targetLongitude).planet(c.other, c.otherLongitude);
        EXPECT_DOUBLE_EQ(entryOf(b, c.target).drik, c.drik);
    }
}

// Kendradi depends on the house alone: 60 in houses 1, 4 and 10, 30 in 5 and 8, 15 in 3. Sthana
// follows dignity, and the extra 5 for an own sign applies to moolatrikona too, but an exalted
// graha stays at 60 whoever rules the sign.
TEST(Shadbala, SthanaKendradiAndIshtaFollowDignityHouseAndPosition)
{
    const struct {
        Planet planet;
        double longitude;
        double sthana;
        double kendradi;
    } cases[] = {
        { Planet::sun, 125.0, 55.0, 30.0 }, // Leo: moolatrikona 50 + own sign 5, house 5
        { Planet::sun, 15.0, 60.0, 60.0 }, // Aries: exalted, house 1
        { Planet::mars, 215.0, 50.0, 30.0 }, // Scorpio: own sign 45 + 5, house 8
        { Planet::mars, 285.0, 60.0, 60.0 }, // Capricorn: exalted, ruled by Saturn
        { Planet::saturn, 15.0, 10.0, 60.0 }, // Aries: debilitated
        { Planet::venus, 100.0, 15.0, 60.0 }, // Cancer: the Moon is Venus's enemy, house 4
        { Planet::moon, 75.0, 37.5, 15.0 }, // Gemini: friend, house 3
        { Planet::jupiter, 75.0, 15.0, 15.0 }, // Gemini: Mercury is Jupiter's enemy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        const auto e = entryOf(ChartBuilder(15.0).planet(c.planet, c.longitude), c.planet);
        EXPECT_EQ(e.sthana, c.sthana);
        EXPECT_EQ(e.kendradi, c.kendradi);
    }
    // Ishta: (uccha + cheshta) / 2, halves away from zero; kashta the rest of 60.
    const auto exalted = entryOf(ChartBuilder().planet(Planet::sun, 10.0), Planet::sun);
    EXPECT_EQ(exalted.ishta, 45);
    EXPECT_EQ(exalted.kashta, 15);
    // The Sun at 97° is 87° from exaltation, so uccha is 60 - 29 = 31 and the mean with cheshta is
    // 30.5. Rounding halves to even would give 30. Kashta is taken from the rounded ishta, 60 - 31
    // = 29, so the pair still adds up to 60.
    const auto half
        = entryOf(ChartBuilder().planet(Planet::sun, 97.0), Planet::sun); // uccha 31, cheshta 30
    EXPECT_DOUBLE_EQ(half.uccha, 31.0);
    EXPECT_EQ(half.ishta, 31);
    EXPECT_EQ(half.kashta, 29);
}

// Naisargika is a constant per graha, so sharing one sign does not affect it and exact comparison
// works. Saptavargaja is three times the seven-varga score, here about 49.29.
TEST(Shadbala, NaisargikaAndSaptavargajaComeFromTheirTables)
{
    const auto entries
        = ShadbalaCalculator().calculateShadbala(velari::engine::testing::allInSign(4).build());
    const std::pair<Planet, double> naisargika[] = { { Planet::sun, 60.0 }, { Planet::moon, 51.43 },
        { Planet::mars, 17.14 }, { Planet::mercury, 25.71 }, { Planet::jupiter, 34.29 },
        { Planet::venus, 42.86 }, { Planet::saturn, 8.57 } };
    for (auto [planet, value] : naisargika)
        EXPECT_EQ(entries.at(planet).naisargika, value);
    // The Sun at 11° Aries has a seven-varga score of 115/7.
    EXPECT_DOUBLE_EQ(entryOf(ChartBuilder().planet(Planet::sun, 11.0), Planet::sun).saptavargaja,
        3 * 115.0 / 7.0);
}

// The first six components count in full and sum to 260; uccha 40, saptavargaja 50 and kendradi 60
// enter as 6, 10 and 6, for 282. Ishta and kashta are set to nonzero values so that the test fails
// if either leaks into the total.
TEST(Shadbala, TotalWeighsTheComponents)
{
    ShadbalaEntry e;
    e.sthana = 45;
    e.dig = 30;
    e.kala = 60;
    e.cheshta = 30;
    e.naisargika = 60;
    e.drik = 35;
    e.uccha = 40;
    e.saptavargaja = 50;
    e.kendradi = 60;
    e.ishta = 35;
    e.kashta = 25;
    EXPECT_DOUBLE_EQ(shadbalaTotal(e), 45 + 30 + 60 + 30 + 60 + 35 + 6.0 + 10.0 + 6.0);
}

// Equal totals must compare false in both directions, since std::sort requires a strict weak
// ordering. The tied pair reaches 10 through different components, which shows that only the total
// matters.
TEST(Shadbala, CompareByTotalPutsTheStrongestFirst)
{
    auto strong = std::pair { Planet::sun, ShadbalaEntry {} };
    strong.second.sthana = 60;
    auto weak = std::pair { Planet::moon, ShadbalaEntry {} };
    weak.second.sthana = 10;
    auto equal = std::pair { Planet::mars, ShadbalaEntry {} };
    equal.second.dig = 10;
    EXPECT_TRUE(compareByShadbalaTotal(strong, weak));
    EXPECT_FALSE(compareByShadbalaTotal(weak, strong));
    EXPECT_FALSE(compareByShadbalaTotal(weak, equal));
    EXPECT_FALSE(compareByShadbalaTotal(equal, weak));

    auto entries = ShadbalaCalculator()
                       .calculateShadbala(velari::engine::testing::allInSign(6).build())
                       .entries;
    std::ranges::sort(entries, compareByShadbalaTotal);
    // Ties may come out in any order, so neighbours are compared with "greater or equal".
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_GE(shadbalaTotal(entries[i - 1].second), shadbalaTotal(entries[i].second));
}

TEST(Shadbala, OnlyTheSevenGrahasGetEntriesInWeekdayOrder)
{
    auto b = velari::engine::testing::allInSign(2);
    b.planet(Planet::uranus, 10).planet(Planet::neptune, 20).planet(Planet::pluto, 30);
    const auto entries = ShadbalaCalculator().calculateShadbala(b.build());
    std::vector<Planet> order;
    for (const auto& [planet, entry] : entries) {
        order.push_back(planet);
        for (double v : { entry.dig, entry.kala, entry.cheshta, entry.drik, entry.uccha,
                 entry.saptavargaja, entry.kendradi }) {
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 60.0);
        }
        // Sthana has a higher bound than the others because the own-sign bonus of 5 comes on top
        // of the dignity value.
        EXPECT_LE(entry.sthana, 65.0);
    }
    EXPECT_EQ(order, (std::vector<Planet>(WeekdayPlanets.begin(), WeekdayPlanets.end())));
    // without() changes the builder itself, so b has no Moon from here on; the missing graha is
    // left out of the result instead of getting a zero entry.
    EXPECT_EQ(ShadbalaCalculator().calculateShadbala(b.without(Planet::moon).build()).size(), 6u);
}
