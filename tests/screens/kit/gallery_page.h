#pragma once

class QWidget;

namespace velari::screens::gallery {

// A scaffolded page holding every building block of the kit with sample
// content, for offscreen rendering and screenshots.
[[nodiscard]] QWidget* buildGalleryPage();

} // namespace velari::screens::gallery
