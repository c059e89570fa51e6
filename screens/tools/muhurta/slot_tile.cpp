/*
 * Draws a row of slots in one widget and answers for each slot as if it were a widget of its own.
 * Setting the slots shapes their titles and then places the boxes from left to right; painting,
 * hit testing, tooltips, menus and the accessibility objects all read those stored positions. Line
 * heights are measured on first need and kept with the slot until the slots are replaced or the
 * font changes. Titles are shared between slots through a small cache, and a font change empties
 * it before the row is placed again.
 */
#include "screens/tools/muhurta/slot_tile.h"

#include "screens/kit/theme/shaped_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <map>
#include <utility>

namespace velari::screens {
namespace {

    constexpr int LineSpacing = 4;
    constexpr qreal BoxRadius = 10;
    constexpr QRgb SlotRangeColour = 0xFF5C5C6F;
    // Measuring and drawing use the same flags, so a line takes the space it was measured for.
    constexpr int LineFlags = Qt::AlignLeft | Qt::TextExpandTabs;

    // A line of one font is as high whatever its text, unless a glyph comes
    // from another font: a row's size reads it from a letter, once a font,
    // and its lines are shaped when it is painted.
    int lineHeightOf(const QFont& font)
    {
        // The list is shared by all rows and searched in order, as a row needs just two fonts. At
        // 16 fonts it starts afresh, which costs a new measurement and nothing else.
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

    // One slot of a row, to assistive tools a list item named as the slot's
    // box was before the row painted them.
    class SlotTileAccessible : public QAccessibleInterface {
    public:
        SlotTileAccessible(SlotTileRow* row, int slot)
            : m_row(row)
            , m_slot(slot)
        {
        }
        // A tool may hold this object after the row is gone or has been given fewer slots. The
        // QPointer covers the first case and the count the second.
        [[nodiscard]] bool isValid() const override { return m_row && m_slot < m_row->count(); }
        // A slot has no QObject of its own; tools reach the row's through parent().
        [[nodiscard]] QObject* object() const override { return nullptr; }
        [[nodiscard]] QWindow* window() const override
        {
            return m_row ? m_row->window()->windowHandle() : nullptr;
        }
        [[nodiscard]] QAccessibleInterface* focusChild() const override { return nullptr; }
        [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
        [[nodiscard]] QAccessibleInterface* parent() const override
        {
            return QAccessible::queryAccessibleInterface(m_row.data());
        }
        [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
        [[nodiscard]] int childCount() const override { return 0; }
        [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
        [[nodiscard]] QString text(QAccessible::Text t) const override
        {
            // The row's getters use a checked at() that throws on a bad index, so a stale slot has
            // to stop here.
            if (!isValid()) return {};
            if (t == QAccessible::Name) return m_row->accessibleName(m_slot);
            if (t == QAccessible::Description) return m_row->title(m_slot);
            return {};
        }
        void setText(QAccessible::Text, const QString&) override { }
        [[nodiscard]] QRect rect() const override
        {
            if (!isValid()) return {};
            const QRect box = m_row->tileRect(m_slot);
            // Accessibility wants screen coordinates, while tileRect gives the row's own.
            return { m_row->mapToGlobal(box.topLeft()), box.size() };
        }
        [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
        [[nodiscard]] QAccessible::State state() const override
        {
            QAccessible::State state;
            state.invisible = !m_row || !m_row->isVisible();
            state.readOnly = true;
            return state;
        }

    private:
        QPointer<SlotTileRow> m_row;
        int m_slot;
    };

    // The row as a list of its entries.
    class SlotTileRowAccessible : public QAccessibleWidget {
    public:
        explicit SlotTileRowAccessible(SlotTileRow* row)
            : QAccessibleWidget(row, QAccessible::List)
        {
        }
        ~SlotTileRowAccessible() override
        {
            // Registered interfaces are held by QAccessible's cache, so they are removed there by
            // id and not deleted directly.
            for (const auto& [slot, id] : m_children)
                QAccessible::deleteAccessibleInterface(id);
        }
        [[nodiscard]] int childCount() const override { return row()->count(); }
        [[nodiscard]] QAccessibleInterface* child(int index) const override
        {
            if (index < 0 || index >= row()->count()) return nullptr;
            // A slot's interface is made when first asked for and then reused, so repeated queries
            // give the same object and indexOfChild can recognise it. The entry holds only an
            // index, so after setSlots it speaks for whatever slot now has that place.
            if (const auto found = m_children.find(index); found != m_children.end())
                return QAccessible::accessibleInterface(found->second);
            auto* made = new SlotTileAccessible(row(), index);
            m_children.emplace(index, QAccessible::registerAccessibleInterface(made));
            return made;
        }
        [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
        {
            for (const auto& [slot, id] : m_children)
                if (QAccessible::accessibleInterface(id) == child) return slot;
            return -1;
        }
        [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override
        {
            // A point between two boxes gives slot -1, which child() turns into null.
            return child(row()->slotAt(row()->mapFromGlobal(QPoint(x, y))));
        }

    private:
        [[nodiscard]] SlotTileRow* row() const { return static_cast<SlotTileRow*>(widget()); }

        mutable std::map<int, QAccessible::Id> m_children;
    };

    QAccessibleInterface* slotTileRowAccessible(const QString& key, QObject* object)
    {
        // Qt offers the factory class names of other widgets too; null leaves those to the other
        // factories.
        if (key != QLatin1String(SlotTileRow::staticMetaObject.className())) return nullptr;
        auto* row = qobject_cast<SlotTileRow*>(object);
        return row ? new SlotTileRowAccessible(row) : nullptr;
    }

} // namespace

SlotTileRow::SlotTileRow(QWidget* parent)
    : QWidget(parent)
{
    // The static initialiser runs once per process, with the first row made, so further rows do
    // not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(slotTileRowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // The result tells the watcher whether the press opened a menu; a press in a gap gives false.
    new LongPressWatcher(this, [this](const QPoint& pos) { return openMenuAt(pos) != nullptr; });
}

SlotTileRow::~SlotTileRow() = default;

// Gives the shared shape of a title in a font, or null when ShapedText cannot take the text.
// Callers then measure with QFontMetrics and draw with drawText.
std::shared_ptr<ShapedText> SlotTileRow::titleShape(const QString& text, const QFont& font)
{
    if (!ShapedText::canShape(text, font)) return nullptr;
    for (const auto& [seen, seenFont, shaped] : m_titles)
        if (seen == text && seenFont == font) return shaped;
    // Slots hold their shapes by shared_ptr, so emptying the cache leaves titles already in use
    // intact.
    if (m_titles.size() >= 64) m_titles.clear();
    auto shaped = std::make_shared<ShapedText>(text, font, this);
    m_titles.emplace_back(text, font, shaped);
    return shaped;
}

void SlotTileRow::setSlots(std::vector<SlotTileText> entries)
{
    const QFont font = titleFont();
    std::vector<Slot> made;
    made.reserve(entries.size());
    for (auto& text : entries) {
        Slot slot;
        // The title is read for shaping before the next line moves the text away.
        slot.title.shaped = titleShape(text.title, font);
        slot.text = std::move(text);
        made.push_back(std::move(slot));
    }
    m_slots = std::move(made);
    place();
    // Tools that have read the row must learn that its children changed. The event is sent once
    // the new slots are placed, so their answers are already current.
    if (QAccessible::isActive()) {
        QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
}

// Sets each slot's width and left edge from its title alone; the range does not widen a box. A
// title of 100 pixels needs 100 + 2 + 20 = 122 and gets the minimum 148. One of 150 gets 172, and
// the next box then starts 180 further on. It has to run after any change of slots or font.
void SlotTileRow::place()
{
    const QFont font = titleFont();
    int left = 0;
    for (Slot& slot : m_slots) {
        const int titleWidth = slot.title.shaped
            ? qRound(slot.title.shaped->naturalWidth())
            : QFontMetrics(font).horizontalAdvance(slot.text.title);
        // A pixel of slack against the rounding of text widths.
        slot.width = std::max(MinimumWidth, titleWidth + 2 + 2 * Padding);
        slot.left = left;
        left += slot.width + Spacing;
    }
    // The size hint comes from the last slot's edge, so the layout must ask for it again.
    updateGeometry();
    update();
}

QString SlotTileRow::accessibleName(int slot) const
{
    const SlotTileText& text = at(slot).text;
    return text.range.isEmpty() ? text.title : text.title + QStringLiteral(", ") + text.range;
}

QFont SlotTileRow::titleFont() const
{
    QFont titleFont = font();
    titleFont.setPixelSize(12);
    titleFont.setWeight(QFont::Medium);
    return titleFont;
}

QFont SlotTileRow::rangeFont() const
{
    QFont rangeFont = font();
    rangeFont.setPixelSize(11);
    return rangeFont;
}

// Fills the kept line on first use and returns it as it is afterwards; a height of -1 marks it as
// not yet measured. Titles usually arrive already shaped, while ranges are shaped here. Whoever
// changes the text or font must reset the line, or the old height and shape stay in use.
SlotTileRow::Line& SlotTileRow::line(Line& kept, const QString& text, const QFont& font) const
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

std::pair<int, int> SlotTileRow::lineHeights(const Slot& slot) const
{
    // The slots live in a non-const vector, so writing the cached lines through this const
    // reference is allowed. It lets the const rect getters measure on demand.
    auto& kept = const_cast<Slot&>(slot);
    const int title = line(kept.title, slot.text.title, titleFont()).height;
    const int range = line(kept.range, slot.text.range, rangeFont()).height;
    // As a column lays out two lines that may grow: the height between the
    // paddings is shared evenly (the odd pixel to the first), and a line
    // that would get less than it needs gets that, the other the rest.
    const int space = height() - 2 * Padding - LineSpacing;
    // Too little room: both lines keep the height they need and may run past the bottom padding.
    if (space <= title + range) return { title, range };
    // With a height of 58, 34 pixels are left to share. Lines needing 15 and 13 get 17 each; 20
    // and 10 become 20 and 14; 10 and 20 become 14 and 20.
    int first = (space + 1) / 2;
    if (first < title)
        first = title;
    else if (space - first < range)
        first = space - range;
    return { first, space - first };
}

QRect SlotTileRow::tileRect(int slot) const
{
    const Slot& s = at(slot);
    return { s.left, 0, s.width, height() };
}

QRect SlotTileRow::titleRect(int slot) const
{
    const Slot& s = at(slot);
    return { s.left + Padding, Padding, s.width - 2 * Padding, lineHeights(s).first };
}

QRect SlotTileRow::rangeRect(int slot) const
{
    const Slot& s = at(slot);
    const auto [title, range] = lineHeights(s);
    return { s.left + Padding, Padding + title + LineSpacing, s.width - 2 * Padding, range };
}

// Right edges are exclusive. With two boxes of 148, x from 0 to 147 is slot 0, 148 to 155 is the
// gap and gives -1, and 156 begins slot 1.
int SlotTileRow::slotAt(const QPoint& point) const
{
    if (point.y() < 0 || point.y() >= height()) return -1;
    for (int i = 0; i < count(); ++i)
        if (point.x() >= m_slots[i].left && point.x() < m_slots[i].left + m_slots[i].width)
            return i;
    return -1;
}

QMenu* SlotTileRow::openMenuAt(const QPoint& globalPos)
{
    const int slot = slotAt(mapFromGlobal(globalPos));
    if (slot < 0) return nullptr;
    return showActionMenu(this, globalPos, items(slot));
}

QSize SlotTileRow::sizeHint() const
{
    if (m_slots.empty()) return { 0, 0 };
    const Slot& last = m_slots.back();
    // The width ends at the last box, with no spacing after it. The height uses the per-font
    // measure, so asking for a size shapes no range text.
    return { last.left + last.width,
        2 * Padding + lineHeightOf(titleFont()) + LineSpacing + lineHeightOf(rangeFont()) };
}

QSize SlotTileRow::minimumSizeHint() const
{
    return sizeHint();
}

bool SlotTileRow::event(QEvent* event)
{
    // Passing the tile's rect makes Qt hide the tip once the pointer leaves that box. Over a gap
    // the event is ignored, so a parent may show its own tip.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int slot = slotAt(help->pos());
        if (slot < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), title(slot), this, tileRect(slot));
        }
        return true;
    }
    return QWidget::event(event);
}

void SlotTileRow::paintSlot(QPainter& painter, Slot& slot) const
{
    const QRect box(slot.left, 0, slot.width, height());
    // Each slot replaces the clip of the one before, so text wider or taller than its box cannot
    // spill onto a neighbour.
    painter.setClipRect(box);
    {
        // The box: tinted with the quality's colour, a line of it round the
        // edge, the tint reaching the middle of the line.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = slot.text.colour;
        fill.setAlphaF(0.08);
        QColor border = slot.text.colour;
        border.setAlphaF(0.30);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // A one pixel pen is centred on its path. Moving the path in by half a pixel puts the
        // border's outer edge on the box's edge, and the radius shrinks by the same half so that
        // the outer corner keeps BoxRadius.
        painter.drawRoundedRect(
            QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), BoxRadius - 0.5, BoxRadius - 0.5);
        painter.restore();
    }
    const auto [titleHeight, rangeHeight] = lineHeights(slot);
    const int inner = slot.width - 2 * Padding;
    const auto drawLine = [&](Line& kept, const QString& text, const QFont& font, QColor colour,
                              const QRect& rect) {
        if (text.isEmpty()) return;
        painter.setFont(font);
        painter.setPen(colour);
        // lineHeights has already filled this line, so this normally just fetches the shape.
        if (Line& shown = line(kept, text, font); shown.shaped)
            shown.shaped->draw(painter, rect, LineFlags | Qt::AlignVCenter);
        else
            painter.drawText(rect, LineFlags | Qt::AlignVCenter, text);
    };
    drawLine(slot.title, slot.text.title, titleFont(), slot.text.colour,
        QRect(slot.left + Padding, Padding, inner, titleHeight));
    drawLine(slot.range, slot.text.range, rangeFont(), QColor(SlotRangeColour),
        QRect(slot.left + Padding, Padding + titleHeight + LineSpacing, inner, rangeHeight));
}

void SlotTileRow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect shown = event->rect();
    // Only boxes touching the exposed area are painted, which also leaves the ranges of slots not
    // yet shown unshaped. QRect::right() is the last pixel inside, hence the + 1.
    for (Slot& slot : m_slots)
        if (slot.left < shown.right() + 1 && slot.left + slot.width > shown.left())
            paintSlot(painter, slot);
}

void SlotTileRow::contextMenuEvent(QContextMenuEvent* event)
{
    const int slot = slotAt(event->pos());
    // Over a gap, or a slot without menu entries, the event is ignored and goes on to the parent.
    if (slot < 0 || !hasMenuEntries(items(slot))) {
        event->ignore();
        return;
    }
    showActionMenu(this, event->globalPos(), items(slot));
    event->accept();
}

void SlotTileRow::changeEvent(QEvent* event)
{
    // Shapes and heights belong to the old font. The cache goes first, then each title is shaped
    // again and both heights return to -1, and only then can place() compute the new widths.
    // Ranges wait for the next measurement.
    if (event->type() == QEvent::FontChange) {
        m_titles.clear();
        const QFont font = titleFont();
        for (Slot& slot : m_slots) {
            slot.title = { titleShape(slot.text.title, font), -1 };
            slot.range = {};
        }
        place();
    }
    QWidget::changeEvent(event);
}

} // namespace velari::screens
