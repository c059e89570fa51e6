#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace velari::shell {

// Runs an action once, just after a widget's first frame. Work queued behind
// that frame by others runs after an action of high priority, before one of
// normal priority.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& widget, std::function<void()> action,
        Qt::EventPriority priority = Qt::NormalEventPriority);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    std::function<void()> m_action;
    Qt::EventPriority m_priority;
    bool m_posted = false;
};

} // namespace velari::shell
