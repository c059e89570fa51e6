#pragma once

#include "app/settings/app_enums.h"
#include "app/settings/app_settings.h"
#include "screens/drawing/chart_layout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

#include <memory>

class QPainter;

namespace velari::screens {

// The chart side of a picture, in logical pixels: about the side a chart card
// gives its chart in a window of ordinary width.
inline constexpr double ChartPictureSide = 360.0;

// A chart as a chart card frames it (the shadows, the gradient band, the
// tinted panel and, with a legend, the nine grahas below), painted from the
// layout alone without any widget. Its logical size follows from the side,
// the label size and the font only, so the same chart gives the same picture
// whatever is on screen.
struct ChartPicture {
    app::ChartStyle style = app::ChartStyle::northIndian;
    std::shared_ptr<const ChartLayout> layout;
    app::ChartFontSize labelSize = app::DefaultAppSettings.chartFontSize;
    bool legend = false;
    double side = ChartPictureSide;
    QColor tint { 0xFF, 0xFB, 0xF5 }; // the card tint behind the chart
    QFont font; // the family the labels are drawn in
};

// The picture's size in logical pixels.
[[nodiscard]] QSize chartPictureSize(const ChartPicture& picture);

// Paints the picture with its top left at the painter's origin, in logical
// pixels.
void paintChartPicture(QPainter& painter, const ChartPicture& picture);

// The picture on white paper in an opaque image of pixelRatio times its
// logical size (rounded up), the image's device pixel ratio set to it. Uses
// the card shadows' cache: call on the UI thread.
[[nodiscard]] QImage chartPictureImage(const ChartPicture& picture, double pixelRatio);

} // namespace velari::screens
