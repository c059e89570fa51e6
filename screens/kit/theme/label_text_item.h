#pragma once

#include <QFont>
#include <QLayoutItem>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFontMetrics;
class QPainter;
class QWidget;

namespace velari::screens {

class ShapedText;

// How a label measures its text at a width, less inset for its margins: at
// -1 a wrapping label chooses its own width (some 80 characters, up to
// widest, narrowed while the text keeps to a few lines) and one that does not
// wrap takes what the text needs. measure gives the text's bounds in a
// rectangle, with the label's flags.
[[nodiscard]] QSize labelTextSize(int width, bool wrap, int widest, int inset,
    const QFontMetrics& metrics, const std::function<QRect(const QRect&)>& measure);

// A plain text as a layout item that measures as a TextLabel of the text in
// a font would (its size hints, its height at a width when it wraps, its
// minimum), keeps the place a layout gives it and draws the text there as
// the label would paint it: a widget that paints several texts lays them
// out with Qt's layouts as labels, without a widget for each. An empty text
// takes no width (a label keeps a few pixels): where that matters, the
// owner gives the item its width.
class LabelTextItem final : public QLayoutItem {
public:
    LabelTextItem(const QWidget& owner, bool wrap);
    ~LabelTextItem() override;

    void setText(const QString& text, const QFont& font);
    [[nodiscard]] const QString& text() const { return m_text; }
    // A label's alignment and wrapping, as drawText takes them.
    [[nodiscard]] int flags() const;
    // Draws the text in its place, clipped to it, in the colour.
    void draw(QPainter& painter, QRgb colour) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override { return minimumHint(); }
    [[nodiscard]] QSize maximumSize() const override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] bool hasHeightForWidth() const override { return m_wrap; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    [[nodiscard]] QRect geometry() const override { return m_rect; }

private:
    [[nodiscard]] ShapedText* shapedText() const;
    [[nodiscard]] QRect bounds(const QRect& rect, int flags) const;
    [[nodiscard]] QSize minimumHint() const;
    [[nodiscard]] QSize sizeForWidth(int width) const;

    const QWidget& m_owner;
    bool m_wrap;
    QString m_text;
    QFont m_font;
    QRect m_rect;
    mutable std::unique_ptr<ShapedText> m_shaped;
    mutable std::optional<QSize> m_hint;
    mutable std::optional<QSize> m_minimum;
};

} // namespace velari::screens
