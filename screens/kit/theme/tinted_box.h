#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace velari::screens {

// A rounded box tinted in one colour: filled with it at fillOpacity and
// outlined in it at outlineOpacity, the 1-px outline on the half pixel inside
// rect so that it stays crisp. Leaves the painter antialiased.
inline void paintTintedBox(QPainter& painter, const QRectF& rect, QColor colour, double fillOpacity,
    double outlineOpacity, double radius)
{
    QColor fill = colour;
    fill.setAlphaF(static_cast<float>(fillOpacity));
    colour.setAlphaF(static_cast<float>(outlineOpacity));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace velari::screens
