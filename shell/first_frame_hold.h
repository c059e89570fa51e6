#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace velari::shell {

// Keeps widgets from painting until it is released: each keeps its place in
// the layout, and its parent's background shows where it will be. The shell
// holds the texts whose font faces its first frame does without, so that the
// frame rasterises the glyphs of a few faces only; the frame after the
// release shows them. Widgets added inside a held one later are not held.
class FirstFrameHold final : public QObject {
public:
    explicit FirstFrameHold(QObject* parent = nullptr);

    // The widget and everything in it now; nothing once released.
    void hold(QWidget& widget);
    // Lets every held widget paint again and asks for its paint. Idempotent.
    void release();
    [[nodiscard]] bool isReleased() const { return m_released; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> m_held;
    bool m_released = false;
};

} // namespace velari::shell
