// The planets table: its rows, texts and copy line, and the sheet a row opens.

#include "screens/drawing/planets_table.h"
#include "screens/drawing/planets_table_rows.h"

#include "engine/ephemeris/enums.h"
#include "screens/kit/blocks/app_card.h"
#include "screens/kit/controls/bottom_sheet.h"
#include "tests/support/chart_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

namespace velari::screens {
namespace {

    using engine::Planet;
    using test::chartPlanet;
    using test::chartWith;

    // The order matters, since the tests reach planets by index: 0 is the Sun, 3 Mercury and 4
    // Jupiter. The last argument puts Rahu at 10°.
    engine::VedicChart sevenPlanets()
    {
        engine::VedicChart chart = chartWith(100.0,
            { { Planet::sun, 130.09 }, { Planet::moon, 29.999 }, { Planet::mars, 0.0 },
                { Planet::mercury, 140.0 }, { Planet::jupiter, 200.0 }, { Planet::venus, 150.0 },
                { Planet::saturn, 60.0 } },
            10.0);
        // Cusps stand 30° apart from 100°, and the last three are brought back below 360°: index 9
        // gives 370 - 360 = 10 and index 11 gives 70.
        for (int i = 0; i < 12; ++i)
            chart.houses.cusps[static_cast<std::size_t>(i)] = 100.0 + 30.0 * i - (i >= 9 ? 360 : 0);
        return chart;
    }

    TEST(PlanetTableRows, NineRowsWithoutOuterPlanetsAndTwelveWithThem)
    {
        engine::VedicChart chart = sevenPlanets();
        auto rows = planetTableRows(chart);
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[3].name, "Mer");
        EXPECT_EQ(rows[7].name, "Rahu");
        EXPECT_EQ(rows[8].name, "Ketu");
        // The outer planets are added to the same list as the seven, yet their rows come after
        // Rahu and Ketu, so rows 0 to 8 keep their places.
        chart.planets.push_back(chartPlanet(Planet::uranus, 10));
        chart.planets.push_back(chartPlanet(Planet::neptune, 20));
        chart.planets.push_back(chartPlanet(Planet::pluto, 30));
        rows = planetTableRows(chart);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_EQ(rows[9].name, "Ura");
        EXPECT_EQ(rows[11].name, "Plu");
    }

    TEST(PlanetTableRows, DegreesInSignAreDegreesAndWholeMinutes)
    {
        // Minutes are cut, not rounded. 29.999° holds 59.94 minutes and shows 59, so the text does
        // not reach 30° within a sign. 130.09° is 10.09° into Leo, and 0.09 × 60 = 5.4 shows as
        // 05.
        EXPECT_EQ(degreeInSignText(29.999), "29° 59'");
        EXPECT_EQ(degreeInSignText(0.0), "0° 00'");
        EXPECT_EQ(degreeInSignText(130.09), "10° 05'");
        EXPECT_EQ(degreeInSignText(359.5), "29° 30'");
    }

    TEST(PlanetTableRows, KetuIsHousedBetweenTheCuspsAndAlwaysRetrograde)
    {
        engine::VedicChart chart = sevenPlanets();
        // Rahu at 10° puts Ketu at 190°: cusps from 100° by 30° give house 4
        // ([190, 220)).
        auto rows = planetTableRows(chart);
        // Ketu stands exactly on a cusp here, and a planet on a cusp belongs to the house it
        // opens, not to the one before.
        EXPECT_EQ(rows[8].house, 4);
        EXPECT_EQ(rows[8].dignity, "—");
        EXPECT_EQ(rows[8].flags(), "R");
        // Ketu at 75° is in house 12, [70°, 100°); at 355° in house 9,
        // [340°, 10°), which wraps through 0°.
        chart.rahu = chartPlanet(Planet::meanNode, 255.0, 1, true);
        // The chart holds Rahu in two places, and both are moved together so that the rows cannot
        // depend on a stale one. 255° + 180° = 435°, which is 75° for Ketu.
        chart.nodes.rahu = chart.rahu.position;
        EXPECT_EQ(planetTableRows(chart)[8].house, 12);
        chart.rahu = chartPlanet(Planet::meanNode, 175.0, 1, true);
        chart.nodes.rahu = chart.rahu.position;
        EXPECT_EQ(planetTableRows(chart)[8].house, 9);
    }

    TEST(PlanetTableRows, FlagsAndTheCopiedLine)
    {
        engine::VedicChart chart = sevenPlanets();
        chart.planets[0].house = 10;
        chart.planets[0].isCombust = true;
        chart.planets[3].isCombust = true;
        chart.planets[3].position.isRetrograde = true;
        chart.planets[4].position.isRetrograde = true;
        const auto rows = planetTableRows(chart);
        EXPECT_EQ(rows[0].flags(), "C");
        // Mercury has both marks, which fixes their order: retrograde before combust, here and in
        // the copied line.
        EXPECT_EQ(rows[3].flags(), "RC");
        EXPECT_EQ(rows[4].flags(), "R");
        EXPECT_EQ(rows[1].flags(), "");
        // Magha begins at 120° and a pada is 3°20′ long, so 10.09° into it is just inside the
        // fourth. The cell shortens the pada to P4, while the copied line spells it out.
        EXPECT_EQ(rows[0].cells()[4], "Magha P4");
        EXPECT_EQ(planetRowCopyLine(rows[0]),
            "Sun: Leo · 10° 05' · House 10 · Magha Pada 4 · "
                + std::string(engine::label(chart.planets[0].dignity)) + " · Combust");
        EXPECT_TRUE(planetRowCopyLine(rows[3]).ends_with(" · Retrograde · Combust"));
    }

    TEST(PlanetsTable, ARowOpensADialogOnAWideWindowAndABottomSheetBelow)
    {
        // The two widths lie on either side of the limit: 1400 already gets the dialog.
        for (const auto& [width, dialog] :
            { std::pair { 1400, true }, std::pair { 1399, false } }) {
            QWidget window;
            window.resize(width, 900);
            // The window is the table's parent and deletes it at the end of each pass.
            auto* table = new PlanetsTable(sevenPlanets(), false, std::nullopt, &window);
            window.show();
            QWidget* sheet = table->openRow(0);
            ASSERT_NE(sheet, nullptr);
            // Both casts are checked, so each width must give its own kind of sheet and not the
            // other.
            EXPECT_EQ(qobject_cast<QDialog*>(sheet) != nullptr, dialog) << width;
            EXPECT_EQ(qobject_cast<BottomSheet*>(sheet) != nullptr, !dialog) << width;
            sheet->close();
            ASSERT_EQ(table->cards().size(), 9u);
            ASSERT_EQ(table->cards()[0]->actions().size(), 2u);
            EXPECT_EQ(table->cards()[0]->actions()[0].label, "Copy row");
            EXPECT_EQ(table->cards()[0]->actions()[1].label, "Read graha phal");
        }
    }

} // namespace
} // namespace velari::screens
