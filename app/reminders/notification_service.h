#pragma once

#include "app/clock/clock.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <vector>

class QTimer;

namespace velari::app {

class StorageRepository;

// The ids of the reminders. Vrata and Ekadashi reminders count from 1 in
// scheduling order; transit alerts from 9100.
namespace reminder_id {
    inline constexpr int firstVrata = 1;
    inline constexpr int lastVrata = 100;
    inline constexpr int dailyRemedy = 9000;
    inline constexpr int dashaChange = 9001;
    inline constexpr int firstTransit = 9100;
    inline constexpr int lastTransit = 9199;
} // namespace reminder_id

struct ScheduledReminder {
    int id = 0;
    QDateTime due; // an instant
    QString title;
    QString body;
    bool daily = false; // moves to the next 08:00 local time once shown
    friend bool operator==(const ScheduledReminder&, const ScheduledReminder&) = default;
};

// Where due reminders appear: the desktop's tray messages. The shell gives
// the real one; tests give a fake.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    // True when the system has a tray that shows messages.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void show(const QString& title, const QString& body) = 0;
    // Whether a reminder is waiting; the tray icon shows only then.
    virtual void setPending(bool pending) { (void)pending; }
};

// The desktop has no scheduling service that outlives the program, so the
// reminders are ours: kept in the settings box under "scheduledReminders",
// checked every 30 seconds while Velari runs (a sleep or a clock change
// skips nothing) and shown through the presenter. On start, a reminder that
// fell due while Velari was closed is shown once if at most 24 hours late,
// else dropped.
class NotificationService : public QObject {
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 30'000;
    static constexpr qint64 LateLimitSecs = 24 * 3600;
    static constexpr int DailyHour = 8;

    // clock: now (default: the system's); zone: the wall clock of daily
    // times and calendar days (default: the system's).
    NotificationService(StorageRepository& storage, NotificationPresenter* presenter,
        Clock clock = {}, QTimeZone zone = QTimeZone::systemTimeZone(), QObject* parent = nullptr);
    ~NotificationService() override;

    // Once: reads the stored list, shows or drops what fell due while closed
    // and starts the timer. Later calls do nothing.
    void ensureInitialized();
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    // Whether reminders can be shown at all (a tray with messages).
    [[nodiscard]] bool isAvailable() const;
    // ensureInitialized, then isAvailable.
    [[nodiscard]] bool requestNotificationPermission();

    // Replaces a reminder of the same id.
    void scheduleReminderAt(const QDateTime& when, int id, const QString& title,
        const QString& body, bool daily = false);
    void cancelIds(int first, int last);
    void cancelCalendarReminders();
    void cancelTransitAlerts();
    void cancelDailyRemedyReminder();

    [[nodiscard]] const std::vector<ScheduledReminder>& scheduled() const { return m_reminders; }
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] const QTimeZone& zone() const { return m_zone; }
    // The first 08:00 of the wall clock strictly after an instant.
    [[nodiscard]] QDateTime nextDailyTime(const QDateTime& after) const;

    // Shows every due reminder (the timer's tick; tests call it directly).
    void checkDue();
    // A reminder due while no tray can show it goes here (the window's snackbar).
    void setFallback(std::function<void(const QString&, const QString&)> fallback);
    // Escapes "&", "<" and ">" before showing (on by default on Linux, whose
    // notification daemons may render markup).
    void setEscapeMarkup(bool escape) { m_escapeMarkup = escape; }

private:
    void load();
    void save();
    void show(const ScheduledReminder& reminder);
    void updatePending();

    StorageRepository& m_storage;
    NotificationPresenter* m_presenter;
    Clock m_clock;
    QTimeZone m_zone;
    QTimer* m_timer;
    bool m_initialized = false;
    bool m_escapeMarkup;
    std::vector<ScheduledReminder> m_reminders;
    std::function<void(const QString&, const QString&)> m_fallback;
};

// "&", "<" and ">" as entities.
[[nodiscard]] QString escapeNotificationMarkup(const QString& text);

} // namespace velari::app
