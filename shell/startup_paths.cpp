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

} // namespace velari::shell
