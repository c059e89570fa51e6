#pragma once

#include <filesystem>

namespace velari::app {

// The folder of the running executable, where the installed assets and the
// native ephemeris library live.
[[nodiscard]] std::filesystem::path executableDirectory();

} // namespace velari::app
