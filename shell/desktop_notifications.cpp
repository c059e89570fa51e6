/*
 * Shows reminders through a system tray icon made on first need, with the window's snackbar wired
 * in as the notification service's fallback. The fallback is set before the service is
 * initialised, so it is in place for whatever initialisation does.
 */
#include "shell/desktop_notifications.h"

#include "app/controller/app_controller.h"
#include "screens/kit/blocks/brand.h"
#include "screens/kit/controls/snackbar.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>

namespace velari::shell {

// Defined here because the header only declares QSystemTrayIcon, and the unique_ptr needs the
// whole type to delete it.
TrayPresenter::TrayPresenter() = default;
TrayPresenter::~TrayPresenter() = default;

bool TrayPresenter::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

void TrayPresenter::setPending(bool pending)
{
    if (!pending) {
        // Only hidden: the icon object is kept and shown again for the next pending reminder.
        if (m_icon) m_icon->hide();
        return;
    }
    if (!isAvailable()) return;
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>(QIcon(screens::appIconPath()));
        m_icon->setToolTip(QStringLiteral("Velari reminders"));
    }
    m_icon->show();
}

void TrayPresenter::show(const QString& title, const QString& body)
{
    setPending(true);
    if (m_icon) m_icon->showMessage(title, body, QSystemTrayIcon::Information);
}

// m_tray is declared before m_service, so it outlives the service that holds its address. Keep
// that order.
DesktopNotifications::DesktopNotifications(AppController& controller, QWidget& window)
    : QObject(&window)
    , m_service(std::make_unique<app::NotificationService>(controller.storage(), &m_tray))
{
    // Reads null once the window is destroyed, so a late call shows nothing instead of touching
    // it.
    QPointer<QWidget> guard(&window);
    m_service->setFallback([guard](const QString& title, const QString& body) {
        if (guard) screens::showSnackbar(guard, title + QStringLiteral(": ") + body);
    });
    m_service->ensureInitialized();
}

DesktopNotifications::~DesktopNotifications() = default;

} // namespace velari::shell

#include "moc_desktop_notifications.cpp"
