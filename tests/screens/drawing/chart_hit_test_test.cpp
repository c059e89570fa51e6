#include "screens/drawing/chart_hit_test.h"

#include "screens/drawing/north_indian_chart_painter.h"

#include <gtest/gtest.h>

#include <optional>

namespace velari::screens {
namespace {

    TEST(NorthHouseAtPoint, EveryLabelAnchorFallsInItsOwnHouse)
    {
        for (double size : { 100.0, 320.0, 600.0 }) {
            for (int house = 1; house <= 12; ++house) {
                SCOPED_TRACE(testing::Message() << "size " << size << " house " << house);
                const UnitPoint a
                    = northIndianHouseShapes[static_cast<std::size_t>(house - 1)].anchor;
                EXPECT_EQ(
                    northHouseAtPoint(QPointF(a.x / 100 * size, a.y / 100 * size), size), house);
            }
        }
    }

    TEST(NorthHouseAtPoint, PointsJustEitherSideOfTheLinesFallInTheirHouses)
    {
        struct Case {
            double x;
            double y;
            std::optional<int> house;
        };
        // Chart units on a 100-pixel chart.
        const Case cases[] = {
            { 50, 50, 4 }, // the centre, where 1, 4, 7 and 10 meet, opens house 4
            { 10, 9.9, 2 }, // above the top-left diagonal
            { 9.9, 10, 3 }, // below it
            { 30, 24.5, 1 }, // inside the lagna diamond, near its lower-left edge
            { 24.5, 30, 4 }, // across that edge
            { 50.2, 0.5, 1 }, // the top midpoint, inside house 1
            { 60, 0.5, 12 }, // along the top edge, house 12
            { 75, 24.5, 12 }, // just above the corner where 1, 10, 11 and 12 meet
            { 75, 25.5, 10 }, // just below it
            { 99.5, 52, 9 }, // right edge below the midpoint
            { 99.5, 48, 11 }, // right edge above it
            { 50, 99.9, 7 }, // the bottom midpoint
            { 2, 99, 6 }, // the bottom-left corner
            { -1, 50, std::nullopt },
            { 101, 50, std::nullopt },
            { 50, -0.5, std::nullopt },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
            EXPECT_EQ(northHouseAtPoint(QPointF(c.x, c.y), 100.0), c.house);
        }
    }

    TEST(NorthHouseAtPoint, ScalesThePointToChartUnits)
    {
        // (50, 12) in units is house 1 on any side; (12, 12) is on the diagonal
        // between 2 and 3 only in units, so scale errors show.
        EXPECT_EQ(northHouseAtPoint(QPointF(300, 72), 600), 1);
        EXPECT_EQ(northHouseAtPoint(QPointF(60, 72), 600), 3);
        EXPECT_EQ(northHouseAtPoint(QPointF(72, 60), 600), 2);
        EXPECT_EQ(northHouseAtPoint(QPointF(10, 10), 0), std::nullopt);
    }

    TEST(PointInPolygon, HouseOneDoesNotHoldTheCentreButHouseFourDoes)
    {
        const auto& shapes = northIndianHitShapes();
        ASSERT_EQ(shapes.size(), 12u);
        EXPECT_FALSE(pointInPolygon(shapes[0], 50, 50));
        EXPECT_FALSE(pointInPolygon(shapes[1], 50, 50));
        EXPECT_FALSE(pointInPolygon(shapes[2], 50, 50));
        EXPECT_TRUE(pointInPolygon(shapes[3], 50, 50));
    }

    struct SouthCase {
        double x;
        double y;
        int lagnaIndex;
        std::optional<int> house;
    };

    TEST(SouthHouseAtPoint, CellsAreTheFixedSignGrid)
    {
        const double size = 400; // cells of 100
        const SouthCase cases[] = {
            { 50, 50, 0, 12 }, // top-left is Pisces: house 12 from an Aries lagna
            { 50, 50, 11, 1 }, // and house 1 from a Pisces lagna
            { 150, 50, 11, 2 }, // Aries beside it is then house 2
            { 150, 50, 0, 1 }, // second column of the top row is Aries
            { 350, 150, 0, 4 }, // Cancer
            { 350, 350, 0, 6 }, // bottom-right is Virgo
            { 150, 350, 0, 8 }, // Scorpio
            { 50, 250, 0, 10 }, // Capricorn
            { 150, 150, 0, std::nullopt }, // the blank centre
            { 250, 250, 0, std::nullopt }, { 199.9, 100, 0, std::nullopt },
            { 100, 100, 3, std::nullopt }, // a cell's top-left corner belongs to that cell
            { 99.99, 100, 0, 11 }, // Aquarius, left of the centre
            { 400, 400, 0, 6 }, // the right and bottom edges clamp into the last cell
            { 400, 0, 0, 3 }, // Gemini
            { -5, -5, 0, 12 }, // outside clamps to the nearest cell
        };
        for (const SouthCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " lagna " << c.lagnaIndex);
            EXPECT_EQ(southHouseAtPoint(QPointF(c.x, c.y), c.lagnaIndex, size), c.house);
        }
    }

    TEST(ChartSemanticsLabel, DescribesOccupiedHousesInOrder)
    {
        ChartLayout layout;
        layout.lagnaSign = "Leo";
        layout.lagnaIndex = 4;
        layout.planetsByHouse[1]
            = { { "Su", "Leo", 1, true, false }, { "Mo", "Leo", 1, false, false } };
        layout.planetsByHouse[7] = { { "Ke", "Aquarius", 7, true, false } };
        layout.planetsByHouse[3] = {};
        EXPECT_EQ(chartSemanticsLabel(layout, "North Indian chart"),
            "North Indian chart. Lagna Leo. House 1: Su retrograde, Mo. House 7: Ke retrograde.");

        ChartLayout empty;
        empty.lagnaSign = "Aries";
        EXPECT_EQ(
            chartSemanticsLabel(empty, "South Indian chart"), "South Indian chart. Lagna Aries.");
    }

} // namespace
} // namespace velari::screens
