/*
 * Frames a control and shows its focus: an event filter on the control sets m_focused and
 * recolours the label, and the repaint it asks for draws the border to match. The margins are
 * fixed, so the thicker border on focus does not move the contents.
 */
#include "screens/kit/blocks/decorated_field.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/accent_text.h"
#include "screens/kit/theme/apply_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velari::screens {

// The control must not be null. It becomes a child of the field, which then deletes it.
DecoratedField::DecoratedField(const QString& label, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , m_control(control)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 8, 4);
    column->setSpacing(0);
    m_label = makeLabel(label, secondaryTextStyle(12), this);
    column->addWidget(m_label);
    control->setParent(this);
    // The frame is ours; the control draws no border of its own.
    control->setStyleSheet(
        QStringLiteral("border: none; background: transparent; padding: 2px 0;"));
    control->installEventFilter(this);
    column->addWidget(control);
}

QString DecoratedField::label() const
{
    return m_label->text();
}

bool DecoratedField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        // The palette is copied, changed and set again, so the label's other colours stay as they
        // are.
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText,
            QColor::fromRgb(m_focused ? AccentText::Saffron : app::BrandColor::Slate));
        m_label->setPalette(palette);
        update();
    }
    // The event is only observed; passing it on lets the control handle its own focus as usual.
    return QWidget::eventFilter(watched, event);
}

void DecoratedField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = m_focused ? 2.0 : 1.0;
    const QColor color
        = m_focused ? QColor::fromRgb(app::BrandColor::Saffron) : appColorsOf(this).border;
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::white);
    // Half the pen width keeps the whole line inside the widget: 0.5 for the thin border, 1 for
    // the focused one.
    const double inset = width / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 12, 12);
}

} // namespace velari::screens

#include "moc_decorated_field.cpp"
