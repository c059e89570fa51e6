#pragma once

#include <QColor>

// Small text in the accent colours. Text below 18 px (or below 14 px bold)
// needs 4.5:1 against what it sits on (WCAG 2, level AA); the brand's saffron,
// orange and gold reach only 2.7 to 3.8 on white. These are darker shades of
// the same hues that keep 4.5:1 on white cards, the page gradient down to its
// deepest stop and the light saffron tint of a selected indicator (35 %).
// Large text, icons, fills and rings keep the brand colours.
namespace velari::screens {

namespace AccentText {
    inline constexpr QRgb Saffron = 0xFFB03E00;
    inline constexpr QRgb Orange = 0xFF9C4F00;
    inline constexpr QRgb Gold = 0xFF7D5E08;
    inline constexpr QRgb Indigo = 0xFF4B5CBA;
    inline constexpr QRgb Green = 0xFF2A722E;
} // namespace AccentText

// The small-text shade of accent on background (a light one): for the
// brand's own accents the fixed shade above (one hue reads the same
// everywhere), for any other colour the colour darkened in its own hue (HSL
// lightness) until it meets 4.5:1, or the colour itself when it already does.
// The alpha is kept.
[[nodiscard]] QColor smallTextShade(const QColor& accent, const QColor& background = Qt::white);

// Large text by the same rule: 18 px and up, or 14 px and up when bold (700).
[[nodiscard]] constexpr bool isLargeText(double pixelSize, int weight)
{
    return pixelSize >= 18.0 || (pixelSize >= 14.0 && weight >= 700);
}

// The colour for text of that size and weight in accent: the accent itself
// for large text, its small-text shade on background otherwise.
[[nodiscard]] QColor accentTextColor(
    const QColor& accent, double pixelSize, int weight, const QColor& background = Qt::white);

// A translucent colour as it shows over an opaque ground: the ground to
// measure text against when it sits on a tint.
[[nodiscard]] QColor flattenedOver(const QColor& top, const QColor& ground = Qt::white);

} // namespace velari::screens
