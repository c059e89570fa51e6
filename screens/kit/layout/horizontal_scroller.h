#pragma once

#include <QScrollArea>

namespace velari::screens {

// Lets a wide child (typically a table) scroll sideways. From a window width
// of 600, while more of the child lies to the right, a 28-pixel strip fades
// the right edge to 85 % white as a hint that more follows; the strip
// ignores the pointer.
class HorizontalScroller : public QScrollArea {
    Q_OBJECT
public:
    explicit HorizontalScroller(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] bool isEdgeFadeShown() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateFade();

    QWidget* m_fade;
};

} // namespace velari::screens
