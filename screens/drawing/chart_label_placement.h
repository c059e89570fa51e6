#pragma once

#include "screens/drawing/chart_paint_style.h"

#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Where the labels of one house stand so that none crosses a house line and
// none covers another: the painted bounds of a label, the room a house gives
// its labels, and the placement of a house's labels inside that room.
namespace velari::screens {

// The smallest pixel size a crowded house shrinks its labels to before it
// gives up showing some of them.
inline constexpr double ChartLabelFloorSize = 8.0;

// The room of one house for its labels: a convex outline in canvas pixels,
// for each edge (outline[i] to outline[i + 1], the last back to the first)
// how far the labels' bounds keep from it, and the point a crowded house
// centres its labels on.
struct LabelRoom {
    QPolygonF outline;
    std::vector<double> edgeClearance;
    QPointF centre;
};

// The room of a convex house outline on a canvas whose inner lines are
// lineWidth wide and whose frame (on the rectangle 1 pixel inside the canvas)
// is frameWidth wide: each edge keeps half its stroke and margin pixels more
// (chartLabelMargin of the chart's text scale).
[[nodiscard]] LabelRoom chartLabelRoom(const QPolygonF& outline, QPointF centre, QSizeF canvas,
    double lineWidth, double frameWidth, double margin);

// Whether a rectangle lies inside the room, clearances kept.
[[nodiscard]] bool roomHolds(const LabelRoom& room, const QRectF& bounds);

// The bounds a label paints, in canvas pixels: the ink of its text in the
// font the painter draws it with (base's family at the label's size and
// weight), with a pixel of slack for antialiasing and the rounding of glyph
// positions at any device pixel ratio.
[[nodiscard]] QRectF chartLabelBounds(const ChartLabel& label, const QFont& base = QFont());

// The labels of one house at the places the chart's geometry gives them: the
// heading (the sign number, and "Asc" in a South Indian lagna cell) and the
// bodies in one column below it.
struct HouseLabelSet {
    std::vector<ChartLabel> heading;
    std::vector<ChartLabel> bodies;
};

// The labels of one house placed inside its room, none over another. They
// keep their places when those fit, or move as little as the room needs; up
// to three bodies may also shrink by a fifth in their column. Otherwise the
// bodies stand in rows (a grid, or rows that follow the room's shape) at the
// largest size that fits, down to ChartLabelFloorSize, the sign number above
// them where a slightly smaller size allows, else beside or below them. Only
// when nothing fits at the floor do the last bodies show as one "+N" label. A
// room too small even for that gets the labels at their own places.
[[nodiscard]] std::vector<ChartLabel> placeHouseLabels(
    const LabelRoom& room, const HouseLabelSet& labels, const QFont& base = QFont());

// The labels of one house of a chart as drawn, with the room they were placed
// in; house is the house (North Indian) or sign cell's house (South Indian).
struct PlacedHouseLabels {
    int house = 0;
    LabelRoom room;
    std::vector<ChartLabel> labels;
};

// Every house's labels in one list, house by house.
[[nodiscard]] std::vector<ChartLabel> flattenHouseLabels(std::vector<PlacedHouseLabels> houses);

} // namespace velari::screens
