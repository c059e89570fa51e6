#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include "shell/shell_namespace.h"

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

} // namespace velari::shell
