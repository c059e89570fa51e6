/*
 * Filters the events of a widget and of its window, and moves the second filter along when the
 * window changes. The callback must not be empty, and it also runs on height-only resizes and on
 * each show of the widget.
 */
#include "screens/kit/layout/window_width_watcher.h"

#include <QEvent>
#include <QWidget>

namespace velari::screens {

WindowWidthWatcher::WindowWidthWatcher(QWidget* widget, std::function<void()> onChange)
    : QObject(widget)
    , m_widget(widget)
    , m_onChange(std::move(onChange))
{
    widget->installEventFilter(this);
    attach();
}

void WindowWidthWatcher::attach()
{
    QWidget* window = m_widget->window();
    if (window == m_window) return;
    // When the widget was its own window, its filter stays: it still has to report parent changes
    // and shows.
    if (m_window && m_window != m_widget) m_window->removeEventFilter(this);
    m_window = window;
    if (window != m_widget) window->installEventFilter(this);
}

bool WindowWidthWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::ParentChange) {
        attach();
        m_onChange();
    } else if (watched == m_widget && event->type() == QEvent::Show) {
        attach(); // an ancestor may have moved to another window
        m_onChange();
    } else if (watched == m_window && event->type() == QEvent::Resize) {
        m_onChange();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velari::screens

#include "moc_window_width_watcher.cpp"
