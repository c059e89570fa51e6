#pragma once

// A page of a written PDF as pixels, rendered by poppler's pdftoppm at 72 dpi
// (one pixel a point), so that a test checks what a reader's viewer shows.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace velari::test {

// Where pdftoppm is; empty when it is not installed (the test skips).
inline QString pageRenderer()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
}

// The PDF's bytes in a file of the folder, for rendering its pages.
inline QString writtenPdf(const QTemporaryDir& folder, const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("document.pdf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

// Page `page` (from 1) of the PDF at `path`; a null image when it cannot be
// rendered.
inline QImage renderedPage(const QTemporaryDir& folder, const QString& path, int page)
{
    QProcess process;
    process.start(pageRenderer(),
        { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(page),
            QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), path, folder.filePath(QStringLiteral("page")) });
    if (!process.waitForFinished(-1)) return {};
    return QImage(folder.filePath(QStringLiteral("page.png")));
}

} // namespace velari::test
