#include "screens/kit/navigation/dialog_focus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

namespace velari::screens {

namespace {

    // The control that had the focus when its dialog was shown, kept as a
    // child of the dialog.
    class Opener : public QObject {
    public:
        Opener(QWidget* dialog, QWidget* control)
            : QObject(dialog)
            , control(control)
        {
            setObjectName(QLatin1String(Name));
        }
        static constexpr const char* Name = "velariDialogOpener";
        QPointer<QWidget> control;
    };

    Opener* openerOf(const QWidget* dialog)
    {
        for (QObject* child :
            dialog->findChildren<QObject*>(QLatin1String(Opener::Name), Qt::FindDirectChildrenOnly))
            if (auto* opener = dynamic_cast<Opener*>(child)) return opener;
        return nullptr;
    }

    // Dialogs are windows; the bottom sheet is a layer inside its window.
    bool isDialog(const QWidget& widget)
    {
        return (widget.isWindow() && qobject_cast<const QDialog*>(&widget) != nullptr)
            || widget.objectName() == QLatin1String("bottomSheet");
    }

} // namespace

FocusReturnsFromDialogs::FocusReturnsFromDialogs(QObject* parent)
    : QObject(parent)
{
}

bool FocusReturnsFromDialogs::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide)
        || !watched->isWidgetType())
        return false;
    auto* dialog = static_cast<QWidget*>(watched);
    if (!isDialog(*dialog)) return false;
    if (event->type() == QEvent::Show) {
        // Shown before it takes the focus: the focus is still the opener's.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || dialog->isAncestorOf(focus) || focus == dialog) return false;
        if (Opener* opener = openerOf(dialog))
            opener->control = focus;
        else
            new Opener(dialog, focus);
        return false;
    }
    Opener* opener = openerOf(dialog);
    if (opener == nullptr || !opener->control) return false;
    // After Qt has moved the focus on from the closing dialog.
    QPointer<QWidget> control = opener->control;
    QTimer::singleShot(0, control, [control] {
        if (!control || !control->isVisible() || !control->isEnabled()) return;
        QWidget* focus = QApplication::focusWidget();
        // Another dialog shown meanwhile keeps its own focus.
        if (focus != nullptr && focus != control && isDialog(*focus->window())) return;
        control->setFocus(Qt::OtherFocusReason);
    });
    return false;
}

void scrollFocusIntoView(QWidget* widget)
{
    constexpr int Margin = 16;
    for (QWidget* w = widget != nullptr ? widget->parentWidget() : nullptr; w != nullptr;
         w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        // A list view scrolls its own rows; only a page's scroll areas move.
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget))
            continue;
        area->ensureWidgetVisible(widget, Margin, Margin);
    }
}

void installFocusScrollsIntoView(QApplication& application)
{
    static const char* const Installed = "velariFocusScrollsIntoView";
    if (application.property(Installed).toBool()) return;
    application.setProperty(Installed, true);
    QObject::connect(
        &application, &QApplication::focusChanged, &application, [](QWidget*, QWidget* now) {
            if (now != nullptr) scrollFocusIntoView(now);
        });
}

void installFocusReturnsFromDialogs(QApplication& application)
{
    if (application.findChild<FocusReturnsFromDialogs*>(QString(), Qt::FindDirectChildrenOnly)
        != nullptr)
        return;
    application.installEventFilter(new FocusReturnsFromDialogs(&application));
}

} // namespace velari::screens

#include "moc_dialog_focus.cpp"
