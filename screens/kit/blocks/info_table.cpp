/*
 * Lays out fact tiles in a grid whose height follows from its width. infoTableHeight() tells the
 * parent layout how much height a width needs, and InfoTable::resizeEvent() then places the tiles
 * by hand with the same columns, ratios and gap, so the two must be changed together. Each tile
 * shortens its own value when it is resized.
 */
#include "screens/kit/blocks/info_table.h"

#include "app/theme/app_colors.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velari::screens {

InfoTile::InfoTile(const InfoTableRow& row, QWidget* parent, int verticalMargin)
    : QWidget(parent)
    , m_fullValue(row.value)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, verticalMargin, 10, verticalMargin);
    layout->setSpacing(8);
    layout->addWidget(makeIconLabel(row.icon, 16, QColor::fromRgb(app::BrandColor::Umber), this), 0,
        Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->setAlignment(Qt::AlignVCenter);
    texts->addWidget(makeLabel(row.label, secondaryTextStyle(12), this));
    m_value = makeLabel(
        row.value, app::bodyTextStyle(appColorsOf(parent).textPrimary, 13, QFont::Medium), this);
    m_value->setMinimumWidth(0);
    // Ignoring the label's own width lets a long value be squeezed and cut, where it would
    // otherwise force the tile wider.
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_value);
    layout->addLayout(texts, 1);
}

void InfoTile::paintEvent(QPaintEvent*)
{
    const app::AppColors colors = appColorsOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1.0));
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void InfoTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // One line, cut with an ellipsis; the whole value is the tooltip then.
    const int available = std::max(0, m_value->width());
    // The cut starts from the full value each time, so a tile made wider again shows more of it.
    m_value->setText(m_value->fontMetrics().elidedText(m_fullValue, Qt::ElideRight, available));
    m_value->setToolTip(m_value->text() == m_fullValue ? QString() : m_fullValue);
}

double infoTableHeight(double availableWidth, int rowCount)
{
    // With no rows, runs would be 0 and the formula below would give -8, one gap too few.
    if (rowCount <= 0) return 0.0;
    const int columns = infoTableColumns(availableWidth);
    const double ratio = columns == 2 ? 2.4 : 3.2;
    const double tileWidth = (availableWidth - InfoTableGap * (columns - 1)) / columns;
    // Rounds up, so a last row that is only partly filled counts: 5 tiles in 2 columns take 3
    // runs.
    const int runs = (rowCount + columns - 1) / columns;
    return runs * (tileWidth / ratio) + (runs - 1) * InfoTableGap;
}

InfoTable::InfoTable(std::vector<InfoTableRow> rows, QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The tiles are children of the table, which deletes them; m_tiles only keeps their order.
    for (const InfoTableRow& row : rows)
        m_tiles.push_back(new InfoTile(row, this));
}

int InfoTable::heightForWidth(int width) const
{
    // At 480 wide, 4 tiles are 236 by 98.33 each, and two runs with a gap make 204.67. Rounding up
    // to 205 keeps the last run from being cut.
    return static_cast<int>(std::ceil(infoTableHeight(width, static_cast<int>(m_tiles.size()))));
}

QSize InfoTable::sizeHint() const
{
    const int width = 480;
    return QSize(width, heightForWidth(width));
}

QSize InfoTable::minimumSizeHint() const
{
    return QSize(0, 0);
}

void InfoTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int columns = columnCount();
    const double ratio = columns == 2 ? 2.4 : 3.2;
    const double tileWidth
        = (width() - InfoTableGap * (columns - 1)) / static_cast<double>(columns);
    const double tileHeight = tileWidth / ratio;
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int run = static_cast<int>(i) / columns;
        // Tile 3 in two columns lands in column 1 of run 1. Positions are kept as fractions and
        // rounded only at the end, so the rounding does not add up from run to run.
        const QRectF tile(column * (tileWidth + InfoTableGap), run * (tileHeight + InfoTableGap),
            tileWidth, tileHeight);
        m_tiles[i]->setGeometry(tile.toRect());
    }
}

} // namespace velari::screens

#include "moc_info_table.cpp"
