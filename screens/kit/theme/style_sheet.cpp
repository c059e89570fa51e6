/*
 * Builds the application's Qt style sheet as one string from the brand colours and the theme's
 * kind. Groups of controls add their rules to a list, which is joined in order at the end. The
 * order matters: where two selectors weigh the same, Qt lets the later one win, so the plain push
 * button comes first, its variants next and the focus rings after them. Widgets pick a look
 * through the dynamic properties variant and role, which the selectors read.
 */
#include "screens/kit/theme/style_sheet.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/focus_ring.h"

#include <QStringList>

namespace velari::screens {

namespace {

    // Writes the opacity as an alpha from 0 to 255, rounded to the nearest: 0.38 gives 96.9 and so
    // 97, 0.12 gives 30.6 and so 31. Any alpha inside rgb is dropped.
    QString rgba(QRgb rgb, double opacity)
    {
        const QColor c = QColor::fromRgb(rgb);
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(static_cast<int>(opacity * 255 + 0.5));
    }

    QString hex(QRgb rgb)
    {
        return QColor::fromRgb(rgb).name();
    }

} // namespace

QString appStyleSheet(const app::AppTheme& theme)
{
    using namespace app::BrandColor;
    // The kind decides only the font family, which goes into the push button and tab rules;
    // nothing else here reads the theme.
    const bool full = theme.kind == app::ThemeKind::full;
    // The full theme sets "Inter" on controls whose font the sheet sizes.
    const QString family
        = full ? QStringLiteral("font-family: \"Inter\", \"Noto Sans Devanagari\";") : QString();
    // An attribute such as [variant="text"] weighs as much as a state such as :hover. Moving a
    // variant's rule above the plain button's would therefore let the filled hover and pressed
    // backgrounds show through it.
    QStringList rules;
    rules << QStringLiteral("QToolTip { color: white; background: #616161; border: none;"
                            " padding: 4px 8px; border-radius: 4px; }");
    // Filled buttons: the default push button. White on saffron is 3.8:1, which
    // only large text may have: the label is bold, and 16 px bold counts as large.
    rules << QStringLiteral(
        "QPushButton { background: %1; color: white; border: none; border-radius: 12px;"
        " padding: 14px 24px; font-size: 16px; font-weight: 700; %2 }"
        "QPushButton:hover { background: #EF6C00; }"
        "QPushButton:pressed { background: #D84315; }"
        "QPushButton:disabled { background: %3; color: %4; }")
                 .arg(hex(Saffron), family, rgba(Ink, 0.12), rgba(Ink, 0.38));
    // The radius of 12 and the bold weight still come from the plain button's rule, as only what
    // differs is set here. The hover rule has both an attribute and a state, so it outweighs the
    // filled button's orange hover. A variant changed after the widget was styled shows only once
    // the style is polished again.
    rules << QStringLiteral(
        "QPushButton[variant=\"outlined\"] { background: transparent; color: %1;"
        " border: 1px solid %1; padding: 10px 20px; font-size: 14px; }"
        "QPushButton[variant=\"outlined\"]:hover { background: %2; }"
        "QPushButton[variant=\"outlined\"]:disabled { color: %3; border-color: %4; }")
                 .arg(hex(Maroon), rgba(Maroon, 0.08), rgba(Ink, 0.38), rgba(Ink, 0.12));
    // Buttons in a QDialogButtonBox look like text buttons without setting the property, matched
    // by their parent. Saffron alone is the brand colour, used for the hover tint; the label takes
    // the AccentText shade, which has to be qualified to be told from it.
    rules << QStringLiteral(
        "QPushButton[variant=\"text\"], QDialogButtonBox QPushButton { background: transparent;"
        " color: %1; border: none; padding: 8px 12px; font-size: 14px; border-radius: 16px; }"
        "QPushButton[variant=\"text\"]:hover, QDialogButtonBox QPushButton:hover { background: %2; "
        "}"
        "QPushButton[variant=\"text\"]:disabled { color: %3; background: transparent; }"
        "QPushButton[variant=\"destructive\"] { background: transparent; color: %4; border: none;"
        " padding: 8px 12px; font-size: 14px; border-radius: 16px; }"
        "QPushButton[variant=\"destructive\"]:hover { background: %5; }")
                 .arg(hex(AccentText::Saffron), rgba(Saffron, 0.08), rgba(Ink, 0.38), hex(ErrorRed),
                     rgba(ErrorRed, 0.08));
    // The padding of 6 and the focus rule's numbers below belong together: 6 without a border
    // equals 4 plus a 2 pixel ring. The filled button keeps 14 as 12 + 2 and the outlined one 1 +
    // 10 as 2 + 9, so a change of padding here or above needs the same change there.
    rules << QStringLiteral(
        "QToolButton { background: transparent; border: none; border-radius: 20px;"
        " padding: 6px; }"
        "QToolButton:hover { background: %1; }"
        "QToolButton:pressed { background: %2; }")
                 .arg(rgba(Ink, 0.06), rgba(Ink, 0.12));
    // Keyboard focus: a 2-pixel ring in the theme on every button; the padding
    // shrinks by as much, so nothing moves. On a filled button the ring is ink.
    // The ring is the one sign of focus: the style's own dotted frame inside
    // it is switched off (outline).
    rules << QStringLiteral(
        "QPushButton:focus, QToolButton:focus { outline: none; }"
        "QPushButton:focus { border: 2px solid %1; padding: 12px 22px; }"
        "QPushButton[variant=\"outlined\"]:focus { border: 2px solid %2; padding: 9px 19px; }"
        "QPushButton[variant=\"text\"]:focus, QPushButton[variant=\"destructive\"]:focus,"
        " QDialogButtonBox QPushButton:focus { border: 2px solid %2; padding: 6px 10px; }"
        "QToolButton:focus { border: 2px solid %2; padding: 4px; }"
        "QTabBar::tab:focus { border: 2px solid %2; }")
                 .arg(hex(Ink), focusRingColor().name());
    // Text inputs: filled white, sand border of radius 12, saffron 2-pixel focus.
    const QString inputs = QStringLiteral(
        "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit,"
        " QDateTimeEdit, QComboBox");
    // The list of classes fills %1 as the whole selector. Border and padding add up to 10 by 12
    // pixels on each side, which the focus rule has to match.
    rules << QStringLiteral(
        "%1 { background: white; color: %2; border: 1px solid %3;"
        " border-radius: 12px; padding: 9px 11px; selection-background-color: %4;"
        " selection-color: %2; }")
                 .arg(inputs, hex(Ink), hex(InputBorder), rgba(LightSaffron, 0.35));
    // A state applies to one selector and not to a list, so the classes are written out again with
    // :focus; a class added to the list above must be added here too. The thicker border is taken
    // from the padding: 1 + 9 becomes 2 + 8, and 1 + 11 becomes 2 + 10.
    rules << QStringLiteral(
        "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus,"
        " QDoubleSpinBox:focus, QDateEdit:focus, QTimeEdit:focus,"
        " QDateTimeEdit:focus, QComboBox:focus { border: 2px solid %1;"
        " padding: 8px 10px; }")
                 .arg(hex(Saffron));
    // The popup list is a view of its own inside the combo box, so it needs its own colours; an
    // outline of 0 removes the frame around its current row.
    rules << QStringLiteral("QComboBox::drop-down { border: none; width: 28px; }"
                            "QComboBox QAbstractItemView { background: white; border: 1px solid %1;"
                            " selection-background-color: %2; selection-color: %3; outline: 0; }")
                 .arg(hex(Sand), rgba(LightSaffron, 0.25), hex(Ink));
    // Tab bars: saffron label (its small-text shade) and indicator, semi-bold labels.
    rules << QStringLiteral(
        "QTabBar::tab { background: transparent; color: %1; padding: 12px 16px;"
        " border: none; border-bottom: 2px solid transparent; font-weight: 600; %3 }"
        "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %5; }"
        "QTabBar::tab:hover { background: %4; }"
        "QTabWidget::pane { border: none; }")
                 .arg(hex(Slate), hex(AccentText::Saffron), family, rgba(Saffron, 0.06),
                     hex(Saffron));
    // Scroll bars: an always visible umber thumb of thickness 8.
    rules << QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
        "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }"
        "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 32px; }"
        "QScrollBar::handle:horizontal { background: %1; border-radius: 4px; min-width: 32px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
                 .arg(rgba(Umber, 0.55));
    // The radius is half the height of 4, which rounds the ends fully on both the track and the
    // filled part.
    rules << QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px;"
                            " max-height: 4px; text-align: center; }"
                            "QProgressBar::chunk { background: %2; border-radius: 2px; }")
                 .arg(rgba(Saffron, 0.18), hex(Saffron));
    // The selected state is the row under the mouse or reached by the keyboard. Border and
    // separator share the sand colour through %1.
    rules << QStringLiteral("QMenu { background: white; border: 1px solid %1; border-radius: 8px;"
                            " padding: 4px 0; }"
                            "QMenu::item { padding: 12px 24px; color: %2; }"
                            "QMenu::item:selected { background: %3; }"
                            "QMenu::separator { height: 1px; background: %1; margin: 7px 0; }")
                 .arg(hex(Sand), hex(Ink), rgba(Ink, 0.06));
    // A divider is a QFrame whose role property says so; its thickness is not set here. The child
    // selectors reach the viewport's direct children, the scrolled page itself, so what lies
    // behind the area shows through while widgets deeper in the page keep their own backgrounds.
    rules << QStringLiteral("QFrame[role=\"divider\"] { background: %1; border: none; }"
                            "QScrollArea { background: transparent; border: none; }"
                            "QScrollArea > QWidget > QWidget { background: transparent; }")
                 .arg(hex(Sand));
    rules << QStringLiteral("QCheckBox, QRadioButton { color: %1; spacing: 8px; }").arg(hex(Ink));
    // A class name in a selector matches derived classes as well, so dialogs of any subclass are
    // white.
    rules << QStringLiteral("QDialog { background: white; }");
    return rules.join(QLatin1Char('\n'));
}

} // namespace velari::screens
