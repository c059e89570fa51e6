/*
 * Draws a chart as a grid of four by four cells in which each sign has a fixed place, looked up in
 * southIndianCells; a negative entry marks the blank centre. paint() fills the lagna tint, strokes
 * the outlines and passes on the texts, which labels() works out without a painter from the same
 * cell geometry. Without a layout the grid is still drawn, but with no tint and no labels.
 */
#include "screens/chart/south_indian_chart_painter.h"

#include "engine/ephemeris/value_types.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace velari::screens {

namespace {

    QRectF cellRect(int row, int column, double w, double h)
    {
        // Both edges are computed from the grid index, so neighbours share exactly the same line:
        // at a width of 400, column 1 runs from 100 to 200 and column 2 starts at 200.
        return QRectF(QPointF(column * w / 4.0, row * h / 4.0),
            QPointF((column + 1) * w / 4.0, (row + 1) * h / 4.0));
    }

    bool isLagnaCell(const ChartLayout& layout, int sign)
    {
        // The sign is a zero-based index into the names, so callers skip the negative centre cells
        // first.
        return layout.lagnaSign == engine::SignNames[static_cast<std::size_t>(sign)];
    }

} // namespace

SouthIndianChartPainter::SouthIndianChartPainter(std::shared_ptr<const ChartLayout> layout)
    : m_layout(std::move(layout))
{
}

bool SouthIndianChartPainter::shouldRepaint(const SouthIndianChartPainter& old) const
{
    // Compares the pointers, not the contents: another layout object asks for a repaint even if it
    // holds the same values.
    return m_layout != old.m_layout;
}

std::vector<ChartLabel> SouthIndianChartPainter::labels(QSizeF size, double scale) const
{
    std::vector<ChartLabel> result;
    if (!m_layout) return result;
    const QColor maroon = QColor::fromRgba(ChartColor::Maroon);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int sign
                = southIndianCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (sign < 0) continue;
            const QRectF cell = cellRect(row, column, size.width(), size.height());
            const QPointF c = cell.center();
            const bool lagna = isLagnaCell(*m_layout, sign);
            const double numberY = c.y() - 18.0 * scale;
            BodyArea area;
            // In the lagna cell the bodies start lower to make room for "Asc". At scale 1 the
            // number is 18 above the centre, "Asc" 5 above it and the first body 11 below it,
            // instead of 5.
            area.first = QPointF(c.x(), c.y() + (lagna ? 11.0 : 5.0) * scale);
            area.bottom = cell.bottom() - 3.0;
            // The room above the number, less a margin of 2 and half the font size.
            area.topRoom = numberY - (cell.top() + 2.0 + 0.5 * chartLabelFontSize(scale));
            area.width = cell.width() - 6.0;
            BodyStack stack = stackBodies(m_layout->cellsInSign(sign), area, scale);
            // The number, and "Asc" below, move up by the same shift as the stack reports, which
            // keeps their distance.
            result.push_back({ QString::number(sign + 1), QPointF(c.x(), numberY - stack.shiftUp),
                maroon, true, chartLabelFontSize(scale), chartLabelMaxWidth(scale) });
            if (lagna)
                result.push_back(
                    { QStringLiteral("Asc"), QPointF(c.x(), c.y() - 5.0 * scale - stack.shiftUp),
                        QColor::fromRgba(ChartColor::Lagna), true, 10.0 * scale,
                        chartLabelMaxWidth(scale) });
            for (ChartLabel& label : stack.labels)
                result.push_back(std::move(label));
        }
    }
    return result;
}

void SouthIndianChartPainter::paint(
    QPainter& painter, QSizeF size, app::ChartFontSize labelSize) const
{
    const double w = size.width();
    const double h = size.height();
    const double s = chartTextScale(w, labelSize);

    beginChartPaint(painter, size);

    // The lagna tint and the cell outlines are drawn opaque in their colours
    // as laid over the background: the same picture as translucent paint, at
    // a fraction of the cost. A line between two cells carries the opacity of
    // both cells' 70 % strokes.
    QPainterPath outlines;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int sign
                = southIndianCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // The centre stays one blank square framed by its neighbours.
            if (sign < 0) continue;
            const QRectF cell = cellRect(row, column, w, h);
            if (m_layout && isLagnaCell(*m_layout, sign))
                painter.fillRect(cell, overChartBackground(ChartColor::Lagna, 0.08));
            outlines.addRect(cell);
        }
    }
    // Stroked once after all fills, so no tint covers half of a line. Two strokes of 70 % let 0.30
    // * 0.30 = 0.09 of the background through, hence the 0.91.
    painter.strokePath(
        outlines, QPen(overChartBackground(ChartColor::Maroon, 1.0 - 0.30 * 0.30), 1.4 * s));

    finishChartPaint(painter, size, s, labels(size, s));
}

} // namespace velari::screens
