#pragma once

#include "app/places/zone_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::app {

struct ChartPreferences;
class JyotishService;
class NotificationService;

// The engine's calendars the reminders are made from; tests give their own.
// The calendars' dates are civil dates on `clock`: the place's for the
// vratas, the kundli's for its transits.
struct ReminderCalendars {
    std::function<engine::VrataCalendar(const engine::CivilDate& start,
        const engine::CivilDate& end, const engine::GeographicLocation& location,
        const ZoneClock& clock)>
        vratas;
    std::function<engine::TransitCalendar(
        const engine::VedicChart& natal, int year, const ZoneClock& clock)>
        transits;
};

// The calendars of the engine, started on first use, under the chart
// preferences that `preferences` gives when a calendar is read (so a
// scheduler kept for the whole session follows a change in Settings).
[[nodiscard]] ReminderCalendars engineReminderCalendars(
    JyotishService& service, std::function<ChartPreferences()> preferences);
// The same under fixed preferences.
[[nodiscard]] ReminderCalendars engineReminderCalendars(
    JyotishService& service, const ChartPreferences& preferences);

inline constexpr const char* VrataReminderTitle = "Vrata reminder";
inline constexpr const char* TransitAlertTitle = "Transit alert";
inline constexpr int VrataDaysAhead = 60;
inline constexpr int TransitDaysAhead = 400;

// Turns calendars into scheduled reminders. Every time before now is
// skipped. A vrata's or a transit's day is the civil day on the clock it is
// given (the place's, the kundli's), never the computer's: a reminder set
// for "the evening before" falls at that clock's midnight, whatever zone the
// computer keeps. The daily remedy reminder alone follows the service's own
// zone, the user's morning.
class ReminderScheduler {
public:
    ReminderScheduler(NotificationService& notifications, ReminderCalendars calendars);

    // The next 60 days at a place: each Ekadashi 18 hours before its day
    // begins, the other vratas among the first 12 entries 8 hours before.
    // Replaces the earlier vrata reminders; answers how many were set.
    int scheduleVrataReminders(
        const engine::GeographicLocation& location, const ZoneClock& placeClock);
    // One day before a period ends.
    void scheduleDashaChangeReminder(
        const QDateTime& end, const QString& title, const QString& body);
    // Alerts 7 days and 1 day before the slow bodies' changes of the next
    // 400 days: without a house, their sign ingresses; with one, their moves
    // into that natal house. Replaces the earlier alerts; answers how many.
    int scheduleTransitAlerts(std::optional<int> house, std::optional<engine::Planet> planet,
        const engine::VedicChart& natal, const ZoneClock& kundliClock);
    // Daily at 08:00 local time, from the next 08:00.
    void scheduleDailyRemedyReminder(const QString& title, const QString& body);

private:
    NotificationService& m_notifications;
    ReminderCalendars m_calendars;
};

} // namespace velari::app
