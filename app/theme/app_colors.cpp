/*
 * Colour arithmetic behind the palette: blending, contrast measurement and giving a brand colour
 * an alpha. Blending a palette comes down to one blend per single colour, and each of those to
 * four integer channels, alpha included.
 */
#include "app/theme/app_colors.h"

#include <algorithm>
#include <cmath>

namespace velari::app {

namespace {

    int lerpChannel(int a, int b, double t)
    {
        // Rounds to the nearest step where a bare cast would truncate: 0 to 255 at 0.5 is 127.5,
        // giving 128. t is not clamped, so callers keep it in [0, 1].
        return static_cast<int>(std::lround(a + (b - a) * t));
    }

    QColor lerpColor(const QColor& a, const QColor& b, double t)
    {
        return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
            lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
    }

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    // sRGB channels linearised, then weighted (WCAG 2.x relative luminance).
    auto luminance = [](const QColor& c) {
        auto channel = [](int value) {
            const double v = value / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant: black and white give
    // 1.05 / 0.05 = 21, two equal colours 1. Alpha is not read.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor withOpacity(QRgb rgb, double opacity)
{
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

AppColors AppColors::lerp(const std::optional<AppColors>& other, double t) const
{
    if (!other) return *this;
    AppColors result;
    result.background = lerpColor(background, other->background, t);
    result.surface = lerpColor(surface, other->surface, t);
    result.surfaceAlt = lerpColor(surfaceAlt, other->surfaceAlt, t);
    result.border = lerpColor(border, other->border, t);
    result.cardTint = lerpColor(cardTint, other->cardTint, t);
    result.textPrimary = lerpColor(textPrimary, other->textPrimary, t);
    result.textSecondary = lerpColor(textSecondary, other->textSecondary, t);
    return result; // the gradient keeps its default colours
}

} // namespace velari::app
