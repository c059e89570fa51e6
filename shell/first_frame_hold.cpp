#include "shell/first_frame_hold.h"

#include <QEvent>
#include <QWidget>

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
        if (!widget) continue;
        widget->removeEventFilter(this);
        // Its region counts as painted: it is drawn in the next frame.
        widget->update();
    }
    m_held.clear();
}

bool FirstFrameHold::eventFilter(QObject*, QEvent* event)
{
    return !m_released && event->type() == QEvent::Paint;
}

} // namespace velari::shell
