#pragma once

// Points the system's temporary directory (QDir::tempPath, read from TMPDIR
// on each call) at a folder of the test's own while it lives, so exports can
// be read back and a missing folder can make their writes fail.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace velari::test {

class TemporaryTempPath {
public:
    TemporaryTempPath()
        : m_hadOld(qEnvironmentVariableIsSet("TMPDIR"))
        , m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
    }
    ~TemporaryTempPath()
    {
        if (m_hadOld)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryTempPath(const TemporaryTempPath&) = delete;
    TemporaryTempPath& operator=(const TemporaryTempPath&) = delete;

    [[nodiscard]] QString path() const { return m_folder.path(); }
    // From now on the temporary directory cannot be used: it names a file,
    // so nothing can be written inside it (also as root).
    void makeUnwritable()
    {
        const QString blocker = m_folder.filePath("blocker");
        QFile file(blocker);
        if (file.open(QIODevice::WriteOnly)) file.close();
        qputenv("TMPDIR", QFile::encodeName(blocker));
    }
    // From now on the temporary directory does not exist.
    void makeMissing() { qputenv("TMPDIR", QFile::encodeName(m_folder.filePath("missing"))); }
    // The files written there, by name, also those in a folder of their own
    // (a share puts each copy in one).
    [[nodiscard]] QStringList files() const
    {
        QStringList names;
        QDirIterator it(m_folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QFileInfo(it.next()).fileName();
        names.sort();
        return names;
    }
    // The path of the file of that name written there (files()); empty when none.
    [[nodiscard]] QString filePath(const QString& name) const
    {
        QDirIterator it(m_folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName() == name) return path;
        }
        return {};
    }

private:
    QTemporaryDir m_folder;
    bool m_hadOld;
    QByteArray m_old;
};

} // namespace velari::test
