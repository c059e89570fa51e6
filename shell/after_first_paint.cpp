#include "shell/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace velari::shell {

AfterFirstPaint::AfterFirstPaint(
    QWidget& widget, std::function<void()> action, Qt::EventPriority priority)
    : QObject(&widget)
    , m_action(std::move(action))
    , m_priority(priority)
{
    // The widget itself may be covered by its children and get no paint:
    // the first paint of any part of it is its first frame.
    widget.installEventFilter(this);
    for (QWidget* part : widget.findChildren<QWidget*>())
        part->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::Paint || m_posted) return false;
    m_posted = true;
    // Delivered once the paint has reached the window.
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), m_priority);
    return false;
}

void AfterFirstPaint::customEvent(QEvent* event)
{
    if (event->type() != QEvent::User || !m_action) return;
    std::exchange(m_action, nullptr)();
}

} // namespace velari::shell
