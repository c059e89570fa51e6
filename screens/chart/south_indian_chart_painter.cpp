#include "screens/chart/south_indian_chart_painter.h"

#include "engine/ephemeris/value_types.h"

#include <QPainter>
#include <QPen>

namespace velari::screens {

namespace {

QRectF cellRect(int row, int column, double w, double h)
{
    return QRectF(QPointF(column * w / 4.0, row * h / 4.0),
        QPointF((column + 1) * w / 4.0, (row + 1) * h / 4.0));
}

bool isLagnaCell(const ChartLayout& layout, int sign)
{
    return layout.lagnaSign == engine::SignNames[static_cast<std::size_t>(sign)];
}

} // namespace

SouthIndianChartPainter::SouthIndianChartPainter(std::shared_ptr<const ChartLayout> layout)
    : m_layout(std::move(layout))
{
}

bool SouthIndianChartPainter::shouldRepaint(const SouthIndianChartPainter& old) const
{
    return m_layout != old.m_layout;
}

std::vector<ChartLabel> SouthIndianChartPainter::labels(QSizeF size, double scale) const
{
    std::vector<ChartLabel> result;
    if (!m_layout)
        return result;
    const QColor maroon = QColor::fromRgba(ChartColor::Maroon);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int sign = southIndianCells[static_cast<std::size_t>(row)]
                                             [static_cast<std::size_t>(column)];
            if (sign < 0)
                continue;
            const QPointF c = cellRect(row, column, size.width(), size.height()).center();
            const bool lagna = isLagnaCell(*m_layout, sign);
            result.push_back({QString::number(sign + 1), QPointF(c.x(), c.y() - 18.0 * scale), maroon,
                true, chartLabelFontSize(scale), chartLabelMaxWidth(scale)});
            if (lagna)
                result.push_back({QStringLiteral("Asc"), QPointF(c.x(), c.y() - 5.0 * scale),
                    QColor::fromRgba(ChartColor::Lagna), true, 10.0 * scale,
                    chartLabelMaxWidth(scale)});
            const double first = c.y() + (lagna ? 11.0 : 5.0) * scale;
            const std::vector<ChartCell>& cells = m_layout->cellsInSign(sign);
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const QPointF centre(c.x(), first + static_cast<double>(k) * chartLineStep(scale));
                result.push_back(bodyLabel(cells[k], centre, scale));
            }
        }
    }
    return result;
}

void SouthIndianChartPainter::paint(QPainter& painter, QSizeF size) const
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
    outline.setAlphaF(0.70f);
    QColor lagnaTint = QColor::fromRgba(ChartColor::Lagna);
    lagnaTint.setAlphaF(0.08f);
    const QPen outlinePen(outline, 1.4 * s);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int sign = southIndianCells[static_cast<std::size_t>(row)]
                                             [static_cast<std::size_t>(column)];
            // The centre stays one blank square framed by its neighbours.
            if (sign < 0)
                continue;
            const QRectF cell = cellRect(row, column, w, h);
            if (m_layout && isLagnaCell(*m_layout, sign))
                painter.fillRect(cell, lagnaTint);
            painter.setPen(outlinePen);
            painter.drawRect(cell);
        }
    }

    for (const ChartLabel& label : labels(size, s))
        drawChartLabel(painter, label);
    painter.restore();
}

} // namespace velari::screens
