#include "shell/local_socket.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velari::shell {

namespace {

    // A request longer than this without a newline is no request of ours.
    constexpr qsizetype MaxLine = 256;

    // The path as a socket address; false when it does not fit.
    bool addressOf(const QString& path, sockaddr_un& address)
    {
        const QByteArray bytes = QFile::encodeName(path);
        std::memset(&address, 0, sizeof address);
        address.sun_family = AF_UNIX;
        if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    }

    // Whether the connected peer runs as this process's user.
    bool peerIsThisUser(int fd)
    {
        ucred peer {};
        socklen_t size = sizeof peer;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
        return peer.uid == getuid();
    }

    // Writes all of data, or gives up at the first error.
    void writeAll(int fd, const QByteArray& data)
    {
        qsizetype written = 0;
        while (written < data.size()) {
            const ssize_t n = ::send(fd, data.constData() + written,
                static_cast<std::size_t>(data.size() - written), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            written += n;
        }
    }

    using Clock = std::chrono::steady_clock;

    int msLeft(Clock::time_point deadline)
    {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    // One connection and one exchange on it; nothing when it gave no line.
    std::optional<QByteArray> exchange(
        const sockaddr_un& address, const QByteArray& request, Clock::time_point deadline)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return std::nullopt;
        std::optional<QByteArray> answer;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            writeAll(fd, request);
            QByteArray received;
            while (!received.contains('\n') && received.size() < MaxLine) {
                pollfd wait { fd, POLLIN, 0 };
                const int ready = ::poll(&wait, 1, msLeft(deadline));
                if (ready < 0 && errno == EINTR) continue;
                if (ready <= 0) break;
                char buffer[MaxLine];
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                received.append(buffer, n);
            }
            if (const qsizetype end = received.indexOf('\n'); end >= 0) answer = received.left(end);
        }
        ::close(fd);
        return answer;
    }

} // namespace

struct LocalListener::Peer {
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray received;
};

QString localSocketPath(const QString& name)
{
    // The runtime folder is the user's own; the temporary folder is shared,
    // where another user could take the name first.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString folder = !runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists()
        ? QFile::decodeName(runtime)
        : QDir::tempPath();
    return QDir(folder).filePath(name);
}

LocalListener::LocalListener(QString path, Answer answer, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_answer(std::move(answer))
{
}

LocalListener::~LocalListener()
{
    for (auto& [fd, peer] : m_peers) {
        peer->notifier.reset();
        ::close(fd);
    }
    m_peers.clear();
    delete m_notifier;
    if (m_fd >= 0) {
        ::close(m_fd);
        QFile::remove(m_path);
    }
}

bool LocalListener::listen()
{
    sockaddr_un address {};
    if (m_fd >= 0 || !addressOf(m_path, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // Left by a process that died: the caller's lock says nobody else uses it.
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptPending(); });
    return true;
}

void LocalListener::acceptPending()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return; // EAGAIN: none left; anything else: tried again at the next one
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(
            peer->notifier.get(), &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        m_peers[fd] = std::move(peer);
    }
}

void LocalListener::readFrom(int fd)
{
    const auto found = m_peers.find(fd);
    if (found == m_peers.end()) return;
    Peer& peer = *found->second;
    char buffer[MaxLine];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) {
        drop(fd);
        return;
    }
    peer.received.append(buffer, n);
    const qsizetype end = peer.received.indexOf('\n');
    if (end < 0) {
        if (peer.received.size() > MaxLine) drop(fd);
        return;
    }
    const QByteArray line = peer.received.left(end);
    const QByteArray reply = m_answer ? m_answer(line) : QByteArray();
    if (!reply.isEmpty()) writeAll(fd, reply + '\n');
    drop(fd);
}

void LocalListener::drop(int fd)
{
    const auto found = m_peers.find(fd);
    if (found == m_peers.end()) return;
    // The notifier may be the one whose signal is being delivered: it is
    // silenced now and deleted once that delivery is over, before its
    // descriptor's number can come back from another accept.
    QSocketNotifier* notifier = found->second->notifier.release();
    notifier->setEnabled(false);
    notifier->deleteLater();
    m_peers.erase(found);
    ::close(fd);
}

std::optional<QByteArray> askLocalSocket(
    const QString& path, const QByteArray& request, int timeoutMs)
{
    sockaddr_un address {};
    if (!addressOf(path, address)) return std::nullopt;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // The running one may still be starting before it listens: try again
    // until the time is up.
    for (;;) {
        if (auto answer = exchange(address, request, deadline)) return answer;
        if (msLeft(deadline) == 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(100, msLeft(deadline))));
    }
}

} // namespace velari::shell

#include "moc_local_socket.cpp"
