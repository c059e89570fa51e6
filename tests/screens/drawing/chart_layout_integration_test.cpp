// Layouts of a real chart computed with the Swiss Ephemeris and the shipped
// data files, checked against the published placements.

#include "app/profile/kundli_profile.h"
#include "screens/drawing/chart_layout.h"

#include "app/jyotish_service.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"
#include "engine/varga/varga_chart.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace velari::screens {
namespace {

    // Hands out a reference, so the tests work on the service held by the test support code and
    // this helper builds and owns nothing.
    app::JyotishService& service()
    {
        return velari::test::sharedTestAssetsService();
    }

    // India's independence: 15 August 1947, 00:00 IST at New Delhi. B. V. Raman,
    // "Notable Horoscopes": Taurus lagna with Rahu; Mars in Gemini; the Sun, Moon,
    // Mercury, Venus and Saturn in Cancer; Jupiter in Libra; Ketu in Scorpio.
    app::KundliProfile indiaIndependence()
    {
        // The birth time is local and the offset is in minutes east of UTC: 330 is 5 h 30 min, so
        // midnight on 15 August is 18:30 UTC on 14 August. Changing the clock time or the offset
        // alone moves the moment, and with it the ascendant.
        app::KundliProfile profile;
        profile.name = "India";
        profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
        profile.latitude = 28.6139;
        profile.longitude = 77.2090;
        profile.utcOffsetMinutes = 330;
        return profile;
    }

    // Keeps the order of the cells, so comparing the result with a list checks the drawing order
    // as well as which bodies are present.
    std::vector<std::string> names(const std::vector<ChartCell>& cells)
    {
        std::vector<std::string> result;
        for (const ChartCell& c : cells)
            result.push_back(c.abbreviation);
        return result;
    }

    using Names = std::vector<std::string>;

    TEST(ChartLayoutIntegration, IndiaNatalLayoutMatchesThePublishedChart)
    {
        const engine::VedicChart chart = service().chartForProfile(
            velari::test::testPlaceZones(), indiaIndependence(), app::DefaultChartPreferences);
        const ChartLayout layout = chartLayoutFromChart(chart);
        EXPECT_EQ(layout.lagnaSign, "Taurus");
        // The whole list is compared, so a further body in one of these houses fails the test just
        // as a missing one does.
        EXPECT_EQ(names(layout.cellsInHouse(1)), (Names { "Ra" }));
        EXPECT_EQ(names(layout.cellsInHouse(2)), (Names { "Ma" }));
        EXPECT_EQ(names(layout.cellsInHouse(3)), (Names { "Su", "Mo", "Me", "Ve", "Sa" }));
        EXPECT_EQ(names(layout.cellsInHouse(6)), (Names { "Ju" }));
        EXPECT_EQ(names(layout.cellsInHouse(7)), (Names { "Ke" }));
        // Signs are counted from 0 and houses from 1. Cancer is sign 3, and from Taurus (sign 1)
        // it is house 3 - 1 + 1 = 3, so this reads the same five bodies as the third house but
        // through the map by sign.
        EXPECT_EQ(names(layout.cellsInSign(3)), (Names { "Su", "Mo", "Me", "Ve", "Sa" }));
    }

    TEST(ChartLayoutIntegration, IndiaMoonChartCountsFromCancer)
    {
        const ChartLayout layout = moonChartLayout(service().chartForProfile(
            velari::test::testPlaceZones(), indiaIndependence(), app::DefaultChartPreferences));
        // The Moon is in Cancer (sign 3), which becomes house 1. Libra (6) is then house 6 - 3 + 1
        // = 4, while Taurus (1) lies behind the start and wraps: (1 - 3 + 12) % 12 + 1 = 11.
        EXPECT_EQ(layout.lagnaSign, "Cancer");
        EXPECT_EQ(names(layout.cellsInHouse(1)), (Names { "Su", "Mo", "Me", "Ve", "Sa" }));
        EXPECT_EQ(names(layout.cellsInHouse(4)), (Names { "Ju" }));
        EXPECT_EQ(names(layout.cellsInHouse(5)), (Names { "Ke" }));
        EXPECT_EQ(names(layout.cellsInHouse(11)), (Names { "Ra" }));
        EXPECT_EQ(names(layout.cellsInHouse(12)), (Names { "Ma" }));
    }

    TEST(ChartLayoutIntegration, IndiaNavamshaFollowsTheContinuousCount)
    {
        // Navamsha sign = floor(longitude / 3°20') mod 12 (Brihat Parashara Hora
        // Shastra), from the chart's own sidereal longitudes.
        const engine::VedicChart chart = service().chartForProfile(
            velari::test::testPlaceZones(), indiaIndependence(), app::DefaultChartPreferences);
        const ChartLayout layout
            = chartLayoutFromVarga(engine::vargaChart(chart, engine::VargaType::d9));
        // Each navamsha spans 10/3 degrees, so the circle holds 108 of them and the signs repeat
        // every twelve. For example 101° gives floor(30.3) = 30, and 30 % 12 = 6, Libra.
        const auto navamsha = [](double longitude) {
            return static_cast<int>(std::floor(longitude / (10.0 / 3.0))) % 12;
        };
        const int lagna = navamsha(chart.houses.ascendant);
        EXPECT_EQ(layout.lagnaIndex, lagna);
        // Only the seven planets read through planetEntry are listed; Rahu and Ketu are not
        // compared in this test.
        const std::pair<engine::Planet, const char*> planets[] = { { engine::Planet::sun, "Su" },
            { engine::Planet::moon, "Mo" }, { engine::Planet::mars, "Ma" },
            { engine::Planet::mercury, "Me" }, { engine::Planet::jupiter, "Ju" },
            { engine::Planet::venus, "Ve" }, { engine::Planet::saturn, "Sa" } };
        for (const auto& [planet, abbreviation] : planets) {
            SCOPED_TRACE(abbreviation);
            // The entry is dereferenced at once, so the chart has to hold each planet of the
            // table.
            const int sign = navamsha(chart.planetEntry(planet)->longitude());
            const Names inSign = names(layout.cellsInSign(sign));
            // Several bodies can share a navamsha sign, so the test looks for the body among the
            // cells and leaves their order open.
            EXPECT_NE(std::find(inSign.begin(), inSign.end(), abbreviation), inSign.end());
            // Adding 12 keeps the left side of % from going negative when the sign lies before the
            // lagna: sign 1 with lagna 10 gives 3 % 12 + 1 = house 4.
            const Names inHouse = names(layout.cellsInHouse((sign - lagna + 12) % 12 + 1));
            EXPECT_NE(std::find(inHouse.begin(), inHouse.end(), abbreviation), inHouse.end());
        }
    }

    TEST(ChartLayoutIntegration, IndiaChalitLayoutTakesTheCalculatorsHouses)
    {
        const engine::VedicChart chart = service().chartForProfile(
            velari::test::testPlaceZones(), indiaIndependence(), app::DefaultChartPreferences);
        // The houses are worked out from the same chart that the layout is built from, so both
        // sides of the comparison share one set of positions.
        const std::vector<engine::ChalitHouse> chalit
            = service().bhavaChalitHouses(chart, indiaIndependence());
        // The whole-sign layout of the same chart serves as the reference for the signs, since
        // only the houses may differ between the two.
        const ChartLayout layout = bhavaChalitLayout(chart, chalit);
        const ChartLayout wholeSign = chartLayoutFromChart(chart);
        EXPECT_EQ(layout.lagnaSign, "Taurus");
        // Signs are the natal ones; each house is the one the calculator gives.
        for (int sign = 0; sign < 12; ++sign)
            EXPECT_EQ(names(layout.cellsInSign(sign)), names(wholeSign.cellsInSign(sign))) << sign;
        for (const engine::ChalitHouse& entry : chalit) {
            SCOPED_TRACE(entry.body);
            // The expected house comes from the calculator's own entry, not from a published
            // figure, so this checks that the layout passes the houses on and not that they are
            // astronomically right.
            const Names inHouse = names(layout.cellsInHouse(entry.house));
            EXPECT_NE(std::find(inHouse.begin(), inHouse.end(), planetAbbreviation(entry.body)),
                inHouse.end());
        }
    }

} // namespace
} // namespace velari::screens
