#pragma once

#include "app/guides/guide_catalogue.h"
#include "screens/kit/theme/icons.h"

#include <QColor>

namespace velari::screens {

// How the help screens draw a guide: its group's colour (indigo for "Using
// Velari", the accent colour for the basics) and icon, and each guide's own
// icon, looked up by its id.
[[nodiscard]] QColor guideCategoryColor(app::GuideCategory category);
[[nodiscard]] Icon guideCategoryIcon(app::GuideCategory category);
// The guide's own icon; null for an id the table does not know (every guide
// of the catalogue has one).
[[nodiscard]] Icon guideIcon(const QString& guideId);

} // namespace velari::screens
