/*
 * Turns a control into a labelled field with one line of help or error beneath it, and draws a row
 * that acts as a button. In FormField both setters only store their text and hand over to
 * refresh(), which alone decides what the line shows. PickerRow holds its value in the label
 * itself and does not choose anything: mouse and keyboard both end in clicked(), and whoever
 * handles that calls setValue() with the result.
 */
#include "screens/home/wizard/wizard_form.h"

#include "app/theme/app_colors.h"
#include "screens/kit/blocks/decorated_field.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velari::screens {

FormField::FormField(const QString& label, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , m_control(control)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new DecoratedField(label, control));
    m_line = makeLabel(QString(), secondaryTextStyle(12));
    m_line->setObjectName(QStringLiteral("fieldSupportingLine"));
    m_line->setWordWrap(true);
    m_line->setContentsMargins(12, 0, 12, 0);
    column->addWidget(m_line);
    // Needs m_line to exist. Both texts are still empty here, so this hides the line and a new
    // field takes no room for it.
    refresh();
}

void FormField::setSupportingText(const QString& text)
{
    m_supporting = text;
    refresh();
}

void FormField::setErrorText(const std::optional<QString>& text)
{
    m_error = text;
    refresh();
}

void FormField::refresh()
{
    // An error hides the supporting text without discarding it, so setErrorText(std::nullopt)
    // brings it back. An error that is set but empty still wins, and the line disappears.
    const bool error = m_error.has_value();
    m_line->setText(error ? *m_error : m_supporting);
    QPalette palette = m_line->palette();
    palette.setColor(QPalette::WindowText,
        QColor::fromRgb(error ? app::BrandColor::ErrorRed : app::BrandColor::Slate));
    m_line->setPalette(palette);
    m_line->setVisible(!m_line->text().isEmpty());
}

FormField* makeLineField(
    const QString& label, const QString& hint, const QString& objectName, QLineEdit** edit)
{
    auto* line = new QLineEdit;
    line->setObjectName(objectName);
    line->setPlaceholderText(hint);
    // The field is returned without a parent, so the caller has to place it in a layout. A null
    // `edit` is allowed when the line edit itself is not needed.
    if (edit) *edit = line;
    return new FormField(label, line);
}

PickerRow::PickerRow(const QString& title, char16_t iconGlyph, QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy the row would get no key events, and keyPressEvent could not make it
    // usable from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(makeLabel(
        title, app::bodyTextStyle(QColor::fromRgb(app::BrandColor::Ink), 15, QFont::Medium)));
    m_value = makeLabel(QString(), secondaryTextStyle(14));
    m_value->setObjectName(QStringLiteral("pickerValue"));
    text->addWidget(m_value);
    row->addLayout(text, 1);
    row->addWidget(
        makeIconLabel(Icon { iconGlyph }, 22, QColor::fromRgb(app::BrandColor::Saffron)));
}

void PickerRow::setValue(const QString& value)
{
    m_value->setText(value);
}

QString PickerRow::value() const
{
    return m_value->text();
}

void PickerRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Checked on release, so a press that is dragged off the row and let go outside does not
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PickerRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PickerRow::paintEvent(QPaintEvent*)
{
    if (!m_hovered && !hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Focus outranks hover: a row with both gets the stronger tint.
    painter.setBrush(app::withOpacity(app::BrandColor::Saffron, hasFocus() ? 0.08 : 0.05));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    paintFocusRingIfFocused(painter, *this, QRectF(rect()), 10);
}

void PickerRow::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    // paintEvent reads m_hovered, so a change has to request a repaint.
    update();
}

void PickerRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

} // namespace velari::screens

#include "moc_wizard_form.cpp"
