/*
 * Keeps one folder for the whole process, which the file dialogs start in and each remembered path
 * replaces.
 */
#include "screens/kit/share/file_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velari::screens {

namespace {

    QString& lastFolder()
    {
        static QString folder;
        return folder;
    }

} // namespace

QString startFolderForFiles()
{
    // Checked on disk at each call: a folder deleted or unmounted since is passed over, though
    // still remembered.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void rememberFolderOf(const QString& filePath)
{
    if (filePath.isEmpty()) return;
    lastFolder() = QFileInfo(filePath).absolutePath();
}

void forgetFileFolder()
{
    lastFolder().clear();
}

} // namespace velari::screens
