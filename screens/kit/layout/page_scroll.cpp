/*
 * Finds the scroll area around a widget by walking up its parents, and scrolls it to a part of
 * that widget.
 */
#include "screens/kit/layout/page_scroll.h"

#include <QRect>
#include <QScrollArea>

namespace velari::screens {

QScrollArea* enclosingPageScroll(const QWidget* widget)
{
    for (QWidget* up = widget != nullptr ? widget->parentWidget() : nullptr; up != nullptr;
         up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area != nullptr && area->widget() != nullptr) return area;
    }
    return nullptr;
}

void revealInPage(QWidget* widget, const QRect& rect, int margin)
{
    QScrollArea* area = enclosingPageScroll(widget);
    if (area == nullptr) return;
    const QPoint centre = widget->mapTo(area->widget(), rect.center());
    // The margin counts from the centre: a 40-pixel rect with margin 8 keeps 28 pixels above and
    // below it.
    area->ensureVisible(centre.x(), centre.y(), 0, rect.height() / 2 + margin);
}

} // namespace velari::screens
