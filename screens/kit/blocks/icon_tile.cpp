/*
 * Paints an icon centred on a rounded tile tinted with the icon's own colour.
 */
#include "screens/kit/blocks/icon_tile.h"

#include <QPainter>

namespace velari::screens {

IconTile::IconTile(Icon icon, const QColor& color, int iconSize, int padding, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
    , m_iconSize(iconSize)
{
    setFixedSize(iconSize + 2 * padding, iconSize + 2 * padding);
    setAccessibleName(QString()); // decorative
}

void IconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tile = m_color;
    // The alpha is replaced on a copy, so m_color keeps its full strength for the icon.
    tile.setAlphaF(0.12f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(rect(), 10, 10);
    // An icon of 22 with a padding of 8 makes a tile of 38, and (38 - 22) / 2 puts the icon at 8.
    const QRectF glyph(
        (width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
    paintIcon(painter, glyph, m_icon, m_color);
}

} // namespace velari::screens

#include "moc_icon_tile.cpp"
