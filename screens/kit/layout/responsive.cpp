/*
 * Picks page spacing by window width; the widget overloads look up that width and pass it to the
 * overloads taking a number, so each breakpoint is tested in one place.
 */
#include "screens/kit/layout/responsive.h"

#include <QWidget>

namespace velari::screens {

QMargins pagePadding(double windowWidth)
{
    if (windowWidth >= 1200.0) return QMargins(32, 20, 32, 20);
    if (windowWidth >= 600.0) return QMargins(24, 16, 24, 16);
    return QMargins(16, 12, 16, 12);
}

QMargins pageBodyPadding(double windowWidth, int systemBottomInset)
{
    QMargins margins = pagePadding(windowWidth);
    margins.setBottom(margins.bottom() + systemBottomInset);
    return margins;
}

double windowWidthOf(const QWidget* widget)
{
    // No widget counts as width 0, hence narrow, with the smallest padding. A widget without a
    // parent is its own window.
    return widget == nullptr ? 0.0 : widget->window()->width();
}

bool isNarrowWidth(const QWidget* widget)
{
    return isNarrowWidth(windowWidthOf(widget));
}
bool isMediumWidth(const QWidget* widget)
{
    // Wide windows are medium too: 1500 satisfies both, while 700 is neither narrow nor medium.
    return isMediumWidth(windowWidthOf(widget));
}
bool isWideWidth(const QWidget* widget)
{
    return isWideWidth(windowWidthOf(widget));
}
QMargins pagePadding(const QWidget* widget)
{
    return pagePadding(windowWidthOf(widget));
}
QMargins pageBodyPadding(const QWidget* widget)
{
    return pageBodyPadding(windowWidthOf(widget));
}
int contentMaxWidth(const QWidget* widget)
{
    return contentMaxWidth(windowWidthOf(widget));
}

} // namespace velari::screens
