#pragma once

#include <QWidget>

#include <optional>

namespace velari::screens {

// Holds one child at the top centre of its space, no wider than the maximum
// width (default: contentMaxWidth of the window); the child may be narrower
// and its height is not limited. The box is as tall as the child needs.
class MaxWidthBox : public QWidget {
    Q_OBJECT
public:
    explicit MaxWidthBox(
        QWidget* child, std::optional<int> maxWidth = std::nullopt, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] int effectiveMaxWidth() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] int childWidthFor(int width) const;
    void placeChild();

    QWidget* m_child;
    std::optional<int> m_maxWidth;
};

} // namespace velari::screens
