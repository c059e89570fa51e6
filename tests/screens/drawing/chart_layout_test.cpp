/*
 * Checks how charts are turned into the cells that the drawings read, using charts made up from
 * chosen longitudes so that each expected place can be worked out by hand. A chart made by
 * chartWith goes to one of the layout builders, directly or through a divisional chart, and the
 * result is read back by house, counted from 1, and by sign, counted from 0. Many tests also pass
 * the layout to expectWellFormed, which checks that the two maps agree in shape and size. The last
 * test stands apart and checks only the side length chosen for a given width.
 */
#include "screens/drawing/chart_layout.h"

#include "engine/varga/varga_chart.h"
#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velari::screens {
namespace {

    using engine::Planet;
    using test::chartWith;

    // The order of the cells is kept, so the comparisons below also fix the order in which bodies
    // of one house are drawn.
    std::vector<std::string> abbreviations(const std::vector<ChartCell>& cells)
    {
        std::vector<std::string> result;
        for (const ChartCell& cell : cells)
            result.push_back(cell.abbreviation);
        return result;
    }

    // Every key present, every cell once under its house and once under its sign.
    void expectWellFormed(const ChartLayout& layout)
    {
        // The sizes are asserted first because begin() and rbegin() must not be dereferenced on an
        // empty map. A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_EQ(layout.planetsByHouse.size(), 12u);
        ASSERT_EQ(layout.planetsBySign.size(), 12u);
        // The keys are ordered whole numbers, so twelve of them starting at 1 and ending at 12 can
        // only be 1 to 12 without a gap. The same reasoning gives 0 to 11 for the signs.
        EXPECT_EQ(layout.planetsByHouse.begin()->first, 1);
        EXPECT_EQ(layout.planetsByHouse.rbegin()->first, 12);
        EXPECT_EQ(layout.planetsBySign.begin()->first, 0);
        EXPECT_EQ(layout.planetsBySign.rbegin()->first, 11);
        std::size_t byHouse = 0;
        for (const auto& [house, cells] : layout.planetsByHouse) {
            for (const ChartCell& cell : cells)
                EXPECT_EQ(cell.house, house) << cell.abbreviation;
            byHouse += cells.size();
        }
        std::size_t bySign = 0;
        // The cell stores its sign by name and the map uses the index, so the name is converted
        // back. A name without an index yields an empty optional, which equals no key and fails
        // the check.
        for (const auto& [sign, cells] : layout.planetsBySign) {
            for (const ChartCell& cell : cells)
                EXPECT_EQ(engine::signIndexOf(cell.sign), sign) << cell.abbreviation;
            bySign += cells.size();
        }
        // A cell entered in one map but left out of the other makes these totals differ.
        EXPECT_EQ(byHouse, bySign);
    }

    TEST(ChartLayoutFromChart, LagnaComesFromTheAscendantsSign)
    {
        struct Case {
            double ascendant;
            const char* sign;
            int index;
        };
        // The values sit on both sides of a sign boundary: a sign includes its first degree, so
        // 29.999 is still Aries while 30.0 is already Taurus. 359.99 checks the last sign,
        // floor(359.99 / 30) = 11.
        const Case cases[] = { { 0.0, "Aries", 0 }, { 29.999, "Aries", 0 }, { 30.0, "Taurus", 1 },
            { 359.99, "Pisces", 11 } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.ascendant);
            const ChartLayout layout
                = chartLayoutFromChart(chartWith(c.ascendant, { { Planet::sun, 10 } }));
            EXPECT_EQ(layout.lagnaSign, c.sign);
            EXPECT_EQ(layout.lagnaIndex, c.index);
            expectWellFormed(layout);
        }
    }

    TEST(ChartLayoutFromChart, HousesAreWholeSignsFromTheLagna)
    {
        // Lagna Leo: a planet in Leo is in house 1, one in Cancer (a sign behind)
        // in house 12, one in Aries in house 9.
        const ChartLayout layout = chartLayoutFromChart(chartWith(125.0,
            { { Planet::sun, 121.0 }, { Planet::moon, 100.0 }, { Planet::mars, 5.0 } }, 200.0));
        // With the lagna at 125°, sign 4, the Sun at 121° is behind the ascendant's degree yet
        // still in house 1, because whole-sign houses look at the sign alone. The Moon in sign 3
        // gives (3 - 4 + 12) % 12 + 1 = 12.
        EXPECT_EQ(abbreviations(layout.cellsInHouse(1)), (std::vector<std::string> { "Su" }));
        EXPECT_EQ(abbreviations(layout.cellsInHouse(12)), (std::vector<std::string> { "Mo" }));
        // Rahu in Libra (house 3), Ketu in Aries after Mars (house 9).
        EXPECT_EQ(abbreviations(layout.cellsInHouse(3)), (std::vector<std::string> { "Ra" }));
        // Ketu stands opposite Rahu: 200° + 180° is 380°, or 20° Aries. It follows Mars although
        // the list given to chartWith never names it, as the nodes come after the planets.
        EXPECT_EQ(abbreviations(layout.cellsInHouse(9)), (std::vector<std::string> { "Ma", "Ke" }));
        EXPECT_EQ(layout.cellsInHouse(1).front().sign, "Leo");
        expectWellFormed(layout);
    }

    TEST(ChartLayoutFromChart, KetuIsSevenSignsFromRahuAndAlwaysRetrograde)
    {
        // The values around 180° test the wrap of the opposite point: Rahu at 179.99° puts Ketu at
        // 359.99° in Pisces, while Rahu at 180° puts it at 0° Aries.
        for (double rahu : { 0.0, 95.0, 179.99, 180.0, 359.5 }) {
            SCOPED_TRACE(rahu);
            engine::VedicChart chart = chartWith(0.0, {}, rahu);
            chart.rahu.position.isRetrograde = false; // a true node can move forwards
            const ChartLayout layout = chartLayoutFromChart(chart);
            // The ascendant is 0° Aries, so a body's house is its sign index plus one. For Rahu at
            // 95° that is floor(3.17) + 1 = house 4.
            const ChartCell& ra
                = layout.cellsInHouse(static_cast<int>(std::floor(rahu / 30)) + 1).at(0);
            EXPECT_EQ(ra.abbreviation, "Ra");
            EXPECT_FALSE(ra.isRetrograde);
            // Six signs on, wrapped at twelve: Rahu at 359.5° is in sign 11, and (11 + 6) % 12 = 5
            // puts Ketu in Virgo.
            const int ketuSign = (static_cast<int>(std::floor(rahu / 30)) + 6) % 12;
            const std::vector<ChartCell>& cells = layout.cellsInSign(ketuSign);
            ASSERT_EQ(cells.size(), 1u);
            EXPECT_EQ(cells[0].abbreviation, "Ke");
            // Rahu's flag was cleared above, so Ketu's retrograde mark cannot be a copy of it.
            EXPECT_TRUE(cells[0].isRetrograde);
            EXPECT_EQ(cells[0].house, ketuSign + 1);
        }
    }

    TEST(ChartLayoutFromChart, BodiesOfOneSignKeepWeekdayOrderInBothMaps)
    {
        // The chart lists its planets in calculation order (Sun, Moon, Mercury,
        // Venus, Mars, ...); the drawing lists them by weekday.
        engine::VedicChart chart = chartWith(0.0,
            { { Planet::sun, 40 }, { Planet::moon, 41 }, { Planet::mercury, 42 },
                { Planet::venus, 43 }, { Planet::mars, 44 }, { Planet::jupiter, 45 },
                { Planet::saturn, 46 } },
            47.0);
        // Saturn was given last, so back() is expected to be Saturn. The mark must then travel
        // with it through the reordering to index 6, while Venus before it at index 5 stays
        // direct.
        chart.planets.back().position.isRetrograde = true;
        // All these longitudes, 40° to 47°, lie in Taurus, which is sign 1 and, with the lagna in
        // Aries, house 2. Rahu follows the seven weekday planets.
        const std::vector<std::string> expected { "Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra" };
        const ChartLayout layout = chartLayoutFromChart(chart);
        EXPECT_EQ(abbreviations(layout.cellsInHouse(2)), expected);
        EXPECT_EQ(abbreviations(layout.cellsInSign(1)), expected);
        EXPECT_TRUE(layout.cellsInSign(1)[6].isRetrograde);
        EXPECT_FALSE(layout.cellsInSign(1)[5].isRetrograde);
        EXPECT_EQ(abbreviations(layout.cellsInHouse(8)), (std::vector<std::string> { "Ke" }));
    }

    TEST(ChartLayoutFromChart, MissingPlanetsAreSkippedAndOuterPlanetsNeverDrawn)
    {
        // The outer planets are placed where nothing else falls: Uranus in house 2, Neptune in 3
        // and Pluto in 4. Rahu at 200° is in house 7 and Ketu at 20° joins the Sun in house 1, so
        // a drawn outer planet would show up in the total.
        engine::VedicChart chart = chartWith(0.0,
            { { Planet::sun, 10 }, { Planet::uranus, 40 }, { Planet::neptune, 70 },
                { Planet::pluto, 100 } },
            200.0);
        const ChartLayout layout = chartLayoutFromChart(chart);
        expectWellFormed(layout);
        std::size_t total = 0;
        for (const auto& [house, cells] : layout.planetsByHouse)
            total += cells.size();
        EXPECT_EQ(total, 3u); // Su, Ra, Ke
        EXPECT_TRUE(layout.cellsInHouse(2).empty());
        EXPECT_TRUE(layout.cellsInHouse(4).empty());
        // A layout made from one chart alone holds no transiting bodies, so the flag must stay off
        // in every cell.
        for (const auto& [house, cells] : layout.planetsByHouse)
            for (const ChartCell& cell : cells)
                EXPECT_FALSE(cell.isTransit);
    }

    TEST(ChartLayoutFromVarga, NavamshaCellsFollowTheDivisionalRows)
    {
        // Navamsha of the continuous count: sign = floor(longitude / 3°20') mod 12
        // (Brihat Parashara Hora Shastra: movable signs start from themselves,
        // fixed from the ninth, dual from the fifth).
        const engine::VedicChart chart = chartWith(17.0,
            { { Planet::sun, 3.0 }, { Planet::moon, 33.4 }, { Planet::mars, 95.0 },
                { Planet::mercury, 250.0 }, { Planet::jupiter, 301.0 }, { Planet::venus, 356.7 },
                { Planet::saturn, 200.0 } },
            123.0);
        // The longitudes are divided by vargaChart; the layout builder only places the rows it
        // receives.
        const ChartLayout layout
            = chartLayoutFromVarga(engine::vargaChart(chart, engine::VargaType::d9));
        expectWellFormed(layout);
        // 17 / (10/3) is 5.1, so the navamsha lagna is sign 5, Virgo.
        const int lagna = static_cast<int>(std::floor(17.0 / (10.0 / 3.0))) % 12;
        EXPECT_EQ(layout.lagnaIndex, lagna);
        struct Expected {
            const char* abbreviation;
            double longitude;
        };
        // The Moon at 33.4° and Venus at 356.7° lie just past a navamsha boundary: 10.02 gives
        // sign 10, and 107.01 gives 107 % 12 = 11. Ketu's 303° is Rahu's 123° plus 180°.
        const Expected rows[] = { { "Su", 3.0 }, { "Mo", 33.4 }, { "Ma", 95.0 }, { "Me", 250.0 },
            { "Ju", 301.0 }, { "Ve", 356.7 }, { "Sa", 200.0 }, { "Ra", 123.0 }, { "Ke", 303.0 } };
        for (const Expected& row : rows) {
            SCOPED_TRACE(row.abbreviation);
            const int sign = static_cast<int>(std::floor(row.longitude / (10.0 / 3.0))) % 12;
            const std::vector<ChartCell>& cells = layout.cellsInSign(sign);
            const auto found = std::find_if(cells.begin(), cells.end(),
                [&row](const ChartCell& c) { return c.abbreviation == row.abbreviation; });
            // Has to stop the test here, because found is dereferenced on the next line.
            ASSERT_NE(found, cells.end());
            // The Sun at 3° is in navamsha sign 0, five signs behind the lagna, so it wraps: (0 -
            // 5 + 12) % 12 + 1 = house 8.
            EXPECT_EQ(found->house, (sign - lagna + 12) % 12 + 1);
        }
    }

    TEST(ChartLayoutFromVarga, UnknownBodyNamesAreCutToTwoLettersAndRowOrderIsKept)
    {
        engine::VargaChart varga;
        varga.lagnaSign = "Cancer";
        varga.lagnaSignIndex = 3;
        // Each row gives the body, its sign by name and by index, its house and its retrograde
        // flag. Uranus is not in the drawing's weekday list, yet a row for it is kept here, unlike
        // in a layout made straight from a chart.
        varga.placements = { { "Sun", "Cancer", 3, 1, false }, { "Moon", "Cancer", 3, 1, false },
            { "Uranus", "Cancer", 3, 1, true }, { "Ketu", "Capricorn", 9, 7, true } };
        const ChartLayout layout = chartLayoutFromVarga(varga);
        EXPECT_EQ(layout.lagnaSign, "Cancer");
        EXPECT_EQ(
            abbreviations(layout.cellsInHouse(1)), (std::vector<std::string> { "Su", "Mo", "Ur" }));
        EXPECT_EQ(
            abbreviations(layout.cellsInSign(3)), (std::vector<std::string> { "Su", "Mo", "Ur" }));
        EXPECT_TRUE(layout.cellsInHouse(7).at(0).isRetrograde);
    }

    TEST(ChartLayoutFromVarga, D1WithCuspHousesKeepsTheRowHouses)
    {
        // Lagna Aries at 25°; a Sun at 28° Aries that the cusps put in house 2.
        engine::VedicChart chart = chartWith(25.0, { { Planet::sun, 28.0 } }, 200.0);
        // Both changes must be made before d1Chart is called, since the rows are built from the
        // chart as it stands at that moment.
        chart.houseMode = engine::VedicHouseMode::chalit;
        chart.planets[0].house = 2;
        const ChartLayout fromRows = chartLayoutFromVarga(engine::d1Chart(chart));
        const ChartLayout wholeSign = chartLayoutFromChart(chart);
        // The same Sun lands in two houses. The rows carry the stored house 2, while
        // chartLayoutFromChart counts signs from the lagna and ignores the stored house, giving
        // house 1.
        EXPECT_EQ(abbreviations(fromRows.cellsInHouse(2)).at(0), "Su");
        EXPECT_EQ(abbreviations(wholeSign.cellsInHouse(1)).at(0), "Su");
    }

    TEST(MoonChartLayout, HousesCountFromTheMoonsSign)
    {
        // Lagna Aries, Moon in Scorpio: Scorpio becomes house 1 of the Moon chart.
        const engine::VedicChart chart = chartWith(5.0,
            { { Planet::sun, 10.0 }, { Planet::moon, 215.0 }, { Planet::saturn, 190.0 } }, 100.0);
        const ChartLayout layout = moonChartLayout(chart);
        expectWellFormed(layout);
        EXPECT_EQ(layout.lagnaSign, "Scorpio");
        // 215° is in sign 7, from which the other houses follow: the Sun in sign 0 gives (0 - 7 +
        // 12) % 12 + 1 = 6, and Saturn in sign 6, one behind the Moon, gives house 12.
        EXPECT_EQ(layout.lagnaIndex, 7);
        EXPECT_EQ(abbreviations(layout.cellsInHouse(1)), (std::vector<std::string> { "Mo" }));
        EXPECT_EQ(abbreviations(layout.cellsInHouse(6)), (std::vector<std::string> { "Su" }));
        EXPECT_EQ(abbreviations(layout.cellsInHouse(12)), (std::vector<std::string> { "Sa" }));
        EXPECT_EQ(
            abbreviations(layout.cellsInHouse(9)), (std::vector<std::string> { "Ra" })); // Cancer
        EXPECT_EQ(abbreviations(layout.cellsInHouse(3)),
            (std::vector<std::string> { "Ke" })); // Capricorn
    }

    TEST(MoonChartLayout, WithoutAMoonItIsTheNatalLayout)
    {
        const engine::VedicChart chart = chartWith(65.0, { { Planet::sun, 10.0 } }, 100.0);
        // Whole layouts are compared, so the fallback must keep the lagna, here Gemini, as well as
        // both maps.
        EXPECT_EQ(moonChartLayout(chart), chartLayoutFromChart(chart));
    }

    TEST(BhavaChalitLayout, HousesFromTheMapSignsFromTheChart)
    {
        const engine::VedicChart chart = chartWith(28.0,
            { { Planet::sun, 29.0 }, { Planet::moon, 31.0 }, { Planet::mars, 150.0 } }, 100.0);
        // The Sun and Rahu tell the map apart from whole-sign houses: counted by sign they would
        // be in houses 1 and 4, and the map says 2 and 3. Mars has a house that does not exist; by
        // sign it would be in house 6. The map's order, with Mars last, does not matter to the
        // lookup by body name.
        const std::vector<engine::ChalitHouse> chalit { { "Sun", 2 }, { "Moon", 2 }, { "Rahu", 3 },
            { "Ketu", 10 }, { "Mars", 13 } };
        const ChartLayout layout = bhavaChalitLayout(chart, chalit);
        expectWellFormed(layout);
        EXPECT_EQ(layout.lagnaSign, "Aries");
        EXPECT_EQ(abbreviations(layout.cellsInHouse(2)), (std::vector<std::string> { "Su", "Mo" }));
        // Signs stay the chart's: the Sun is still in Aries, the Moon in Taurus.
        EXPECT_EQ(abbreviations(layout.cellsInSign(0)), (std::vector<std::string> { "Su" }));
        EXPECT_EQ(abbreviations(layout.cellsInSign(1)), (std::vector<std::string> { "Mo" }));
        EXPECT_EQ(abbreviations(layout.cellsInHouse(3)), (std::vector<std::string> { "Ra" }));
        EXPECT_EQ(abbreviations(layout.cellsInHouse(10)), (std::vector<std::string> { "Ke" }));
        // A house outside 1..12 counts as missing: house 1.
        EXPECT_EQ(abbreviations(layout.cellsInHouse(1)), (std::vector<std::string> { "Ma" }));
    }

    TEST(BhavaChalitLayout, BodiesTheMapLacksGoToHouseOne)
    {
        const engine::VedicChart chart = chartWith(200.0, { { Planet::sun, 10.0 } }, 100.0);
        // With the lagna in Libra the Sun, Rahu and Ketu would be in houses 7, 10 and 4 by sign.
        // An empty map brings all three to house 1, which shows that a missing entry does not fall
        // back to whole signs.
        const ChartLayout layout = bhavaChalitLayout(chart, {});
        EXPECT_EQ(
            abbreviations(layout.cellsInHouse(1)), (std::vector<std::string> { "Su", "Ra", "Ke" }));
    }

    TEST(ChartWheelSize, WidthBandsAndClamps)
    {
        // Bands start at their lower edge: 1200 gives 520 and 1199.9 drops to 440, 900 gives 440
        // and 899 drops to 380. Below 600 the rows fit the width less 40, held between 260 and
        // 360: 320 gives 280, 500 is cut to 360 and 250 is raised to 260.
        const std::pair<double, double> cases[] = { { 2000, 520 }, { 1200, 520 }, { 1199.9, 440 },
            { 1000, 440 }, { 900, 440 }, { 899, 380 }, { 600, 380 }, { 599, 360 }, { 500, 360 },
            { 320, 280 }, { 300, 260 }, { 250, 260 }, { 0, 260 } };
        for (const auto& [width, side] : cases) {
            SCOPED_TRACE(width);
            EXPECT_DOUBLE_EQ(chartWheelSize(width), side);
        }
    }

} // namespace
} // namespace velari::screens
