#include "engine/timing/gochar.h"

#include "engine/chart/vedic_chart_calculator.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <cmath>

#include "tests/support/chart_fixture.h"
#include "tests/support/real_ephemeris.h"

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::test::chartWith;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

// Graha drishti by whole signs: every graha aspects the 7th sign from its
// own; Mars also the 4th and 8th, Jupiter the 5th and 9th, Saturn the 3rd
// and 10th; the node the 7th alone. The same sign is a conjunction.
TEST(GocharAspects, DrishtiCountsWholeSignsFromTheTransit)
{
    struct Case {
        Planet transiting;
        double transitDeg;
        double natalSunDeg;
        int drishti; // 0: no aspect
    };
    const Case cases[] = {
        { Planet::saturn, 10.0, 70.0, 3 }, // Aries -> Gemini
        { Planet::saturn, 10.0, 190.0, 7 }, // Aries -> Libra
        { Planet::saturn, 10.0, 280.0, 10 }, // Aries -> Capricorn
        { Planet::saturn, 10.0, 130.0, 0 }, // Aries -> Leo, the 5th
        { Planet::saturn, 10.0, 25.0, 1 }, // the same sign
        { Planet::saturn, 275.0, 335.0, 3 }, // Capricorn -> Pisces, over the year's end
        { Planet::saturn, 275.0, 185.0, 10 }, // Capricorn -> Libra
        { Planet::saturn, 29.5, 60.5, 3 }, // sign, not degrees: 31° apart
        { Planet::mars, 125.0, 215.0, 4 }, // Leo -> Scorpio
        { Planet::mars, 125.0, 305.0, 7 }, // Leo -> Aquarius
        { Planet::mars, 125.0, 335.0, 8 }, // Leo -> Pisces
        { Planet::mars, 125.0, 245.0, 0 }, // Leo -> Sagittarius, the 5th
        { Planet::mars, 29.9, 90.5, 4 }, // Aries -> Cancer, 60.6° apart
        { Planet::jupiter, 100.0, 220.0, 5 }, // Cancer -> Scorpio
        { Planet::jupiter, 100.0, 280.0, 7 }, // Cancer -> Capricorn
        { Planet::jupiter, 100.0, 340.0, 9 }, // Cancer -> Pisces
        { Planet::jupiter, 100.0, 160.0, 0 }, // Cancer -> Virgo, the 3rd
        { Planet::sun, 40.0, 220.0, 7 }, // Taurus -> Scorpio
        { Planet::sun, 40.0, 130.0, 0 }, // Taurus -> Leo, the 4th: Mars's only
        { Planet::venus, 350.0, 170.0, 7 }, // Pisces -> Virgo
        { Planet::moon, 70.0, 310.0, 0 }, // Gemini -> Aquarius, the 9th: Jupiter's only
        { Planet::mercury, 29.9, 30.1, 0 }, // 0.2° apart, but Aries and Taurus
        { Planet::meanNode, 40.0, 220.0, 7 }, // the node: the 7th
        { Planet::meanNode, 40.0, 160.0, 0 }, // Taurus -> Virgo, the 5th
        { Planet::trueNode, 40.0, 280.0, 0 }, // Taurus -> Capricorn, the 9th
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(displayName(c.transiting)) + " at " + std::to_string(c.transitDeg)
            + " on the Sun at " + std::to_string(c.natalSunDeg));
        // Lagna and natal Rahu in the sign after the transit's: the 2nd, which
        // no graha aspects.
        const double second = std::fmod(std::floor(c.transitDeg / 30.0) * 30.0 + 45.0, 360.0);
        const VedicChart natal = chartWith(second, { { Planet::sun, c.natalSunDeg } }, second);
        const std::vector<TransitAspect> aspects
            = aspectsToNatal(natal, c.transiting, c.transitDeg);
        if (c.drishti == 0)
            EXPECT_TRUE(aspects.empty());
        else
            EXPECT_EQ(aspects, (std::vector<TransitAspect> { { Planet::sun, c.drishti } }));
    }
}

TEST(GocharAspects, NatalBodiesThenRahuThenLagnaAndMissingBodiesGiveNone)
{
    // Jupiter transiting Cancer; natal Sun in Pisces (9th), Moon in Scorpio
    // (5th), Mars and Rahu in Cancer, Venus in Leo (2nd), Lagna Capricorn (7th).
    const VedicChart natal = chartWith(280.0,
        { { Planet::mars, 95.0 }, { Planet::moon, 220.0 }, { Planet::sun, 340.0 },
            { Planet::venus, 130.0 } },
        110.0);
    EXPECT_EQ(aspectsToNatal(natal, Planet::jupiter, 100.0),
        (std::vector<TransitAspect> { { Planet::sun, 9 }, { Planet::moon, 5 }, { Planet::mars, 1 },
            { Planet::meanNode, 1 }, { std::nullopt, 7 } }));
    // Mercury there has only its 7th and the conjunctions.
    EXPECT_EQ(aspectsToNatal(natal, Planet::mercury, 100.0),
        (std::vector<TransitAspect> {
            { Planet::mars, 1 }, { Planet::meanNode, 1 }, { std::nullopt, 7 } }));
}

TEST(GocharSnapshot, HousesCountFromNatalLagnaAndMoonAndTheNodeIsRahu)
{
    // Natal: Cancer rising, Moon in Capricorn.
    const VedicChart natal = chartWith(95.0, { { Planet::moon, 280.0 } }, 0.0);
    VedicChart sky = chartWith(
        0.0, { { Planet::sun, 35.0 }, { Planet::moon, 100.0 }, { Planet::saturn, 305.0 } }, 99.0);
    sky.rahu.position.planet = Planet::trueNode;
    const TransitSnapshot snapshot = transitSnapshotOf(natal, sky);

    ASSERT_EQ(snapshot.transits.size(), 4u);
    // Transit order: Sun, Moon, ..., Saturn, then the node.
    EXPECT_EQ(snapshot.transits[0].planet, Planet::sun);
    EXPECT_EQ(snapshot.transits[0].sign, "Taurus");
    EXPECT_EQ(snapshot.transits[0].houseFromLagna, 11);
    EXPECT_EQ(snapshot.transits[0].houseFromMoon, 5);
    EXPECT_EQ(snapshot.transits[2].planet, Planet::saturn);
    EXPECT_EQ(snapshot.transits[2].houseFromMoon, 2);
    const TransitPosition& node = snapshot.transits[3];
    EXPECT_EQ(node.planet, Planet::trueNode);
    EXPECT_EQ(transitBodyName(node.planet), "Rahu");
    EXPECT_EQ(node.sign, "Cancer");
    EXPECT_EQ(node.houseFromLagna, 1);
    // Saturn in Aquarius, the 2nd from a Capricorn Moon.
    EXPECT_EQ(snapshot.sadeSati, (SadeSatiStatus { true, "setting (2nd from Moon)", 2 }));
}

TEST(GocharSnapshot, WithoutNatalMoonNoHouseFromMoonAndNoSadeSati)
{
    const VedicChart natal = chartWith(95.0, { { Planet::sun, 10.0 } }, 0.0);
    const VedicChart sky = chartWith(0.0, { { Planet::saturn, 305.0 }, { Planet::moon, 5.0 } });
    const TransitSnapshot snapshot = transitSnapshotOf(natal, sky);
    for (const TransitPosition& t : snapshot.transits)
        EXPECT_EQ(t.houseFromMoon, 0);
    EXPECT_EQ(snapshot.sadeSati, (SadeSatiStatus { false, "unknown", 0 }));
}

TEST(GocharSnapshot, RejectsNatalPointsThatAreNotNumbers)
{
    const VedicChart sky = chartWith(0.0, { { Planet::saturn, 305.0 } });
    EXPECT_THROW((void)transitSnapshotOf(chartWith(std::nan(""), {}), sky), CalculationException);
    EXPECT_THROW((void)transitSnapshotOf(chartWith(10.0, { { Planet::moon, std::nan("") } }), sky),
        CalculationException);
}

// Today's sky in the user's zodiac and node type, checked against the
// library's own sidereal positions.
TEST(GocharCalculator, TransitChartUsesTheCallersFlagsAndNodeType)
{
    CalculationFlags flags;
    flags.ayanamsa = SiderealMode::raman;
    const GeographicLocation delhi(28.6139, 77.2090);
    const VedicChart natal
        = VedicChartCalculator(realEphemeris())
              .calculateChart(instantFromCivilUtc({ 1985, 1, 20, 3, 0, 0, 0 }), flags, delhi, 330);
    const CivilDateTime when { 2025, 6, 1, 12, 0, 0, 0 };
    const TransitSnapshot snapshot
        = GocharCalculator(realEphemeris())
              .currentTransits(delhi, natal, instantFromCivilUtc(when), flags, NodeType::trueNode);
    ASSERT_EQ(snapshot.transits.size(), 8u);
    EXPECT_EQ(snapshot.transitChart.siderealMode, SiderealMode::raman);

    swe_set_sid_mode(swissEphNumber(SiderealMode::raman), 0, 0);
    const double jd = swe_julday(2025, 6, 1, 12.0, SE_GREG_CAL);
    const auto librarySidereal = [jd](int body) {
        double xx[6];
        char err[256];
        EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
        return xx[0];
    };
    const double saturn = librarySidereal(SE_SATURN);
    const double node = librarySidereal(SE_TRUE_NODE);
    EXPECT_EQ(snapshot.transits[6].planet, Planet::saturn);
    EXPECT_EQ(snapshot.transits[6].sign, SignNames[static_cast<int>(saturn / 30.0)]);
    EXPECT_EQ(snapshot.transits[7].planet, Planet::trueNode);
    EXPECT_EQ(snapshot.transits[7].sign, SignNames[static_cast<int>(node / 30.0)]);
    EXPECT_LT(arcSecondsBetween(snapshot.transitChart.rahu.longitude(), node), 0.01);
    const int moonSign = natal.planetEntry(Planet::moon)->position.signIndex();
    EXPECT_EQ(snapshot.sadeSati.houseFromMoon,
        (static_cast<int>(saturn / 30.0) - moonSign + 12) % 12 + 1);
}
