#pragma once

#include "app/theme/app_theme.h"

#include <QString>

namespace velari::screens {

// The application's one style sheet for a theme. Push buttons are filled by
// default; the dynamic property "variant" selects "outlined" or "text".
[[nodiscard]] QString appStyleSheet(const app::AppTheme& theme);

} // namespace velari::screens
