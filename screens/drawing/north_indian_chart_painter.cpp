/*
 * Draws a chart layout as the North Indian diamond by scaling the fixed 100 x 100 house shapes to
 * the canvas. paint() tints house 1, strokes the house edges and passes the labels on last, so the
 * text belongs to the finishing step. The labels come from placedLabels(), which gathers each
 * house's sign number and bodies and fits them into the room of that house's polygon. The shared
 * layout pointer is the painter's whole state; without a layout the grid is still drawn, but no
 * house labels are made.
 */
#include "screens/drawing/north_indian_chart_painter.h"

#include "engine/common/math_util.h"

#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace velari::screens {

namespace {

    // The distinct edges of the twelve house polygons, scaled to the canvas.
    QList<QLineF> houseEdges(double w, double h)
    {
        QList<QLineF> edges;
        const auto scaled
            = [w, h](UnitPoint p) { return QPointF(p.x / 100.0 * w, p.y / 100.0 * h); };
        for (const HouseShape& shape : northIndianHouseShapes) {
            for (int i = 0; i < shape.pointCount; ++i) {
                // The modulo joins the last point to the first: in a triangle, i = 2 pairs point 2
                // with point 0.
                const QLineF edge(scaled(shape.points[static_cast<std::size_t>(i)]),
                    scaled(shape.points[static_cast<std::size_t>((i + 1) % shape.pointCount)]));
                // Neighbouring houses run along their common edge in opposite directions, and
                // QLineF compares end points in order, so both directions are tested. The shapes
                // have 40 edges in all; the 16 shared ones merge, leaving 24.
                const bool seen = std::any_of(edges.begin(), edges.end(), [&edge](const QLineF& e) {
                    return e == edge || (e.p1() == edge.p2() && e.p2() == edge.p1());
                });
                if (!seen) edges.push_back(edge);
            }
        }
        return edges;
    }

} // namespace

QPainterPath housePath(const HouseShape& shape, double width, double height)
{
    const auto scaled = [width, height](UnitPoint p) {
        return QPointF(p.x / 100.0 * width, p.y / 100.0 * height);
    };
    QPainterPath path;
    path.moveTo(scaled(shape.points[0]));
    // Stops at pointCount, not at the array's size: a triangle's fourth slot is a default (0, 0)
    // and would pull the outline to the corner.
    for (int i = 1; i < shape.pointCount; ++i)
        path.lineTo(scaled(shape.points[static_cast<std::size_t>(i)]));
    path.closeSubpath();
    return path;
}

NorthIndianChartPainter::NorthIndianChartPainter(std::shared_ptr<const ChartLayout> layout)
    : m_layout(std::move(layout))
{
}

bool NorthIndianChartPainter::shouldRepaint(const NorthIndianChartPainter& old) const
{
    return m_layout != old.m_layout;
}

std::vector<PlacedHouseLabels> NorthIndianChartPainter::placedLabels(
    QSizeF size, double scale, const QFont& base) const
{
    std::vector<PlacedHouseLabels> result;
    if (!m_layout) return result;
    const double w = size.width();
    const double h = size.height();
    const QColor maroon = QColor::fromRgba(ChartColor::Maroon);
    for (int house = 1; house <= 12; ++house) {
        const HouseShape& shape = northIndianHouseShapes[static_cast<std::size_t>(house - 1)];
        const QPointF anchor(shape.anchor.x / 100.0 * w, shape.anchor.y / 100.0 * h);
        // lagnaIndex counts from 0 and the printed number from 1. With lagnaIndex 10, house 3
        // gives 12, which wraps to 0 and prints 1.
        const int signNumber = engine::posMod(m_layout->lagnaIndex + house - 1, 12) + 1;
        HouseLabelSet set;
        set.heading.push_back({ QString::number(signNumber), anchor - QPointF(0, 8.0 * scale),
            maroon, true, chartLabelFontSize(scale), chartLabelMaxWidth(scale) });
        const std::vector<ChartCell>& cells = m_layout->cellsInHouse(house);
        for (std::size_t k = 0; k < cells.size(); ++k)
            set.bodies.push_back(bodyLabel(cells[k],
                anchor + QPointF(0, 8.0 * scale + static_cast<double>(k) * chartLineStep(scale)),
                scale));
        // The room is worked out from the same polygon and line width that paint() uses, so a
        // change to either must reach both.
        PlacedHouseLabels placed { house,
            chartLabelRoom(housePath(shape, w, h).toFillPolygon(), anchor, size,
                northIndianLineWidth(scale), chartFrameWidth(scale),
                chartLabelMargin(scale, std::min(w, h))),
            {} };
        placed.labels = placeHouseLabels(placed.room, set, base);
        result.push_back(std::move(placed));
    }
    return result;
}

std::vector<ChartLabel> NorthIndianChartPainter::labels(
    QSizeF size, double scale, const QFont& base) const
{
    return flattenHouseLabels(placedLabels(size, scale, base));
}

void NorthIndianChartPainter::paint(
    QPainter& painter, QSizeF size, app::ChartFontSize labelSize) const
{
    const double w = size.width();
    const double h = size.height();
    const double s = chartTextScale(w, labelSize);

    beginChartPaint(painter, size);

    // House 1's tint and the house outlines are drawn opaque in their colours
    // as laid over the background: the same picture as translucent paint, at
    // a fraction of the cost.
    painter.fillPath(
        housePath(northIndianHouseShapes[0], w, h), overChartBackground(ChartColor::Lagna, 0.07));

    // Every inner line is an edge of two houses: it carries the opacity of two
    // 65 % strokes laid over each other. Each edge is drawn once as a line.
    painter.setPen(
        QPen(overChartBackground(ChartColor::Maroon, 1.0 - 0.35 * 0.35), northIndianLineWidth(s)));
    // The opacity comes to 1 - 0.35 x 0.35 = 0.8775. Stroking after the fill keeps the tint from
    // covering house 1's outline.
    painter.drawLines(houseEdges(w, h));

    finishChartPaint(painter, size, s, labels(size, s, painter.font()));
}

} // namespace velari::screens
