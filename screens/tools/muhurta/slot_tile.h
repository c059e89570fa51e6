#pragma once

#include "screens/kit/actions/action_menu.h"

#include <QColor>
#include <QString>

#include <memory>

namespace velari::screens {

class ShapedText;

// One choghadiya or hora slot of a strip: its title in the colour of its
// quality over its time range, in a box tinted with that colour, with the
// slot's menu on a right click or a long press. The tile paints its box and
// both lines itself: a day shows forty slots, and a card holding two labels
// would be three widgets each to style, lay out and paint, and a quality
// given by a style sheet would polish them again whenever it changes.
class SlotTile : public ActionCard {
    Q_OBJECT
public:
    static constexpr int Padding = 10;
    static constexpr int MinimumWidth = 148;

    explicit SlotTile(QWidget* parent = nullptr);
    ~SlotTile() override;

    // Shows a slot, as wide as its whole title (but no narrower than the
    // others' MinimumWidth). titleShape, when given, is the title shaped in
    // titleFont(): the slots of a day share a handful of titles.
    void setSlot(const QString& title, const QString& range, QColor colour,
        std::shared_ptr<ShapedText> titleShape = nullptr);

    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] const QString& range() const { return m_range; }
    [[nodiscard]] QColor colour() const { return m_colour; }
    [[nodiscard]] QFont titleFont() const;
    [[nodiscard]] QFont rangeFont() const;
    // Where each line is drawn, as a column of the two would place them.
    [[nodiscard]] QRect titleRect() const;
    [[nodiscard]] QRect rangeRect() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A line's text, shaped when first drawn or measured.
    struct Line {
        std::shared_ptr<ShapedText> shaped;
        int height = -1;
    };
    [[nodiscard]] Line& line(Line& kept, const QString& text, const QFont& font) const;
    // The heights the column gives the title and the range.
    [[nodiscard]] std::pair<int, int> lineHeights() const;

    QString m_title;
    QString m_range;
    QColor m_colour;
    mutable Line m_titleLine;
    mutable Line m_rangeLine;
};

} // namespace velari::screens
