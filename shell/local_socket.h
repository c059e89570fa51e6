#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace velari::shell {

// Where the socket of a name lives: in the user's runtime folder when the
// session has one (private to the user), else in the temporary folder.
[[nodiscard]] QString localSocketPath(const QString& name);

// A Unix domain socket that answers one-line requests from processes of the
// same user: a connection from another user is closed unread. Each request
// is a line; the answer is written back and the connection closed. Runs on
// the thread it was made on, through its event loop.
class LocalListener final : public QObject {
    Q_OBJECT

public:
    // The answer to a request line (without its newline), or nothing to
    // close the connection without one.
    using Answer = std::function<QByteArray(const QByteArray& line)>;

    LocalListener(QString path, Answer answer, QObject* parent = nullptr);
    // Closes every connection and removes the socket file it made.
    ~LocalListener() override;

    // Removes what is left at the path (the caller holds the lock that makes
    // the path its own) and listens there, for the user alone. False when no
    // socket can be made there.
    bool listen();

private:
    struct Peer;
    void acceptPending();
    void readFrom(int fd);
    void drop(int fd);

    QString m_path;
    Answer m_answer;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::map<int, std::unique_ptr<Peer>> m_peers;
};

// Connects to the socket at path, sends request (one line, with its newline)
// and waits for one line back, retrying the connection until timeoutMs have
// passed (the listener may still be starting). The line without its newline,
// or nothing when no answer came in time.
[[nodiscard]] std::optional<QByteArray> askLocalSocket(
    const QString& path, const QByteArray& request, int timeoutMs);

} // namespace velari::shell
