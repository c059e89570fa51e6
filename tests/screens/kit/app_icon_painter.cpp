/*
 * Paints the icon back to front on a transparent square, with each length a fraction of half the
 * side, so the picture scales with the size asked for.
 */
#include "tests/screens/kit/app_icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace velari::screens::gallery {

QImage paintAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size / 2.0;

    QRadialGradient glow(c, r);
    glow.setColorAt(0.0, QColor(0xFF, 0xB3, 0x47));
    glow.setColorAt(1.0, QColor(0xE6, 0x51, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The 0.98 keeps the antialiased rim inside the image: at size 100 the radius is 49, leaving
    // one pixel.
    p.drawEllipse(c, r * 0.98, r * 0.98);

    // Twelve rays, one per sign.
    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6.0;
        // Six degrees to either side makes each ray 12 degrees wide at its base, with 18 degrees
        // free before the next.
        const double half = M_PI / 30.0;
        rays.moveTo(c + QPointF(std::cos(a - half), std::sin(a - half)) * r * 0.50);
        rays.lineTo(c + QPointF(std::cos(a), std::sin(a)) * r * 0.86);
        rays.lineTo(c + QPointF(std::cos(a + half), std::sin(a + half)) * r * 0.50);
        rays.closeSubpath();
    }
    p.setBrush(QColor(0xFF, 0xF8, 0xF0));
    p.drawPath(rays);

    p.setBrush(QColor(0x7B, 0x1E, 0x1E));
    p.drawEllipse(c, r * 0.46, r * 0.46);
    // A waxing crescent: a light disc with an offset maroon disc over it.
    QPainterPath moon;
    moon.addEllipse(c, r * 0.28, r * 0.28);
    QPainterPath bite;
    // The bite reaches past the moon's upper right edge (0.13 + 0.25 against 0.28), so the
    // crescent opens there.
    bite.addEllipse(c + QPointF(r * 0.12, -r * 0.06), r * 0.25, r * 0.25);
    p.setBrush(QColor(0xFF, 0xE8, 0xCC));
    p.drawPath(moon.subtracted(bite));
    return image;
}

} // namespace velari::screens::gallery
