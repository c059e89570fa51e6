/*
 * Puts a theme on the application and gives widgets their colours, fonts and small shared parts.
 * The AppColors record travels as a dynamic property: applyAppTheme stores it on the application,
 * setAppColors on a single widget, and appColorsOf looks it up from the widget outwards. Text
 * helpers work on a widget's own font and palette instead of a style sheet.
 */
#include "screens/kit/theme/apply_theme.h"

#include "screens/kit/controls/accessible_names.h"
#include "screens/kit/controls/enter_activates.h"
#include "screens/kit/controls/wheel_guard.h"
#include "screens/kit/navigation/dialog_focus.h"
#include "screens/kit/navigation/shown_page_keys.h"
#include "screens/kit/theme/style_sheet.h"
#include "screens/kit/theme/text_label.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QStyleFactory>
#include <QVariant>

// Lets a QVariant hold the record, which a dynamic property needs.
Q_DECLARE_METATYPE(velari::app::AppColors)

namespace velari::screens {

namespace {

    constexpr const char* ColorsProperty = "velariAppColors";

    std::optional<app::AppColors> colorsOn(const QObject* object)
    {
        const QVariant value = object->property(ColorsProperty);
        // A missing property reads as an invalid QVariant. Without the type check, a value of
        // another type would come back as a default record and end the search in appColorsOf too
        // early.
        if (!value.isValid() || !value.canConvert<app::AppColors>()) return std::nullopt;
        return value.value<app::AppColors>();
    }

} // namespace

void applyAppTheme(QApplication& application, const app::AppTheme& theme)
{
    // create returns null when the style is unavailable, and the current style then stays.
    // setStyle takes ownership of the new one.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);
    application.setPalette(theme.palette);
    // Without a family the platform's own font (the start-up theme).
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A named family is laid over the system font at size 14; with an empty name the system font
    // keeps its own size.
    if (!theme.fontFamily.isEmpty())
        font = app::fontOf(app::TextStyle { theme.fontFamily, {}, 14.0, QFont::Normal, {} }, font);
    application.setFont(font);
    application.setStyleSheet(appStyleSheet(theme));
    installWheelGuard(application);
    installAccessibleNames(application);
    installEnterActivatesButtons(application);
    installFocusReturnsFromDialogs(application);
    installKeysOnlyToShownPages(application);
    installFocusScrollsIntoView(application);
    // A theme without colours must clear the record of the theme applied before it. Setting an
    // invalid QVariant removes a dynamic property, so appColorsOf then falls through to the
    // default.
    if (theme.colors)
        application.setProperty(ColorsProperty, QVariant::fromValue(*theme.colors));
    else
        application.setProperty(ColorsProperty, QVariant());
}

app::AppColors appColorsOf(const QWidget* widget)
{
    // The search starts at the widget itself, so a record on a card wins over one on its page, and
    // that one over the application's. A null widget goes straight to the application.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto colors = colorsOn(w)) return *colors;
    }
    if (const QCoreApplication* application = QCoreApplication::instance()) {
        if (auto colors = colorsOn(application)) return *colors;
    }
    return app::AppColors {};
}

void setAppColors(QWidget* widget, const std::optional<app::AppColors>& colors)
{
    // An empty optional becomes an invalid QVariant, which removes the property, and the subtree
    // inherits from further out again.
    widget->setProperty(ColorsProperty, colors ? QVariant::fromValue(*colors) : QVariant());
    // Changing a dynamic property does not repaint by itself.
    widget->update();
}

void applyTextStyle(QWidget* widget, const app::TextStyle& style)
{
    widget->setFont(app::fontOf(style, widget->font()));
    // Without a colour the palette stays untouched, so the widget goes on inheriting its text
    // colour. Both roles are set because labels draw with WindowText and input fields with Text.
    if (style.color) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, *style.color);
        palette.setColor(QPalette::Text, *style.color);
        widget->setPalette(palette);
    }
}

// The family is left unset and so stays the widget's own; fromRgba keeps the alpha of the colour,
// which fromRgb would drop.
void applyTextLook(QWidget* widget, const TextLook& look)
{
    applyTextStyle(widget,
        app::TextStyle { std::nullopt, QColor::fromRgba(look.colour), look.pixelSize, look.weight,
            std::nullopt });
}

QLabel* makeLabel(const QString& text, const app::TextStyle& style, QWidget* parent)
{
    auto* label = new TextLabel(parent);
    // The format comes before the text, so markup in a name is never parsed, only shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    applyTextStyle(label, style);
    return label;
}

QWidget* makeDivider(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setProperty("role", QStringLiteral("divider"));
    line->setFrameShape(QFrame::NoFrame);
    // With no frame shape the line is nothing but its background, filled from the Window role set
    // below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(app::BrandColor::Sand));
    line->setPalette(palette);
    // Only the thickness is fixed; the length is left to the layout.
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

app::TextStyle secondaryTextStyle(double fontSize)
{
    return app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Slate), fontSize);
}

} // namespace velari::screens
