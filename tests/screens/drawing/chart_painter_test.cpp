/*
 * Checks what the two chart painters draw, mostly without drawing: labels() returns each text with
 * its centre, size and colour, and the tests look up the label expected at a point worked out by
 * hand. The northern chart keeps its houses in place and moves the sign numbers, while the
 * southern one keeps the signs in place and marks the lagna's cell. Layouts are built cell by cell
 * with layoutWith, so a test can put any body in any house and sign. Fills and lines do not appear
 * among the labels, so the last painter tests render an image and compare single pixels.
 */
#include "screens/drawing/north_indian_chart_painter.h"
#include "screens/drawing/south_indian_chart_painter.h"

#include "app/settings/app_settings.h"
#include "app/theme/app_colors.h"
#include "screens/drawing/chart_paint_style.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace velari::screens {
namespace {

    using app::ChartFontSize;

    // House and sign are taken from each cell as given and are not checked against each other or
    // the lagna, which lets a test build a Bhava Chalit layout where they disagree. The lagna
    // index must be 0 to 11, as it picks the sign's name from the table.
    std::shared_ptr<const ChartLayout> layoutWith(int lagnaIndex, std::vector<ChartCell> cells)
    {
        ChartLayout layout;
        layout.lagnaIndex = lagnaIndex;
        layout.lagnaSign = std::string(engine::SignNames[static_cast<std::size_t>(lagnaIndex)]);
        // Reading a key with operator[] creates it with an empty list, so that houses and signs
        // without bodies are present too.
        for (int h = 1; h <= 12; ++h)
            layout.planetsByHouse[h];
        for (int s = 0; s < 12; ++s)
            layout.planetsBySign[s];
        for (const ChartCell& cell : cells) {
            layout.planetsByHouse[cell.house].push_back(cell);
            // An unknown sign name makes value() throw, so a misspelt name in a test stops it at
            // once.
            layout.planetsBySign[engine::signIndexOf(cell.sign).value()].push_back(cell);
        }
        // Each call makes a new object, even for equal contents. The repaint test depends on this,
        // because the painters compare objects and not contents.
        return std::make_shared<const ChartLayout>(layout);
    }

    // The labels drawn near a point (within half a pixel).
    std::vector<ChartLabel> labelsAt(const std::vector<ChartLabel>& labels, QPointF centre)
    {
        // Returns every match and not just the first, so a caller asserting a size of 1 notices a
        // missing label as well as two labels on the same spot.
        std::vector<ChartLabel> found;
        for (const ChartLabel& l : labels) {
            if (std::abs(l.centre.x() - centre.x()) < 0.5
                && std::abs(l.centre.y() - centre.y()) < 0.5)
                found.push_back(l);
        }
        return found;
    }

    TEST(ChartTextScale, WidthClampTimesTheLabelSizeFactor)
    {
        // The width counts as width / 320, held between 1 and 1.65, and is then multiplied by the
        // factor of the label size. 480 gives 1.5, 160 would give 0.5 and is raised to 1, and 640
        // would give 2 and is cut to 1.65. The second 1.65 in the extra-large case is that size's
        // own factor.
        EXPECT_DOUBLE_EQ(chartTextScale(320, ChartFontSize::small), 1.0);
        EXPECT_DOUBLE_EQ(chartTextScale(320, ChartFontSize::large), 1.4);
        EXPECT_DOUBLE_EQ(chartTextScale(160, ChartFontSize::small), 1.0);
        EXPECT_DOUBLE_EQ(chartTextScale(480, ChartFontSize::medium), 1.5 * 1.2);
        EXPECT_DOUBLE_EQ(chartTextScale(640, ChartFontSize::small), 1.65);
        EXPECT_DOUBLE_EQ(chartTextScale(640, ChartFontSize::extraLarge), 1.65 * 1.65);
        EXPECT_DOUBLE_EQ(chartFontFactor(ChartFontSize::medium), 1.2);
        EXPECT_DOUBLE_EQ(chartFontFactor(app::DefaultAppSettings.chartFontSize), 1.4);
    }

    TEST(NorthIndianChartPainter, SignNumbersMoveWithTheLagna)
    {
        const QSizeF size(320, 320);
        for (int lagna : { 0, 11 }) {
            SCOPED_TRACE(lagna);
            const NorthIndianChartPainter painter(layoutWith(lagna, {}));
            const std::vector<ChartLabel> labels = painter.labels(size, 1.0);
            ASSERT_EQ(labels.size(), 12u); // an empty chart shows the numbers alone
            for (int house = 1; house <= 12; ++house) {
                // Anchors are given in hundredths of the side, hence the factor 3.2 on a chart of
                // 320 pixels. The number sits 8 pixels above the anchor at scale 1.
                const UnitPoint a
                    = northIndianHouseShapes[static_cast<std::size_t>(house - 1)].anchor;
                const auto at = labelsAt(labels, QPointF(a.x * 3.2, a.y * 3.2 - 8.0));
                ASSERT_EQ(at.size(), 1u);
                // With lagna 11, Pisces, house 1 shows 12 and house 2 wraps to (11 + 1) % 12 + 1 =
                // 1. Text that is no number turns into 0, which is never expected here.
                EXPECT_EQ(at[0].text.toInt(), (lagna + house - 1) % 12 + 1);
                EXPECT_TRUE(at[0].bold);
                EXPECT_EQ(at[0].colour, QColor(0x7B, 0x1E, 0x1E));
            }
        }
    }

    TEST(NorthIndianChartPainter, BodiesStackBelowTheAnchorInTheirColours)
    {
        // Lagna Aries; house 7 (Libra) holds a retrograde natal Saturn, Rahu and a
        // transiting Jupiter; house 10 a body outside the planet table.
        const auto layout = layoutWith(0,
            { { "Sa", "Libra", 7, true, false }, { "Ra", "Libra", 7, false, false },
                { "Ju", "Libra", 7, false, true }, { "Xy", "Capricorn", 10, false, false } });
        const std::vector<ChartLabel> labels
            = NorthIndianChartPainter(layout).labels(QSizeF(320, 320), 1.0);
        // The anchor of house 7 is at the middle of the width and three quarters of the height.
        // The sign number stands 8 above it and the bodies 8, 24 and 40 below it, that is in steps
        // of 16.
        const double ax = 160;
        const double ay = 240;
        const auto number = labelsAt(labels, QPointF(ax, ay - 8));
        ASSERT_EQ(number.size(), 1u);
        EXPECT_DOUBLE_EQ(number[0].fontSize, 13);
        EXPECT_DOUBLE_EQ(number[0].maxWidth, 80);
        const auto first = labelsAt(labels, QPointF(ax, ay + 8));
        ASSERT_EQ(first.size(), 1u);
        // The retrograde sign is added to the abbreviation in the same label, so it shares the
        // planet's colour and weight.
        EXPECT_EQ(first[0].text, QString::fromUtf8("Sa℞"));
        EXPECT_EQ(first[0].colour, QColor(0x37, 0x47, 0x4F));
        EXPECT_TRUE(first[0].bold);
        EXPECT_DOUBLE_EQ(first[0].fontSize, 14);
        const auto second = labelsAt(labels, QPointF(ax, ay + 24));
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0].text, "Ra");
        EXPECT_EQ(second[0].colour, QColor(0x6A, 0x1B, 0x9A));
        const auto third = labelsAt(labels, QPointF(ax, ay + 40));
        ASSERT_EQ(third.size(), 1u);
        // A transiting body is set in brackets, not bold, and in maroon in place of the planet's
        // own colour, so it can be told from a natal one in the same house.
        EXPECT_EQ(third[0].text, "(Ju)");
        EXPECT_EQ(third[0].colour, QColor(0x7B, 0x1E, 0x1E));
        EXPECT_FALSE(third[0].bold);
        // House 10 has its anchor at (240, 160). A body without a colour of its own is still
        // drawn, in the dark fallback colour.
        const auto other = labelsAt(labels, QPointF(240, 160 + 8));
        ASSERT_EQ(other.size(), 1u);
        EXPECT_EQ(other[0].colour, QColor(0x1A, 0x1A, 0x2E));
    }

    TEST(NorthIndianChartPainter, DefaultLabelSizeMovesTheFirstBodyFurtherDown)
    {
        // With the default large size on a 320-pixel chart, s = 1.4: numbers of
        // 18.2 pixels, the first body 11.2 below the anchor, the next 22.4 lower.
        const auto layout = layoutWith(
            0, { { "Su", "Libra", 7, false, false }, { "Mo", "Libra", 7, false, false } });
        const std::vector<ChartLabel> labels
            = NorthIndianChartPainter(layout).labels(QSizeF(320, 320), 1.4);
        ASSERT_EQ(labelsAt(labels, QPointF(160, 240 - 11.2)).size(), 1u);
        EXPECT_DOUBLE_EQ(labelsAt(labels, QPointF(160, 240 - 11.2))[0].fontSize, 18.2);
        ASSERT_EQ(labelsAt(labels, QPointF(160, 240 + 11.2)).size(), 1u);
        EXPECT_EQ(labelsAt(labels, QPointF(160, 240 + 11.2))[0].text, "Su");
        // The second body is one scaled step below the first: 11.2 + 16 * 1.4 = 33.6.
        ASSERT_EQ(labelsAt(labels, QPointF(160, 240 + 33.6)).size(), 1u);
        EXPECT_EQ(labelsAt(labels, QPointF(160, 240 + 33.6))[0].text, "Mo");
    }

    TEST(NorthIndianChartPainter, ACrowdedHouseKeepsItsBodiesInsideIt)
    {
        // Five bodies in house 1 at the default size: rows across the diamond,
        // none below its room, outside it or over another.
        const auto layout = layoutWith(0,
            { { "Su", "Aries", 1, false, false }, { "Mo", "Aries", 1, false, false },
                { "Me", "Aries", 1, false, false }, { "Ve", "Aries", 1, false, false },
                { "Sa", "Aries", 1, true, false } });
        const std::vector<ChartLabel> labels
            = NorthIndianChartPainter(layout).labels(QSizeF(320, 320), 1.4);
        std::vector<ChartLabel> bodies;
        // Sign numbers start with a digit and body labels do not, which is enough to separate them
        // here.
        for (const ChartLabel& l : labels)
            if (!l.text.front().isDigit()) bodies.push_back(l);
        ASSERT_EQ(bodies.size(), 5u);
        EXPECT_LT(bodies[0].centre.x(), 160); // the first row starts left of the centre line
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                // Rows are recognised by equal heights, with a tiny tolerance for rounding. Two
                // bodies in one row must be apart sideways, two in different rows apart in height,
                // each by nearly a full font size, so that no pair overlaps.
                const bool sameRow = std::abs(bodies[i].centre.y() - bodies[j].centre.y()) < 1e-9;
                if (sameRow)
                    EXPECT_GT(std::abs(bodies[i].centre.x() - bodies[j].centre.x()),
                        0.9 * bodies[i].fontSize)
                        << i << " " << j;
                else
                    EXPECT_GE(std::abs(bodies[i].centre.y() - bodies[j].centre.y()),
                        0.95 * bodies[i].fontSize)
                        << i << " " << j;
            }
        }
        for (const ChartLabel& body : bodies) {
            SCOPED_TRACE(body.text.toStdString());
            // The bottom edge of the text, half a font size below its centre, may reach 0.45 * 320
            // = 144 pixels at most. That leaves 16 pixels above the diamond's lower tip at 160.
            EXPECT_LE(body.centre.y() + 0.5 * body.fontSize, 0.45 * 320 + 1e-9);
            // Inside the diamond |x - 160| + |y - 80| <= 80.
            EXPECT_LE(std::abs(body.centre.x() - 160) + std::abs(body.centre.y() - 80), 80);
        }
        // The sign number stays above the first row.
        const auto number = std::find_if(
            labels.begin(), labels.end(), [](const ChartLabel& l) { return l.text == "1"; });
        ASSERT_NE(number, labels.end());
        EXPECT_LT(number->centre.y(), bodies[0].centre.y());
    }

    TEST(SouthIndianChartPainter, ACrowdedCellStaysInsideItsSquare)
    {
        // Five bodies in Cancer (the right column's second cell) at the default size.
        const auto layout = layoutWith(0,
            { { "Su", "Cancer", 4, false, false }, { "Mo", "Cancer", 4, false, false },
                { "Me", "Cancer", 4, false, false }, { "Ve", "Cancer", 4, false, false },
                { "Sa", "Cancer", 4, false, false } });
        // The scale follows the width as in the text scale test: 1.4 * 340 / 320 = 1.4875, so the
        // text grows with the larger chart.
        const std::vector<ChartLabel> labels
            = SouthIndianChartPainter(layout).labels(QSizeF(340, 340), 1.4 * 340 / 320);
        // A side of 340 gives cells of 85. Cancer is in the fourth column and second row, so its
        // corner is at 3 * 85 = 255 and 1 * 85 = 85.
        const QRectF cancer(255, 85, 85, 85);
        int bodies = 0;
        for (const ChartLabel& l : labels) {
            // Only bodies are wanted, so the sign numbers and the lagna's mark are passed over.
            if (l.text.front().isDigit() || l.text == "Asc") continue;
            ++bodies;
            SCOPED_TRACE(l.text.toStdString());
            EXPECT_TRUE(cancer.contains(l.centre));
            // In height the whole line of text must fit in the cell; sideways only its centre is
            // checked above.
            EXPECT_LE(l.centre.y() + 0.5 * l.fontSize, cancer.bottom());
            EXPECT_GE(l.centre.y() - 0.5 * l.fontSize, cancer.top());
        }
        // The count makes sure that no body was dropped to make the others fit.
        EXPECT_EQ(bodies, 5);
    }

    TEST(NorthIndianChartPainter, RepaintsForAnotherLayoutObjectOnly)
    {
        const auto layout = layoutWith(3, { { "Su", "Cancer", 1, false, false } });
        // Equal in contents but a separate object: it must still cause a repaint. Painters sharing
        // one layout object must not, so a caller that wants to avoid repainting has to keep
        // passing the same pointer.
        const auto equalCopy = std::make_shared<const ChartLayout>(*layout);
        EXPECT_FALSE(
            NorthIndianChartPainter(layout).shouldRepaint(NorthIndianChartPainter(layout)));
        EXPECT_TRUE(
            NorthIndianChartPainter(equalCopy).shouldRepaint(NorthIndianChartPainter(layout)));
        EXPECT_FALSE(
            SouthIndianChartPainter(layout).shouldRepaint(SouthIndianChartPainter(layout)));
        EXPECT_TRUE(
            SouthIndianChartPainter(equalCopy).shouldRepaint(SouthIndianChartPainter(layout)));
    }

    TEST(SouthIndianChartPainter, SignNumbersNeverMoveAndTheLagnaCellIsMarked)
    {
        const double s = 1.0;
        const auto layout = layoutWith(0,
            { { "Su", "Aries", 1, false, false }, { "Mo", "Gemini", 3, false, false },
                { "Sa", "Scorpio", 8, false, true } });
        const std::vector<ChartLabel> labels
            = SouthIndianChartPainter(layout).labels(QSizeF(320, 320), s);
        // Cells of 80: the top-left centre is (40, 40).
        const auto number = [&labels](double cx, double cy) {
            // The number stands 18 pixels above the cell's centre. The lambda returns an empty
            // text when there is no label or more than one, so a doubled number fails too, and the
            // blank centre can be checked with the same call.
            const auto at = labelsAt(labels, QPointF(cx, cy - 18));
            return at.size() == 1 ? at[0].text : QString();
        };
        EXPECT_EQ(number(40, 40), "12"); // Pisces, top-left
        EXPECT_EQ(number(120, 40), "1"); // Aries
        EXPECT_EQ(number(280, 40), "3"); // Gemini, top-right
        EXPECT_EQ(number(280, 280), "6"); // Virgo, bottom-right
        EXPECT_EQ(number(40, 280), "9"); // Sagittarius, bottom-left
        EXPECT_EQ(number(120, 280), "8"); // Scorpio
        EXPECT_EQ(number(40, 200), "10"); // Capricorn
        EXPECT_EQ(number(120, 120), ""); // the blank centre

        // The mark sits between the sign number, 18 above the centre, and the first body, 11 below
        // it. This is why bodies start lower in the lagna cell than elsewhere.
        const auto asc = labelsAt(labels, QPointF(120, 40 - 5));
        ASSERT_EQ(asc.size(), 1u);
        EXPECT_EQ(asc[0].text, "Asc");
        EXPECT_EQ(asc[0].colour, QColor(0xE6, 0x51, 0x00));
        EXPECT_DOUBLE_EQ(asc[0].fontSize, 10);
        // Bodies start 11 below the centre in the lagna cell, 5 elsewhere.
        ASSERT_EQ(labelsAt(labels, QPointF(120, 51)).size(), 1u);
        EXPECT_EQ(labelsAt(labels, QPointF(120, 51))[0].text, "Su");
        ASSERT_EQ(labelsAt(labels, QPointF(280, 45)).size(), 1u);
        EXPECT_EQ(labelsAt(labels, QPointF(280, 45))[0].text, "Mo");
        // A transiting Saturn in Scorpio: the bottom row's second cell, in maroon.
        const auto saturn = labelsAt(labels, QPointF(120, 285));
        ASSERT_EQ(saturn.size(), 1u);
        EXPECT_EQ(saturn[0].text, "(Sa)");
        EXPECT_EQ(saturn[0].colour, QColor(0x7B, 0x1E, 0x1E));
        EXPECT_FALSE(saturn[0].bold);
        // Twelve numbers, one mark and three bodies make 16, so nothing else was drawn at a place
        // the lookups above did not visit.
        EXPECT_EQ(labels.size(), 12u + 1u + 3u);
    }

    TEST(SouthIndianChartPainter, BodiesAreReadBySignNotByHouse)
    {
        // A Bhava Chalit layout: Mars in Taurus but in house 1. It is drawn in the
        // Taurus cell.
        const auto layout = layoutWith(0, { { "Ma", "Taurus", 1, false, false } });
        const std::vector<ChartLabel> labels
            = SouthIndianChartPainter(layout).labels(QSizeF(320, 320), 1.0);
        // The Taurus cell has its centre at (200, 40), and the first body is 5 below it. Placed by
        // house, Mars would have been in the Aries cell, centred on (120, 40), since house 1 is
        // the lagna's.
        ASSERT_EQ(labelsAt(labels, QPointF(200, 45)).size(), 1u);
        EXPECT_EQ(labelsAt(labels, QPointF(200, 45))[0].text, "Ma");
    }

    // Takes either painter, as both offer the same paint call, and uses the default label size.
    QImage render(const auto& painter, int side)
    {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new image has undefined contents. Black differs from the chart's background, so a
        // pixel the painter left untouched cannot pass for background in the tests below.
        image.fill(Qt::black);
        QPainter p(&image);
        painter.paint(p, QSizeF(side, side), app::DefaultAppSettings.chartFontSize);
        // Ends the painting before the image is handed back, so no painter is still active on it.
        p.end();
        return image;
    }

    TEST(SouthIndianChartPainter, TintsTheLagnaCellAndLeavesTheCentreBlank)
    {
        const QImage image = render(SouthIndianChartPainter(layoutWith(0, {})), 320);
        const QColor background(0xFF, 0xFB, 0xF5);
        // The middle of the centre block: background, no outline crossing it.
        EXPECT_EQ(image.pixelColor(160, 160), background);
        // The centre block runs from 80 to 240 both ways. (160, 160) and (160, 100) lie where cell
        // lines would cross it if the grid were drawn straight through.
        EXPECT_EQ(image.pixelColor(160, 100), background);
        // A corner of the lagna cell (Aries) is tinted; the same corner of Taurus is not.
        EXPECT_NE(image.pixelColor(90, 70), background);
        // Both points are 10 pixels in from the left and bottom edges of their cells, Aries
        // starting at x = 80 and Taurus at x = 160. They are clear of the outlines and the labels,
        // so only the tint can make them differ.
        EXPECT_EQ(image.pixelColor(170, 70), background);
    }

    TEST(NorthIndianChartPainter, TintsHouseOneOnly)
    {
        const QImage image = render(NorthIndianChartPainter(layoutWith(0, {})), 320);
        const QColor background(0xFF, 0xFB, 0xF5);
        // House 1 and house 7 meet at the centre, (160, 160). The two points lie 10 pixels above
        // and below it, so a tint reaching past house 1 would be seen at once.
        EXPECT_NE(image.pixelColor(160, 150), background); // inside house 1, below its labels
        EXPECT_EQ(image.pixelColor(160, 170), background); // the top of house 7
        EXPECT_EQ(image.pixelColor(40, 150), background); // house 4
    }

} // namespace
} // namespace velari::screens

namespace velari::screens {

// Every graha's label reads on the chart: at least 3:1 against its
// background (Jupiter's yellow once had 2:1).
TEST(ChartPlanetColours, EveryLabelMeetsThreeToOneOnTheChartBackground)
{
    // Goes through the whole table, so a style added to it later is checked as well. The trace
    // names the planet whose colour fails.
    for (const ChartPlanetStyle& style : ChartPlanetStyles) {
        SCOPED_TRACE(style.name);
        EXPECT_GE(app::contrastRatio(QColor(style.colour), QColor(ChartColor::Background)), 3.0);
    }
}

} // namespace velari::screens
