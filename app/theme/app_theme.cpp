/*
 * Builds the start-up and the full theme as plain values. Both share one widget palette and the
 * default colour record, and differ in their text: the start-up styles name no family, while the
 * full ones name the body family and rely on the fonts being registered by the time a style is
 * turned into a font.
 */
#include "app/theme/app_theme.h"

namespace velari::app {

QPalette appPalette()
{
    const AppColors colors;
    const QColor ink = QColor::fromRgb(BrandColor::Ink);
    const QColor slate = QColor::fromRgb(BrandColor::Slate);
    QPalette palette; // Qt's light defaults for everything not set here
    // Both groups get the same colours, so a window looks the same when it loses focus. Disabled
    // is set apart below, with fewer roles; the rest keep their starting values.
    for (const auto group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Window, colors.background);
        palette.setColor(group, QPalette::WindowText, ink);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, colors.surfaceAlt);
        palette.setColor(group, QPalette::Text, ink);
        palette.setColor(group, QPalette::Button, Qt::white);
        palette.setColor(group, QPalette::ButtonText, ink);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Highlight, QColor::fromRgb(BrandColor::Saffron));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::PlaceholderText, slate);
        palette.setColor(group, QPalette::Link, QColor::fromRgb(BrandColor::Saffron));
        palette.setColor(group, QPalette::LinkVisited, QColor::fromRgb(BrandColor::Maroon));
        // White on this grey has a contrast of about 6.2:1.
        palette.setColor(group, QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
        palette.setColor(group, QPalette::ToolTipText, Qt::white);
        palette.setColor(group, QPalette::Mid, colors.border);
    }
    // Translucent ink rather than a fixed grey, so it mixes with what lies beneath: on white it
    // comes out near (168, 168, 176).
    const QColor disabledText = withOpacity(BrandColor::Ink, 0.38);
    palette.setColor(QPalette::Disabled, QPalette::Window, colors.background);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Button, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    return palette;
}

AppTheme bootTheme()
{
    AppTheme theme;
    theme.kind = ThemeKind::boot;
    theme.palette = appPalette();
    theme.colors = AppColors {};
    const QColor slate = QColor::fromRgb(BrandColor::Slate);
    // No family: the platform font, since the font preload may have failed.
    theme.headlineMedium = TextStyle { std::nullopt, QColor::fromRgb(BrandColor::Maroon), 36.0,
        QFont::DemiBold, std::nullopt };
    // The unset weight is taken from the font the style is laid over, unlike the headline's fixed
    // semi-bold.
    theme.bodyMedium = TextStyle { std::nullopt, slate, 16.0, std::nullopt, std::nullopt };
    theme.bodySmall = TextStyle { std::nullopt, slate, 13.0, std::nullopt, std::nullopt };
    return theme;
}

AppTheme fullTheme()
{
    AppTheme theme;
    theme.kind = ThemeKind::full;
    theme.palette = appPalette();
    theme.colors = AppColors {};
    theme.fontFamily = QString::fromLatin1(BodyFamily);
    const QColor ink = QColor::fromRgb(BrandColor::Ink);
    // No weight here, so this headline is only as heavy as its base font.
    theme.headlineMedium = bodyTextStyle(ink, 28.0);
    theme.bodyMedium = bodyTextStyle(ink, 14.0);
    theme.bodySmall = bodyTextStyle(ink, 12.0);
    return theme;
}

AppColors appColorsOf(const AppTheme& theme)
{
    return theme.colors.value_or(AppColors {});
}

} // namespace velari::app
