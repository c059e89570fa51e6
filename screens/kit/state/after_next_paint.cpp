#include "screens/kit/state/after_next_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <utility>

namespace velari::screens {

namespace {

    using namespace std::chrono_literals;

    // Long enough for a frame on a busy machine; short enough that a window
    // that is never exposed does not keep its work for long.
    constexpr auto NoPaintWait = 500ms;

    class AfterNextPaint final : public QObject {
    public:
        AfterNextPaint(QWidget& widget, std::function<void()> action)
            : QObject(&widget)
            , m_action(std::move(action))
        {
            // A widget not on view has no frame to wait for. One just added to
            // a shown page is not visible yet, but will be in the next frame.
            const QWidget* window = widget.window();
            if (!window->isVisible() || !widget.isVisibleTo(window)) {
                QTimer::singleShot(0, this, [this] { fire(); });
                return;
            }
            // A container covered by its children may get no paint of its
            // own: the paint of any part of it counts.
            widget.installEventFilter(this);
            for (QWidget* part : widget.findChildren<QWidget*>())
                part->installEventFilter(this);
            QTimer::singleShot(NoPaintWait, this, [this] { fire(); });
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && !m_painted) {
                m_painted = true;
                // Queued behind the rest of this frame's painting and its flush.
                QTimer::singleShot(0, this, [this] { fire(); });
            }
            return false;
        }

    private:
        void fire()
        {
            if (!m_action) return;
            const auto action = std::exchange(m_action, nullptr);
            deleteLater();
            action();
        }

        std::function<void()> m_action;
        bool m_painted = false;
    };

} // namespace

void runAfterNextPaint(QWidget& widget, std::function<void()> action)
{
    new AfterNextPaint(widget, std::move(action));
}

} // namespace velari::screens
