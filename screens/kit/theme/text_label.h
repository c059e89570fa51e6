#pragma once

#include <QLabel>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace velari::screens {

class ShapedText;

// A QLabel for plain text that shapes its text once instead of at every
// asking, and measures and paints what QLabel measures and paints. Layouts
// ask a label its size hints and a word-wrapped one its height for a width
// again and again, and a QLabel shapes its text anew each time, and again at
// every paint: for a page of cards that is most of its layout and half of
// its painting. The shaped text is kept until the text or the looks change;
// a label of another kind (rich text, a pixmap, selectable text, a script
// written right to left) is QLabel's.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent = nullptr);
    explicit TextLabel(const QString& text, QWidget* parent = nullptr);
    ~TextLabel() override;

    // Lets the user select the text with the mouse. QLabel lays selectable
    // text out in a text document, several times the work of plain text: the
    // document is made at the first press on the label, and the label keeps
    // the plain text's measures, so nothing moves when it is.
    void setSelectableByMouse();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What QLabel's measures read besides the font and the style, which
    // arrive as change events.
    struct Looks {
        QString text;
        bool wordWrap = false;
        Qt::Alignment alignment;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        QSize minimumSize;
        int maximumWidth = 0;
        QMargins contents;
        Qt::TextFormat format = Qt::AutoText;
        Qt::TextInteractionFlags interaction;
        bool pixmap = false;
        friend bool operator==(const Looks&, const Looks&) = default;
    };
    [[nodiscard]] Looks looks() const;
    // Drops what was measured when the looks changed.
    void revalidate() const;
    // Drops every measure.
    void forgetMeasures() const;
    // Plain text measured by the font alone: no frame, indent or buddy.
    [[nodiscard]] bool isPlainText() const;
    [[nodiscard]] bool hasTextControl() const;
    // The text is laid out here rather than by QLabel.
    [[nodiscard]] bool laysOutItself() const;
    [[nodiscard]] ShapedText& shaped() const;
    // The label's alignment and wrapping as QLabel hands them to drawText.
    [[nodiscard]] int textFlags() const;
    // The label's size at a width, as QLabel measures it (-1: its own choice).
    [[nodiscard]] QSize sizeForWidth(int width) const;

    static constexpr int Kept = 8;
    mutable Looks m_looks;
    bool m_selectableOnDemand = false;
    mutable std::unique_ptr<ShapedText> m_shaped;
    mutable std::optional<QSize> m_sizeHint;
    mutable std::optional<QSize> m_minimumSizeHint;
    mutable std::array<std::pair<int, int>, Kept> m_heights {}; // width, height
    mutable int m_count = 0;
    mutable int m_next = 0;
};

} // namespace velari::screens
