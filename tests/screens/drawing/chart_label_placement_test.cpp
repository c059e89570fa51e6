/*
 * Checks where the North and South Indian chart painters put their labels, from computed
 * rectangles down to painted pixels. The tests build a layout with one crowded sign between two
 * busy neighbours, ask a painter for its placed labels at a given side and text scale, and compare
 * each label's bounds with the house outline and with the other labels. Bodies are also counted,
 * so one that is dropped or drawn twice is noticed even when the rest fits. The last tests render
 * labels into images, which ties the computed bounds to what is really drawn.
 */
#include "screens/drawing/chart_label_placement.h"

#include "engine/ephemeris/value_types.h"
#include "screens/drawing/north_indian_chart_painter.h"
#include "screens/drawing/south_indian_chart_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace velari::screens {
namespace {

    using app::ChartFontSize;

    // The order matters: bodiesIn takes a prefix of this list and sets its flags by index, with
    // Jupiter at index 4.
    constexpr const char* Nine[] = { "Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke" };

    // Bodies for one house: the first `count` of the nine, Mars, Mercury,
    // Saturn and the nodes retrograde, Jupiter a retrograde transit "(Ju℞)"
    // (the widest label there is).
    std::vector<ChartCell> bodiesIn(int house, int signIndex, int count)
    {
        // count may be at most 9, the length of the name list, and signIndex must lie in 0 to 11.
        std::vector<ChartCell> cells;
        // Su and Mo are direct and everything from index 2 on is retrograde, Ve included. The last
        // flag is set for index 4 alone. A count of 4 therefore gives Su, Mo, Ma℞ and Me℞, and the
        // wide "(Ju℞)" first appears at a count of 5.
        for (int k = 0; k < count; ++k)
            cells.push_back({ Nine[k], std::string(engine::SignNames[std::size_t(signIndex)]),
                house, k == 2 || k == 3 || k >= 4, k == 4 });
        return cells;
    }

    // Lagna at lagnaIndex; `count` bodies in the sign `crowded`, three
    // retrograde bodies in each neighbouring sign.
    std::shared_ptr<const ChartLayout> crowdedLayout(int lagnaIndex, int crowded, int count)
    {
        ChartLayout layout;
        layout.lagnaIndex = lagnaIndex;
        layout.lagnaSign = std::string(engine::SignNames[std::size_t(lagnaIndex)]);
        // Indexing alone creates the entry, so houses and signs without bodies are present as
        // empty lists.
        for (int h = 1; h <= 12; ++h)
            layout.planetsByHouse[h];
        for (int s = 0; s < 12; ++s)
            layout.planetsBySign[s];
        // Files each body under its house and under its sign. Both maps must agree, whichever of
        // them a painter reads.
        const auto add = [&layout](int sign, const std::vector<ChartCell>& cells) {
            for (const ChartCell& cell : cells) {
                layout.planetsByHouse[cell.house].push_back(cell);
                layout.planetsBySign[sign].push_back(cell);
            }
        };
        // Counts signs from the lagna, starting at 1. Adding 12 keeps the remainder from going
        // negative: sign 2 with lagna 10 gives (2 - 10 + 12) % 12 + 1 = house 5.
        const auto houseOf = [lagnaIndex](int sign) { return (sign - lagnaIndex + 12) % 12 + 1; };
        add(crowded, bodiesIn(houseOf(crowded), crowded, count));
        // The signs before and after, wrapping round the zodiac: for sign 0 they are 11 and 1.
        // Adding 11 steps back by one without a negative remainder. These six bodies are the 6
        // that the tests add to count.
        for (int neighbour : { (crowded + 11) % 12, (crowded + 1) % 12 }) {
            std::vector<ChartCell> cells;
            for (const char* name : { "Sa", "Ra", "Ke" })
                cells.push_back({ name, std::string(engine::SignNames[std::size_t(neighbour)]),
                    houseOf(neighbour), true, false });
            add(neighbour, cells);
        }
        return std::make_shared<const ChartLayout>(layout);
    }

    // How far a point lies inside each edge of a convex polygon (positive
    // inside), checked against the stroke each edge is drawn with: an inner
    // line's half width, or the frame's inner edge for an edge on the border.
    void expectInside(const QRectF& bounds, const std::vector<QPointF>& polygon, double side,
        double lineWidth, double frameWidth, double margin = 0)
    {
        // The mean of the corners lies inside any convex polygon. It tells which side of an edge
        // is inward, so the corners may be listed in either direction.
        QPointF centroid;
        for (const QPointF& p : polygon)
            centroid += p;
        centroid /= double(polygon.size());
        // An edge is on the border when both its ends lie on the same side of the chart's square.
        // One end is not enough, as an inner line may also start at the border. The tolerance
        // absorbs rounding from scaling the unit shapes.
        const auto onBorder = [side](QPointF a, QPointF b) {
            const auto at = [](double u, double v) { return std::abs(u - v) < 1e-6; };
            return (at(a.x(), 0) && at(b.x(), 0)) || (at(a.y(), 0) && at(b.y(), 0))
                || (at(a.x(), side) && at(b.x(), side)) || (at(a.y(), side) && at(b.y(), side));
        };
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            const QPointF edge = b - a;
            const double length = std::hypot(edge.x(), edge.y());
            // Signed distance from the edge's line. The cross product over the edge length gives
            // the distance, and the centroid gives the sign; the local side is that sign and hides
            // the chart's side. For an edge from (0, 0) to (100, 0) with the centroid at (50, 50),
            // the point (10, 3) gives 100 * 3 / 100 = 3 inside.
            const auto inward = [&](QPointF p) {
                const double cross = (edge.x() * (p.y() - a.y()) - edge.y() * (p.x() - a.x()));
                const double side
                    = (edge.x() * (centroid.y() - a.y()) - edge.y() * (centroid.x() - a.x())) > 0
                    ? 1.0
                    : -1.0;
                return side * cross / length;
            };
            // The clearance demanded from the edge's line. With a frame of width 2 a border edge
            // needs 1 + 1 = 2 pixels, while an inner line of width 2 needs only its half, 1. The
            // caller's margin comes on top.
            const double stroke
                = (onBorder(a, b) ? 1.0 + frameWidth / 2.0 : lineWidth / 2.0) + margin;
            // Four corners are enough: a convex polygon that holds them holds the whole rectangle.
            for (const QPointF corner :
                { bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight() })
                EXPECT_GE(inward(corner), stroke) << "edge " << i;
        }
    }

    // texts runs parallel to all and only names the labels in the failure message.
    void expectApart(const std::vector<QRectF>& all, const std::vector<QString>& texts)
    {
        // Starting j at i + 1 takes each pair once and never a label with itself. Rectangles that
        // merely share an edge do not count as intersecting.
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i].intersects(all[j]))
                    << texts[i].toStdString() << " over " << texts[j].toStdString();
        }
    }

    // One combination of crowding, chart side in pixels and label size setting.
    struct CrowdCase {
        int count;
        double side;
        ChartFontSize labelSize;
    };

    std::vector<CrowdCase> crowdCases()
    {
        // 4 counts, 4 sides and 3 label sizes make 48 cases; each is then tried with all twelve
        // houses or signs crowded in turn.
        std::vector<CrowdCase> cases;
        for (int count : { 1, 4, 6, 9 })
            for (double side : { 220.0, 340.0, 520.0, 800.0 })
                for (ChartFontSize size :
                    { ChartFontSize::small, ChartFontSize::large, ChartFontSize::extraLarge })
                    cases.push_back({ count, side, size });
        return cases;
    }

    // At every label size a house shows all its bodies: four from the
    // smallest card up, six and nine from 340 pixels (on a 220-pixel card
    // the narrow triangles and the South Indian squares show the last of
    // them as "+N").
    bool mustShowAll(const CrowdCase& c)
    {
        // Six bodies at side 220 may be shortened, nine at 340 may not.
        return c.count <= 4 || c.side >= 340;
    }

    int elidedCount(const std::vector<ChartLabel>& labels)
    {
        // Counts the "+N" labels themselves, not the bodies they stand for.
        return int(std::count_if(labels.begin(), labels.end(),
            [](const ChartLabel& l) { return l.text.startsWith('+'); }));
    }

    // The bodies a set of labels stands for: each body label once, a "+N"
    // label for N, the sign numbers and "Asc" for none.
    int bodiesShown(const std::vector<ChartLabel>& labels)
    {
        // For "3", "Su", "(Ju℞)" and "+4" the sum is 0 + 1 + 1 + 4 = 6. The first character
        // decides, so the text must not be empty; the bracket of a transit label counts as a body.
        int shown = 0;
        for (const ChartLabel& label : labels) {
            if (label.text.startsWith('+'))
                shown += label.text.mid(1).toInt();
            else if (!label.text.front().isDigit() && label.text != "Asc")
                ++shown;
        }
        return shown;
    }

    // The labels of all twelve houses are gathered before the overlap check, so a label that
    // spills into a neighbouring house is caught there too. Each house is also checked against its
    // own outline.
    TEST(NorthIndianChartPainter, CrowdedHousesKeepEveryLabelInsideItsHouseAndApart)
    {
        for (const CrowdCase& c : crowdCases()) {
            const double s = chartTextScale(c.side, c.labelSize);
            for (int house = 1; house <= 12; ++house) {
                SCOPED_TRACE(testing::Message() << "house " << house << ", " << c.count
                                                << " bodies, side " << c.side << ", s " << s);
                // Lagna Aries: house h is sign h - 1.
                const auto layout = crowdedLayout(0, house - 1, c.count);
                const auto placed
                    = NorthIndianChartPainter(layout).placedLabels(QSizeF(c.side, c.side), s);
                // An assertion and not an expectation, since the rest has no meaning without one
                // entry for each house.
                ASSERT_EQ(placed.size(), 12u);
                std::vector<QRectF> all;
                std::vector<QString> texts;
                for (const PlacedHouseLabels& h : placed) {
                    const HouseShape& shape = northIndianHouseShapes[std::size_t(h.house - 1)];
                    // The shapes are given in units of 0 to 100 and scaled to pixels: x = 25 at
                    // side 340 becomes 85. Only the first pointCount points belong to the shape.
                    std::vector<QPointF> polygon;
                    for (int i = 0; i < shape.pointCount; ++i)
                        polygon.emplace_back(shape.points[std::size_t(i)].x / 100.0 * c.side,
                            shape.points[std::size_t(i)].y / 100.0 * c.side);
                    for (const ChartLabel& label : h.labels) {
                        const QRectF bounds = chartLabelBounds(label);
                        expectInside(
                            bounds, polygon, c.side, northIndianLineWidth(s), chartFrameWidth(s));
                        all.push_back(bounds);
                        texts.push_back(label.text);
                    }
                    // Shortening is judged in the crowded house alone. For the others, the body
                    // count below still has to add up.
                    if (h.house == house && mustShowAll(c)) {
                        EXPECT_EQ(elidedCount(h.labels), 0);
                    }
                }
                std::vector<ChartLabel> flat;
                for (const PlacedHouseLabels& h : placed)
                    flat.insert(flat.end(), h.labels.begin(), h.labels.end());
                // count bodies in the crowded house and three in each neighbour: a count of 9 must
                // come to 15, whether drawn or summed up in "+N".
                EXPECT_EQ(bodiesShown(flat), c.count + 6);
                expectApart(all, texts);
                // Stops at the first layout that fails, as hundreds more would bury its trace.
                if (::testing::Test::HasFailure()) return;
            }
        }
    }

    TEST(SouthIndianChartPainter, CrowdedCellsKeepEveryLabelInsideItsSquareAndApart)
    {
        for (const CrowdCase& c : crowdCases()) {
            const double s = chartTextScale(c.side, c.labelSize);
            // Here the crowded place is a sign and not a house, because the squares of this grid
            // belong to signs.
            for (int sign = 0; sign < 12; ++sign) {
                // Every other crowded cell is also the lagna's, with its "Asc".
                const int lagna = sign % 2 == 0 ? sign : 0;
                SCOPED_TRACE(testing::Message() << "sign " << sign << ", " << c.count
                                                << " bodies, side " << c.side << ", s " << s);
                const auto placed = SouthIndianChartPainter(crowdedLayout(lagna, sign, c.count))
                                        .placedLabels(QSizeF(c.side, c.side), s);
                ASSERT_EQ(placed.size(), 12u);
                std::vector<QRectF> all;
                std::vector<QString> texts;
                for (const PlacedHouseLabels& h : placed) {
                    // Turns the house back into its sign, the reverse of houseOf: with lagna 4,
                    // house 10 gives (10 - 1 + 4) % 12 = sign 1.
                    const int cellSign = (h.house - 1 + lagna) % 12;
                    const double cell = c.side / 4.0;
                    // Looks up the sign's square by scanning the 4 by 4 grid, skipping cells that
                    // hold something else.
                    for (std::size_t row = 0; row < 4; ++row) {
                        for (std::size_t column = 0; column < 4; ++column) {
                            if (southIndianCells[row][column] != cellSign) continue;
                            const std::vector<QPointF> square { { column * cell, row * cell },
                                { (column + 1) * cell, row * cell },
                                { (column + 1) * cell, (row + 1) * cell },
                                { column * cell, (row + 1) * cell } };
                            for (const ChartLabel& label : h.labels) {
                                const QRectF bounds = chartLabelBounds(label);
                                expectInside(bounds, square, c.side, southIndianLineWidth(s),
                                    chartFrameWidth(s));
                                all.push_back(bounds);
                                texts.push_back(label.text);
                            }
                        }
                    }
                    if (cellSign == sign && mustShowAll(c)) {
                        EXPECT_EQ(elidedCount(h.labels), 0);
                    }
                }
                std::vector<ChartLabel> flat;
                for (const PlacedHouseLabels& h : placed)
                    flat.insert(flat.end(), h.labels.begin(), h.labels.end());
                EXPECT_EQ(bodiesShown(flat), c.count + 6);
                expectApart(all, texts);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }

    TEST(NorthIndianChartPainter, ACrowdedHouseWithNoRoomLeftShowsTheRestAsACount)
    {
        // Nine bodies in a narrow triangle of a thumbnail: shrunk to the floor
        // they still do not fit, so the last of them read "+N"; what is drawn
        // stays inside the house.
        const double side = 120;
        // The largest label setting on a small side makes the room as tight as possible.
        const double s = chartTextScale(side, ChartFontSize::extraLarge);
        const auto placed
            = NorthIndianChartPainter(crowdedLayout(0, 2, 9)).placedLabels(QSizeF(side, side), s);
        // Crowded sign 2 under lagna 0 is house 3, and the entries come in house order, so it
        // stands at index 2. The next line makes sure of that.
        const PlacedHouseLabels& third = placed[2];
        ASSERT_EQ(third.house, 3);
        ASSERT_EQ(elidedCount(third.labels), 1);
        for (const ChartLabel& label : third.labels) {
            // Tested against the room recorded with the labels, not only the house outline. The
            // size check allows half a pixel below the floor.
            EXPECT_TRUE(roomHolds(third.room, chartLabelBounds(label))) << label.text.toStdString();
            EXPECT_GE(label.fontSize, ChartLabelFloorSize - 0.5);
        }
        EXPECT_EQ(bodiesShown(third.labels), 9); // every body counted once
    }

    // The square of a sign's cell in the South Indian grid.
    std::vector<QPointF> southSquare(int sign, double side)
    {
        // The sign must be one of the grid's. For any other the result is empty, and expectInside
        // would then find no edge to check.
        const double cell = side / 4.0;
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                if (southIndianCells[row][column] != sign) continue;
                return { { column * cell, row * cell }, { (column + 1) * cell, row * cell },
                    { (column + 1) * cell, (row + 1) * cell },
                    { column * cell, (row + 1) * cell } };
            }
        }
        return {};
    }

    // The room a label leaves between its ink and the line beside it, as a
    // reader sees it: at least a seventh of the chart's planet text size, so
    // "(Ju℞)" or a row "Su Mo Me Ve℞" never touches a line at any label size.
    double wantedMargin(double s)
    {
        // A planet text size of 14 asks for 2 pixels. The small amount taken off keeps rounding
        // from failing a label that sits exactly at the margin.
        return chartPlanetFontSize(s) / 7.0 - 1e-6;
    }

    // Same geometry as the crowded tests but with the margin added to each stroke, and with at
    // most four bodies, where there is room to keep it. Medium is included here, and both painters
    // get the same layout.
    TEST(ChartPainters, LabelsKeepTheirMarginFromTheOutlineAndTheHouseLinesAtEveryLabelSize)
    {
        for (ChartFontSize size : { ChartFontSize::small, ChartFontSize::medium,
                 ChartFontSize::large, ChartFontSize::extraLarge }) {
            for (double side : { 300.0, 420.0, 640.0 }) {
                const double s = chartTextScale(side, size);
                for (int count : { 1, 2, 4 }) {
                    for (int house = 1; house <= 12; ++house) {
                        SCOPED_TRACE(testing::Message() << "house " << house << ", " << count
                                                        << " bodies, side " << side << ", s " << s);
                        const auto north
                            = NorthIndianChartPainter(crowdedLayout(0, house - 1, count))
                                  .placedLabels(QSizeF(side, side), s);
                        for (const PlacedHouseLabels& h : north) {
                            const HouseShape& shape
                                = northIndianHouseShapes[std::size_t(h.house - 1)];
                            std::vector<QPointF> polygon;
                            for (int i = 0; i < shape.pointCount; ++i)
                                polygon.emplace_back(shape.points[std::size_t(i)].x / 100.0 * side,
                                    shape.points[std::size_t(i)].y / 100.0 * side);
                            for (const ChartLabel& label : h.labels)
                                expectInside(chartLabelBounds(label), polygon, side,
                                    northIndianLineWidth(s), chartFrameWidth(s), wantedMargin(s));
                        }
                        const auto south
                            = SouthIndianChartPainter(crowdedLayout(0, house - 1, count))
                                  .placedLabels(QSizeF(side, side), s);
                        for (const PlacedHouseLabels& h : south) {
                            // With the lagna in Aries the sign is the house number less one.
                            const std::vector<QPointF> square = southSquare(h.house - 1, side);
                            for (const ChartLabel& label : h.labels)
                                expectInside(chartLabelBounds(label), square, side,
                                    southIndianLineWidth(s), chartFrameWidth(s), wantedMargin(s));
                        }
                        if (::testing::Test::HasFailure()) return;
                    }
                }
            }
        }
    }

    // The Guru reply's mini chart is 132 pixels wide, where the text scale
    // stays at its 320-pixel floor: a square of 33 pixels holds its number,
    // "Asc" and "Sa℞", "Ra℞", "Ke℞" without a label reaching past it.
    TEST(SouthIndianChartPainter, AMiniChartKeepsEveryLabelInsideItsSquare)
    {
        // A quarter of 132 is the 33-pixel square. The neighbours of the crowded sign hold three
        // retrograde bodies even when count is 1, so every pass has full squares.
        constexpr double Side = 132.0;
        for (ChartFontSize size : { ChartFontSize::small, ChartFontSize::medium,
                 ChartFontSize::large, ChartFontSize::extraLarge }) {
            const double s = chartTextScale(Side, size);
            for (int count : { 1, 2, 3 }) {
                for (int sign = 0; sign < 12; ++sign) {
                    SCOPED_TRACE(testing::Message()
                        << "sign " << sign << ", " << count << " bodies, s " << s);
                    const auto placed = SouthIndianChartPainter(crowdedLayout(0, sign, count))
                                            .placedLabels(QSizeF(Side, Side), s);
                    std::vector<QRectF> all;
                    std::vector<QString> texts;
                    for (const PlacedHouseLabels& h : placed) {
                        const std::vector<QPointF> square = southSquare(h.house - 1, Side);
                        for (const ChartLabel& label : h.labels) {
                            const QRectF bounds = chartLabelBounds(label);
                            // Adds the label's text to the trace, because expectInside itself
                            // reports only the edge.
                            SCOPED_TRACE(label.text.toStdString());
                            expectInside(
                                bounds, square, Side, southIndianLineWidth(s), chartFrameWidth(s));
                            all.push_back(bounds);
                            texts.push_back(label.text);
                        }
                    }
                    expectApart(all, texts);
                    if (::testing::Test::HasFailure()) return;
                }
            }
        }
    }

    TEST(NorthIndianChartPainter, CrowdedHousesShrinkNoMoreThanTheyMust)
    {
        // Four bodies in house 1 of a large chart and four in a side triangle
        // keep (nearly) their full size; nine in house 1 take rows at full size.
        const double side = 520;
        // Large text on a wide chart: here there is room, so shrinking would be the placement's
        // choice and not a need.
        const double s = chartTextScale(side, ChartFontSize::large);
        const auto placed
            = NorthIndianChartPainter(crowdedLayout(0, 0, 4)).placedLabels(QSizeF(side, side), s);
        const auto third
            = NorthIndianChartPainter(crowdedLayout(0, 2, 4)).placedLabels(QSizeF(side, side), s);
        // House 1 from the first layout and house 3 from the second, each being the crowded one of
        // its own layout.
        for (const auto* house : { &placed[0], &third[2] }) {
            for (const ChartLabel& label : house->labels) {
                // Sign numbers are left out, since the limit is measured against the planet text
                // size. At a size of 20 a body's label may not fall below 18.
                if (!label.text.front().isDigit()) {
                    EXPECT_GE(label.fontSize, 0.9 * chartPlanetFontSize(s));
                }
            }
        }
        const auto nine
            = NorthIndianChartPainter(crowdedLayout(0, 0, 9)).placedLabels(QSizeF(side, side), s);
        // Centres are rounded to whole pixels so that labels stacked in one column count as one.
        // More than one value shows that the nine stand side by side in places and are not a
        // single stack.
        std::set<double> columns;
        for (const ChartLabel& label : nine[0].labels) {
            if (!label.text.front().isDigit()) {
                EXPECT_GE(label.fontSize, 0.9 * chartPlanetFontSize(s));
                columns.insert(std::round(label.centre.x()));
            }
        }
        EXPECT_GT(columns.size(), 1u);
    }

    // Renders one label alone and returns its painted pixels' bounds in
    // logical pixels.
    QRectF paintedBounds(const ChartLabel& label, double ratio)
    {
        // Room for 160 by 100 logical pixels, rounded up to whole device pixels: 240 by 150 at
        // ratio 1.5.
        QImage image(int(std::ceil(160 * ratio)), int(std::ceil(100 * ratio)),
            QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is created, so that it draws in logical coordinates and the label
        // needs no scaling.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        drawChartLabel(painter, label);
        // Painting has to be finished before the pixels are read.
        painter.end();
        // The bounds start inverted, so the first painted pixel sets all four and right stays at
        // -1 when there is none.
        int left = image.width(), top = image.height(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Even the faintest antialiased pixel counts as painted.
                if (qAlpha(line[x]) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // An empty rectangle means that nothing was drawn; the bounds test asserts against it, as
        // it would otherwise compare nothing.
        if (right < 0) return {};
        // A pixel covers the span up to the next one, hence the + 1. At ratio 2, device columns 20
        // to 29 become 10 to 15 logical pixels.
        return QRectF(
            QPointF(left / ratio, top / ratio), QPointF((right + 1) / ratio, (bottom + 1) / ratio));
    }

    TEST(NorthIndianChartPainter, NoPaintedPixelOfALabelCrossesItsHouseLines)
    {
        // The whole path from placement to pixels: each house's labels drawn
        // alone, as the painter draws them, at ratios 1, 1.5 and 2; every
        // pixel they touch lies inside the house, clear of its strokes.
        for (double side : { 220.0, 340.0 }) {
            const double s = chartTextScale(side, ChartFontSize::large);
            // Nine bodies in house 3, where at side 220 the labels may have to be shortened and
            // lie closest to the lines.
            const auto placed = NorthIndianChartPainter(crowdedLayout(0, 2, 9))
                                    .placedLabels(QSizeF(side, side), s);
            for (double ratio : { 1.0, 1.5, 2.0 }) {
                for (const PlacedHouseLabels& h : placed) {
                    SCOPED_TRACE(testing::Message()
                        << "house " << h.house << ", side " << side << ", ratio " << ratio);
                    // One image for each house, holding no lines and no other labels, so that
                    // every painted pixel can be charged to this house.
                    QImage image(int(std::ceil(side * ratio)), int(std::ceil(side * ratio)),
                        QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(Qt::transparent);
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::TextAntialiasing, true);
                    for (const ChartLabel& label : h.labels)
                        drawChartLabel(painter, label);
                    painter.end();
                    const HouseShape& shape = northIndianHouseShapes[std::size_t(h.house - 1)];
                    std::vector<QPointF> polygon;
                    for (int i = 0; i < shape.pointCount; ++i)
                        polygon.emplace_back(shape.points[std::size_t(i)].x / 100.0 * side,
                            shape.points[std::size_t(i)].y / 100.0 * side);
                    for (int y = 0; y < image.height(); ++y) {
                        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                        for (int x = 0; x < image.width(); ++x) {
                            if (qAlpha(line[x]) == 0) continue;
                            // Each painted pixel is tested as a small square, not as a point: at
                            // ratio 2, column 3 spans 1.5 to 2 logical pixels.
                            expectInside(QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio),
                                polygon, side, northIndianLineWidth(s), chartFrameWidth(s));
                        }
                    }
                    if (::testing::Test::HasFailure()) return;
                }
            }
        }
    }

    // The other tests trust chartLabelBounds; here it is held against real pixels over 3 ratios, 5
    // sizes, 8 texts, 2 weights and 2 centres, 480 labels in all.
    TEST(ChartLabelBounds, CoverEveryPixelThePainterDrawsAtRatiosOneToTwo)
    {
        const char* texts[] = { "Su", "Sa℞", "(Ju℞)", "Ke℞", "12", "Asc", "+4", "Mo" };
        for (double ratio : { 1.0, 1.5, 2.0 }) {
            for (double fontSize : { 8.0, 13.0, 18.2, 23.1, 32.34 }) {
                for (const char* text : texts) {
                    for (bool bold : { true, false }) {
                        // The second centre falls between pixels, where antialiasing can spread
                        // the ink over one more row or column.
                        for (QPointF centre : { QPointF(80, 40), QPointF(80.37, 40.61) }) {
                            // The texts hold the ℞ sign, so they are decoded as UTF-8.
                            const ChartLabel label { QString::fromUtf8(text), centre, Qt::black,
                                bold, fontSize, 80 };
                            const QRectF painted = paintedBounds(label, ratio);
                            const QRectF bounds = chartLabelBounds(label);
                            SCOPED_TRACE(testing::Message()
                                << text << " at " << fontSize << " px, ratio " << ratio);
                            ASSERT_FALSE(painted.isNull());
                            // Painted ink may be smaller than the bounds but not reach past them;
                            // the slack only covers floating-point rounding.
                            EXPECT_GE(painted.left(), bounds.left() - 1e-9);
                            EXPECT_GE(painted.top(), bounds.top() - 1e-9);
                            EXPECT_LE(painted.right(), bounds.right() + 1e-9);
                            EXPECT_LE(painted.bottom(), bounds.bottom() + 1e-9);
                        }
                    }
                }
            }
        }
    }

} // namespace
} // namespace velari::screens
