#include "screens/kit/share/text_share_service.h"

#include "app/clock/clock.h"
#include "app/format/file_names.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/share_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velari::screens {

namespace {

    struct TemporaryCopy {
        QString path;
        QString folder;
    };

    // Writes the bytes to a file of that name in a new folder of its own in
    // the temporary directory, so that two shares of one name never share a
    // file and the dialog can remove its copy whole.
    TemporaryCopy writeTemporaryFile(const QString& fileName, const QByteArray& contents)
    {
        // Qt answers an empty path for a temporary folder that does not exist,
        // which would put the file in the working folder.
        const QString temporary = QDir::tempPath();
        if (temporary.isEmpty() || !QDir(temporary).exists())
            throw FileWriteError("Unable to get temporary directory");
        QTemporaryDir folder(QDir(temporary).filePath(QStringLiteral("velari-share-XXXXXX")));
        if (!folder.isValid()) throw FileWriteError(folder.errorString().toStdString());
        const QString path = folder.filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) < 0
            || !file.flush())
            throw FileWriteError(file.errorString().toStdString());
        file.close();
        folder.setAutoRemove(false);
        return { path, folder.path() };
    }

} // namespace

QString shareTextFileName(const QString& fallback, const QString& subject, const QDate& day)
{
    const std::string date = day.isValid() ? day.toString(Qt::ISODate).toStdString() : "";
    // A subject of which nothing is left (only marks or dashes) gives way
    // to the fallback.
    const std::string named = app::readableFileName({ subject.toStdString(), date }, ".txt");
    if (named != app::readableFileName({ date }, ".txt")) return QString::fromStdString(named);
    return QString::fromStdString(app::readableFileName({ fallback.toStdString(), date }, ".txt"));
}

QString shareTextMessage(const QString& subject, const QString& text)
{
    return text.size() > 2000 ? subject + QStringLiteral(" (see attached file)") : text;
}

ShareDialog* TextShareService::shareTextFile(const QString& filePrefix, const QString& subject,
    const QString& text, QWidget* context, const QDate& day) const
{
    const QDate named = day.isValid() ? day : m_clock.utcDateTime().date();
    const TemporaryCopy copy
        = writeTemporaryFile(shareTextFileName(filePrefix, subject, named), text.toUtf8());
    if (context == nullptr) context = QApplication::activeWindow();
    return shareFile(context,
        ShareRequest { copy.path, subject, shareTextMessage(subject, text), text, copy.folder });
}

ShareDialog* TextShareService::shareNamedFile(const QString& fileName, const QString& subject,
    const QString& message, const QByteArray& contents, QWidget* context) const
{
    const TemporaryCopy copy = writeTemporaryFile(fileName, contents);
    if (context == nullptr) context = QApplication::activeWindow();
    return shareFile(context, ShareRequest { copy.path, subject, message, QString(), copy.folder });
}

} // namespace velari::screens
