#pragma once

#include "screens/drawing/chart_label_placement.h"
#include "screens/drawing/chart_layout.h"
#include "screens/drawing/chart_paint_style.h"

#include <QFont>
#include <QPainterPath>
#include <QSizeF>

#include <array>
#include <memory>
#include <vector>

class QPainter;

namespace velari::screens {

struct UnitPoint {
    double x = 0;
    double y = 0;
};

// One house of the North Indian diamond in a 100 x 100 square (x to the right,
// y downwards) with the anchor of its labels.
struct HouseShape {
    std::array<UnitPoint, 4> points {};
    int pointCount = 0; // 3 for the corner triangles, 4 for the kendra diamonds
    UnitPoint anchor {};
};

// House 1 (the lagna) at the top centre, the houses following
// counter-clockwise. The triangle anchors are 12 and 88, not 12.5 and 87.5.
inline constexpr std::array<HouseShape, 12> northIndianHouseShapes { {
    { { { { 50, 0 }, { 75, 25 }, { 50, 50 }, { 25, 25 } } }, 4, { 50, 25 } },
    { { { { 0, 0 }, { 50, 0 }, { 25, 25 } } }, 3, { 25, 12 } },
    { { { { 0, 0 }, { 25, 25 }, { 0, 50 } } }, 3, { 12, 25 } },
    { { { { 25, 25 }, { 50, 50 }, { 25, 75 }, { 0, 50 } } }, 4, { 25, 50 } },
    { { { { 0, 50 }, { 25, 75 }, { 0, 100 } } }, 3, { 12, 75 } },
    { { { { 25, 75 }, { 50, 100 }, { 0, 100 } } }, 3, { 25, 88 } },
    { { { { 50, 50 }, { 75, 75 }, { 50, 100 }, { 25, 75 } } }, 4, { 50, 75 } },
    { { { { 75, 75 }, { 100, 100 }, { 50, 100 } } }, 3, { 75, 88 } },
    { { { { 75, 75 }, { 100, 50 }, { 100, 100 } } }, 3, { 88, 75 } },
    { { { { 75, 25 }, { 100, 50 }, { 75, 75 }, { 50, 50 } } }, 4, { 75, 50 } },
    { { { { 100, 0 }, { 100, 50 }, { 75, 25 } } }, 3, { 88, 25 } },
    { { { { 50, 0 }, { 100, 0 }, { 75, 25 } } }, 3, { 75, 12 } },
} };

// The closed path through a shape's points scaled to the canvas.
[[nodiscard]] QPainterPath housePath(const HouseShape& shape, double width, double height);

// Draws a layout as a North Indian chart: the houses stay in place and the
// sign numbers move with the lagna. Holds no caches.
class NorthIndianChartPainter {
public:
    explicit NorthIndianChartPainter(std::shared_ptr<const ChartLayout> layout);

    // Draws into the rectangle (0, 0) .. size.
    // labelSize: the chart label size of the settings.
    void paint(QPainter& painter, QSizeF size, app::ChartFontSize labelSize) const;
    // The sign numbers and body labels at text scale s on a canvas of size,
    // measured in base's family (the font the painter draws with).
    [[nodiscard]] std::vector<ChartLabel> labels(
        QSizeF size, double scale, const QFont& base = QFont()) const;
    // The same labels house by house, with the room each house gave them.
    [[nodiscard]] std::vector<PlacedHouseLabels> placedLabels(
        QSizeF size, double scale, const QFont& base = QFont()) const;
    // True when the layout is another object (identity, not content).
    [[nodiscard]] bool shouldRepaint(const NorthIndianChartPainter& old) const;
    [[nodiscard]] const std::shared_ptr<const ChartLayout>& layout() const { return m_layout; }

private:
    std::shared_ptr<const ChartLayout> m_layout;
};

} // namespace velari::screens
