#include "engine/varga/varga_chart.h"

#include "tests/support/chart_fixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartPlanet;

namespace {

enum VargaSign { Ar, Ta, Ge, Cn, Le, Vi, Li, Sc, Sg, Cp, Aq, Pi };

struct VargaCase {
    VargaType type;
    double longitudeDeg;
    int expectedSign;
};

// Expected signs worked by hand from the varga rules of Brihat Parashara Hora
// Shastra. Each type is taken at the start of a sign, on both sides of a part
// boundary and in the last part, in movable, fixed and dual, odd and even signs.
const VargaCase VargaCases[] = {
    { VargaType::d1, 0.0, Ar },
    { VargaType::d1, 29.999, Ar },
    { VargaType::d1, 30.0, Ta },
    { VargaType::d1, 359.999, Pi },
    { VargaType::d1, -0.5, Pi },
    { VargaType::d1, 360.0, Ar },

    // Hora: odd signs Sun then Moon, even signs Moon then Sun.
    { VargaType::d2, 0.0, Le },
    { VargaType::d2, 14.99, Le },
    { VargaType::d2, 15.0, Cn },
    { VargaType::d2, 29.999, Cn },
    { VargaType::d2, 40.0, Cn },
    { VargaType::d2, 45.0, Le },
    { VargaType::d2, 359.99, Le },

    // Drekkana: the sign, its 5th, its 9th.
    { VargaType::d3, 0.0, Ar },
    { VargaType::d3, 9.999, Ar },
    { VargaType::d3, 10.0, Le },
    { VargaType::d3, 20.0, Sg },
    { VargaType::d3, 29.999, Sg },
    { VargaType::d3, 45.0, Vi },
    { VargaType::d3, 355.0, Sc },

    // Chaturthamsha: the kendras from the sign.
    { VargaType::d4, 0.0, Ar },
    { VargaType::d4, 7.49, Ar },
    { VargaType::d4, 7.5, Cn },
    { VargaType::d4, 10.0, Cn },
    { VargaType::d4, 15.0, Li },
    { VargaType::d4, 22.5, Cp },
    { VargaType::d4, 30.0, Ta },
    { VargaType::d4, 59.99, Aq },
    { VargaType::d4, 68.0, Vi },

    // Saptamamsha: odd signs from the sign, even signs from its 7th.
    { VargaType::d7, 0.0, Ar },
    { VargaType::d7, 4.28, Ar },
    { VargaType::d7, 4.3, Ta },
    { VargaType::d7, 29.99, Li },
    { VargaType::d7, 30.0, Sc },
    { VargaType::d7, 59.99, Ta },
    { VargaType::d7, 100.0, Pi },
    { VargaType::d7, 89.99, Sg },
    { VargaType::d7, 150.0, Pi },

    // Navamsha: movable from the sign, fixed from its 9th, dual from its 5th.
    { VargaType::d9, 0.0, Ar },
    { VargaType::d9, 3.33, Ar },
    { VargaType::d9, 3.34, Ta },
    { VargaType::d9, 29.99, Sg },
    { VargaType::d9, 30.0, Cp },
    { VargaType::d9, 60.0, Li },
    { VargaType::d9, 119.99, Pi },
    { VargaType::d9, 120.0, Ar },
    { VargaType::d9, 359.99, Pi },

    // Dashamsha: odd signs from the sign, even signs from its 9th.
    { VargaType::d10, 0.0, Ar },
    { VargaType::d10, 2.99, Ar },
    { VargaType::d10, 3.0, Ta },
    { VargaType::d10, 29.99, Cp },
    { VargaType::d10, 30.0, Cp },
    { VargaType::d10, 59.99, Li },
    { VargaType::d10, 105.0, Le },
    { VargaType::d10, 60.0, Ge },
    { VargaType::d10, 179.99, Aq },

    // Dwadashamsha: from the sign.
    { VargaType::d12, 0.0, Ar },
    { VargaType::d12, 2.49, Ar },
    { VargaType::d12, 2.5, Ta },
    { VargaType::d12, 29.99, Pi },
    { VargaType::d12, 130.0, Sg },
    { VargaType::d12, 359.99, Aq },

    // Shodashamsha: movable from Aries, fixed from Leo, dual from Sagittarius.
    { VargaType::d16, 0.0, Ar },
    { VargaType::d16, 1.87, Ar },
    { VargaType::d16, 1.875, Ta },
    { VargaType::d16, 29.99, Cn },
    { VargaType::d16, 30.0, Le },
    { VargaType::d16, 59.99, Sc },
    { VargaType::d16, 60.0, Sg },
    { VargaType::d16, 89.99, Pi },
    { VargaType::d16, 95.0, Ge },

    // Vimshamsha: movable from Aries, fixed from Sagittarius, dual from Leo.
    { VargaType::d20, 0.0, Ar },
    { VargaType::d20, 1.49, Ar },
    { VargaType::d20, 1.5, Ta },
    { VargaType::d20, 29.99, Sc },
    { VargaType::d20, 30.0, Sg },
    { VargaType::d20, 59.99, Cn },
    { VargaType::d20, 60.0, Le },
    { VargaType::d20, 160.0, Aq },

    // Chaturvimshamsha: odd signs from Leo, even signs from Cancer.
    { VargaType::d24, 0.0, Le },
    { VargaType::d24, 1.24, Le },
    { VargaType::d24, 1.25, Vi },
    { VargaType::d24, 29.99, Cn },
    { VargaType::d24, 30.0, Cn },
    { VargaType::d24, 59.99, Ge },
    { VargaType::d24, 60.0, Le },

    // Nakshatramsha: fiery signs from Aries, earthy from Cancer, airy from
    // Libra, watery from Capricorn.
    { VargaType::d27, 0.0, Ar },
    { VargaType::d27, 1.11, Ar },
    { VargaType::d27, 1.12, Ta },
    { VargaType::d27, 13.4, Ar },
    { VargaType::d27, 29.99, Ge },
    { VargaType::d27, 30.0, Cn },
    { VargaType::d27, 60.0, Li },
    { VargaType::d27, 90.0, Cp },
    { VargaType::d27, 359.99, Pi },

    // Trimshamsha: unequal spans of Mars, Saturn, Jupiter, Mercury and Venus.
    { VargaType::d30, 0.0, Ar },
    { VargaType::d30, 4.99, Ar },
    { VargaType::d30, 5.0, Aq },
    { VargaType::d30, 10.0, Sg },
    { VargaType::d30, 18.0, Ge },
    { VargaType::d30, 25.0, Li },
    { VargaType::d30, 29.99, Li },
    { VargaType::d30, 30.0, Ta },
    { VargaType::d30, 35.0, Vi },
    { VargaType::d30, 42.0, Pi },
    { VargaType::d30, 50.0, Cp },
    { VargaType::d30, 55.0, Sc },
    { VargaType::d30, 77.99, Sg },
    { VargaType::d30, 34.99, Ta },
    { VargaType::d30, 41.99, Vi },

    // Khavedamsha: odd signs from Aries, even signs from Libra.
    { VargaType::d40, 0.0, Ar },
    { VargaType::d40, 0.74, Ar },
    { VargaType::d40, 0.75, Ta },
    { VargaType::d40, 29.99, Cn },
    { VargaType::d40, 30.0, Li },
    { VargaType::d40, 59.99, Cp },
    { VargaType::d40, 130.0, Ta },
    { VargaType::d40, 60.0, Ar },
    { VargaType::d40, 330.0, Li },

    // Akshavedamsha: movable from Aries, fixed from Leo, dual from Sagittarius.
    { VargaType::d45, 0.0, Ar },
    { VargaType::d45, 0.66, Ar },
    { VargaType::d45, 0.67, Ta },
    { VargaType::d45, 29.99, Sg },
    { VargaType::d45, 30.0, Le },
    { VargaType::d45, 59.99, Ar },
    { VargaType::d45, 60.0, Sg },
    { VargaType::d45, 89.99, Le },

    // Shashtyamsha: from the sign itself, one sign per half degree.
    { VargaType::d60, 0.0, Ar },
    { VargaType::d60, 0.49, Ar },
    { VargaType::d60, 0.5, Ta },
    { VargaType::d60, 29.99, Pi },
    { VargaType::d60, 120.0, Le },
    { VargaType::d60, 120.5, Vi },
    { VargaType::d60, 59.99, Ar },
    { VargaType::d60, 65.25, Ar },
};

TEST(VargaSign, FollowsTheParashariRulesAcrossSignKindsAndPartBoundaries)
{
    for (const auto& c : VargaCases) {
        SCOPED_TRACE(std::string(vargaInfo(c.type).code) + " of " + std::to_string(c.longitudeDeg));
        EXPECT_EQ(vargaSign(c.type, c.longitudeDeg), c.expectedSign);
    }
}

TEST(VargaSign, EveryTypeIsCovered)
{
    for (VargaType type : enumValues<VargaType>()) {
        bool found = false;
        for (const auto& c : VargaCases)
            found = found || c.type == type;
        EXPECT_TRUE(found) << vargaInfo(type).code;
    }
}

TEST(VargaSign, TheLastPartHoldsUpToTheSignsEdge)
{
    // The largest double below 30: the part count rounds to n, which the clamp
    // keeps in the last part of the sign instead of spilling into the next.
    const double justBelow30 = std::nextafter(30.0, 0.0);
    EXPECT_EQ(vargaSign(VargaType::d9, justBelow30), Sg);
    EXPECT_EQ(vargaSign(VargaType::d60, justBelow30), Pi);
    EXPECT_EQ(vargaSign(VargaType::d1, std::nextafter(360.0, 0.0)), Pi);
}

TEST(VargaSign, RejectsNonFiniteLongitudes)
{
    EXPECT_THROW((void)vargaSign(VargaType::d9, std::numeric_limits<double>::quiet_NaN()),
        std::invalid_argument);
    EXPECT_THROW((void)vargaSign(VargaType::d1, std::numeric_limits<double>::infinity()),
        std::invalid_argument);
}

// Ascendant 10° Cancer. The stored houses are those of unequal cusps, so they
// differ from whole-sign houses for some rows.
VedicChart sampleChart()
{
    VedicChart chart;
    chart.houses.ascendant = 100.0;
    chart.planets = {
        chartPlanet(Planet::sun, 0.0, 9),
        chartPlanet(Planet::moon, 45.0, 11),
        chartPlanet(Planet::mercury, 65.0, 12),
        chartPlanet(Planet::venus, 330.0, 9),
        chartPlanet(Planet::mars, 200.0, 4),
        chartPlanet(Planet::jupiter, 250.0, 6),
        chartPlanet(Planet::saturn, 290.0, 7, true),
        chartPlanet(Planet::uranus, 10.0, 10),
    };
    chart.rahu = chartPlanet(Planet::meanNode, 15.0, 9, true);
    chart.nodes.rahu = chart.rahu.position;
    return chart;
}

std::vector<std::string> bodyNames(const VargaChart& chart)
{
    std::vector<std::string> names;
    for (const auto& p : chart.placements)
        names.push_back(p.bodyName);
    return names;
}

TEST(VargaChart, NavamshaRowsComeInVargaOrderWithHousesFromTheVargaLagna)
{
    const VargaChart d9 = vargaChart(sampleChart(), VargaType::d9);
    EXPECT_EQ(d9.lagnaSignIndex, Li);
    EXPECT_EQ(d9.lagnaSign, "Libra");

    // sign, house from Libra, retrograde
    const std::vector<VargaPlacement> expected = {
        { "Sun", "Aries", Ar, 7, false },
        { "Moon", "Taurus", Ta, 8, false },
        { "Mars", "Aries", Ar, 7, false },
        { "Mercury", "Scorpio", Sc, 2, false },
        { "Jupiter", "Cancer", Cn, 10, false },
        { "Venus", "Cancer", Cn, 10, false },
        { "Saturn", "Cancer", Cn, 10, true },
        { "Rahu", "Leo", Le, 11, true },
        { "Ketu", "Aquarius", Aq, 5, true },
    };
    EXPECT_EQ(d9.placements, expected);
}

TEST(VargaChart, LeavesOutOuterPlanetsAndMissingPlanets)
{
    VedicChart chart = sampleChart();
    std::erase_if(chart.planets, [](const ChartPlanet& p) { return p.planet() == Planet::venus; });
    const VargaChart d10 = vargaChart(chart, VargaType::d10);
    EXPECT_EQ(bodyNames(d10),
        (std::vector<std::string> {
            "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Saturn", "Rahu", "Ketu" }));
    EXPECT_EQ(d10.placementOf("Uranus"), nullptr);
    ASSERT_NE(d10.placementOf("Ketu"), nullptr);
}

TEST(VargaChart, KetuIsAlwaysRetrogradeAndRahuFollowsTheNode)
{
    VedicChart chart = sampleChart();
    chart.rahu.position.isRetrograde = false; // a true node moving direct
    chart.nodes.rahu = chart.rahu.position;
    for (VargaType type : { VargaType::d1, VargaType::d9, VargaType::d60 }) {
        const VargaChart varga = vargaChart(chart, type);
        EXPECT_FALSE(varga.placementOf("Rahu")->isRetrograde);
        EXPECT_TRUE(varga.placementOf("Ketu")->isRetrograde);
    }
}

TEST(VargaChart, RashiChartKeepsTheNatalHousesButCountsKetuByWholeSigns)
{
    const VargaChart d1 = vargaChart(sampleChart(), VargaType::d1);
    EXPECT_EQ(d1, d1Chart(sampleChart()));
    EXPECT_EQ(d1.lagnaSign, "Cancer");

    const VargaPlacement* sun = d1.placementOf("Sun");
    EXPECT_EQ(sun->signName, "Aries");
    EXPECT_EQ(sun->house, 9); // the stored cusp house, not the whole-sign 10th

    const VargaPlacement* rahu = d1.placementOf("Rahu");
    EXPECT_EQ(rahu->signIndex, Ar);
    EXPECT_EQ(rahu->house, 9);

    // Ketu at 15° Libra: the 4th sign from Cancer, whatever the house mode.
    const VargaPlacement* ketu = d1.placementOf("Ketu");
    EXPECT_EQ(ketu->signName, "Libra");
    EXPECT_EQ(ketu->house, 4);

    EXPECT_TRUE(d1.placementOf("Saturn")->isRetrograde);
}

TEST(VargaChart, ShodashvargaLagnasOfOneAscendant)
{
    // Ascendant 10° Cancer: every varga lagna worked by hand from the rules.
    const VedicChart chart = sampleChart();
    const std::pair<VargaType, int> lagnas[] = {
        { VargaType::d1, Cn },
        { VargaType::d2, Cn },
        { VargaType::d3, Sc },
        { VargaType::d4, Li },
        { VargaType::d7, Pi },
        { VargaType::d9, Li },
        { VargaType::d10, Ge },
        { VargaType::d12, Sc },
        { VargaType::d16, Vi },
        { VargaType::d20, Li },
        { VargaType::d24, Pi },
        { VargaType::d27, Li },
        { VargaType::d30, Vi },
        { VargaType::d40, Sc },
        { VargaType::d45, Cn },
        { VargaType::d60, Pi },
    };
    for (const auto& [type, sign] : lagnas) {
        SCOPED_TRACE(vargaInfo(type).code);
        EXPECT_EQ(vargaChart(chart, type).lagnaSignIndex, sign);
    }
}

} // namespace
