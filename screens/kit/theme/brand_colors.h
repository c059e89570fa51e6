#pragma once

#include "app/theme/app_colors.h"

#include <QColor>

// The brand colours as QColor values, for the pages that style labels, cards and
// badges with them (app::BrandColor holds the same colours as QRgb).
namespace velari::screens::brand {

inline const QColor Saffron = QColor::fromRgb(app::BrandColor::Saffron);
inline const QColor Maroon = QColor::fromRgb(app::BrandColor::Maroon);
inline const QColor ErrorRed = QColor::fromRgb(app::BrandColor::ErrorRed);
inline const QColor Green = QColor::fromRgb(app::BrandColor::Green);
inline const QColor Orange = QColor::fromRgb(app::BrandColor::Orange);
inline const QColor Gold = QColor::fromRgb(app::BrandColor::Gold);

} // namespace velari::screens::brand
