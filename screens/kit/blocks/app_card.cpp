/*
 * Paints a card by hand and turns mouse, keyboard and hover events into a tap action or a context
 * menu. Enter and leave events go through setHovered, which runs an animation whose progress is
 * the one value behind both the border tint and the hover shadow. Taps need an action from
 * setOnTap, while right click and long press share openMenuAt. Layout and painting both rely on
 * shadowMargins, so the content stays inside the painted box.
 */
#include "screens/kit/blocks/app_card.h"

#include "app/theme/app_colors.h"
#include "screens/kit/blocks/box_shadow.h"
#include "screens/kit/theme/apply_theme.h"
#include "screens/kit/theme/focus_ring.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velari::screens {

namespace {

    QColor mix(const QColor& a, const QColor& b, double t)
    {
        // The cast truncates, so 0.5 is added to round: from 10 to 15 at t = 0.5 gives 12.5,
        // stored as 13.
        auto channel = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
        return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
            channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
    }

} // namespace

AppCard::AppCard(QMargins insets, QWidget* parent)
    : QWidget(parent)
    , m_body(new QVBoxLayout(this))
    , m_insets(insets)
    , m_hoverAnimation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_Hover);
    m_body->setSpacing(0);
    updateMargins();
    m_hoverAnimation->setDuration(150);
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_hoverProgress = v.toDouble();
        update();
    });
    // A non-null menu tells the watcher that the long press did open something.
    new LongPressWatcher(this, [this](const QPoint& pos) { return openMenuAt(pos) != nullptr; });
}

AppCard::AppCard(QWidget* child, QMargins insets, QWidget* parent)
    : AppCard(insets, parent)
{
    if (child != nullptr) m_body->addWidget(child);
}

QMargins AppCard::shadowMargins()
{
    // No side margin: card edges line up with the blocks beside and below them;
    // the shadows fall mostly downwards, so little of them is cut at the sides.
    return QMargins(0, 4, 0, 14);
}

void AppCard::setInsets(QMargins insets)
{
    m_insets = insets;
    updateMargins();
}

// Insets of 14 on each side give content margins of 19 at the top (4 + 14 + 1), 15 at the sides
// and 29 at the bottom.
void AppCard::updateMargins()
{
    // The one-pixel border sits inside the box, around the insets.
    m_body->setContentsMargins(shadowMargins() + m_insets + QMargins(1, 1, 1, 1));
}

void AppCard::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Tab reaches a tappable card; a click leaves the focus where it was.
    setFocusPolicy(m_onTap ? Qt::TabFocus : Qt::NoFocus);
    // A new focus policy does not take away focus already held, so a card that stops being
    // tappable gives it up here.
    if (!m_onTap && hasFocus()) clearFocus();
}

QMenu* AppCard::openMenuAt(const QPoint& globalPos)
{
    return showActionMenu(this, globalPos, m_actions);
}

void AppCard::setHovered(bool hovered)
{
    if (hovered == m_hovered) return;
    m_hovered = hovered;
    m_hoverAnimation->stop();
    // Starting from the current progress avoids a jump when the pointer turns back midway: leaving
    // at 0.4 runs from 0.4 down to 0. The early return above keeps a repeated call from restarting
    // the animation.
    m_hoverAnimation->setStartValue(m_hoverProgress);
    m_hoverAnimation->setEndValue(hovered ? 1.0 : 0.0);
    m_hoverAnimation->start();
}

QRectF AppCard::boxRect() const
{
    return QRectF(rect().marginsRemoved(shadowMargins()));
}

QColor AppCard::borderColor() const
{
    return mix(appColorsOf(this).border, app::withOpacity(app::BrandColor::Saffron, 0.35),
        m_hoverProgress);
}

// The card keeps only the pointer to place and reads it at each paint, so the item must stay alive
// until another call replaces it. A null place or a null icon paints nothing.
void AppCard::setPaintedIcon(QPixmap icon, QLayoutItem* place)
{
    m_icon = std::move(icon);
    m_iconPlace = place;
    update();
}

void AppCard::paintEvent(QPaintEvent*)
{
    const app::AppColors colors = appColorsOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    // Lets the shadow code leave out what the box will cover. With a translucent surface that gap
    // would show through, so the shadows are then drawn whole.
    const bool opaque = colors.surface.alpha() == 255 && painter.opacity() >= 1.0;
    paintBoxShadows(painter, box, Radius, cardShadows(), opaque);
    // At rest the progress is 0 and this call returns at once.
    paintBoxShadow(painter, box, Radius, cardHoverShadow(), m_hoverProgress, opaque);

    paintRoundedBox(painter, box, Radius, borderColor(), colors.surface);
    if (m_iconPlace != nullptr && !m_icon.isNull()) {
        // Read at paint time, so the icon follows the layout. A 24-pixel icon in a place 40 high
        // starts 8 pixels below its top; the device-independent size keeps this right for
        // high-density pixmaps.
        const QRect place = m_iconPlace->geometry();
        const QSize size = m_icon.deviceIndependentSize().toSize();
        style()->drawItemPixmap(&painter,
            QRect(place.left(), place.top() + (place.height() - size.height()) / 2, size.width(),
                size.height()),
            Qt::AlignLeft | Qt::AlignVCenter, m_icon);
    }
    if (m_pressed && m_onTap) {
        const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(app::withOpacity(app::BrandColor::Saffron, 0.08));
        painter.drawRoundedRect(edge, Radius, Radius);
    }
    if (m_onTap) paintFocusRingIfFocused(painter, *this, box, Radius);
}

void AppCard::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void AppCard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void AppCard::mousePressEvent(QMouseEvent* event)
{
    if (m_onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    // An ignored press goes on to the parent widget, so a card without a tap action does not
    // swallow clicks.
    event->ignore();
}

void AppCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    // Reset before the action runs, because no member may be touched once the action has deleted
    // the card. Releasing outside the box, even on the shadow margin, cancels the tap.
    m_pressed = false;
    update();
    if (event->button() == Qt::LeftButton && boxRect().contains(event->position()) && m_onTap) {
        auto onTap = m_onTap; // the action may replace or delete this card
        onTap();
    }
}

void AppCard::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries KeypadModifier, so that one is masked out below; with Ctrl,
    // Shift or Alt held the key does not tap. Auto-repeat is skipped so that holding the key down
    // taps once.
    const int key = event->key();
    const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Only the card's own press: a key a focused child left unhandled comes up here too.
    if (m_onTap && activates && hasFocus() && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        auto onTap = m_onTap; // the action may replace or delete this card
        onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppCard::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a menu the event is left to the parent, which may have one of its own.
    if (openMenuAt(event->globalPos()) == nullptr) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace velari::screens

#include "moc_app_card.cpp"
