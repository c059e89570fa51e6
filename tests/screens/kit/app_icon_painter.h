#pragma once

#include <QImage>

namespace velari::screens::gallery {

// Draws the Velari app icon: a saffron sun of twelve rays around a maroon
// disc holding a light crescent, on transparent ground.
[[nodiscard]] QImage paintAppIcon(int size);

} // namespace velari::screens::gallery
