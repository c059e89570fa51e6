#pragma once

#include "screens/kit/theme/icons.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QHBoxLayout;

namespace velari::screens {

// The facts of "Panchang essentials" as one painted widget: each fact a
// cream tile of fixed width with its icon, a small name over its value
// (which wraps), the tiles wrapping into even columns. Each tile is laid
// out by the box layouts a widget of its own would have, its texts measured
// and drawn as their labels would, and its box drawn by the style sheet
// such a widget had: the same pixels, without the forty widgets to make,
// style, lay out and show.
class FactGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int TileWidth = 196;
    static constexpr int Spacing = 8;

    explicit FactGrid(const std::vector<Icon>& icons, QWidget* parent = nullptr);
    ~FactGrid() override;

    // The facts' names and values, in the icons' order (missing ones empty).
    void setFacts(const std::vector<std::pair<QString, QString>>& facts);

    [[nodiscard]] int count() const { return static_cast<int>(m_tiles.size()); }
    [[nodiscard]] QString name(int tile) const;
    [[nodiscard]] QString value(int tile) const;
    // A tile's box, and where its name and value are drawn, in the grid's
    // coordinates at its present width.
    [[nodiscard]] QRect tileRect(int tile) const;
    [[nodiscard]] QRect nameRect(int tile) const;
    [[nodiscard]] QRect valueRect(int tile) const;
    [[nodiscard]] QFont nameFont() const;
    [[nodiscard]] QFont valueFont() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Tile;
    // Lays the tiles out at a width; returns the height they take.
    int flow(int width, bool apply) const;
    // Places the tiles at the present width, unless they are so already.
    void layOut() const;
    void relayout();

    std::vector<std::unique_ptr<Tile>> m_tiles;
    QWidget* m_box; // never shown: the style sheet's tile whose box is drawn
    mutable int m_laidWidth = -1;
};

} // namespace velari::screens
