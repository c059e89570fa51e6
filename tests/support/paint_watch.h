#pragma once

// Runs a test's reading each time a widget (or a part of it) is painted, so a test can tell
// what was on view in a frame without waiting for time to pass. It may
// outlive the widget.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace velari::test {

class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> onPaint)
        : m_widget(&widget)
        , m_onPaint(std::move(onPaint))
    {
        widget.installEventFilter(this);
        for (QWidget* part : widget.findChildren<QWidget*>()) {
            part->installEventFilter(this);
            m_parts.emplace_back(part);
        }
    }
    ~PaintWatch() override
    {
        if (m_widget) m_widget->removeEventFilter(this);
        for (const QPointer<QWidget>& part : m_parts)
            if (part) part->removeEventFilter(this);
    }

    [[nodiscard]] int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_paints;
            if (m_onPaint) m_onPaint();
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::vector<QPointer<QWidget>> m_parts;
    std::function<void()> m_onPaint;
    int m_paints = 0;
};

} // namespace velari::test
