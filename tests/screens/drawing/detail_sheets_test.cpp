/*
 * Checks the texts, chips and colours shown when a house or a planet is opened, first as plain
 * content values and then as labels inside the sheets. House content comes from a chart layout
 * plus the cells of that house, while planet content comes from a request holding the chart, a
 * name and either a planet or a flag for one of the nodes. The sheets are built on the stack and
 * never shown; their labels are found by object name or counted. The fixture charts use longitudes
 * whose sign, house and nakshatra can be worked out by hand.
 */
#include "screens/drawing/detail_sheets.h"

#include "tests/support/chart_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using engine::Planet;

    // A lagna at 345° is sign index 11, Pisces. Saturn at 10° is index 0, so its house wraps round
    // the zodiac: (0 - 11 + 12) + 1 = 2.
    ChartLayout pisces()
    {
        // Lagna Pisces, Saturn retrograde in Aries (house 2).
        engine::VedicChart chart = test::chartWith(345.0, { { Planet::saturn, 10.0 } }, 100.0);
        // The chart is changed before the layout is computed from it, so the mark reaches the
        // occupant text.
        chart.planets[0].position.isRetrograde = true;
        return chartLayoutFromChart(chart);
    }

    TEST(HouseDetailContent, TitleNamesTheHousesSignFromTheLagna)
    {
        const ChartLayout layout = pisces();
        EXPECT_EQ(houseDetailContent(layout, 1, layout.cellsInHouse(1)).title, "House 1 · Pisces");
        const HouseDetailContent second = houseDetailContent(layout, 2, layout.cellsInHouse(2));
        EXPECT_EQ(second.title, "House 2 · Aries");
        EXPECT_EQ(second.signification, "Wealth, speech, family, and values.");
        EXPECT_EQ(second.occupants, QStringList { QString::fromUtf8("Sa · Aries ℞") });
        // The meaning of a house depends on its number alone, so an empty occupant list is enough
        // here.
        EXPECT_EQ(houseDetailContent(layout, 12, {}).signification,
            "Losses, moksha, foreign lands, and retreat.");
    }

    TEST(HouseDetailSheet, AnEmptyHouseSaysSo)
    {
        const ChartLayout layout = pisces();
        // House 3 is Taurus. Saturn stands in house 2, Rahu at 100° in house 5 and Ketu opposite
        // in house 11, so nothing falls in it.
        HouseDetailSheet sheet(layout, 3, layout.cellsInHouse(3));
        bool found = false;
        for (const QLabel* label : sheet.findChildren<QLabel*>())
            found = found || label->text() == "No planets in this house.";
        EXPECT_TRUE(found);
    }

    TEST(HouseDetailSheet, ListsTheBodiesAndNoReadingWithoutInsights)
    {
        const engine::VedicChart chart
            = test::chartWith(345.0, { { Planet::saturn, 10.0 } }, 100.0);
        const ChartLayout layout = chartLayoutFromChart(chart);
        // Passing the chart as well must not add any text when it has no insights to offer.
        HouseDetailSheet sheet(layout, 2, layout.cellsInHouse(2), chart);
        const QList<QLabel*> occupants = sheet.findChildren<QLabel*>("occupant");
        ASSERT_EQ(occupants.size(), 1);
        EXPECT_EQ(occupants[0]->text(), "Sa · Aries");
        // Title, signification and the one occupant: nothing posing as a reading.
        EXPECT_EQ(sheet.findChildren<QLabel*>().size(), 3);
    }

    // Magha begins at 120° and each pada spans 3°20', so 10.09° into it lies just past the 10°
    // where pada 4 starts. House, combustion and dignity are written in by hand, because the
    // content is expected to show what the chart entry carries.
    engine::VedicChart sunInLeo()
    {
        // The Sun at 130.09° (Leo 10° 05', Magha pada 4) in house 10, combust.
        engine::VedicChart chart = test::chartWith(220.0, { { Planet::sun, 130.09 } }, 15.0);
        chart.planets[0].house = 10;
        chart.planets[0].isCombust = true;
        chart.planets[0].dignity = engine::PlanetaryDignity::ownSign;
        // Agrees with the cusps set below: Rahu at 15° lies between the sixth cusp at 10° and the
        // seventh at 40°.
        chart.rahu.house = 6;
        // The remainder keeps cusps below 360: the sixth is 220 + 150 = 370, stored as 10. The
        // tenth comes to 130, so the Sun at 130.09° is just inside house 10.
        for (int i = 0; i < 12; ++i)
            chart.houses.cusps[static_cast<std::size_t>(i)] = std::fmod(220.0 + 30.0 * i, 360.0);
        return chart;
    }

    TEST(PlanetDetailContent, APlanetShowsItsPositionChipsAndFacts)
    {
        PlanetDetailRequest request { sunInLeo(), "Sun", Planet::sun, std::nullopt, std::nullopt };
        const PlanetDetailContent content = planetDetailContent(request);
        EXPECT_EQ(content.title, "Sun");
        EXPECT_EQ(content.positionLine, "Leo · H10 · Magha P4");
        ASSERT_EQ(content.chips.size(), 2u);
        // The dignity chip comes first and the state chip second. The expected wording is taken
        // from the engine's own label, so the two cannot drift apart.
        EXPECT_EQ(content.chips[0].text,
            QString::fromUtf8(engine::label(engine::PlanetaryDignity::ownSign).data()));
        EXPECT_EQ(content.chips[0].colour, QColor(0x7B, 0x1E, 0x1E));
        EXPECT_EQ(content.chips[1].text, "Combust");
        EXPECT_EQ(content.chips[1].colour, QColor(0xC6, 0x28, 0x28));
        EXPECT_EQ(content.text,
            QStringLiteral("Sun in Leo, house 10. Nakshatra Magha, pada 4. Dignity: ")
                + QString::fromUtf8(engine::label(engine::PlanetaryDignity::ownSign).data()) + ".");
    }

    TEST(PlanetDetailContent, ARetrogradePlanetGetsTheRetrogradeChip)
    {
        engine::VedicChart chart = sunInLeo();
        chart.planets[0].position.isRetrograde = true;
        // Combustion is cleared so that the second chip can come only from the retrograde mark.
        chart.planets[0].isCombust = false;
        const PlanetDetailContent content
            = planetDetailContent({ chart, "Sun", Planet::sun, std::nullopt, std::nullopt });
        ASSERT_EQ(content.chips.size(), 2u);
        EXPECT_EQ(content.chips[1].text, "Retrograde");
        EXPECT_EQ(content.chips[1].colour, QColor(0xF5, 0x7C, 0x00));
    }

    TEST(PlanetDetailContent, RahuAndKetuRowsShowTheirPlacementWithoutChips)
    {
        const engine::VedicChart chart = sunInLeo();
        // The last two flags pick the node, Rahu first and Ketu second; the planet stays unset.
        PlanetDetailRequest rahu { chart, "Rahu", std::nullopt, std::nullopt, std::nullopt, true,
            false };
        const PlanetDetailContent r = planetDetailContent(rahu);
        // Rahu at 15°: Aries, Bharani (13°20' .. 26°40'), pada 1.
        EXPECT_EQ(r.positionLine, "Aries · H6 · Bharani P1");
        // The sentence for a node ends after the pada, with no dignity part as the Sun has.
        EXPECT_EQ(r.text, "Rahu in Aries, house 6. Nakshatra Bharani, pada 1.");
        EXPECT_TRUE(r.chips.empty());

        // No house is set for Ketu in this fixture, so the expected twelfth house has to follow
        // from the cusps.
        PlanetDetailRequest ketu { chart, "Ketu", std::nullopt, std::nullopt, std::nullopt, false,
            true };
        const PlanetDetailContent k = planetDetailContent(ketu);
        // Ketu at 195°: Libra, Swati (186°40' .. 200°), pada 3; cusps every 30°
        // from 220° put it in the twelfth house (190° .. 220°).
        EXPECT_EQ(k.positionLine, "Libra · H12 · Swati P3");
        EXPECT_EQ(k.text, "Ketu in Libra, house 12. Nakshatra Swati, pada 3.");
        EXPECT_TRUE(k.chips.empty());

        // A Rahu row carrying the node's entry reads "Rahu", not the node's name.
        PlanetDetailRequest withEntry { chart, "Rahu", std::nullopt, std::nullopt, chart.rahu, true,
            false };
        EXPECT_TRUE(planetDetailContent(withEntry).text.startsWith("Rahu in Aries, house 6."));

        // A request with no planet, no entry and no node flag falls back to a fixed sentence and
        // leaves the position line empty.
        PlanetDetailRequest none { chart, "Xyz", std::nullopt, std::nullopt, std::nullopt };
        EXPECT_EQ(planetDetailContent(none).text, "No detailed reading available for this graha.");
        EXPECT_TRUE(planetDetailContent(none).positionLine.isEmpty());
    }

    TEST(HouseBetweenCusps, IntervalsWrapThroughZero)
    {
        engine::ChartHouses houses;
        // The first cusp is 350° and the second 380 - 360 = 20°, so house 1 crosses zero and must
        // hold both 355° and 5°.
        for (int i = 0; i < 12; ++i)
            houses.cusps[static_cast<std::size_t>(i)] = std::fmod(350.0 + 30.0 * i, 360.0);
        EXPECT_EQ(houseBetweenCusps(houses, 355.0), 1);
        EXPECT_EQ(houseBetweenCusps(houses, 5.0), 1);
        EXPECT_EQ(houseBetweenCusps(houses, 20.0), 2); // a cusp starts its house
        // The twelfth house runs from 320° up to but not including 350°, where house 1 takes over.
        EXPECT_EQ(houseBetweenCusps(houses, 349.99), 12);
        engine::ChartHouses same; // all cusps 0: no interval holds anything
        // House 1 is the answer when no interval matches, so callers still get a valid house
        // number.
        EXPECT_EQ(houseBetweenCusps(same, 100.0), 1);
    }

    TEST(PlanetDetailSheet, ShowsThePositionLineAndText)
    {
        PlanetDetailSheet sheet({ sunInLeo(), "Sun", Planet::sun, std::nullopt, std::nullopt });
        // Stops before the label is used if it is missing.
        ASSERT_NE(sheet.findChild<QLabel*>("positionLine"), nullptr);
        EXPECT_EQ(sheet.findChild<QLabel*>("positionLine")->text(), "Leo · H10 · Magha P4");
        EXPECT_TRUE(sheet.findChild<QLabel*>("placementText")->text().startsWith("Sun in Leo"));
    }

} // namespace
} // namespace velari::screens
