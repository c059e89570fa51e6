#pragma once

#include "screens/drawing/chart_label_placement.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_paint_style.h"

#include <QFont>
#include <QSizeF>

#include <array>
#include <memory>
#include <vector>

class QPainter;

namespace velari::screens {

// The fixed South Indian grid: sign indices by row from the top and column
// from the left, -1 for the four blank centre cells. The signs run clockwise
// round the border from Aries in the top row. Drawing and taps read this one
// table.
inline constexpr std::array<std::array<int, 4>, 4> southIndianCells { {
    { 11, 0, 1, 2 },
    { 10, -1, -1, 3 },
    { 9, -1, -1, 4 },
    { 8, 7, 6, 5 },
} };

// Draws a layout as a South Indian chart: the signs stay in place, the lagna
// is marked in its sign's cell, and bodies are read by sign (so a Bhava Chalit
// layout is drawn by the signs of its bodies). Holds no caches.
class SouthIndianChartPainter {
public:
    explicit SouthIndianChartPainter(std::shared_ptr<const ChartLayout> layout);

    // labelSize: the chart label size of the settings.
    void paint(QPainter& painter, QSizeF size, app::ChartFontSize labelSize) const;
    // The sign numbers, the "Asc" mark and the body labels at text scale s,
    // measured in base's family (the font the painter draws with).
    [[nodiscard]] std::vector<ChartLabel> labels(
        QSizeF size, double scale, const QFont& base = QFont()) const;
    // The same labels cell by cell (house counted from the lagna), with the
    // room each cell gave them.
    [[nodiscard]] std::vector<PlacedHouseLabels> placedLabels(
        QSizeF size, double scale, const QFont& base = QFont()) const;
    [[nodiscard]] bool shouldRepaint(const SouthIndianChartPainter& old) const;
    [[nodiscard]] const std::shared_ptr<const ChartLayout>& layout() const { return m_layout; }

private:
    std::shared_ptr<const ChartLayout> m_layout;
};

} // namespace velari::screens
