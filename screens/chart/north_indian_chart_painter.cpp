#include "screens/chart/north_indian_chart_painter.h"

#include "engine/common/math_util.h"

#include <QPainter>
#include <QPen>

namespace velari::screens {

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
    if (!m_layout)
        return result;
    const double w = size.width();
    const double h = size.height();
    const QColor maroon = QColor::fromRgba(ChartColor::Maroon);
    for (int house = 1; house <= 12; ++house) {
        const UnitPoint anchor = northIndianHouseShapes[static_cast<std::size_t>(house - 1)].anchor;
        const double ax = anchor.x / 100.0 * w;
        const double ay = anchor.y / 100.0 * h;
        const int signNumber = engine::posMod(m_layout->lagnaIndex + house - 1, 12) + 1;
        result.push_back({QString::number(signNumber), QPointF(ax, ay - 8.0 * scale), maroon, true,
            chartLabelFontSize(scale), chartLabelMaxWidth(scale)});
        // A crowded house runs downwards past its outline: nothing is clipped.
        const std::vector<ChartCell>& cells = m_layout->cellsInHouse(house);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const QPointF centre(ax, ay + 8.0 * scale + static_cast<double>(k) * chartLineStep(scale));
            result.push_back(bodyLabel(cells[k], centre, scale));
        }
    }
    return result;
}

void NorthIndianChartPainter::paint(QPainter& painter, QSizeF size) const
{
    const double w = size.width();
    const double h = size.height();
    const double s = chartTextScale(w);
    const QColor maroon = QColor::fromRgba(ChartColor::Maroon);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, w, h), QColor::fromRgba(ChartColor::Background));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(maroon, 2.2 * s));
    painter.drawRect(QRectF(QPointF(1, 1), QPointF(w - 1, h - 1)));

    QColor outline = maroon;
    outline.setAlphaF(0.65f);
    painter.setPen(QPen(outline, 1.1 * s));
    for (const HouseShape& shape : northIndianHouseShapes)
        painter.drawPath(housePath(shape, w, h));

    QColor lagnaTint = QColor::fromRgba(ChartColor::Lagna);
    lagnaTint.setAlphaF(0.07f);
    painter.fillPath(housePath(northIndianHouseShapes[0], w, h), lagnaTint);

    for (const ChartLabel& label : labels(size, s))
        drawChartLabel(painter, label);
    painter.restore();
}

} // namespace velari::screens
