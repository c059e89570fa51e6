#pragma once

#include <QColor>

#include <array>
#include <optional>

// The application's one light palette: warm off-white backgrounds, saffron
// primary, maroon secondary.
namespace velari::app {

// Brand colours, opaque RGB. Opacities are applied where a colour is used.
namespace BrandColor {
    inline constexpr QRgb Saffron = 0xFFE65100; // primary
    inline constexpr QRgb Maroon = 0xFF7B1E1E; // secondary: headings, app-bar icons
    inline constexpr QRgb ErrorRed = 0xFFC62828; // errors, destructive actions
    inline constexpr QRgb Ink = 0xFF1A1A2E; // primary text
    inline constexpr QRgb Slate = 0xFF5C5C6F; // secondary text, hints
    inline constexpr QRgb Sand = 0xFFE8D5C4; // borders and dividers
    inline constexpr QRgb LightSaffron = 0xFFFF9933; // selection indicators, at 25 %
    inline constexpr QRgb Umber = 0xFF8D6E63; // scrollbar thumb at 55 %, small icons
    inline constexpr QRgb Green = 0xFF2E7D32; // strong values
    inline constexpr QRgb Orange = 0xFFF57C00; // weak values
    inline constexpr QRgb Gold = 0xFFC8960C; // yogas, Jupiter's themes, gold accents
    // Small text (below 18 px, or below 14 px bold) in the accent colour: a
    // darker shade of saffron that keeps 4.5:1 on white and on the page
    // background. Large text, icons and fills keep Saffron.
    inline constexpr QRgb SaffronText = 0xFFBF4400;
    // The border of text inputs: 3:1 on white, where Sand is too faint.
    inline constexpr QRgb InputBorder = 0xFFA08879;
} // namespace BrandColor

// The contrast ratio of two opaque colours by the WCAG 2 formula,
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, from 1 to 21.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// A brand colour at an opacity in [0, 1].
[[nodiscard]] QColor withOpacity(QRgb rgb, double opacity);

// The palette record every screen reads through appColorsOf.
struct AppColors {
    QColor background { 0xFF, 0xF8, 0xF0 };
    QColor surface { 0xFF, 0xFF, 0xFF };
    QColor surfaceAlt { 0xFF, 0xF3, 0xE6 };
    QColor border { 0xE8, 0xD5, 0xC4 };
    QColor cardTint { 0xFF, 0xFB, 0xF5 };
    QColor textPrimary { 0x1A, 0x1A, 0x2E };
    QColor textSecondary { 0x5C, 0x5C, 0x6F };
    std::array<QColor, 3> backgroundGradient { QColor { 0xFF, 0xF8, 0xF0 },
        QColor { 0xFF, 0xF0, 0xE0 }, QColor { 0xFF, 0xE8, 0xCC } };

    // Each single colour interpolated per channel at t; the gradient is always
    // the default one. Without another palette, this one unchanged.
    [[nodiscard]] AppColors lerp(const std::optional<AppColors>& other, double t) const;

    friend bool operator==(const AppColors&, const AppColors&) = default;
};

} // namespace velari::app
