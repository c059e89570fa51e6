#pragma once

#include <QString>

#include "shell/shell_namespace.h"
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velari::shell {

// Where the running program finds its assets and keeps its data. By default
// the assets beside the executable and the platform's application-support
// directory; the variables VELARI_ASSETS_DIR and VELARI_APP_SUPPORT_DIR move
// them (the tests start the program against temporary folders).
struct StartupPaths {
    QString assetsDir;
    std::optional<std::filesystem::path> appSupportDir; // none: the platform's

    [[nodiscard]] static StartupPaths fromProcess();
    [[nodiscard]] QString fontsDir() const;
};

// The line to print when the program cannot show a window: on Linux, none of
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set. None when a display
// (or a chosen platform, such as offscreen) is there. env reads a variable.
[[nodiscard]] std::optional<std::string> missingDisplayMessage(
    const std::function<QString(const char*)>& env
    = [](const char* name) { return qEnvironmentVariable(name); });

} // namespace velari::shell
