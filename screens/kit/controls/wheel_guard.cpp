#include "screens/kit/controls/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace velari::screens {

namespace {

    // The controls whose value a wheel changes; scroll bars are what the
    // wheel is for and stay out.
    bool isValueControl(const QObject* object)
    {
        if (qobject_cast<const QScrollBar*>(object) != nullptr) return false;
        return qobject_cast<const QComboBox*>(object) != nullptr
            || qobject_cast<const QAbstractSpinBox*>(object) != nullptr
            || qobject_cast<const QAbstractSlider*>(object) != nullptr;
    }

    // The control the wheel is over: the watched widget or the control that
    // holds it (the line edit inside a spin box or an editable drop-down).
    QWidget* valueControlOf(QObject* watched)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        for (int depth = 0; widget != nullptr && depth < 2; ++depth) {
            if (isValueControl(widget)) return widget;
            widget = widget->parentWidget();
        }
        return nullptr;
    }

} // namespace

WheelGuard::WheelGuard(QObject* parent)
    : QObject(parent)
{
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && isValueControl(watched)) {
        // A wheel must not hand such a control the focus, or the next
        // notch would already change it.
        auto* control = static_cast<QWidget*>(watched);
        if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel) return false;
    QWidget* control = valueControlOf(watched);
    if (control == nullptr || control->hasFocus()) return false;
    for (QWidget* w = control->parentWidget(); w != nullptr; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (area == nullptr) continue;
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF at = area->viewport()->mapFromGlobal(wheel->globalPosition());
        QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
            wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
            wheel->source());
        QCoreApplication::sendEvent(area->viewport(), &forwarded);
        break;
    }
    event->accept();
    return true;
}

void installWheelGuard(QApplication& application)
{
    if (application.findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    application.installEventFilter(new WheelGuard(&application));
}

} // namespace velari::screens

#include "moc_wheel_guard.cpp"
