#include "screens/kit/controls/accessible_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTextDocumentFragment>

namespace velari::screens {

namespace {

    // The name this filter gave, so a later tool tip may replace it.
    constexpr const char* GivenNameProperty = "velariNameFromToolTip";

    void nameFromToolTip(QAbstractButton* button)
    {
        if (!button->text().trimmed().isEmpty()) return;
        // A name that differs from the one given here was set by the screen.
        const QString given = button->property(GivenNameProperty).toString();
        if (!button->accessibleName().isEmpty() && button->accessibleName() != given) return;
        // Tool tips may be rich text; a name is plain.
        const QString name
            = QTextDocumentFragment::fromHtml(button->toolTip()).toPlainText().trimmed();
        if (name.isEmpty()) return;
        button->setAccessibleName(name);
        button->setProperty(GivenNameProperty, name);
    }

} // namespace

AccessibleNames::AccessibleNames(QObject* parent)
    : QObject(parent)
{
}

bool AccessibleNames::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::ToolTipChange) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) nameFromToolTip(button);
    }
    return false;
}

void installAccessibleNames(QApplication& application)
{
    if (application.findChild<AccessibleNames*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    application.installEventFilter(new AccessibleNames(&application));
}

} // namespace velari::screens

#include "moc_accessible_names.cpp"
