/*
 * Lays out tiles by hand in equal rows, without a Qt layout. Column count, tile height and grid
 * height are all derived from the width, and heightForWidth and placeTiles use the same helpers,
 * so the height reported to a parent layout matches the one the tiles take. Adding a tile, a
 * resize and a change of window width each place all tiles again.
 */
#include "screens/chart/analysis/analysis_tile_grid.h"

#include "screens/chart/analysis/analysis_tiles.h"
#include "screens/kit/layout/responsive.h"
#include "screens/kit/layout/window_width_watcher.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace velari::screens {

namespace {
    constexpr int TileGap = 10;
}

AnalysisTileGrid::AnalysisTileGrid(QWidget* parent)
    : QWidget(parent)
{
    // The height is fixed by the width, so a parent layout has to ask heightForWidth; the policy
    // flag tells it to.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Crossing 1400 pixels of window width changes the columns even when the
    // grid keeps its own width.
    new WindowWidthWatcher(this, [this] {
        // The grid may get no resize event here, so it both announces its new size hint and moves
        // the tiles itself.
        updateGeometry();
        placeTiles();
    });
}

void AnalysisTileGrid::addTile(QWidget* tile)
{
    tile->setParent(this);
    m_tiles.push_back(tile);
    updateGeometry();
    placeTiles();
}

int AnalysisTileGrid::columnsFor(int width) const
{
    return analysisHubColumns(windowWidthOf(this), width);
}

int AnalysisTileGrid::columns() const
{
    return columnsFor(width());
}

// The tile width is rounded down, so texts are measured at a width no larger than the one
// placeTiles gives them and cannot need more lines than counted.
int AnalysisTileGrid::tileHeightFor(int width, int columns) const
{
    // Every tile as tall as the tallest content among them at that width: a
    // row reads as one band, and no tile stands empty below its texts.
    const int tileWidth = static_cast<int>((width - (columns - 1) * TileGap) / columns);
    int height = 0;
    for (const QWidget* tile : m_tiles) {
        const int content = tile->hasHeightForWidth() ? tile->heightForWidth(tileWidth)
                                                      : tile->sizeHint().height();
        height = std::max({ height, content, tile->minimumSizeHint().height() });
    }
    return height;
}

int AnalysisTileGrid::heightForWidth(int width) const
{
    if (m_tiles.empty()) return 0;
    const int columns = columnsFor(width);
    // Rounds up so that a part-filled row counts: 11 tiles in 4 columns give (11 + 3) / 4 = 3
    // rows.
    const int rows = (static_cast<int>(m_tiles.size()) + columns - 1) / columns;
    return rows * tileHeightFor(width, columns) + (rows - 1) * TileGap;
}

QSize AnalysisTileGrid::sizeHint() const
{
    const int width = std::max(this->width(), 320);
    return { width, heightForWidth(width) };
}

QSize AnalysisTileGrid::minimumSizeHint() const
{
    return { 200, 0 };
}

void AnalysisTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void AnalysisTileGrid::placeTiles()
{
    const int width = this->width();
    if (width <= 0 || m_tiles.empty()) return;
    const int columns = columnsFor(width);
    const double tileWidth = (width - (columns - 1) * TileGap) / static_cast<double>(columns);
    const int tileHeight = tileHeightFor(width, columns);
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        // Both edges are rounded from the exact position, so rounding errors do not add up. At
        // width 730 with 3 columns a tile is 236.67 wide: the lefts are 0, 247 and 493, the rights
        // 237, 483 and 730, and the last tile ends on the grid's edge.
        const int left = static_cast<int>(std::lround(column * (tileWidth + TileGap)));
        const int right = static_cast<int>(std::lround(column * (tileWidth + TileGap) + tileWidth));
        m_tiles[i]->setGeometry(left, row * (tileHeight + TileGap), right - left, tileHeight);
        // setParent leaves a widget hidden, so each tile has to be shown explicitly.
        m_tiles[i]->show();
    }
    // A new fixed height can resize the grid and lead back here through resizeEvent. The height
    // depends on the width and not on itself, so the next pass finds it equal and stops.
    const int height = heightForWidth(width);
    if (this->height() != height) setFixedHeight(height);
}

} // namespace velari::screens

#include "moc_analysis_tile_grid.cpp"
