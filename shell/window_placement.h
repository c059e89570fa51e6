#pragma once

#include <QRect>
#include <QSize>

namespace velari::shell {

// The first window's frame: the wanted size, no larger than the screen's
// available area (the screen less its panels), centred in that area. At
// 1.5x or 2x scale the wanted 1280 x 800 may not fit, and then nothing of the
// window starts off-screen.
[[nodiscard]] QRect initialWindowGeometry(const QSize& wanted, const QRect& available);

} // namespace velari::shell
