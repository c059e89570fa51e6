#pragma once

#include "screens/kit/actions/action_menu.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <tuple>
#include <vector>

class QMenu;

namespace velari::screens {

class ShapedText;

// What a slot of a strip shows, and its menu.
struct SlotTileText {
    QString title;
    QString range;
    QColor colour;
    std::vector<ActionMenuItem> items;
};

// A day's choghadiya or hora slots side by side, one painted widget for the
// whole row: each slot a box tinted with the colour of its quality, its
// title in that colour over its time range, at least 148 pixels wide and as
// wide as its whole title, 8 pixels between the boxes. Each slot keeps its
// tooltip, accessible name and menu (a right click or a long press over it).
// A day shows forty slots: a widget each would be forty to style, lay out
// and show.
class SlotTileRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Padding = 10;
    static constexpr int MinimumWidth = 148;
    static constexpr int Spacing = 8;

    explicit SlotTileRow(QWidget* parent = nullptr);
    ~SlotTileRow() override;

    void setSlots(std::vector<SlotTileText> entries);

    [[nodiscard]] int count() const { return static_cast<int>(m_slots.size()); }
    [[nodiscard]] const QString& title(int slot) const { return at(slot).text.title; }
    [[nodiscard]] const QString& range(int slot) const { return at(slot).text.range; }
    [[nodiscard]] QColor colour(int slot) const { return at(slot).text.colour; }
    [[nodiscard]] const std::vector<ActionMenuItem>& items(int slot) const
    {
        return at(slot).text.items;
    }
    // The title, a comma and the range (the title alone without a range).
    [[nodiscard]] QString accessibleName(int slot) const;
    [[nodiscard]] QFont titleFont() const;
    [[nodiscard]] QFont rangeFont() const;
    // A slot's box, and where its lines are drawn (as a column of the two
    // in the box's padding would place them), in the row's coordinates.
    [[nodiscard]] QRect tileRect(int slot) const;
    [[nodiscard]] QRect titleRect(int slot) const;
    [[nodiscard]] QRect rangeRect(int slot) const;
    // The slot whose box holds the point, or -1.
    [[nodiscard]] int slotAt(const QPoint& point) const;
    // Opens a slot's menu as a right click at globalPos would.
    QMenu* openMenuAt(const QPoint& globalPos);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A line's text, shaped when first drawn or measured.
    struct Line {
        std::shared_ptr<ShapedText> shaped;
        int height = -1;
    };
    struct Slot {
        SlotTileText text;
        int left = 0;
        int width = 0;
        Line title;
        Line range;
    };
    [[nodiscard]] const Slot& at(int slot) const
    {
        return m_slots.at(static_cast<std::size_t>(slot));
    }
    [[nodiscard]] Line& line(Line& kept, const QString& text, const QFont& font) const;
    // The heights the column gives a slot's title and range.
    [[nodiscard]] std::pair<int, int> lineHeights(const Slot& slot) const;
    [[nodiscard]] std::shared_ptr<ShapedText> titleShape(const QString& text, const QFont& font);
    void place();
    void paintSlot(QPainter& painter, Slot& slot) const;

    std::vector<Slot> m_slots;
    // The days' slots repeat a handful of titles, each shaped once.
    std::vector<std::tuple<QString, QFont, std::shared_ptr<ShapedText>>> m_titles;
};

} // namespace velari::screens
