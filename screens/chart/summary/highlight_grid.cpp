/*
 * Places a fixed set of tiles in rows of constant height, with as many columns as the width
 * allows. The height it asks for and the placing on resize use the same column rule, so the rows
 * fit the height.
 */
#include "screens/chart/summary/highlight_grid.h"

#include <QRectF>

namespace velari::screens {

HighlightGrid::HighlightGrid(const std::vector<InfoTableRow>& rows, QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const InfoTableRow& row : rows)
        m_tiles.push_back(new InfoTile(row, this, 6));
}

int HighlightGrid::heightForWidth(int width) const
{
    if (m_tiles.empty()) return 0;
    const int columns = highlightGridColumns(width);
    // Rounds up, so a partly filled row counts: 7 tiles in 2 columns give (7 + 1) / 2 = 4 rows, 4
    // * 52 + 3 * 8 = 232 high.
    const int runs = (static_cast<int>(m_tiles.size()) + columns - 1) / columns;
    return runs * HighlightTileHeight + (runs - 1) * HighlightGridGap;
}

QSize HighlightGrid::sizeHint() const
{
    const int width = 480;
    return { width, heightForWidth(width) };
}

void HighlightGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int columns = columnCount();
    // At a width of 480 this gives (480 - 8) / 2 = 236.
    const double tileWidth
        = (width() - HighlightGridGap * (columns - 1)) / static_cast<double>(columns);
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int run = static_cast<int>(i) / columns;
        m_tiles[i]->setGeometry(QRectF(column * (tileWidth + HighlightGridGap),
            run * (HighlightTileHeight + HighlightGridGap), tileWidth, HighlightTileHeight)
                                    .toRect());
    }
}

} // namespace velari::screens

#include "moc_highlight_grid.cpp"
