#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include "shell/shell_namespace.h"
#include <memory>

namespace velari::shell {

class LocalListener;

// One running Velari per data folder: two windows on one store would write
// over each other's settings. The first start holds a lock file in the data
// folder and listens on a local socket; a later start finds the lock taken,
// asks the running one to bring its window to the front, and exits.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process holds the folder's lock. A folder where no lock
    // can be made (it cannot be written) is not guarded: start-up then reports
    // that folder itself.
    [[nodiscard]] bool isPrimary() const { return m_primary; }
    // From a later start: asks the running one to come to the front. True when
    // it answered within the time.
    [[nodiscard]] bool activateRunning(int timeoutMs) const;
    [[nodiscard]] const QString& serverName() const { return m_serverName; }

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    void listen();

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    LocalListener* m_listener = nullptr;
    bool m_primary = true;
};

// Whether a lock's owner counts: a running Velari (the program programName)
// of this machine that holds lockFile open, as read from /proc. A process of
// another machine counts; an ended one, or a live one that runs another
// program or does not hold the lock, does not.
[[nodiscard]] bool lockOwnerIsRunningVelari(
    qint64 pid, const QString& host, const QString& lockFile, const QString& programName);

// The local socket's name for a data folder: the same folder always gives the
// same name, another folder another one.
[[nodiscard]] QString instanceServerName(const QString& dataFolder);

} // namespace velari::shell
