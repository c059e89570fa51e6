#pragma once

#include <QObject>

class QApplication;

namespace velari::screens {

// A mouse wheel over a drop-down, a spin box or a slider that does not have
// the keyboard focus scrolls the page around it and leaves the value alone:
// scrolling a long form never changes a setting by passing over it. A control
// with the focus takes the wheel as usual. Such controls no longer take the
// focus from the wheel itself.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    explicit WheelGuard(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the guard on the application once; later calls do nothing.
void installWheelGuard(QApplication& application);

} // namespace velari::screens
