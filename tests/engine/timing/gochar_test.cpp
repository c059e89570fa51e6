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

TEST(GocharAspects, OrbsAreExclusiveAndTheNearestAspectWins)
{
    struct Case {
        double arcDeg; // natal Sun minus the transit
        const char* expected; // none when empty
    };
    const Case cases[] = {
        { 357.0, "Conjunct natal Sun" },
        { 3.0, "Conjunct natal Sun" },
        { 8.0, "" },
        { 352.0, "" },
        { 187.9, "Opposite natal Sun" },
        { 172.5, "Opposite natal Sun" },
        { 188.0, "" },
        { 125.9, "Trine natal Sun" },
        { 126.0, "" },
        { 236.0, "Trine natal Sun" },
        { 94.0, "Square natal Sun" },
        { 264.0, "" },
        { 45.0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arcDeg);
        const VedicChart natal = chartWith(0.0, { { Planet::sun, 200.0 } }, 250.0);
        const std::vector<std::string> notes = aspectsToNatal(natal, 200.0 - c.arcDeg);
        if (*c.expected == '\0')
            EXPECT_TRUE(notes.empty());
        else
            EXPECT_EQ(notes, std::vector<std::string> { c.expected });
    }
}

TEST(GocharAspects, NatalRahuTakesOnlyTheConjunction)
{
    const VedicChart natal = chartWith(0.0, { { Planet::moon, 200.0 } }, 100.0);
    EXPECT_EQ(aspectsToNatal(natal, 95.0), std::vector<std::string> { "Conjunct natal Rahu" });
    EXPECT_TRUE(aspectsToNatal(natal, 280.0).empty()); // opposite Rahu: nothing
    // Natal bodies come first, in the order Sun, Moon, Mars ..., then Rahu.
    const VedicChart both
        = chartWith(0.0, { { Planet::mars, 12.0 }, { Planet::moon, 10.0 } }, 14.0);
    EXPECT_EQ(aspectsToNatal(both, 11.0),
        (std::vector<std::string> {
            "Conjunct natal Moon", "Conjunct natal Mars", "Conjunct natal Rahu" }));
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
