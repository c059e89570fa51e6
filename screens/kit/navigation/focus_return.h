#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace velari::screens {

// While a dialog is open the keys belong to it; when it closes they go back
// to the control that had them when it opened (if it is still shown), not to
// whatever the window would pick first. Made before the dialog opens; gives
// the focus back when it goes out of scope.
class FocusReturn {
public:
    FocusReturn()
        : m_opener(QApplication::focusWidget())
    {
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn() { giveBack(); }

    void giveBack() const
    {
        if (m_opener && m_opener->isVisible()) m_opener->setFocus(Qt::PopupFocusReason);
    }

private:
    QPointer<QWidget> m_opener;
};

} // namespace velari::screens
