#pragma once

#include <QWidget>

#include <vector>

namespace velari::screens {

// Analysis and dasha system tiles in rows that do not scroll by themselves:
// the column count follows the window and the grid's own width
// (analysisHubColumns), 10 pixels apart both ways, every tile as tall as the
// tallest tile's content.
class AnalysisTileGrid : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisTileGrid(QWidget* parent = nullptr);

    void addTile(QWidget* tile);
    [[nodiscard]] int columns() const;
    // The columns the grid takes at that width of its own, in its window now.
    [[nodiscard]] int columnsFor(int width) const;
    [[nodiscard]] const std::vector<QWidget*>& tiles() const { return m_tiles; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int tileHeightFor(int width, int columns) const;
    void placeTiles();

    std::vector<QWidget*> m_tiles;
};

} // namespace velari::screens
