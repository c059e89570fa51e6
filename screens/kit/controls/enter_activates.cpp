/*
 * Filters key presses for the whole application and turns a plain Return or Enter on the focused
 * button into a click. Whatever fails a check returns false and keeps Qt's usual handling.
 */
#include "screens/kit/controls/enter_activates.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace velari::screens {

namespace {

    // Outside dialogs too, a push button that is default or auto-default is left to Qt.
    bool clicksOnEnter(const QAbstractButton& button)
    {
        if (qobject_cast<const QCheckBox*>(&button) != nullptr
            || qobject_cast<const QRadioButton*>(&button) != nullptr)
            return false;
        // A dialog's push buttons keep its Enter: the default button's.
        if (const auto* push = qobject_cast<const QPushButton*>(&button))
            return qobject_cast<const QDialog*>(push->window()) == nullptr && !push->autoDefault()
                && !push->isDefault();
        return true;
    }

} // namespace

EnterActivatesButtons::EnterActivatesButtons(QObject* parent)
    : QObject(parent)
{
}

bool EnterActivatesButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Ctrl+Enter passes on, and
    // a held key clicks only once.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key.isAutoRepeat())
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Only the button that has the focus: a key passed up to a parent is not its press.
    if (button == nullptr || !button->hasFocus() || !button->isEnabled() || !clicksOnEnter(*button))
        return false;
    // A click handler may delete the button, so nothing touches it after this.
    button->click();
    return true;
}

void installEnterActivatesButtons(QApplication& application)
{
    if (application.findChild<EnterActivatesButtons*>(QString(), Qt::FindDirectChildrenOnly)
        != nullptr)
        return;
    // As a child of the application it is owned by it, and the search above finds it on a later
    // call.
    application.installEventFilter(new EnterActivatesButtons(&application));
}

} // namespace velari::screens

#include "moc_enter_activates.cpp"
