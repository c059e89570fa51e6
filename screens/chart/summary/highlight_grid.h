#pragma once

#include "screens/kit/blocks/info_table.h"

#include <QWidget>

#include <vector>

namespace velari::screens {

// Columns of the highlight tiles: 4 from 720 logical pixels of available
// width, 2 from 360, else 1.
[[nodiscard]] constexpr int highlightGridColumns(double availableWidth)
{
    return availableWidth >= 720.0 ? 4 : availableWidth >= 360.0 ? 2 : 1;
}
inline constexpr int HighlightTileHeight = 52;
inline constexpr int HighlightGridGap = 8;

// The fact tiles of the Highlights card: the look of an InfoTable's tiles
// (icon, small label over the value, cut with an ellipsis), but one line
// high at any width, so that a wide window shows them in compact rows
// instead of tiles that grow with their width.
class HighlightGrid : public QWidget {
    Q_OBJECT
public:
    explicit HighlightGrid(const std::vector<InfoTableRow>& rows, QWidget* parent = nullptr);

    [[nodiscard]] int columnCount() const { return highlightGridColumns(width()); }
    [[nodiscard]] const std::vector<QWidget*>& tiles() const { return m_tiles; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return { 0, 0 }; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> m_tiles;
};

} // namespace velari::screens
