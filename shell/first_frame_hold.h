#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace velari::shell {

// Keeps widgets from painting until it is released: each keeps its place in
// the layout, and its parent's background shows where it will be. The shell
// holds the texts whose font faces its first frame does without, so that the
// frame rasterises the glyphs of a few faces only; the frame after the
// release shows them. Widgets added inside a held one later are not held.
// Where a picture of the settled window is at hand (the frame an earlier
// start kept), a held widget shows its part of it instead, so that the first
// frame shows those texts as the settled window does, at the cost of a copy.
class FirstFrameHold final : public QObject {
public:
    explicit FirstFrameHold(QObject* parent = nullptr);

    // The widget and everything in it now; nothing once released.
    void hold(QWidget& widget);
    // Lets every held widget paint again and asks for its paint. Idempotent.
    void release();
    // Until the release, each held widget paints its part of picture, a
    // picture of window (an ancestor of every held widget) at the picture's
    // device pixel ratio. A picture of another size is not used.
    void showHeldFrom(QImage picture, const QWidget& window);
    // Runs draw (a grab, say) with the held widgets painting themselves, so
    // that the picture shows the texts the screen still holds back.
    void paintingThemselves(const std::function<void()>& draw);
    [[nodiscard]] bool isReleased() const { return m_released; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Paints widget's part of the picture; false where it has none.
    bool paintFromPicture(QWidget& widget) const;

    std::vector<QPointer<QWidget>> m_held;
    QImage m_picture;
    QPointer<const QWidget> m_window;
    bool m_released = false;
    bool m_paintingThemselves = false;
};

} // namespace velari::shell
