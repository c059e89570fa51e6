#pragma once

#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/text_styles.h"

#include <QColor>
#include <QString>

#include <optional>

class QApplication;
class QLabel;
class QWidget;

// Puts a theme on the widgets: Fusion style, the theme's QPalette and font,
// one style sheet, and the AppColors record that appColorsOf reads.
namespace velari::screens {

void applyAppTheme(QApplication& application, const app::AppTheme& theme);

// The palette record of the widget's theme: the nearest ancestor that carries
// one (setAppColors), else the application's, else the default palette.
[[nodiscard]] app::AppColors appColorsOf(const QWidget* widget);

// Gives a subtree its own palette record; nullopt removes it.
void setAppColors(QWidget* widget, const std::optional<app::AppColors>& colors);

// Sets the style's font over the widget's current one and its text colour.
void applyTextStyle(QWidget* widget, const app::TextStyle& style);

// A text's colour, and its size and weight where they differ from the font it
// inherits: a constant look a label takes as its font and palette, where a
// style sheet of its own would be parsed and polished label by label.
struct TextLook {
    QRgb colour;
    std::optional<double> pixelSize;
    std::optional<int> weight;
};
void applyTextLook(QWidget* widget, const TextLook& look);

// A label that always shows its text as plain text (never rich text), in style.
[[nodiscard]] QLabel* makeLabel(
    const QString& text, const app::TextStyle& style, QWidget* parent = nullptr);

// A one-pixel sand divider line across (Qt::Horizontal) or down (Qt::Vertical).
[[nodiscard]] QWidget* makeDivider(Qt::Orientation orientation, QWidget* parent = nullptr);

// The secondary style of the building blocks: body, secondary colour, size 13.
[[nodiscard]] app::TextStyle secondaryTextStyle(double fontSize = 13.0);

} // namespace velari::screens
