#pragma once

#include "app/reminders/notification_service.h"
#include "shell/shell_namespace.h"

#include <QObject>

#include <memory>

class QSystemTrayIcon;

namespace velari::app {
class AppController;
}
class QWidget;

namespace velari::shell {

// The reminders' tray: its icon shows while a reminder is pending, and
// messages appear through it when the system tray can show them.
class TrayPresenter : public app::NotificationPresenter {
public:
    TrayPresenter();
    ~TrayPresenter() override;
    [[nodiscard]] bool isAvailable() const override;
    void show(const QString& title, const QString& body) override;
    void setPending(bool pending) override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

// The application's reminders: the tray and the notification service over
// the controller's store, armed when the window starts. A reminder due while
// no tray can show it appears in the window's snackbar.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    DesktopNotifications(AppController& controller, QWidget& window);
    ~DesktopNotifications() override;

    [[nodiscard]] app::NotificationService& service() { return *m_service; }

private:
    TrayPresenter m_tray;
    std::unique_ptr<app::NotificationService> m_service;
};

} // namespace velari::shell
