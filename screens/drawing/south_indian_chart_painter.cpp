/*
 * Draws a chart whose twelve signs keep fixed cells around a blank centre. paint lays down the
 * tint and the cell outlines, then hands the text to finishChartPaint. That text comes from
 * placedLabels, which builds each cell's sign number, lagna mark and bodies and fits them into the
 * cell's room; labels flattens the result. The shared layout is read only, and without one the
 * grid is still drawn, with no text.
 */
#include "screens/drawing/south_indian_chart_painter.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace velari::screens {

namespace {

    // Edges are computed from the grid index, not by adding up cell widths, so neighbours meet on
    // the same line: at width 400, column 1 runs from 100 to 200.
    QRectF cellRect(int row, int column, double w, double h)
    {
        return QRectF(QPointF(column * w / 4.0, row * h / 4.0),
            QPointF((column + 1) * w / 4.0, (row + 1) * h / 4.0));
    }

    // The sign indexes SignNames directly, so callers must first skip the -1 of the centre cells.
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
    // Compares the pointers, not the contents: a new layout object counts as a change even if it
    // holds equal values.
    return m_layout != old.m_layout;
}

std::vector<PlacedHouseLabels> SouthIndianChartPainter::placedLabels(
    QSizeF size, double scale, const QFont& base) const
{
    std::vector<PlacedHouseLabels> result;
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
            HouseLabelSet set;
            // Offsets are from the cell centre: at scale 1 the sign number sits 18 above it and
            // "Asc" 5 above it.
            set.heading.push_back({ QString::number(sign + 1), c - QPointF(0, 18.0 * scale), maroon,
                true, chartLabelFontSize(scale), chartLabelMaxWidth(scale) });
            if (lagna)
                set.heading.push_back({ QStringLiteral("Asc"), c - QPointF(0, 5.0 * scale),
                    QColor::fromRgba(ChartColor::Lagna), true, 10.0 * scale,
                    chartLabelMaxWidth(scale) });
            const std::vector<ChartCell>& cells = m_layout->cellsInSign(sign);
            // The first body goes 5 below the centre, or 11 in the lagna cell to leave room for
            // "Asc"; each further body is one line step lower.
            for (std::size_t k = 0; k < cells.size(); ++k)
                set.bodies.push_back(bodyLabel(cells[k],
                    c
                        + QPointF(0,
                            (lagna ? 11.0 : 5.0) * scale
                                + static_cast<double>(k) * chartLineStep(scale)),
                    scale));
            // The house is counted from the lagna and wraps round: with lagnaIndex 10, sign 1
            // gives -9, which wraps to 3 and so to house 4. Results follow the grid row by row,
            // not the house order.
            PlacedHouseLabels placed { engine::posMod(sign - m_layout->lagnaIndex, 12) + 1,
                chartLabelRoom(QPolygonF(cell), c, size, southIndianLineWidth(scale),
                    chartFrameWidth(scale),
                    chartLabelMargin(scale, std::min(size.width(), size.height()))),
                {} };
            placed.labels = placeHouseLabels(placed.room, set, base);
            result.push_back(std::move(placed));
        }
    }
    return result;
}

std::vector<ChartLabel> SouthIndianChartPainter::labels(
    QSizeF size, double scale, const QFont& base) const
{
    return flattenHouseLabels(placedLabels(size, scale, base));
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
    // Stroked after the loop, so no cell's tint covers a line. Two strokes of 70 % let 30 % of 30
    // % through, hence the opacity of 0.91.
    painter.strokePath(outlines,
        QPen(overChartBackground(ChartColor::Maroon, 1.0 - 0.30 * 0.30), southIndianLineWidth(s)));

    finishChartPaint(painter, size, s, labels(size, s, painter.font()));
}

} // namespace velari::screens
