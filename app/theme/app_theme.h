#pragma once

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"

#include <QPalette>
#include <QString>

#include <optional>

// The two themes of the application: the start-up theme shown before the
// fonts are known to be loaded, and the full theme that replaces it after the
// first frame of the main shell. The widget side applies them.
namespace velari::app {

enum class ThemeKind { boot, full };

struct AppTheme {
    ThemeKind kind = ThemeKind::full;
    QPalette palette;
    // The extension record; a theme without one reads as the default palette.
    std::optional<AppColors> colors;
    // Empty: the platform font (the start-up theme, since the preload may fail).
    QString fontFamily;
    TextStyle headlineMedium;
    TextStyle bodyMedium;
    TextStyle bodySmall;
};

// The colour scheme of both themes over Qt's light defaults: primary saffron,
// secondary maroon, error red, white surfaces, ink text.
[[nodiscard]] QPalette appPalette();

[[nodiscard]] AppTheme bootTheme();
[[nodiscard]] AppTheme fullTheme();

// The theme's palette record, or the default palette when it has none.
[[nodiscard]] AppColors appColorsOf(const AppTheme& theme);

} // namespace velari::app
