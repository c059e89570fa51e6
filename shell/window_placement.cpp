#include "shell/window_placement.h"

namespace velari::shell {

QRect initialWindowGeometry(const QSize& wanted, const QRect& available)
{
    if (!available.isValid()) return QRect(QPoint(0, 0), wanted);
    const QSize size = wanted.boundedTo(available.size());
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    return frame;
}

} // namespace velari::shell
