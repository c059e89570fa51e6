#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace velari::screens {

// Calls back whenever the window that holds a widget changes width, also while
// the widget itself is hidden or keeps its own size, and when the widget moves
// to another window.
class WindowWidthWatcher : public QObject {
    Q_OBJECT
public:
    WindowWidthWatcher(QWidget* widget, std::function<void()> onChange);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();

    QWidget* m_widget;
    QPointer<QWidget> m_window;
    std::function<void()> m_onChange;
};

} // namespace velari::screens
