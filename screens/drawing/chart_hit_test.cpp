/*
 * Finds which house or sign a tap falls in, and puts a chart's bodies into one line of text. A
 * North Indian tap is scaled to the polygons' 0..100 units and tested against them in house order.
 * A South Indian tap becomes a row and column of a four-by-four table, and the sign found there is
 * then counted from the lagna.
 */
#include "screens/drawing/chart_hit_test.h"

#include "engine/common/math_util.h"
#include "screens/drawing/north_indian_chart_painter.h"
#include "screens/drawing/south_indian_chart_painter.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velari::screens {

const std::vector<QPolygonF>& northIndianHitShapes()
{
    static const std::vector<QPolygonF> shapes = [] {
        std::vector<QPolygonF> built;
        for (const HouseShape& shape : northIndianHouseShapes) {
            QPolygonF polygon;
            for (int i = 0; i < shape.pointCount; ++i) {
                const UnitPoint p = shape.points[static_cast<std::size_t>(i)];
                polygon << QPointF(p.x, p.y);
            }
            built.push_back(polygon);
        }
        return built;
    }();
    return shapes;
}

bool pointInPolygon(const QPolygonF& polygon, double x, double y)
{
    bool inside = false;
    const qsizetype count = polygon.size();
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (qsizetype i = 0, j = count - 1; i < count; j = i++) {
        const double xi = polygon[i].x();
        const double yi = polygon[i].y();
        const double xj = polygon[j].x();
        const double yj = polygon[j].y();
        // Only edges with one end above y and the other not count, so a vertex shared by two edges
        // is not crossed twice.
        if ((y < yi) != (y < yj)) {
            const double crossing = (xj - xi) * (y - yi) / (yj - yi + 0.0001) + xi;
            if (x < crossing) inside = !inside;
        }
    }
    return inside;
}

std::optional<int> northHouseAtPoint(QPointF point, double size)
{
    // Written as a negation so that a NaN size is turned away too.
    if (!(size > 0)) return std::nullopt;
    const double x = point.x() / size * 100.0;
    const double y = point.y() / size * 100.0;
    const std::vector<QPolygonF>& shapes = northIndianHitShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (pointInPolygon(shapes[i], x, y)) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

std::optional<int> southSignAtPoint(QPointF point, double size)
{
    // A NaN would pass through the clamp below, and converting it to an index is undefined.
    if (!(size > 0) || !std::isfinite(point.x()) || !std::isfinite(point.y())) return std::nullopt;
    const double cell = size / 4.0;
    const auto index = [cell](double v) {
        // With size 400 a cell is 100 wide: 400 gives 4, clamped to 3, and -20 gives -1, clamped
        // to 0.
        return static_cast<std::size_t>(std::clamp(std::floor(v / cell), 0.0, 3.0));
    };
    const int sign = southIndianCells[index(point.y())][index(point.x())];
    if (sign < 0) return std::nullopt;
    return sign;
}

std::optional<int> southHouseAtPoint(QPointF point, int lagnaIndex, double size)
{
    const std::optional<int> sign = southSignAtPoint(point, size);
    if (!sign) return std::nullopt;
    // Sign 2 with lagna 10 gives -8, which wraps to 4, so house 5.
    return engine::posMod(*sign - lagnaIndex, 12) + 1;
}

QString chartSemanticsLabel(const ChartLayout& layout, const QString& chartName)
{
    QString text = chartName + QStringLiteral(". Lagna ") + QString::fromStdString(layout.lagnaSign)
        + QStringLiteral(". ");
    for (int house = 1; house <= 12; ++house) {
        const std::vector<ChartCell>& cells = layout.cellsInHouse(house);
        if (cells.empty()) continue;
        QStringList bodies;
        for (const ChartCell& cell : cells) {
            QString body = QString::fromStdString(cell.abbreviation);
            if (cell.isRetrograde) body += QStringLiteral(" retrograde");
            bodies << body;
        }
        text += QStringLiteral("House ") + QString::number(house) + QStringLiteral(": ")
            + bodies.join(QStringLiteral(", ")) + QStringLiteral(". ");
    }
    return text.trimmed();
}

} // namespace velari::screens
