#include "app/theme/app_colors.h"

#include <cmath>

namespace velari::app {

namespace {

    int lerpChannel(int a, int b, double t)
    {
        return static_cast<int>(std::lround(a + (b - a) * t));
    }

    QColor lerpColor(const QColor& a, const QColor& b, double t)
    {
        return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
            lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
    }

} // namespace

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
