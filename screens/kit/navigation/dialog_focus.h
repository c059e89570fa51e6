#pragma once

#include <QObject>

class QApplication;

namespace velari::screens {

// When a dialog or a bottom sheet closes, the keyboard focus goes back to
// the control that had it when the dialog was shown (the button that opened
// it), so the next key goes on from there. A control that is gone, hidden or
// disabled by then keeps whatever Qt chose instead.
class FocusReturnsFromDialogs : public QObject {
    Q_OBJECT
public:
    explicit FocusReturnsFromDialogs(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs it on the application once; later calls do nothing.
void installFocusReturnsFromDialogs(QApplication& application);

// The control that takes the keyboard focus is scrolled into view in every
// scroll area around it (innermost first), with a margin, so the focus never
// rests on a control out of sight. Installed once; later calls do nothing.
void installFocusScrollsIntoView(QApplication& application);

// Scrolls widget into view in each scroll area around it, as above.
void scrollFocusIntoView(QWidget* widget);

} // namespace velari::screens
