#include "screens/kit/navigation/shown_page_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velari::screens {

namespace {

    bool isKeyEvent(QEvent::Type type)
    {
        return type == QEvent::KeyPress || type == QEvent::KeyRelease
            || type == QEvent::ShortcutOverride || type == QEvent::InputMethod;
    }

    // The window's focused control if it is shown, else the first shown
    // control of its focus chain that takes the keyboard.
    QWidget* shownFocusTarget(QWidget* window)
    {
        if (QWidget* focused = window->focusWidget(); focused != nullptr && focused->isVisible())
            return focused;
        for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window;
             w = w->nextInFocusChain()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0)
                return w;
        }
        return nullptr;
    }

} // namespace

KeysOnlyToShownPages::KeysOnlyToShownPages(QObject* parent)
    : QObject(parent)
{
}

bool KeysOnlyToShownPages::eventFilter(QObject* watched, QEvent* event)
{
    if (!isKeyEvent(event->type()) || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isVisible()) return false;
    // Only a key sent to the hidden control that holds the focus is moved. A
    // key a control passed on to its parents (a line edit's Return after it
    // moved the page on) goes up its own way, never to another control.
    if (widget != QApplication::focusWidget()) return false;
    QWidget* window = widget->window();
    if (window == widget || !window->isVisible()) return false;
    // The hidden control gives the focus up first, so that the window's
    // focus falls on something shown.
    if (widget->hasFocus()) widget->clearFocus();
    QWidget* target = shownFocusTarget(window);
    if (target == nullptr || target == widget) return true;
    target->setFocus(Qt::OtherFocusReason);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        QKeyEvent moved(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
            static_cast<quint16>(key.count()));
        QCoreApplication::sendEvent(target, &moved);
    }
    return true;
}

void installKeysOnlyToShownPages(QApplication& application)
{
    if (application.findChild<KeysOnlyToShownPages*>(QString(), Qt::FindDirectChildrenOnly)
        != nullptr)
        return;
    application.installEventFilter(new KeysOnlyToShownPages(&application));
}

} // namespace velari::screens

#include "moc_shown_page_keys.cpp"
