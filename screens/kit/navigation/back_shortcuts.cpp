#include "screens/kit/navigation/back_shortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace velari::screens {

void addBackShortcuts(QWidget* page, QAbstractButton* back)
{
    if (page == nullptr || back == nullptr) return;
    QPointer<QAbstractButton> button(back);
    auto goBack = [button] {
        if (button && button->isEnabled() && QApplication::activePopupWidget() == nullptr)
            button->click();
    };
    // The platform's Back is often Alt+Left itself: one shortcut a key, or
    // Qt would find them ambiguous and run neither.
    QList<QKeySequence> sequences { QKeySequence(Qt::Key_Escape),
        QKeySequence(Qt::ALT | Qt::Key_Left) };
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Back))
        if (!sequences.contains(keys)) sequences << keys;
    for (const QKeySequence& keys : sequences) {
        auto* shortcut = new QShortcut(keys, page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, page, goBack);
    }
}

} // namespace velari::screens
