#include "screens/chart/north_indian_chart_painter.h"

#include "engine/common/math_util.h"

#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace velari::screens {

namespace {

    // The free room of each house for a crowded stack, in chart units: the lowest
    // a body may reach, the highest the sign number may rise, and the width a row
    // of bodies may take below the anchor. The kendra diamonds are widest at
    // their anchors; the triangles narrow towards the centre of the chart.
    struct HouseRoom {
        double bottom;
        double top;
        double rowWidth;
    };
    constexpr std::array<HouseRoom, 12> HouseRooms { {
        { 45, 4, 30 },
        { 21, 1.5, 22 },
        { 40, 8, 18 },
        { 70, 31, 30 },
        { 90, 56, 18 },
        { 99, 77, 26 },
        { 95, 56, 30 },
        { 99, 77, 26 },
        { 90, 56, 18 },
        { 70, 31, 30 },
        { 40, 8, 18 },
        { 21, 1.5, 22 },
    } };

    // The distinct edges of the twelve house polygons, scaled to the canvas.
    QList<QLineF> houseEdges(double w, double h)
    {
        QList<QLineF> edges;
        const auto scaled
            = [w, h](UnitPoint p) { return QPointF(p.x / 100.0 * w, p.y / 100.0 * h); };
        for (const HouseShape& shape : northIndianHouseShapes) {
            for (int i = 0; i < shape.pointCount; ++i) {
                const QLineF edge(scaled(shape.points[static_cast<std::size_t>(i)]),
                    scaled(shape.points[static_cast<std::size_t>((i + 1) % shape.pointCount)]));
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

std::vector<ChartLabel> NorthIndianChartPainter::labels(QSizeF size, double scale) const
{
    std::vector<ChartLabel> result;
    if (!m_layout) return result;
    const double w = size.width();
    const double h = size.height();
    const QColor maroon = QColor::fromRgba(ChartColor::Maroon);
    for (int house = 1; house <= 12; ++house) {
        const UnitPoint anchor = northIndianHouseShapes[static_cast<std::size_t>(house - 1)].anchor;
        const double ax = anchor.x / 100.0 * w;
        const double ay = anchor.y / 100.0 * h;
        const int signNumber = engine::posMod(m_layout->lagnaIndex + house - 1, 12) + 1;
        const HouseRoom& room = HouseRooms[static_cast<std::size_t>(house - 1)];
        const double numberY = ay - 8.0 * scale;
        const double numberTop = room.top / 100.0 * h + 0.5 * chartLabelFontSize(scale);
        BodyArea area;
        area.first = QPointF(ax, ay + 8.0 * scale);
        area.bottom = room.bottom / 100.0 * h;
        area.topRoom = numberY - numberTop;
        area.width = room.rowWidth / 100.0 * w;
        BodyStack stack = stackBodies(m_layout->cellsInHouse(house), area, scale);
        result.push_back({ QString::number(signNumber), QPointF(ax, numberY - stack.shiftUp),
            maroon, true, chartLabelFontSize(scale), chartLabelMaxWidth(scale) });
        for (ChartLabel& label : stack.labels)
            result.push_back(std::move(label));
    }
    return result;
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
    painter.setPen(QPen(overChartBackground(ChartColor::Maroon, 1.0 - 0.35 * 0.35), 1.1 * s));
    painter.drawLines(houseEdges(w, h));

    finishChartPaint(painter, size, s, labels(size, s));
}

} // namespace velari::screens
