// The KP chart against the real Swiss Ephemeris: the library's own
// Krishnamurti sidereal positions and Placidus cusps.
#include "engine/kp/kp_calculator.h"

#include "engine/chart/vedic_chart_calculator.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_service.h"

#include <cmath>
#include <string>
#include <utility>

#include "tests/support/real_ephemeris.h"

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

// The Vimshottari order and years, as Krishnamurti's sub table shares a
// nakshatra among them.
struct Share {
    // Lords are compared as text, so these spellings must match the engine's names letter for
    // letter.
    const char* lord;
    double years;
};
// The years add up to 120, so nine shares fill a span exactly. The order matters as much as the
// years: a lord's index is also the remainder of the nakshatra number by 9, which makes Ketu, at
// index 0, the star lord of nakshatras 0, 9 and 18.
constexpr Share Shares[9] { { "Ketu", 7 }, { "Venus", 20 }, { "Sun", 6 }, { "Moon", 10 },
    { "Mars", 7 }, { "Rahu", 18 }, { "Jupiter", 16 }, { "Saturn", 19 }, { "Mercury", 17 } };

struct WalkedLords {
    std::string star;
    std::string sub;
    std::string subSub;
};

// Walks the nakshatra holding the longitude in degrees: its 13°20' shared
// from the star lord on by years/120, then the sub the same way from the
// sub lord on.
WalkedLords shareWalk(double longitude)
{
    const double span = 360.0 / 27.0;
    const int nakshatra = int(std::floor(longitude / span));
    const double inside = longitude - nakshatra * span;
    const int star = nakshatra % 9;
    double start = 0;
    for (int i = 0; i < 9; ++i) {
        const int sub = (star + i) % 9;
        const double subSpan = Shares[sub].years / 120.0 * span;
        // The test is strict, so a longitude right on an edge goes to the later sub.
        if (inside < start + subSpan) {
            // Sub-subs are counted from the start of their sub, while inside is still measured
            // from the start of the nakshatra.
            double subStart = start;
            for (int j = 0; j < 9; ++j) {
                const int subSub = (sub + j) % 9;
                const double subSubSpan = Shares[subSub].years / 120.0 * subSpan;
                if (inside < subStart + subSubSpan)
                    return { Shares[star].lord, Shares[sub].lord, Shares[subSub].lord };
                subStart += subSubSpan;
            }
        }
        // If rounding leaves the inner loop without a match, the walk goes on here and the next
        // sub takes the longitude.
        start += subSpan;
    }
    // ADD_FAILURE marks the test failed but does not stop it; the empty lords returned next cannot
    // match a real name.
    ADD_FAILURE() << "longitude outside its nakshatra: " << longitude;
    return {};
}

} // namespace

// Rahu and Ketu get their lords as the planets do, from the library's own
// Krishnamurti node of the node type asked for, Ketu opposite Rahu.
TEST(KpCalculator, TheNodesHaveTheirStarSubAndSubSubLords)
{
    const VedicChartCalculator charts(realEphemeris());
    const KpCalculator kp(charts);
    const GeographicLocation chennai(13.0827, 80.2707);
    struct Case {
        CivilDateTime utc;
        NodeType nodeType;
        int body;
    };
    // The first two cases share one instant, so a calculator that ignored the node type would fail
    // one of them.
    const Case cases[] = {
        { { 1975, 3, 21, 0, 40, 0, 0 }, NodeType::mean, SE_MEAN_NODE },
        { { 1975, 3, 21, 0, 40, 0, 0 }, NodeType::trueNode, SE_TRUE_NODE },
        { { 2001, 11, 3, 17, 5, 0, 0 }, NodeType::mean, SE_MEAN_NODE },
        { { 2024, 8, 19, 9, 30, 0, 0 }, NodeType::trueNode, SE_TRUE_NODE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toIso8601(c.utc) + (c.nodeType == NodeType::mean ? " mean" : " true"));
        const KpChart result = kp.calculateKp(instantFromCivilUtc(c.utc), chennai, c.nodeType);
        // The hour is built from hours and minutes alone, so the cases keep the fields after the
        // minute at zero. 00:40 becomes 0.667 h.
        const double jd = swe_julday(
            c.utc.year, c.utc.month, c.utc.day, c.utc.hour + c.utc.minute / 60.0, SE_GREG_CAL);
        // The library keeps the sidereal mode between calls. Setting it after calculateKp keeps
        // the reference independent of the mode the calculator left behind.
        swe_set_sid_mode(SE_SIDM_KRISHNAMURTI, 0, 0);
        double xx[6];
        char err[256];
        // A negative return means failure, with the reason in err. Going on would compare lords of
        // an unusable longitude.
        ASSERT_GE(swe_calc_ut(jd, c.body, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
        const double rahu = xx[0];
        // The remainder brings the opposite point back below 360: Rahu at 250° gives 430°, hence
        // 70°.
        const double ketu = std::fmod(rahu + 180.0, 360.0);
        for (const auto& [name, longitude] : { std::pair { "Rahu", rahu }, { "Ketu", ketu } }) {
            SCOPED_TRACE(name);
            const KpPlanetLords* row = result.row(name);
            ASSERT_NE(row, nullptr);
            // Both rows carry the node's Planet value, Ketu's too, so the name is what tells them
            // apart.
            EXPECT_EQ(
                row->planet, c.nodeType == NodeType::mean ? Planet::meanNode : Planet::trueNode);
            // The expected lords come from the walk above and not from kpLords, so an error in the
            // engine's own division cannot hide itself.
            const WalkedLords walked = shareWalk(longitude);
            EXPECT_EQ(row->lords.starLord, walked.star);
            EXPECT_EQ(row->lords.subLord, walked.sub);
            EXPECT_EQ(row->lords.subSubLord, walked.subSub);
            // The cast drops the fraction: 95° / 30 = 3.17 gives index 3, the fourth sign.
            EXPECT_EQ(row->lords.sign,
                std::string(SignNames[static_cast<std::size_t>(longitude / 30.0)]));
        }
        // Uranus is not a KP body: the chart has no row for it.
        EXPECT_EQ(result.row("Uranus"), nullptr);
    }
}

TEST(KpCalculator, CuspsAndPlanetsAreTheLibrarysKrishnamurtiPlacidus)
{
    const VedicChartCalculator charts(realEphemeris());
    const KpCalculator kp(charts);
    // Chennai, 1975-03-21 06:10 IST (00:40 UTC).
    const CivilDateTime utc { 1975, 3, 21, 0, 40, 0, 0 };
    const GeographicLocation chennai(13.0827, 80.2707);
    // No node type is passed, so this call also covers the default argument.
    const KpChart result = kp.calculateKp(instantFromCivilUtc(utc), chennai);

    const double jd
        = swe_julday(utc.year, utc.month, utc.day, utc.hour + utc.minute / 60.0, SE_GREG_CAL);
    swe_set_sid_mode(SE_SIDM_KRISHNAMURTI, 0, 0);
    // For Placidus the library fills cusps 1 to 12 and leaves index 0 unused, hence 13 places for
    // twelve houses.
    double cusps[13];
    double ascmc[10];
    ASSERT_GE(swe_houses_ex(
                  jd, SEFLG_SIDEREAL, chennai.latitude(), chennai.longitude(), 'P', cusps, ascmc),
        0);

    ASSERT_EQ(result.cusps.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        // The engine counts cusps from 0 and the library from 1, so the indices differ by one.
        EXPECT_LT(arcSecondsBetween(result.chart.houses.cusps[i], cusps[i + 1]), 0.05);
        // Take the reference's rulers only away from a sub edge.
        const auto reference = kpLords(cusps[i + 1]);
        EXPECT_EQ(result.cusps[i].sign, reference.sign);
        EXPECT_EQ(result.cusps[i].starLord, reference.starLord);
        EXPECT_EQ(result.cusps[i].subLord, reference.subLord);
    }

    ASSERT_EQ(result.planets.size(), 9u); // the seven, then Rahu and Ketu
    // The two node rows are left out because their lords have a test of their own.
    for (std::size_t i = 0; i < 7; ++i) {
        const Planet planet = KpPlanetOrder[i];
        SCOPED_TRACE(std::string(displayName(planet)));
        EXPECT_EQ(result.planets[i].planet, planet);
        double xx[6];
        char err[256];
        ASSERT_GE(
            swe_calc_ut(jd, swissEphBodyNumber(planet), SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0)
            << err;
        const auto reference = kpLords(xx[0]);
        EXPECT_EQ(result.planets[i].lords.nakshatra, reference.nakshatra);
        EXPECT_EQ(result.planets[i].lords.subLord, reference.subLord);
    }
    // Mid-March 1975: the Sun in sidereal Pisces (Jupiter's sign).
    EXPECT_EQ(result.planets[0].lords.sign, "Pisces");
    EXPECT_EQ(result.planets[0].lords.signLord, "Jupiter");
}

TEST(KpChartOf, KeepsTheKpPlanetOrderAndSkipsMissingPlanets)
{
    VedicChart chart;
    for (int i = 0; i < 12; ++i)
        chart.houses.cusps[static_cast<std::size_t>(i)] = i * 30.0;
    // Mars, Jupiter and the nodes are left out on purpose, to show that a gap neither leaves an
    // empty row nor stops the conversion.
    for (Planet p : { Planet::sun, Planet::moon, Planet::mercury, Planet::venus, Planet::saturn }) {
        ChartPlanet entry;
        entry.position.planet = p;
        entry.position.longitude = 10.0 * (static_cast<int>(p) + 1);
        chart.planets.push_back(entry);
    }
    const KpChart kp = kpChartOf(chart);
    ASSERT_EQ(kp.cusps.size(), 12u);
    EXPECT_EQ(kp.cusps[0], kpLords(0.0));
    EXPECT_EQ(kp.cusps[11].sign, "Pisces");
    ASSERT_EQ(kp.planets.size(), 5u);
    // With Mars missing Mercury moves up to index 2, and with Jupiter missing Venus follows it
    // directly.
    EXPECT_EQ(kp.planets[2].planet, Planet::mercury);
    EXPECT_EQ(kp.planets[3].planet, Planet::venus);
    EXPECT_EQ(kp.planets[4].planet, Planet::saturn);
}
