#include "screens/kit/share/text_share_service.h"

#include "app/clock/clock.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/share_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velari::screens {

namespace {

    // The temporary directory, or a failure: an unusable one reads as empty,
    // and a bare file name would land in the working folder.
    QString temporaryFolder()
    {
        const QString folder = QDir::tempPath();
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            throw FileWriteError("Unable to get temporary directory");
        return folder;
    }

} // namespace

QString shareTextFileName(const QString& prefix, const QString& subject, std::int64_t epochMs)
{
    QString kept;
    for (const QChar c : subject) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(' ')
            || c == QLatin1Char('-'))
            kept.append(c);
    }
    return QStringLiteral("%1_%2_%3.txt").arg(prefix, kept.trimmed()).arg(epochMs);
}

QString shareTextMessage(const QString& subject, const QString& text)
{
    return text.size() > 2000 ? subject + QStringLiteral(" (see attached file)") : text;
}

ShareDialog* TextShareService::shareTextFile(
    const QString& filePrefix, const QString& subject, const QString& text, QWidget* context) const
{
    const QString name = shareTextFileName(filePrefix, subject, m_clock.msecsSinceEpoch());
    const QString path = QDir(temporaryFolder()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0
        || !file.flush()) {
        throw FileWriteError(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
    }
    file.close();
    if (context == nullptr) context = QApplication::activeWindow();
    return shareFile(
        context, ShareRequest { path, subject, shareTextMessage(subject, text), text });
}

ShareDialog* TextShareService::shareNamedFile(const QString& fileName, const QString& subject,
    const QString& message, const QByteArray& contents, QWidget* context) const
{
    const QString path = QDir(temporaryFolder()).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) < 0
        || !file.flush()) {
        throw FileWriteError(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
    }
    file.close();
    if (context == nullptr) context = QApplication::activeWindow();
    return shareFile(context, ShareRequest { path, subject, message, QString() });
}

} // namespace velari::screens
