#include "screens/tools/muhurta/slot_tile.h"

#include "screens/kit/theme/shaped_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace velari::screens {
namespace {

    constexpr int LineSpacing = 4;
    constexpr qreal BoxRadius = 10;
    constexpr QRgb SlotRangeColour = 0xFF5C5C6F;
    constexpr int LineFlags = Qt::AlignLeft | Qt::TextExpandTabs;

    // A line of one font is as high whatever its text, unless a glyph comes
    // from another font: a tile's size reads it from a letter, once a font,
    // and its lines are shaped when it is painted.
    int lineHeightOf(const QFont& font)
    {
        static std::vector<std::pair<QFont, int>> heights;
        for (const auto& [seen, height] : heights)
            if (seen == font) return height;
        if (heights.size() >= 16) heights.clear();
        const int height
            = QFontMetrics(font)
                  .boundingRect(QRect(0, 0, 2000, 2000), LineFlags, QStringLiteral("x"))
                  .height();
        heights.emplace_back(font, height);
        return height;
    }

} // namespace

SlotTile::SlotTile(QWidget* parent)
    : ActionCard({}, nullptr, parent)
{
}

SlotTile::~SlotTile() = default;

void SlotTile::setSlot(const QString& title, const QString& range, QColor colour,
    std::shared_ptr<ShapedText> titleShape)
{
    const bool sameTexts = title == m_title && range == m_range;
    if (title != m_title || titleShape) m_titleLine = { std::move(titleShape), -1 };
    if (range != m_range) m_rangeLine = {};
    m_title = title;
    m_range = range;
    m_colour = colour;
    setToolTip(title);
    setAccessibleName(range.isEmpty() ? title : title + QStringLiteral(", ") + range);
    const int titleWidth = m_titleLine.shaped ? qRound(m_titleLine.shaped->naturalWidth())
                                              : QFontMetrics(titleFont()).horizontalAdvance(title);
    // A pixel of slack against the rounding of text widths.
    setFixedWidth(std::max(MinimumWidth, titleWidth + 2 + 2 * Padding));
    if (!sameTexts) updateGeometry();
    update();
}

QFont SlotTile::titleFont() const
{
    QFont titleFont = font();
    titleFont.setPixelSize(12);
    titleFont.setWeight(QFont::Medium);
    return titleFont;
}

QFont SlotTile::rangeFont() const
{
    QFont rangeFont = font();
    rangeFont.setPixelSize(11);
    return rangeFont;
}

SlotTile::Line& SlotTile::line(Line& kept, const QString& text, const QFont& font) const
{
    if (kept.height >= 0) return kept;
    if (!kept.shaped && !text.isEmpty() && ShapedText::canShape(text, font))
        kept.shaped = std::make_shared<ShapedText>(text, font, this);
    const QRect unbounded(0, 0, 2000, 2000);
    kept.height = kept.shaped
        ? kept.shaped->boundingRect(unbounded, LineFlags).height()
        : QFontMetrics(font).boundingRect(unbounded, LineFlags, text).height();
    return kept;
}

std::pair<int, int> SlotTile::lineHeights() const
{
    const int title = line(m_titleLine, m_title, titleFont()).height;
    const int range = line(m_rangeLine, m_range, rangeFont()).height;
    // As a column lays out two lines that may grow: the height between the
    // paddings is shared evenly (the odd pixel to the first), and a line
    // that would get less than it needs gets that, the other the rest.
    const int space = height() - 2 * Padding - LineSpacing;
    if (space <= title + range) return { title, range };
    int first = (space + 1) / 2;
    if (first < title)
        first = title;
    else if (space - first < range)
        first = space - range;
    return { first, space - first };
}

QRect SlotTile::titleRect() const
{
    return { Padding, Padding, width() - 2 * Padding, lineHeights().first };
}

QRect SlotTile::rangeRect() const
{
    const auto [title, range] = lineHeights();
    return { Padding, Padding + title + LineSpacing, width() - 2 * Padding, range };
}

QSize SlotTile::sizeHint() const
{
    return { std::max(minimumWidth(), MinimumWidth),
        2 * Padding + lineHeightOf(titleFont()) + LineSpacing + lineHeightOf(rangeFont()) };
}

QSize SlotTile::minimumSizeHint() const
{
    return sizeHint();
}

void SlotTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    {
        // The box: tinted with the quality's colour, a line of it round the
        // edge, the tint reaching the middle of the line.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_colour;
        fill.setAlphaF(0.08);
        QColor border = m_colour;
        border.setAlphaF(0.30);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), BoxRadius - 0.5, BoxRadius - 0.5);
        painter.restore();
    }
    const auto drawLine = [&](Line& kept, const QString& text, const QFont& font, QColor colour,
                              const QRect& rect) {
        if (text.isEmpty()) return;
        painter.setFont(font);
        painter.setPen(colour);
        if (Line& shown = line(kept, text, font); shown.shaped)
            shown.shaped->draw(painter, rect, LineFlags | Qt::AlignVCenter);
        else
            painter.drawText(rect, LineFlags | Qt::AlignVCenter, text);
    };
    drawLine(m_titleLine, m_title, titleFont(), m_colour, titleRect());
    drawLine(m_rangeLine, m_range, rangeFont(), QColor(SlotRangeColour), rangeRect());
}

void SlotTile::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_titleLine = {};
        m_rangeLine = {};
        updateGeometry();
    }
    ActionCard::changeEvent(event);
}

} // namespace velari::screens

#include "moc_slot_tile.cpp"
