/*
 * Keeps a list of reminders in memory, mirrors it as one JSON array in the settings storage and
 * shows entries once their time has come. ensureInitialized reads the stored array, runs a first
 * check and starts the timer, whose ticks repeat checkDue. Scheduling and cancelling initialize
 * first, so they edit the loaded list instead of overwriting the stored one with a partial list. A
 * check that finds something due saves the new list and only then shows the messages, through the
 * presenter or else the fallback.
 */
#include "app/reminders/notification_service.h"

#include "app/bootlog/boot_log.h"
#include "app/storage/storage_repository.h"

#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace velari::app {

namespace {

    constexpr const char* ScheduledRemindersKey = "scheduledReminders";
    using Json = nlohmann::ordered_json;

    Json reminderToJson(const ScheduledReminder& reminder)
    {
        // A braced list of pairs that each start with a string becomes a JSON object. The keys
        // must match those in reminderFromJson.
        return Json { { "id", reminder.id }, { "dueUtcMs", reminder.due.toMSecsSinceEpoch() },
            { "title", reminder.title.toStdString() }, { "body", reminder.body.toStdString() },
            { "daily", reminder.daily } };
    }

    // Throws when a required key is missing or has the wrong type, which load catches entry by
    // entry. Only "daily" may be absent and then reads as false.
    ScheduledReminder reminderFromJson(const Json& map)
    {
        ScheduledReminder reminder;
        reminder.id = map.at("id").get<int>();
        reminder.due = QDateTime::fromMSecsSinceEpoch(
            map.at("dueUtcMs").get<std::int64_t>(), QTimeZone::utc());
        reminder.title = QString::fromStdString(map.at("title").get<std::string>());
        reminder.body = QString::fromStdString(map.at("body").get<std::string>());
        reminder.daily = map.value("daily", false);
        return reminder;
    }

} // namespace

QString escapeNotificationMarkup(const QString& text)
{
    QString escaped = text;
    // The ampersand goes first: done last, it would turn the "&lt;" made from "<" into "&amp;lt;".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

NotificationService::NotificationService(StorageRepository& storage,
    NotificationPresenter* presenter, Clock clock, QTimeZone zone, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_presenter(presenter)
    , m_clock(std::move(clock))
    , m_zone(std::move(zone))
    , m_timer(new QTimer(this))
#ifdef Q_OS_LINUX
    , m_escapeMarkup(true)
#else
    , m_escapeMarkup(false)
#endif
{
    m_timer->setInterval(CheckIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &NotificationService::checkDue);
}

NotificationService::~NotificationService() = default;

QDateTime NotificationService::now() const
{
    return m_clock.utcDateTime();
}

bool NotificationService::isAvailable() const
{
    return m_presenter != nullptr && m_presenter->isAvailable();
}

bool NotificationService::requestNotificationPermission()
{
    ensureInitialized();
    return isAvailable();
}

void NotificationService::ensureInitialized()
{
    if (m_initialized) return;
    // Set before the work below, so a call back into this service from a shown reminder does not
    // load the list again.
    m_initialized = true;
    load();
    checkDue();
    m_timer->start();
}

void NotificationService::load()
{
    m_reminders.clear();
    const std::optional<Json> stored = m_storage.readSettingsValue(ScheduledRemindersKey);
    if (!stored || !stored->is_array()) return;
    for (const Json& entry : *stored) {
        try {
            m_reminders.push_back(reminderFromJson(entry));
        } catch (const std::exception& e) {
            BootLog::write(std::string("reminders: an unreadable scheduled reminder was skipped (")
                + e.what() + ")");
        }
    }
}

void NotificationService::save()
{
    Json list = Json::array();
    for (const ScheduledReminder& reminder : m_reminders)
        list.push_back(reminderToJson(reminder));
    m_storage.saveSettingsValue(ScheduledRemindersKey, list);
    updatePending();
}

void NotificationService::scheduleReminderAt(
    const QDateTime& when, int id, const QString& title, const QString& body, bool daily)
{
    ensureInitialized();
    // Dropping the old entry first keeps ids unique in the list. A time already past is accepted
    // and handled by the next check.
    std::erase_if(m_reminders, [id](const ScheduledReminder& r) { return r.id == id; });
    m_reminders.push_back({ id, when.toUTC(), title, body, daily });
    save();
}

// Both ends are included. The first call may show an overdue reminder of the range before removing
// it, because initializing runs a check.
void NotificationService::cancelIds(int first, int last)
{
    ensureInitialized();
    const auto gone = std::erase_if(m_reminders,
        [first, last](const ScheduledReminder& r) { return r.id >= first && r.id <= last; });
    if (gone > 0) save();
}

void NotificationService::cancelCalendarReminders()
{
    cancelIds(reminder_id::firstVrata, reminder_id::lastVrata);
}

void NotificationService::cancelTransitAlerts()
{
    cancelIds(reminder_id::firstTransit, reminder_id::lastTransit);
}

void NotificationService::cancelDailyRemedyReminder()
{
    cancelIds(reminder_id::dailyRemedy, reminder_id::dailyRemedy);
}

QDateTime NotificationService::nextDailyTime(const QDateTime& after) const
{
    // Calendar days of the wall clock, so a daylight-saving change keeps 08:00.
    const QDateTime local = after.toTimeZone(m_zone);
    QDateTime candidate(local.date(), QTime(DailyHour, 0), m_zone);
    // At exactly 08:00 this moves to tomorrow; otherwise a daily reminder checked at that instant
    // would stay due and show again on the next tick.
    if (candidate <= after)
        candidate = QDateTime(local.date().addDays(1), QTime(DailyHour, 0), m_zone);
    return candidate;
}

// Needed before ensureInitialized if overdue reminders are to reach it, since that call already
// shows them.
void NotificationService::setFallback(std::function<void(const QString&, const QString&)> fallback)
{
    m_fallback = std::move(fallback);
}

void NotificationService::show(const ScheduledReminder& reminder)
{
    if (isAvailable()) {
        const bool escape = m_escapeMarkup;
        // Only the presenter gets escaped text; the fallback receives it as written.
        m_presenter->show(escape ? escapeNotificationMarkup(reminder.title) : reminder.title,
            escape ? escapeNotificationMarkup(reminder.body) : reminder.body);
    } else if (m_fallback) {
        m_fallback(reminder.title, reminder.body);
    }
}

void NotificationService::checkDue()
{
    const QDateTime current = now();
    bool changed = false;
    std::vector<ScheduledReminder> kept;
    std::vector<ScheduledReminder> due;
    for (ScheduledReminder& reminder : m_reminders) {
        // A reminder due at this very instant counts as due.
        if (reminder.due > current) {
            kept.push_back(reminder);
            continue;
        }
        changed = true;
        // Shown once when at most a day late (Velari was closed or the
        // machine slept), otherwise dropped.
        if (reminder.due.secsTo(current) <= LateLimitSecs) due.push_back(reminder);
        if (reminder.daily) {
            // Counted from now, not from the old due time, so missed days do not pile up: due
            // Monday 08:00 and checked Thursday 09:00, it is dropped for Monday and moves to
            // Friday 08:00.
            reminder.due = nextDailyTime(current).toUTC();
            kept.push_back(reminder);
        }
    }
    if (!changed) {
        // No save has told the presenter about a freshly loaded list, so it is told here.
        updatePending();
        return;
    }
    m_reminders = std::move(kept);
    // Saved before showing, so a reminder is not repeated if the program ends in between.
    save();
    std::sort(due.begin(), due.end(),
        [](const ScheduledReminder& a, const ScheduledReminder& b) { return a.due < b.due; });
    for (const ScheduledReminder& reminder : due)
        show(reminder);
}

void NotificationService::updatePending()
{
    if (m_presenter != nullptr) m_presenter->setPending(!m_reminders.empty());
}

} // namespace velari::app

#include "moc_notification_service.cpp"
