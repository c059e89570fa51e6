#pragma once

#include <QColor>
#include <QRectF>

#include <array>
#include <span>

class QPainter;

namespace velari::screens {

// A drop shadow as cards specify it: colour with its opacity, vertical offset
// and blur radius in logical pixels.
struct BoxShadow {
    QColor color;
    double offsetY = 0;
    double blur = 0;
};

// The resting pair of a card: saffron 8 % (8 down, blur 24) and black 4 %
// (2 down, blur 6); the hover adds saffron 8 % (6 down, blur 16).
[[nodiscard]] std::array<BoxShadow, 2> cardShadows();
[[nodiscard]] BoxShadow cardHoverShadow();

// Paints the shadow of a rounded box. The blurred shape is made once per
// radius, blur and colour and cached; the box itself is drawn nine-sliced,
// so resizing costs no new blur. opacity scales the shadow (for fades).
// boxPaintedOpaque: the caller paints the box opaque over the shadow, which
// may then leave out what the box hides.
void paintBoxShadow(QPainter& painter, const QRectF& box, double radius, const BoxShadow& shadow,
    double opacity = 1.0, bool boxPaintedOpaque = false);

// Paints several shadows of one box at full opacity, as painting each in
// turn does, but blended into one tile once: a box is then shadowed by one
// blend instead of one a shadow.
void paintBoxShadows(QPainter& painter, const QRectF& box, double radius,
    std::span<const BoxShadow> shadows, bool boxPaintedOpaque = false);

// Paints a rounded box as drawRoundedRect paints it antialiased: a line of
// the border colour round the edge over the fill, the line's middle half a
// pixel inside box. Painted whole, a large box costs its whole area in the
// rasterizer; an opaque line on whole pixels, painted unscaled, is drawn from
// a tile of the corners and edges made once, and the inside filled plainly.
// The tile is blended as one, so where its corners are see-through they may
// differ from painting the line over the fill by the rounding of one blend.
void paintRoundedBox(
    QPainter& painter, const QRectF& box, double radius, const QColor& border, const QColor& fill);

} // namespace velari::screens
