#pragma once

// Points the system's temporary directory (QDir::tempPath, read from TMPDIR
// on each call) at a folder of the test's own while it lives, so exports can
// be read back and a missing folder can make their writes fail.

#include <QByteArray>
#include <QDir>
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
    // The files written there, by name, also those a share put in a folder
    // of its own ("velari-share-…").
    [[nodiscard]] QStringList files() const
    {
        QStringList names;
        for (const QString& path : paths())
            names << QFileInfo(path).fileName();
        names.sort();
        return names;
    }
    // The path of the file of that name written there (files()); empty when none.
    [[nodiscard]] QString filePath(const QString& name) const
    {
        for (const QString& path : paths())
            if (QFileInfo(path).fileName() == name) return path;
        return {};
    }

private:
    [[nodiscard]] QStringList paths() const
    {
        const QDir top(m_folder.path());
        QStringList out;
        for (const QString& name : top.entryList(QDir::Files, QDir::Name))
            out << top.filePath(name);
        for (const QString& folder : top.entryList(
                 { QStringLiteral("velari-share-*") }, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir share(top.filePath(folder));
            for (const QString& name : share.entryList(QDir::Files, QDir::Name))
                out << share.filePath(name);
        }
        return out;
    }

    QTemporaryDir m_folder;
    bool m_hadOld;
    QByteArray m_old;
};

} // namespace velari::test
