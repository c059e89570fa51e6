/*
 * Paints a set of facts, each an icon beside a name over a value, as tiles on a single widget.
 * Texts enter through setFacts, which drops the measures held by the tiles' layouts and marks the
 * placement as stale; the next paint, resize or rectangle query places the tiles again through
 * layOut and flow. The same flow arithmetic serves measuring and placing, so the height reported
 * to a parent layout matches where tiles are drawn. Inside a tile, coordinates start at its own
 * corner, and painting and the rectangle getters add the tile's position.
 */
#include "screens/tools/panchang/fact_grid.h"

#include "app/theme/app_colors.h"
#include "app/theme/text_styles.h"
#include "screens/kit/theme/label_text_item.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace velari::screens {
namespace {

    // The tiles' box alone is the style sheet's: its rounded line and fill.
    const char* const FactTileSheet
        = "#factTile { background: #FFF3E6; border: 1px solid #E8D5C4; border-radius: 10px; }";
    constexpr int FactIconSize = 18;
    constexpr QMargins FactPadding { 10, 8, 10, 8 };
    constexpr QRgb FactNameColour = 0xFF5C5C6F;
    constexpr QRgb FactValueColour = 0xFF1A1A2E;

} // namespace

// One fact: its icon, and the row of the icon's place and a column of the
// name over the value, as the tile's widget laid them out.
class FactGrid::Tile {
public:
    Tile(const QWidget& owner, Icon icon)
        : icon(
            toQIcon(icon, QColor(app::BrandColor::Umber)).pixmap(QSize(FactIconSize, FactIconSize)))
        , row(new QHBoxLayout)
    {
        row->setContentsMargins(FactPadding);
        // A box layout puts no spacing beside a spacer: the icon's 8 pixels
        // to the texts are the spacer's own.
        row->addSpacerItem(new QSpacerItem(
            FactIconSize + 8, FactIconSize, QSizePolicy::Fixed, QSizePolicy::Fixed));
        column = new QVBoxLayout;
        column->setSpacing(1);
        name = new LabelTextItem(owner, false);
        value = new LabelTextItem(owner, true);
        column->addItem(name);
        column->addItem(value);
        row->addLayout(column, 1);
    }

    // The height the tile's widget asked of the grid's flow.
    [[nodiscard]] int height() const
    {
        // Wrapped text makes the row's height depend on its width, so the hint's height is
        // replaced by the height at the hint's own width. The result never falls below the row's
        // minimum.
        QSize hint = row->sizeHint();
        if (row->hasHeightForWidth()) hint.setHeight(row->heightForWidth(hint.width()));
        return std::max(hint.height(), row->minimumSize().height());
    }
    [[nodiscard]] int minimumHeight() const { return row->minimumSize().height(); }

    // Keeps the box in the grid's coordinates but lays the row out from (0, 0), so the name and
    // value hold positions relative to the tile.
    void place(const QRect& box)
    {
        rect = box;
        row->setGeometry(QRect(QPoint(0, 0), box.size()));
    }
    // Drops the layouts' measures, as a widget's layout does when its
    // labels change.
    void invalidate()
    {
        // The column caches its own sizes and invalidating the row does not reach down into it, so
        // both must be told.
        column->invalidate();
        row->invalidate();
    }

    QPixmap icon;
    // Owns the column and, through it, the two text items; the raw pointers below are valid only
    // as long as this row.
    std::unique_ptr<QHBoxLayout> row;
    QVBoxLayout* column = nullptr;
    LabelTextItem* name = nullptr;
    LabelTextItem* value = nullptr;
    QRect rect;
};

FactGrid::FactGrid(const std::vector<Icon>& icons, QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QString::fromLatin1(FactTileSheet));
    // Exists to be matched by the #factTile rule; paintEvent hands it to the style together with
    // each tile's rectangle.
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("factTile"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->hide();
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const Icon icon : icons)
        m_tiles.push_back(std::make_unique<Tile>(*this, icon));
    // Gives every tile its empty texts and their fonts, so the grid can be measured before real
    // facts arrive.
    setFacts({});
}

FactGrid::~FactGrid() = default;

// Both fonts derive from the widget's current font, so they go stale when it changes; changeEvent
// then applies them anew.
QFont FactGrid::nameFont() const
{
    return app::fontOf({ std::nullopt, std::nullopt, 11.0, std::nullopt, std::nullopt }, font());
}

QFont FactGrid::valueFont() const
{
    return app::fontOf(
        { std::nullopt, std::nullopt, std::nullopt, QFont::DemiBold, std::nullopt }, font());
}

// Facts match tiles by position. With 13 tiles and 10 facts, the last three tiles become blank but
// keep their place; facts beyond the last tile are ignored.
void FactGrid::setFacts(const std::vector<std::pair<QString, QString>>& facts)
{
    const QFont nameFont = this->nameFont();
    const QFont valueFont = this->valueFont();
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const bool known = i < facts.size();
        m_tiles[i]->name->setText(known ? facts[i].first : QString(), nameFont);
        m_tiles[i]->value->setText(known ? facts[i].second : QString(), valueFont);
        m_tiles[i]->invalidate();
    }
    relayout();
}

// An index out of range throws: a negative one turns into a huge unsigned value, which at()
// rejects.
QString FactGrid::name(int tile) const
{
    return m_tiles.at(static_cast<std::size_t>(tile))->name->text();
}

QString FactGrid::value(int tile) const
{
    return m_tiles.at(static_cast<std::size_t>(tile))->value->text();
}

void FactGrid::layOut() const
{
    // Only the width decides the placement. The -1 set by relayout equals no real width, so it
    // forces a new pass.
    if (m_laidWidth == width()) return;
    m_laidWidth = width();
    flow(width(), true);
}

QRect FactGrid::tileRect(int tile) const
{
    layOut();
    return m_tiles.at(static_cast<std::size_t>(tile))->rect;
}

QRect FactGrid::nameRect(int tile) const
{
    layOut();
    const Tile& t = *m_tiles.at(static_cast<std::size_t>(tile));
    return t.name->geometry().translated(t.rect.topLeft());
}

QRect FactGrid::valueRect(int tile) const
{
    layOut();
    const Tile& t = *m_tiles.at(static_cast<std::size_t>(tile));
    return t.value->geometry().translated(t.rect.topLeft());
}

// At width 600 tiles start at 0 and 204; a third at 408 would end at 604, so it opens a new run.
// At 604 three fit, as the gap after the last is not counted. The x > 0 test keeps a run from
// being left empty: below 196 each tile gets a run of its own, still placed at full width.
int FactGrid::flow(int width, bool apply) const
{
    // As the kit's flow layout places widgets of a fixed width: along a run
    // while they fit, each as high as it asks.
    int x = 0;
    int y = 0;
    int runHeight = 0;
    for (const auto& tile : m_tiles) {
        const int itemWidth = std::min(TileWidth, std::max(0, width));
        if (x > 0 && x + itemWidth > width) {
            x = 0;
            y += runHeight + Spacing;
            runHeight = 0;
        }
        const int height = tile->height();
        if (apply) tile->place(QRect(x, y, TileWidth, height));
        x += itemWidth + Spacing;
        runHeight = std::max(runHeight, height);
    }
    // The last run adds its height without a gap below it.
    return m_tiles.empty() ? 0 : y + runHeight;
}

void FactGrid::relayout()
{
    m_laidWidth = -1;
    updateGeometry();
    update();
}

QSize FactGrid::sizeHint() const
{
    const int count = this->count();
    // Wide enough for one run: 13 tiles give 13 * 196 + 12 * 8 = 2644, where the last tile ends
    // exactly at the edge and does not wrap.
    const int width = count == 0 ? 0 : count * TileWidth + (count - 1) * Spacing;
    return { width, heightForWidth(width) };
}

QSize FactGrid::minimumSizeHint() const
{
    // The tallest single tile's minimum, not the height of all tiles stacked at this width;
    // heightForWidth answers that.
    int height = 0;
    for (const auto& tile : m_tiles)
        height = std::max(height, tile->minimumHeight());
    return { m_tiles.empty() ? 0 : TileWidth, height };
}

int FactGrid::heightForWidth(int width) const
{
    return flow(width, false);
}

void FactGrid::paintEvent(QPaintEvent* event)
{
    layOut();
    QPainter painter(this);
    QStyleOption option;
    // State and palette are the same for all tiles, so the option is filled once and only its
    // rectangle changes.
    option.initFrom(m_box);
    for (const auto& tile : m_tiles) {
        if (!tile->rect.intersects(event->rect())) continue;
        painter.save();
        painter.translate(tile->rect.topLeft());
        const QRect box(QPoint(0, 0), tile->rect.size());
        // Set after the translation, so it is in the tile's coordinates; text that overruns the
        // tile is cut at its edge. The restore below undoes both.
        painter.setClipRect(box);
        option.rect = box;
        m_box->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, m_box);
        // The icon at the row's top left, as a label of the icon's size
        // would show it.
        style()->drawItemPixmap(&painter,
            QRect(FactPadding.left(), FactPadding.top(), FactIconSize, FactIconSize),
            Qt::AlignLeft | Qt::AlignVCenter, tile->icon);
        tile->name->draw(painter, FactNameColour);
        tile->value->draw(painter, FactValueColour);
        painter.restore();
    }
}

void FactGrid::changeEvent(QEvent* event)
{
    // The items hold texts set with the old fonts, so the texts are read back and set again. They
    // are copied first because setFacts writes to the same items.
    if (event->type() == QEvent::FontChange) {
        std::vector<std::pair<QString, QString>> facts;
        for (const auto& tile : m_tiles)
            facts.emplace_back(tile->name->text(), tile->value->text());
        setFacts(facts);
    }
    QWidget::changeEvent(event);
}

void FactGrid::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

} // namespace velari::screens
