#pragma once

#include <string>
#include <vector>

namespace velari::app {

// Lines for the boot log about stored settings that were unreadable and fell
// back to their defaults, for example
// "settings: displaySettings.chartFontSize has the wrong type, using the default".
using SettingsWarnings = std::vector<std::string>;

} // namespace velari::app
