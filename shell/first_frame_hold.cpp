/*
 * Holds widgets back by filtering their paint events: a held paint is swallowed and, where a
 * fitting picture is set, the widget's part of it is drawn instead. Release is final: it removes
 * the filters, asks for fresh paints, and turns later calls to hold and showHeldFrom into no-ops.
 */
#include "shell/first_frame_hold.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace velari::shell {

FirstFrameHold::FirstFrameHold(QObject* parent)
    : QObject(parent)
{
}

void FirstFrameHold::hold(QWidget& widget)
{
    if (m_released) return;
    const auto add = [this](QWidget* w) {
        w->installEventFilter(this);
        m_held.emplace_back(w);
    };
    add(&widget);
    for (QWidget* part : widget.findChildren<QWidget*>())
        add(part);
}

void FirstFrameHold::release()
{
    if (m_released) return;
    m_released = true;
    for (const QPointer<QWidget>& widget : m_held) {
        // A held widget may have been deleted meanwhile; its pointer then reads null.
        if (!widget) continue;
        widget->removeEventFilter(this);
        // Its region counts as painted: it is drawn in the next frame.
        widget->update();
    }
    m_held.clear();
    m_picture = {};
}

void FirstFrameHold::showHeldFrom(QImage picture, const QWidget& window)
{
    if (m_released) return;
    m_picture = std::move(picture);
    m_window = &window;
}

void FirstFrameHold::paintingThemselves(const std::function<void()>& draw)
{
    // The earlier value is put back, so a nested call does not end the outer one's exemption.
    const bool before = std::exchange(m_paintingThemselves, true);
    draw();
    m_paintingThemselves = before;
}

bool FirstFrameHold::paintFromPicture(QWidget& widget) const
{
    if (m_picture.isNull() || !m_window || !m_window->isAncestorOf(&widget)) return false;
    const qreal ratio = m_picture.devicePixelRatio();
    if (m_picture.size() != (QSizeF(m_window->size()) * ratio).toSize()) return false;
    const QPointF at = widget.mapTo(m_window.data(), QPointF());
    // Logical to picture pixels: at a ratio of 2, a widget of 200 × 20 at (100, 40) takes the 400
    // × 40 part at (200, 80).
    const QRectF source(at * ratio, QSizeF(widget.size()) * ratio);
    QPainter painter(&widget);
    painter.drawImage(QRectF(widget.rect()), m_picture, source);
    return true;
}

bool FirstFrameHold::eventFilter(QObject* watched, QEvent* event)
{
    if (m_released || m_paintingThemselves || event->type() != QEvent::Paint) return false;
    if (auto* widget = qobject_cast<QWidget*>(watched)) paintFromPicture(*widget);
    // Swallowed even when nothing was drawn, which leaves the parent's background showing.
    return true;
}

} // namespace velari::shell
