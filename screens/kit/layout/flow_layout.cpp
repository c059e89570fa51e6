/*
 * Lays items out from left to right and starts a new run when the next one does not fit. One
 * routine, doLayout, both measures and places: heightForWidth calls it without moving anything and
 * setGeometry calls it to apply the positions, so the reported height agrees with the result.
 * Empty items take no room or spacing.
 */
#include "screens/kit/layout/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace velari::screens {

FlowLayout::FlowLayout(QWidget* parent, int spacing, int runSpacing)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items; takeAt gives null once the list is empty, which ends the loop.
FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width() + (width > 0 ? m_spacing : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::doLayout(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int runHeight = 0;
    bool any = false;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        const int itemWidth = std::min(hint.width(), std::max(0, area.width()));
        // The first item of a run never wraps, however wide. QRect::right() is the last column
        // inside, hence the + 1: in a width of 100, an item ending at exactly 100 still fits.
        if (x > area.x() && x + itemWidth > area.right() + 1) {
            x = area.x();
            y += runHeight + m_runSpacing;
            runHeight = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), QSize(itemWidth, hint.height())));
        x += itemWidth + m_spacing;
        runHeight = std::max(runHeight, hint.height());
        any = true;
    }
    if (!any) return contentsMargins().top() + contentsMargins().bottom();
    // y began below the top margin, so that margin is already counted.
    return y + runHeight - rect.y() + contentsMargins().bottom();
}

} // namespace velari::screens
