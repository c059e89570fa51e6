/*
 * Draws the on/off switch and builds the rows around it. A tile passes clicks on its text or
 * margins to its switch, whose clicked signal then runs the tile's callback, so mouse and keyboard
 * share one path. Values set from code change the switch without running that callback.
 */
#include "screens/home/settings/settings_controls.h"

#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velari::screens {

SettingsSwitch::SettingsSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    clickOnEnter(this);
}

QSize SettingsSwitch::sizeHint() const
{
    return { 44, 24 };
}

void SettingsSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the hinted 44 by 24 the track is 42 by 20 with radius 10, and the thumb is 16 across: its
    // left edge is at 3 when off and at 25 when on (43 - 2 - 16).
    const QRectF track = QRectF(rect()).adjusted(1, 2, -1, -2);
    const double radius = track.height() / 2.0;
    const QColor on(app::BrandColor::Saffron);
    const QColor off = appColorsOf(this).border;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? on : off);
    if (!isEnabled()) painter.setOpacity(0.4);
    painter.drawRoundedRect(track, radius, radius);
    const double thumb = track.height() - 4.0;
    const double x = isChecked() ? track.right() - 2.0 - thumb : track.left() + 2.0;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2.0, thumb, thumb));
    // Restores full opacity so the dimming of a disabled switch ends with the thumb.
    painter.setOpacity(1.0);
    paintFocusRingIfFocused(painter, *this, QRectF(rect()), height() / 2.0);
}

SwitchTile::SwitchTile(const QString& title, const QString& subtitle,
    std::function<void(bool)> onToggled, QWidget* parent)
    : QWidget(parent)
    , m_switch(new SettingsSwitch(this))
{
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const app::AppColors colors = appColorsOf(this);
    m_title = makeLabel(title, app::bodyTextStyle(colors.textPrimary, 14), this);
    m_title->setWordWrap(true);
    texts->addWidget(m_title);
    if (!subtitle.isEmpty()) {
        QLabel* sub = makeLabel(subtitle, secondaryTextStyle(12), this);
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_switch->setAccessibleName(title);
    // Listens to clicked and not toggled: setChecked emits toggled as well, and a refresh from the
    // settings would then call back as if the user had acted.
    connect(m_switch, &QAbstractButton::clicked, this, [onToggled](bool checked) {
        if (onToggled) onToggled(checked);
    });
}

void SwitchTile::setChecked(bool checked)
{
    m_switch->setChecked(checked);
}

bool SwitchTile::isChecked() const
{
    return m_switch->isChecked();
}

QString SwitchTile::title() const
{
    return m_title->text();
}

void SwitchTile::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the tile is ignored, so dragging off cancels the click. The switch accepts
    // its own left clicks, so they do not arrive here and toggle it twice.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_switch->click();
    QWidget::mouseReleaseEvent(event);
}

QWidget* makeSettingsCaption(const QString& text, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 10);
    QLabel* label = makeLabel(text, secondaryTextStyle(11), box);
    // Wrapping lets a long caption grow downwards instead of widening the card.
    label->setWordWrap(true);
    column->addWidget(label);
    return box;
}

} // namespace velari::screens

#include "moc_settings_controls.cpp"
