#pragma once

// Counting the focus ring in a grabbed control: the pixels close to the
// theme's focus colour, which no control paints for anything else.

#include "screens/kit/theme/focus_ring.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace velari::test {

inline int ringPixels(const QImage& image)
{
    const QColor ring = screens::focusRingColor();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - ring.red()) + std::abs(c.green() - ring.green())
                    + std::abs(c.blue() - ring.blue())
                < 40)
                ++count;
        }
    }
    return count;
}

// The same, only in the outer band of the image (width band): the ring sits
// at the control's edge, not in its middle.
inline int ringPixelsNearEdge(const QImage& image, int band)
{
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&copy);
    painter.fillRect(copy.rect().adjusted(band, band, -band, -band), Qt::black);
    painter.end();
    return ringPixels(copy);
}

} // namespace velari::test
