#include "shell/single_instance.h"

#include "shell/local_socket.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <optional>

namespace velari::shell {

namespace {
    constexpr const char* LockFileName = "velari.lock";
    const QByteArray ActivateRequest = "activate";
    const QByteArray ActivatedAnswer = "ok";

    // The file name of a running process's program, from /proc; empty where
    // it cannot be read (another system, an ended process).
    QString programNameOf(qint64 pid)
    {
        const QString proc = QStringLiteral("/proc/%1/").arg(pid);
        QString target = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
        if (target.endsWith(QStringLiteral(" (deleted)"))) target.chop(10); // rebuilt meanwhile
        if (!target.isEmpty()) return QFileInfo(target).fileName();
        // Another user's process: its command line is still readable.
        QFile cmdline(proc + QStringLiteral("cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly)) return {};
        const QByteArray first = cmdline.readAll().split('\0').value(0);
        return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }

    // Whether the process holds the file open, as the holder of a lock does;
    // none when its open files cannot be read (another user's process).
    std::optional<bool> holdsOpen(qint64 pid, const QString& file)
    {
        const QString canonical = QFileInfo(file).canonicalFilePath();
        if (canonical.isEmpty()) return false; // no such file: nobody holds it
        QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        if (!fds.exists() || !fds.isReadable()) return std::nullopt;
        const QStringList entries
            = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        if (entries.isEmpty()) return std::nullopt;
        for (const QString& fd : entries)
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() == canonical) return true;
        return false;
    }
} // namespace

bool lockOwnerIsRunningVelari(
    qint64 pid, const QString& host, const QString& lockFile, const QString& programName)
{
    if (pid <= 0) return false;
    // A process of another machine cannot be looked at: it counts.
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    const QString name = programNameOf(pid);
    // Without /proc nothing more can be told: a live owner counts.
    if (name.isEmpty()) return !QFileInfo::exists(QStringLiteral("/proc/self"));
    if (name != programName) return false;
    return holdsOpen(pid, lockFile).value_or(true);
}

QString instanceServerName(const QString& dataFolder)
{
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QString path = canonical.isEmpty()
        ? QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath())
        : canonical;
    // Socket paths are short on most systems: a hash of the folder, not the
    // folder itself.
    const QByteArray hash
        = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("velari-") + QString::fromLatin1(hash);
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_serverName(instanceServerName(dataFolder))
{
    if (!QDir().mkpath(dataFolder)) return;
    // A folder that cannot be written is not guarded: start-up goes on to
    // name it, whatever lock it holds.
    const QFileInfo folder(dataFolder);
    if (!folder.isWritable()) return;
    const QString lockFile = QDir(dataFolder).filePath(QLatin1String(LockFileName));
    m_lock = std::make_unique<QLockFile>(lockFile);
    // A lock left by a process that died is taken over (QLockFile checks its
    // process id); a live holder is never timed out.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        const bool read = m_lock->getLockInfo(&pid, &host, &application);
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        if (!read || lockOwnerIsRunningVelari(pid, host, lockFile, program)) {
            m_primary = false;
            return;
        }
        // Its owner is no Velari of this folder (a process that took over the
        // number of one that crashed): the lock is left over.
        if (m_lock->removeStaleLockFile() && m_lock->tryLock(0)) {
            listen();
            return;
        }
    }
    // No lock can be made here (a folder that cannot be written, with or
    // without a crashed start's lock in it): not guarded, so that start-up
    // goes on to say which folder it cannot write to.
    m_lock.reset();
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::listen()
{
    m_listener = new LocalListener(
        localSocketPath(m_serverName),
        [this](const QByteArray& line) {
            if (line != ActivateRequest) return QByteArray();
            emit activationRequested();
            return ActivatedAnswer;
        },
        this);
    // Without the socket this start still holds the lock; a later one then
    // says that this one does not answer.
    (void)m_listener->listen();
}

bool SingleInstance::activateRunning(int timeoutMs) const
{
    return askLocalSocket(localSocketPath(m_serverName), ActivateRequest + '\n', timeoutMs)
        == ActivatedAnswer;
}

} // namespace velari::shell

#include "moc_single_instance.cpp"
