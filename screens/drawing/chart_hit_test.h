#pragma once

#include "screens/drawing/chart_layout.h"

#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <optional>
#include <vector>

// Turning a tap into a house, and describing a chart to screen readers.
namespace velari::screens {

// The twelve North Indian house polygons in units of 0..100 of the side;
// entry i is house i + 1. Built once, from the painter's shapes.
[[nodiscard]] const std::vector<QPolygonF>& northIndianHitShapes();

// The even-odd crossing test. The 0.0001 added to each edge's height keeps a
// horizontal edge from dividing by zero and decides the points on shared
// vertices (the chart's centre falls in house 4).
[[nodiscard]] bool pointInPolygon(const QPolygonF& polygon, double x, double y);

// The North Indian house under a point in the chart's local pixels (a square
// of side `size`), or none.
[[nodiscard]] std::optional<int> northHouseAtPoint(QPointF point, double size);

// The sign index of the South Indian cell under a point, or none for the
// blank centre. Points on the right or bottom edge count to the last cell.
[[nodiscard]] std::optional<int> southSignAtPoint(QPointF point, double size);

// The house of the South Indian cell under a point, counted from the lagna.
[[nodiscard]] std::optional<int> southHouseAtPoint(QPointF point, int lagnaIndex, double size);

// "North Indian chart. Lagna Leo. House 1: Su retrograde, Mo. House 7: Ke
// retrograde." Empty houses are left out.
[[nodiscard]] QString chartSemanticsLabel(const ChartLayout& layout, const QString& chartName);

} // namespace velari::screens
