#include "screens/kit/share/text_share_service.h"

#include "app/clock/clock.h"
#include "app/format/file_names.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/share_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace velari::screens {

namespace {

    // Writes the bytes to a file of that name in the temporary directory,
    // replacing one of that name; the path.
    QString writeTemporaryFile(const QString& fileName, const QByteArray& contents)
    {
        // Qt answers an empty path for a temporary folder that does not exist,
        // which would put the file in the working folder.
        const QString folder = QDir::tempPath();
        if (folder.isEmpty() || !QDir(folder).exists())
            throw FileWriteError("Unable to get temporary directory");
        const QString path = QDir(folder).filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) < 0
            || !file.flush())
            throw FileWriteError(file.errorString().toStdString());
        file.close();
        return path;
    }

} // namespace

QString shareTextFileName(const QString& prefix, const QString& subject, std::int64_t epochMs)
{
    const QString cleaned = QString::fromStdString(app::cleanedFileSubject(subject.toStdString()));
    return QStringLiteral("%1_%2_%3.txt").arg(prefix, cleaned).arg(epochMs);
}

QString shareTextMessage(const QString& subject, const QString& text)
{
    return text.size() > 2000 ? subject + QStringLiteral(" (see attached file)") : text;
}

ShareDialog* TextShareService::shareTextFile(
    const QString& filePrefix, const QString& subject, const QString& text, QWidget* context) const
{
    const QString path = writeTemporaryFile(
        shareTextFileName(filePrefix, subject, m_clock.msecsSinceEpoch()), text.toUtf8());
    if (context == nullptr) context = QApplication::activeWindow();
    return shareFile(
        context, ShareRequest { path, subject, shareTextMessage(subject, text), text });
}

ShareDialog* TextShareService::shareNamedFile(const QString& fileName, const QString& subject,
    const QString& message, const QByteArray& contents, QWidget* context) const
{
    const QString path = writeTemporaryFile(fileName, contents);
    if (context == nullptr) context = QApplication::activeWindow();
    return shareFile(context, ShareRequest { path, subject, message, QString() });
}

} // namespace velari::screens
