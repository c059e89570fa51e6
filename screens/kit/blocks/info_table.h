#pragma once

#include "screens/kit/theme/icons.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace velari::screens {

struct InfoTableRow {
    Icon icon;
    QString label;
    QString value;
};

// Two columns from 400 logical pixels of available width, else one.
[[nodiscard]] constexpr int infoTableColumns(double availableWidth)
{
    return availableWidth >= 400.0 ? 2 : 1;
}
inline constexpr int InfoTableGap = 8;
// The grid's height for a width: tiles of width-to-height 2.4 (two columns) or
// 3.2 (one), 8 apart; no rows, no height.
[[nodiscard]] double infoTableHeight(double availableWidth, int rowCount);

// One fact tile: an icon, a small label and its value on one line (cut with an
// ellipsis, the whole value then as tooltip), on a rounded sand tile.
class InfoTile final : public QWidget {
public:
    InfoTile(const InfoTableRow& row, QWidget* parent, int verticalMargin = 8);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_value = nullptr;
    QString m_fullValue;
};

// A grid of fact tiles sized to its content; it never scrolls, so many can
// stand in one scrolling page.
class InfoTable : public QWidget {
    Q_OBJECT
public:
    explicit InfoTable(std::vector<InfoTableRow> rows, QWidget* parent = nullptr);

    [[nodiscard]] int columnCount() const { return infoTableColumns(width()); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> m_tiles;
};

} // namespace velari::screens
