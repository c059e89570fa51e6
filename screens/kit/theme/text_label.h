#pragma once

#include <QLabel>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace velari::screens {

// A QLabel for plain text that measures its text once instead of at every
// asking, and answers what QLabel answers. Layouts ask a label its size hints
// and a word-wrapped one its height for a width again and again, and a QLabel
// lays out and shapes its text anew each time: for a page of cards that is
// most of its layout. Kept until the text or the looks change; a label of
// another kind (rich text, a pixmap) asks QLabel.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent = nullptr);
    explicit TextLabel(const QString& text, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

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
    // The text on one line: its size as QLabel gives it for any width.
    [[nodiscard]] QSize lineSize() const;

    static constexpr int Kept = 8;
    mutable Looks m_looks;
    mutable std::optional<QSize> m_lineSize;
    mutable std::optional<int> m_lineTextWidth; // a wrapping label's text unbroken
    mutable std::optional<int> m_lineHeight; // and its height so
    mutable std::array<std::pair<int, int>, Kept> m_heights {}; // width, height
    mutable int m_count = 0;
    mutable int m_next = 0;
};

} // namespace velari::screens
