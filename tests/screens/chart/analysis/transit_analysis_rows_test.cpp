// The overlay, aspect colours and texts of the Transit Analysis page.

#include "screens/chart/analysis/transit_analysis_rows.h"

#include "engine/timing/gochar_aspects.h"
#include "tests/support/chart_fixture.h"

#include <gtest/gtest.h>

namespace velari::screens {
namespace {

    using engine::Planet;
    using test::chartWith;

    TEST(AspectColor, FollowsTheNatureOfTheTransitingGraha)
    {
        for (Planet benefic : { Planet::jupiter, Planet::venus, Planet::mercury, Planet::moon })
            EXPECT_EQ(aspectColor(benefic), 0xFF2E7D32u) << engine::displayName(benefic);
        for (Planet malefic :
            { Planet::sun, Planet::mars, Planet::saturn, Planet::meanNode, Planet::trueNode })
            EXPECT_EQ(aspectColor(malefic), 0xFFF57C00u) << engine::displayName(malefic);
    }

    TEST(TransitOverlayLayout, AddsTheSkyAfterTheNatalBodiesHousedFromTheNatalLagna)
    {
        const engine::VedicChart natal = chartWith(125.0, { { Planet::sun, 121.0 } }, 200.0);
        engine::VedicChart sky
            = chartWith(10.0, { { Planet::sun, 130.0 }, { Planet::saturn, 5.0 } }, 80.0);
        sky.planets[1].position.isRetrograde = true;
        const ChartLayout natalLayout = chartLayoutFromChart(natal);
        const ChartLayout overlay = transitOverlayLayout(natal, sky);

        EXPECT_EQ(overlay.lagnaSign, "Leo");
        // House 1 (Leo): the natal Sun, then the transiting Sun.
        const auto& first = overlay.cellsInHouse(1);
        ASSERT_EQ(first.size(), 2u);
        EXPECT_FALSE(first[0].isTransit);
        EXPECT_TRUE(first[1].isTransit);
        EXPECT_EQ(first[1].abbreviation, "Su");
        // Saturn in Aries is house 9 from Leo (after the natal Ketu there),
        // retrograde as in the sky.
        ASSERT_EQ(overlay.cellsInHouse(9).size(), 2u);
        EXPECT_EQ(overlay.cellsInHouse(9)[1].abbreviation, "Sa");
        EXPECT_TRUE(overlay.cellsInHouse(9)[1].isRetrograde);
        // Ra in Gemini (house 11) then Ke in Sagittarius (house 5), both transits.
        EXPECT_EQ(overlay.cellsInHouse(11).back().abbreviation, "Ra");
        EXPECT_TRUE(overlay.cellsInHouse(11).back().isTransit);
        EXPECT_EQ(overlay.cellsInHouse(5).back().abbreviation, "Ke");
        EXPECT_TRUE(overlay.cellsInHouse(5).back().isRetrograde);
        // Whole signs from the natal ascendant: the natal cells are untouched.
        for (int house = 1; house <= 12; ++house) {
            const auto& natalCells = natalLayout.cellsInHouse(house);
            const auto& cells = overlay.cellsInHouse(house);
            ASSERT_GE(cells.size(), natalCells.size());
            EXPECT_TRUE(std::equal(natalCells.begin(), natalCells.end(), cells.begin())) << house;
        }
    }

    TEST(TransitLine, EndsWithTheAspectLabelsJoinedBySemicolons)
    {
        engine::TransitPosition jupiter { Planet::jupiter, "Cancer", 3, 1,
            { { Planet::moon, 1 }, { Planet::sun, 9 } } };
        EXPECT_EQ(transitLine(jupiter),
            "Jupiter: Cancer · H3 · Jupiter conjoins your Moon; Jupiter aspects your Sun (9th "
            "drishti)");

        const engine::TransitPosition node { Planet::meanNode, "Pisces", 11, 9, {} };
        // The node reads by its name, whichever node was computed.
        EXPECT_EQ(transitLine(node), "Rahu: Pisces · H11");
        EXPECT_EQ(transitInitials(Planet::meanNode), "Ra");
        EXPECT_EQ(transitInitials(Planet::trueNode), "Ra");
        EXPECT_EQ(transitsListCopyText({ jupiter, node }),
            "Planet transits\n" + transitLine(jupiter) + "\n" + transitLine(node));
        EXPECT_EQ(transitsListCopyText({}), std::nullopt);

        // The copied readings are the reader's, as the chips are; the planet,
        // sign and house stay as the rows show them.
        const std::string hindi
            = "Jupiter: Cancer · H3 · गुरु की आपके चंद्र से युति; गुरु की आपके सूर्य पर नवम दृष्टि";
        EXPECT_EQ(transitLine(jupiter, engine::InterpretationLocale::hi), hindi);
        EXPECT_EQ(transitLine(jupiter, engine::InterpretationLocale::bilingual),
            transitLine(jupiter) + "\n" + hindi);
        EXPECT_EQ(transitLine(node, engine::InterpretationLocale::bilingual), "Rahu: Pisces · H11");
        EXPECT_EQ(transitsListCopyText({ jupiter }, engine::InterpretationLocale::hi),
            "Planet transits\n" + hindi);
    }

    TEST(TransitAnalysisTexts, SubtitleSadeSatiAndGochar)
    {
        EXPECT_EQ(
            transitAnalysisSubtitle({ 2026, 12, 14 }, true), "Positions vs your natal chart today");
        EXPECT_EQ(transitAnalysisSubtitle({ 2026, 12, 14 }, false), "Positions on 14 Dec 2026");
        EXPECT_EQ(sadeSatiStatusText(12), "Active · Saturn 12 signs from Moon");
        EXPECT_EQ(overlayLegendCopyText(),
            "Natal + transit overlay\nSolid = natal · (parentheses) = transit");
        const engine::GocharLine line { Planet::saturn, 11, 12, "Gains.", "Strong (32 bindus)" };
        EXPECT_EQ(gocharLineTitle(line), "Saturn · H11 (Moon H12)");
        EXPECT_EQ(gocharLineBody(line), "Gains.\n\nStrong (32 bindus)");
    }

} // namespace
} // namespace velari::screens
