#include "screens/drawing/chart_picture.h"

#include "screens/drawing/chart_frame.h"
#include "screens/drawing/chart_paint_style.h"
#include "screens/drawing/north_indian_chart_painter.h"
#include "screens/drawing/south_indian_chart_painter.h"
#include "screens/kit/blocks/app_card.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velari::screens {

namespace {

    // The inner padding of a chart card's frame (ChartFrame's default insets).
    constexpr int FrameInsets = 12;

    // Where the picture's parts lie, in logical pixels.
    struct PictureGeometry {
        QSize size;
        QRect box; // the frame's box, its shadows within
        QRectF outer; // the frame's outer edge
        QRectF chart;
        QFont chipFont;
        std::vector<QString> chipNames;
        std::vector<QColor> chipColours;
        std::vector<QRect> chips; // in picture coordinates
    };

    PictureGeometry geometryOf(const ChartPicture& picture)
    {
        PictureGeometry g;
        const int side = static_cast<int>(std::lround(std::max(1.0, picture.side)));
        const QMargins around
            = chartFrameBoxMargins() + QMargins(FrameInsets, FrameInsets, FrameInsets, FrameInsets);
        const QSize box(
            side + around.left() + around.right(), side + around.top() + around.bottom());
        g.box = QRect(QPoint(0, 0), box);
        g.outer = QRectF(g.box.marginsRemoved(AppCard::shadowMargins()));
        g.chart = QRectF(around.left(), around.top(), side, side);
        g.size = box;
        if (!picture.legend) return g;

        g.chipFont = legendChipFont(picture.font, picture.labelSize);
        std::vector<QSize> sizes;
        for (const ChartPlanetStyle& style : ChartPlanetStyles) {
            g.chipNames.push_back(QString::fromLatin1(style.name));
            g.chipColours.push_back(QColor::fromRgba(style.colour));
            sizes.push_back(legendChipSize(g.chipNames.back(), g.chipFont));
        }
        // Under the frame as a chart card lays it: the shadow margin below
        // the frame already gives part of the 12-pixel gap.
        const int top = box.height() + std::max(0, 12 - AppCard::shadowMargins().bottom());
        int bottom = top;
        for (QRect rect : legendChipRects(sizes, box.width())) {
            rect.translate(0, top);
            bottom = std::max(bottom, rect.bottom() + 1);
            g.chips.push_back(rect);
        }
        g.size.setHeight(bottom);
        return g;
    }

} // namespace

QSize chartPictureSize(const ChartPicture& picture)
{
    return geometryOf(picture).size;
}

void paintChartPicture(QPainter& painter, const ChartPicture& picture)
{
    const PictureGeometry g = geometryOf(picture);
    // Each part clipped to its own box, as the frame's widgets are: the
    // shadows stop at the frame's box, the chart's outer line at its square.
    painter.save();
    painter.setClipRect(g.box, Qt::IntersectClip);
    paintChartFrameBox(painter, g.outer, picture.tint);
    painter.restore();

    painter.save();
    painter.setClipRect(g.chart, Qt::IntersectClip);
    painter.translate(g.chart.topLeft());
    painter.setFont(picture.font);
    const auto layout = picture.layout ? picture.layout : std::make_shared<const ChartLayout>();
    if (picture.style == app::ChartStyle::southIndian)
        SouthIndianChartPainter(layout).paint(painter, g.chart.size(), picture.labelSize);
    else
        NorthIndianChartPainter(layout).paint(painter, g.chart.size(), picture.labelSize);
    painter.restore();

    for (std::size_t i = 0; i < g.chips.size(); ++i)
        paintLegendChip(painter, QRectF(g.chips[i]), g.chipNames[i], g.chipColours[i], g.chipFont);
}

QImage chartPictureImage(const ChartPicture& picture, double pixelRatio)
{
    const double ratio = std::max(1.0, pixelRatio);
    const QSize logical = chartPictureSize(picture);
    const QSize pixels(static_cast<int>(std::ceil(logical.width() * ratio)),
        static_cast<int>(std::ceil(logical.height() * ratio)));
    // Opaque: the chart sits on white paper, and PNG writes three channels.
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChartPicture(painter, picture);
    painter.end();
    return image;
}

} // namespace velari::screens
