/*
 * Builds a card of four switches, each bound to one flag of the controller's settings. A click
 * runs that tile's callback, which writes the new value through the controller; the refresh that
 * follows copies the stored flags back onto the switches, so the settings and not the clicked
 * switches decide what is shown. Turning the panchang switch on takes a longer road: the vrata
 * calendar is computed through the loader, its reminders are scheduled, and the flag is stored
 * last. The refresh also compares the flags with those it last showed, to cancel reminders whose
 * switch has gone off.
 */
#include "screens/home/settings/reminders_card.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "app/places/places.h"
#include "app/reminders/notification_service.h"
#include "app/reminders/reminder_actions.h"
#include "app/reminders/reminder_scheduler.h"
#include "app/settings/chart_preferences.h"
#include "app/theme/app_colors.h"
#include "screens/home/settings/settings_controls.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/navigation/router.h"
#include "screens/kit/state/stored_write.h"

#include <QDate>
#include <QVBoxLayout>

namespace velari::screens {

namespace {

    constexpr char16_t NotificationsGlyph = 0xE7F4;

} // namespace

// The controller, notification service and engine service are held by reference, so they must
// outlive the card. An empty cities function is allowed and is tested where it is used.
RemindersCard::RemindersCard(const ScreenServices& services,
    app::NotificationService& notifications, std::function<std::vector<app::Place>()> cities,
    QWidget* parent)
    : QWidget(parent)
    , m_controller(services.controller)
    , m_notifications(notifications)
    , m_service(services.engine)
    , m_zones(services.zones)
    , m_cities(std::move(cities))
    , m_loader(*this, services.engineLane)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new SectionCard({ QStringLiteral("Notifications & reminders"),
        QStringLiteral("Panchang, remedy tracker, Guru, and transit alerts"),
        Icon { NotificationsGlyph }, QColor::fromRgb(app::BrandColor::Saffron), {},
        QStringLiteral("notifications"), &services.router });
    m_card->children()->setSpacing(6);
    outer->addWidget(m_card);

    // The order of these calls fixes each tile's index in m_switches, which refresh() addresses by
    // number; a new or moved switch needs the same change there.
    auto add = [this](const QString& title, const QString& subtitle,
                   std::function<void(bool)> onToggled) {
        auto* tile = new SwitchTile(title, subtitle, std::move(onToggled), m_card);
        m_card->addChild(tile);
        m_switches.push_back(tile);
    };
    add(QStringLiteral("Enable Panchang reminders"),
        QStringLiteral("Schedules Ekadashi and upcoming vrata alerts using your default city"),
        [this](bool on) { onPanchangRemindersToggled(on); });
    add(QStringLiteral("Enable remedy tracker"),
        QStringLiteral("Track daily remedy streaks from Ask Velari Guru chips"),
        [this](bool on) { onRemedyTrackerToggled(on); });
    add(QStringLiteral("Enable Guru reminders"),
        QStringLiteral("Allow Ask Velari Guru chips to schedule Ekadashi and dasha-change alerts"),
        [this](bool on) {
            // By now the click has flipped the switch; notificationsWork() has already refreshed
            // it back when it returns false. Switching off skips the test, so it works without
            // notifications too.
            if (on && !notificationsWork()) return;
            store([this, on] {
                m_controller.setDisplaySettings(
                    m_controller.settings().copyWith({ .guruRemindersEnabled = on }));
            });
        });
    add(QStringLiteral("Enable transit alerts"),
        QStringLiteral("Allow guru transit chips to schedule sign and house ingress notifications"),
        [this](bool on) {
            if (on && !notificationsWork()) return;
            store([this, on] {
                m_controller.setDisplaySettings(
                    m_controller.settings().copyWith({ .transitAlertsEnabled = on }));
            });
        });
    // Connected after all four tiles exist, since refresh() indexes them without checking the
    // size.
    connect(&m_controller, &app::AppController::changed, this, &RemindersCard::refresh);
    refresh();
}

void RemindersCard::refresh()
{
    const app::AppSettings& settings = m_controller.settings();
    // Switched off by any road (this card, a reset of the display settings):
    // the reminders of that switch go too.
    if (m_shownCalendar && !settings.calendarReminders) m_notifications.cancelCalendarReminders();
    if (m_shownRemedy && !settings.remedyTrackerEnabled)
        m_notifications.cancelDailyRemedyReminder();
    // Remembered after the comparisons above, so a change from on to off cancels once: shown true
    // and stored false cancels, and the next refresh sees false and false. Both start false, so
    // the constructor's first refresh cancels nothing.
    m_shownCalendar = settings.calendarReminders;
    m_shownRemedy = settings.remedyTrackerEnabled;
    // Setting a switch from code does not run its onToggled, so this cannot start another store.
    m_switches[0]->setChecked(settings.calendarReminders);
    m_switches[1]->setChecked(settings.remedyTrackerEnabled);
    m_switches[2]->setChecked(settings.guruRemindersEnabled);
    m_switches[3]->setChecked(settings.transitAlertsEnabled);
}

bool RemindersCard::notificationsWork()
{
    // Every switch that would show an alert needs somewhere to show it; one
    // that cannot stays off and says why.
    if (m_notifications.requestNotificationPermission()) return true;
    showSnackbar(this, QString::fromLatin1(NotificationsUnavailableText));
    refresh();
    return false;
}

void RemindersCard::store(const std::function<void()>& change)
{
    runStoredWrite(this, m_service, change);
    // Shows what the controller now holds, so a switch whose change was not taken does not stay
    // flipped.
    refresh();
}

void RemindersCard::onPanchangRemindersToggled(bool on)
{
    auto storeValue = [this](bool value) {
        store([this, value] {
            m_controller.setDisplaySettings(
                m_controller.settings().copyWith({ .calendarReminders = value }));
        });
    };
    if (!on) {
        // The running load is cancelled before the reminders and the flag: its success callback
        // would schedule again and store the switch on.
        m_loader.cancel();
        m_notifications.cancelCalendarReminders();
        storeValue(false);
        return;
    }
    if (!notificationsWork()) return;
    const std::vector<app::Place> cities = m_cities ? m_cities() : app::loadCities();
    const std::optional<app::Place> place = app::reminderPlace(cities, m_controller.defaultCity());
    // With no place to compute for, older reminders are removed and the switch is stored on with
    // nothing scheduled.
    if (!place) {
        m_notifications.cancelCalendarReminders();
        storeValue(true);
        return;
    }
    // The calendar is computed on the engine worker; the reminders are set
    // on this thread once it arrives, and only then is the switch stored on.
    // The vratas' days are the city's, whatever zone the computer keeps, as
    // the scheduler reads them.
    const app::ZoneClock clock = m_zones.clockOf(*place);
    // The first day is today in the city: at 20:00 UTC a city at +05:30 is already at 01:30 of the
    // next day, so its range starts there.
    const engine::CivilDate start
        = clock.today(engine::instantFromMillis(m_notifications.now().toMSecsSinceEpoch()));
    const engine::CivilDate end = engine::addDays(start, app::VrataDaysAhead);
    const engine::GeographicLocation location(place->latitude, place->longitude, place->altitude);
    const app::ChartPreferences preferences = m_controller.chartPreferences();
    // The work captures this pointer and copies of its inputs rather than the card, so it touches
    // no widget off the interface thread.
    app::JyotishService* service = &m_service;
    m_loader.run(
        [service, preferences, start, end, location, clock] {
            return app::engineReminderCalendars(*service, preferences)
                .vratas(start, end, location, clock);
        },
        [this, storeValue, location, clock](const engine::VrataCalendar& calendar) {
            try {
                app::ReminderCalendars fixed;
                // Hands the scheduler the finished calendar whatever range it asks for, so no
                // calendar is computed on this thread.
                fixed.vratas = [calendar](const engine::CivilDate&, const engine::CivilDate&,
                                   const engine::GeographicLocation&,
                                   const app::ZoneClock&) { return calendar; };
                app::ReminderScheduler(m_notifications, fixed)
                    .scheduleVrataReminders(location, clock);
            } catch (const std::exception&) {
                showSnackbar(this,
                    QString::fromStdString(
                        app::userMessageForError(std::current_exception(), m_service)));
                // The flag has not been stored yet, so refreshing returns the clicked switch to
                // its stored value.
                refresh();
                return;
            }
            storeValue(true);
        },
        [this](const std::exception_ptr& error) {
            showSnackbar(this, QString::fromStdString(app::userMessageForError(error, m_service)));
            refresh();
        });
}

void RemindersCard::onRemedyTrackerToggled(bool on)
{
    // Turning the tracker on only stores the flag; no reminder is scheduled here.
    store([this, on] {
        m_controller.setDisplaySettings(
            m_controller.settings().copyWith({ .remedyTrackerEnabled = on }));
    });
    if (!on) m_notifications.cancelDailyRemedyReminder();
}

} // namespace velari::screens

#include "moc_reminders_card.cpp"
