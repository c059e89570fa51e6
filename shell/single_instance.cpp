#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace velari::shell {

namespace {
    constexpr const char* LockFileName = "velari.lock";
    const QByteArray ActivateRequest = "activate\n";
    const QByteArray ActivatedAnswer = "ok\n";

    // True when the lock names a process of this machine that has ended: a
    // lock left by a crash that could not be taken over, because the folder
    // refuses the take-over's write.
    bool holderHasEnded(const QLockFile& lock)
    {
        qint64 pid = 0;
        QString host;
        QString application;
        if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0) return false;
        if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
        return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    }
} // namespace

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
    m_lock = std::make_unique<QLockFile>(QDir(dataFolder).filePath(QLatin1String(LockFileName)));
    // A lock left by a process that died is taken over (QLockFile checks its
    // process id); a live holder is never timed out.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return;
    }
    if (m_lock->error() == QLockFile::LockFailedError && !holderHasEnded(*m_lock)) {
        m_primary = false;
        return;
    }
    // No lock can be made here (a folder that cannot be written, with or
    // without a crashed start's lock in it): not guarded, so that start-up
    // goes on to say which folder it cannot write to.
    m_lock.reset();
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket of that name is left from a process that
    // died.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) return;
                if (socket->readLine() != ActivateRequest) return;
                emit activationRequested();
                socket->write(ActivatedAnswer);
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::activateRunning(int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // The running one may still be starting before it listens: try again
    // until the time is up.
    while (clock.elapsed() < timeoutMs) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(500)) {
            socket.write(ActivateRequest);
            socket.waitForBytesWritten(1000);
            const int left = static_cast<int>(std::max<qint64>(timeoutMs - clock.elapsed(), 200));
            while (!socket.canReadLine() && socket.waitForReadyRead(left)) { }
            if (socket.canReadLine() && socket.readLine() == ActivatedAnswer) return true;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace velari::shell
