#include "shell/startup_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace velari::shell {

StartupPaths StartupPaths::fromProcess()
{
    StartupPaths paths;
    const QString assets = qEnvironmentVariable("VELARI_ASSETS_DIR");
    paths.assetsDir = assets.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"))
        : assets;
    const QString support = qEnvironmentVariable("VELARI_APP_SUPPORT_DIR");
    if (!support.isEmpty()) paths.appSupportDir = std::filesystem::path(support.toStdString());
    return paths;
}

QString StartupPaths::fontsDir() const
{
    return QDir(assetsDir).filePath(QStringLiteral("fonts"));
}

std::optional<std::string> missingDisplayMessage(const std::function<QString(const char*)>& env)
{
#if defined(Q_OS_LINUX)
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        if (!env(name).isEmpty()) return std::nullopt;
    return std::string("Velari needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is "
                       "set.");
#else
    (void)env;
    return std::nullopt;
#endif
}

} // namespace velari::shell
