/*
 * Works out when each reminder is due and hands it to the NotificationService, taking vrata and
 * transit days from calendar functions given at construction. The scheduling methods first make
 * sure the service is initialized and take the current time from it, not from the system. Vrata
 * and transit reminders draw their ids from fixed ranges, which cap how many can be set, while the
 * dasha and daily reminders have one id each. Calendar dates become instants through the given
 * ZoneClock, and times already past are left out.
 */
#include "app/reminders/reminder_scheduler.h"

#include "app/jyotish_service.h"
#include "app/reminders/notification_service.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"

#include <QDate>
#include <QTimeZone>

namespace velari::app {

namespace {

    // The instant a civil day begins on a clock.
    QDateTime startOfDayOn(const ZoneClock& clock, const engine::CivilDate& date)
    {
        // The clock turns the civil date into an instant, which is carried in UTC so that
        // comparing it with now does not depend on the computer's zone. Midnight of 10 May at
        // +05:30 becomes 18:30 UTC on 9 May.
        const engine::Instant midnight = clock.instantOf({ date.year, date.month, date.day });
        return QDateTime::fromMSecsSinceEpoch(engine::millisSinceEpoch(midnight), QTimeZone::utc());
    }

    // Near midnight this date can differ from the computer's, and the calendar ranges start from
    // it.
    engine::CivilDate todayOn(const ZoneClock& clock, const QDateTime& now)
    {
        return clock.today(engine::instantFromMillis(now.toMSecsSinceEpoch()));
    }

    // Looks for the word anywhere in the title, whatever its case, so titles with a name in front
    // of it match too.
    bool isEkadashi(const std::string& title)
    {
        return QString::fromStdString(title).toLower().contains(QLatin1String("ekadashi"));
    }

    // The bodies whose slow changes are worth an alert.
    bool isSlowTransitBody(engine::Planet planet)
    {
        using engine::Planet;
        // Both node variants are listed because the chart preferences decide which node type the
        // transit calendar is computed with.
        return planet == Planet::saturn || planet == Planet::jupiter || planet == Planet::mars
            || planet == Planet::meanNode || planet == Planet::trueNode;
    }

} // namespace

ReminderCalendars engineReminderCalendars(
    JyotishService& service, std::function<ChartPreferences()> preferences)
{
    // The returned functions hold the service by reference, so it must outlive them and the
    // scheduler that keeps them. The preferences callback is copied into each.
    ReminderCalendars calendars;
    calendars.vratas = [&service, preferences](const engine::CivilDate& start,
                           const engine::CivilDate& end, const engine::GeographicLocation& location,
                           const ZoneClock& clock) {
        service.ensureInitialized();
        // The preferences are read inside the call rather than when the calendars are built, which
        // is what lets a later calendar follow changed settings.
        const EngineArguments arguments = engineArguments(preferences());
        return service.engine().vratas(start, end, location, clock.offsetClock(), arguments.flags);
    };
    calendars.transits = [&service, preferences](
                             const engine::VedicChart& natal, int year, const ZoneClock& clock) {
        service.ensureInitialized();
        const EngineArguments arguments = engineArguments(preferences());
        return service.engine().transitCalendar(
            natal, year, clock.offsetClock(), arguments.flags, arguments.nodeType);
    };
    return calendars;
}

ReminderCalendars engineReminderCalendars(
    JyotishService& service, const ChartPreferences& preferences)
{
    // Wraps a copy of the preferences, so the caller's object may go away or change without
    // effect.
    return engineReminderCalendars(service, [preferences] { return preferences; });
}

// Keeps a reference to the service, which must therefore outlive the scheduler, and takes over the
// calendars.
ReminderScheduler::ReminderScheduler(
    NotificationService& notifications, ReminderCalendars calendars)
    : m_notifications(notifications)
    , m_calendars(std::move(calendars))
{
}

int ReminderScheduler::scheduleVrataReminders(
    const engine::GeographicLocation& location, const ZoneClock& placeClock)
{
    m_notifications.ensureInitialized();
    m_notifications.cancelCalendarReminders();
    const QDateTime now = m_notifications.now();
    const engine::CivilDate today = todayOn(placeClock, now);
    const engine::VrataCalendar calendar
        = m_calendars.vratas(today, engine::addDays(today, VrataDaysAhead), location, placeClock);
    auto startOfDay
        = [&placeClock](const engine::CivilDate& date) { return startOfDayOn(placeClock, date); };

    // The id moves on only when a reminder is really set, so skipped entries leave no gaps and the
    // difference at the end is the number scheduled.
    int id = reminder_id::firstVrata;
    auto schedule = [&](const QDateTime& when, const QString& body) {
        // Once the last id of the range is used, further reminders are dropped, so none takes an
        // id from outside the vrata range.
        if (when < now || id > reminder_id::lastVrata) return;
        m_notifications.scheduleReminderAt(
            when, id++, QString::fromLatin1(VrataReminderTitle), body);
    };
    // Ekadashis go first, over the whole calendar, so they get their ids before the other vratas
    // can use up the range. For a day beginning at 00:00 on 10 May, 18 hours earlier is 06:00 on 9
    // May.
    for (const engine::VrataEntry& entry : calendar.entries)
        if (isEkadashi(entry.title))
            schedule(startOfDay(entry.date).addSecs(-18 * 3600),
                QString::fromStdString(entry.title) + QStringLiteral(" — plan fasting and japa."));
    // The limit counts entries, Ekadashis included: if 3 of the first 12 are Ekadashis, at most 9
    // others are set here. A shorter calendar is read only to its end.
    const std::size_t others = std::min<std::size_t>(calendar.entries.size(), 12);
    for (std::size_t i = 0; i < others; ++i) {
        const engine::VrataEntry& entry = calendar.entries[i];
        if (isEkadashi(entry.title)) continue;
        // Eight hours before the day begins is 16:00 on the day before, barring a clock change in
        // between.
        schedule(startOfDay(entry.date).addSecs(-8 * 3600),
            QString::fromStdString(entry.title)
                + QStringLiteral(" on %1/%2").arg(entry.date.day).arg(entry.date.month));
    }
    return id - reminder_id::firstVrata;
}

void ReminderScheduler::scheduleDashaChangeReminder(
    const QDateTime& end, const QString& title, const QString& body)
{
    m_notifications.ensureInitialized();
    // A period that ends in less than a day gets no reminder, because the time for it has already
    // passed.
    const QDateTime when = end.addDays(-1);
    if (when < m_notifications.now()) return;
    m_notifications.scheduleReminderAt(when, reminder_id::dashaChange, title, body);
}

int ReminderScheduler::scheduleTransitAlerts(std::optional<int> house,
    std::optional<engine::Planet> planet, const engine::VedicChart& natal,
    const ZoneClock& kundliClock)
{
    m_notifications.ensureInitialized();
    const QDateTime now = m_notifications.now();
    const engine::CivilDate today = todayOn(kundliClock, now);
    const QDate first(today.year, today.month, today.day);
    const QDate last = first.addDays(TransitDaysAhead);
    std::vector<engine::TransitEvent> events;
    // The transit calendar comes by whole years, so every year the range touches is read. From 1
    // December 2024, 400 days reach 5 January 2026, which takes three calendars.
    for (int year = first.year(); year <= last.year(); ++year) {
        const engine::TransitCalendar calendar = m_calendars.transits(natal, year, kundliClock);
        events.insert(events.end(), calendar.events.begin(), calendar.events.end());
    }
    // The earlier alerts are cancelled only after all calendars have been read, so an engine
    // failure above leaves them standing.
    m_notifications.cancelTransitAlerts();

    int id = reminder_id::firstTransit;
    for (const engine::TransitEvent& event : events) {
        const QDate date(event.date.year, event.date.month, event.date.day);
        // Whole-year calendars also hold events before today and after the last day, which are
        // dropped here. Both end days count.
        if (date < first || date > last) continue;
        if (planet && event.planet != *planet) continue;
        // This holds even when a planet is named: asking for a fast body sets no alerts.
        if (!isSlowTransitBody(event.planet)) continue;
        // The calendar reports every ingress also as a house change: without
        // a house only the sign ingress counts, with one only the house move,
        // so each change gives one alert.
        const bool wanted = house
            ? event.type == engine::TransitEventType::natalHouseChange && event.natalHouse == *house
            : event.type == engine::TransitEventType::signIngress;
        if (!wanted) continue;
        // The name is passed with its explicit length, so the conversion does not rely on a
        // closing zero.
        const QString name = QString::fromUtf8(engine::grahaName(event.planet).data(),
            static_cast<int>(engine::grahaName(event.planet).size()));
        const QString text = house
            ? name + QStringLiteral(" enters natal house ") + QString::number(event.natalHouse)
            : name + QStringLiteral(" enters ") + QString::fromStdString(event.sign);
        const QString body = text
            + QStringLiteral(" on %1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
        // An event on 10 May gives alerts at the start of 3 May and of 9 May. The two are checked
        // separately against now, so an event three days away still gets the later one.
        for (int daysBefore : { 7, 1 }) {
            const QDate day = date.addDays(-daysBefore);
            const QDateTime when
                = startOfDayOn(kundliClock, { day.year(), day.month(), day.day() });
            if (when < now) continue;
            m_notifications.scheduleReminderAt(
                when, id++, QString::fromLatin1(TransitAlertTitle), body);
            // Returns as soon as the range is full, so events further down the list get no alert.
            if (id > reminder_id::lastTransit) return id - reminder_id::firstTransit;
        }
    }
    return id - reminder_id::firstTransit;
}

void ReminderScheduler::scheduleDailyRemedyReminder(const QString& title, const QString& body)
{
    m_notifications.ensureInitialized();
    m_notifications.cancelDailyRemedyReminder();
    const QDateTime now = m_notifications.now();
    // Today is read in the service's zone, since the UTC date can be a day off from the user's.
    const QDate today = now.toTimeZone(m_notifications.zone()).date();
    QDateTime when(today, QTime(NotificationService::DailyHour, 0), m_notifications.zone());
    // At 09:30 the reminder moves to tomorrow; at exactly 08:00 it stays today. Tomorrow's time is
    // built anew from the date rather than by adding 24 hours, so it keeps its wall-clock hour
    // across a daylight-saving change.
    if (when < now)
        when = QDateTime(
            today.addDays(1), QTime(NotificationService::DailyHour, 0), m_notifications.zone());
    m_notifications.scheduleReminderAt(when, reminder_id::dailyRemedy, title, body, true);
}

} // namespace velari::app
