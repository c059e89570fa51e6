/*
 * Answers the chat's quick actions: each function checks its settings switch first, then what the
 * action needs, such as a kundli, a chart or permission, and returns an explanatory reply at the
 * first check that fails. Once the checks pass, the work goes to the ReminderScheduler or, for a
 * remedy marked done, to the remedy log, and the reply confirms it. The context's scheduler is
 * used without a null check, so it must be set for the actions that schedule. Notifications,
 * storage and the chart and city callbacks may be absent, and each absence has its own outcome.
 */
#include "app/reminders/reminder_actions.h"

#include "app/places/city_loader.h"
#include "app/places/places.h"
#include "app/reminders/notification_service.h"
#include "app/reminders/remedy_log.h"
#include "app/reminders/reminder_scheduler.h"
#include "engine/text/bilingual_text.h"

#include <QTimeZone>

#include <stdexcept>

namespace velari::app {

namespace {

    // Builds each text in the language setting, the titles and bodies of some notifications
    // included, so both wordings must be given at every call.
    std::string actionReply(
        const ReminderActionContext& context, const std::string& en, const std::string& hi)
    {
        return engine::bilingual(
            en, hi, interpretationLocaleOf(context.settings.interpretationLanguage));
    }

    // Prefers the clock's named zone, which carries daylight-saving rules. Without a name the
    // fixed offset is used, converted from minutes to the seconds QTimeZone takes: 330 minutes
    // become 19800 seconds, or +05:30.
    QTimeZone qtZoneOf(const ZoneClock& clock)
    {
        if (!clock.zone().empty()) return QTimeZone(QByteArray::fromStdString(clock.zone()));
        return QTimeZone(clock.fallbackOffsetMinutes() * 60);
    }

    // Throws instead of falling back to some other zone, since a wrong clock would silently move a
    // reminder or a streak to another day.
    const PlaceZones& zonesOf(const ReminderActionContext& context)
    {
        if (context.zones == nullptr) throw std::logic_error("no place zones for the action");
        return *context.zones;
    }

    // Asks the service for permission on each call, so callers leave it until just before they
    // schedule. Without a service the answer is no, which also keeps the scheduling actions from
    // running.
    bool notificationsPermitted(const ReminderActionContext& context)
    {
        return context.notifications != nullptr
            && context.notifications->requestNotificationPermission();
    }

} // namespace

std::optional<Place> reminderPlace(
    const std::vector<Place>& cities, const std::optional<std::string>& defaultCity)
{
    // The empty list is settled here, so pickDefaultCity is called only with at least one city to
    // choose from.
    if (cities.empty()) return std::nullopt;
    return pickDefaultCity(cities, defaultCity);
}

std::string transitAlertAction(const ReminderActionContext& context, const std::string& action)
{
    if (!context.settings.transitAlertsEnabled)
        return actionReply(context,
            "Enable transit alerts in Settings to schedule ingress notifications.",
            "गोचर सूचनाओं के लिए Settings में transit alerts चालू करें।");
    if (!context.kundli)
        return actionReply(context, "Select a kundli first to schedule transit alerts.",
            "गोचर अलर्ट के लिए पहले कुंडली चुनें।");
    // A context without a chart callback is treated like a callback that finds no chart, since
    // calling an empty std::function would throw.
    const std::optional<ReminderChartContext> chart
        = context.chartContext ? context.chartContext() : std::nullopt;
    if (!chart)
        return actionReply(context, "Chart could not be loaded for transit alerts.",
            "गोचर अलर्ट के लिए कुंडली लोड नहीं हुई।");
    // Asked only after the settings, the kundli and the chart have passed, so nobody is asked for
    // permission for alerts that could not be set anyway.
    if (!notificationsPermitted(context))
        return actionReply(context, "Notification permission is required for transit alerts.",
            "गोचर अलर्ट के लिए सूचना अनुमति आवश्यक है।");
    // These two filters choose the kind of event in scheduleTransitAlerts: Saturn with no house
    // asks for sign ingresses, Jupiter with house 7 asks for moves into that natal house.
    std::optional<engine::Planet> planet;
    std::optional<int> house;
    if (action == reminder_action::saturnSign) {
        planet = engine::Planet::saturn;
    } else if (action == reminder_action::jupiterSeventh) {
        planet = engine::Planet::jupiter;
        house = 7;
    }
    // The calendar's days are read on the kundli's clock.
    context.scheduler->scheduleTransitAlerts(
        house, planet, chart->kundli.chart, chart->kundli.clock);
    if (planet == engine::Planet::saturn)
        return actionReply(context, "Saturn sign-change alerts scheduled for the next 12 months.",
            "अगले 12 महीनों के लिए शनि राशि परिवर्तन अलर्ट सेट।");
    return actionReply(context,
        "Jupiter 7th-house ingress alerts scheduled for the next 12 months.",
        "अगले 12 महीनों के लिए गुरु 7वें भाव प्रवेश अलर्ट सेट।");
}

// Marking a remedy done needs no notification permission and works without the service. The daily
// reminder needs both, and the Guru reminders switch as well as the remedy tracker.
std::string remedyAction(const ReminderActionContext& context, const std::string& action)
{
    if (!context.settings.remedyTrackerEnabled)
        return actionReply(context, "Enable remedy tracker in Settings to log daily remedies.",
            "दैनिक उपाय लॉग के लिए Settings में remedy tracker चालू करें।");
    if (!context.kundli)
        return actionReply(
            context, "Select a kundli first to track remedies.", "उपाय ट्रैक करने के लिए पहले कुंडली चुनें।");
    if (action == reminder_action::remedyDone) {
        const std::string& id = context.kundli->id;
        std::optional<RemedyLog> log;
        // Without storage the log stays empty, so the marking starts from firstRemedyLog and the
        // reply reports a streak of 1.
        if (context.storage != nullptr) log = readRemedyLog(*context.storage, id);
        // Taking the time from the service keeps the streak on the same clock as the reminders.
        // The fallback is in UTC, which does no harm because markRemedyDone converts it to the
        // zone before comparing days.
        const QDateTime now = context.notifications != nullptr ? context.notifications->now()
                                                               : QDateTime::currentDateTimeUtc();
        // The reminders' own zone; without the service, the kundli's clock.
        const QTimeZone zone = context.notifications != nullptr
            ? context.notifications->zone()
            : qtZoneOf(zoneClockOfBirth(zonesOf(context), *context.kundli));
        // The first log serves both a profile never marked and one whose entry could not be read.
        // The save comes before the reply, so a store failure propagates instead of being answered
        // with a confirmed streak.
        const RemedyLog done = markRemedyDone(log.value_or(firstRemedyLog(id)), now, zone);
        if (context.storage != nullptr) saveRemedyLog(*context.storage, done);
        const std::string streak = std::to_string(done.streak);
        return actionReply(context, "Marked today's remedy done — " + streak + "-day streak.",
            "आज का उपाय पूरा — " + streak + " दिन की श्रृंखला।");
    }
    if (action == reminder_action::remedyDaily) {
        if (!context.settings.guruRemindersEnabled)
            return actionReply(context,
                "Enable Guru reminders in Settings to schedule remedy alerts.",
                "उपाय अनुस्मारक के लिए Settings में Guru reminders चालू करें।");
        if (!notificationsPermitted(context))
            return actionReply(context, "Notification permission is required for remedy reminders.",
                "उपाय अनुस्मारक के लिए सूचना अनुमति आवश्यक है।");
        const std::string& name = context.kundli->name;
        // Title and body are fixed in the current language and with the current name when the
        // reminder is scheduled; a later change of either reaches the notification only when it is
        // scheduled again.
        const std::string title
            = actionReply(context, "Daily remedy reminder", "दैनिक उपाय अनुस्मारक");
        const std::string body = actionReply(
            context, "Log graha remedies for " + name + ".", name + " के लिए ग्रह उपाय लॉग करें।");
        context.scheduler->scheduleDailyRemedyReminder(
            QString::fromStdString(title), QString::fromStdString(body));
        return actionReply(context, "Daily remedy reminder scheduled at 8:00 AM.",
            "प्रतिदिन सुबह 8:00 बजे उपाय अनुस्मारक सेट।");
    }
    return {};
}

std::string reminderAction(const ReminderActionContext& context, const std::string& action)
{
    if (!context.settings.guruRemindersEnabled)
        return actionReply(context, "Enable Guru reminders in Settings to schedule notifications.",
            "सूचनाओं के लिए Settings में Guru reminders चालू करें।");
    // Shared by both actions below, and called only when permission is refused.
    const auto noPermission = [&] {
        return actionReply(context, "Notification permission is required for reminders.",
            "अनुस्मारक के लिए सूचना अनुमति आवश्यक है।");
    };
    if (action == reminder_action::ekadashi) {
        // The context's own list comes first; loadCities is called only when no callback is given.
        const std::vector<Place> cities = context.cities ? context.cities() : loadCities();
        const std::optional<Place> place = reminderPlace(cities, context.defaultCity);
        // Permission is checked before the place, so a refusal is what the user hears even when
        // the city list is empty. With permission but no city there is nothing to compute for, and
        // the reply is empty.
        if (!notificationsPermitted(context)) return noPermission();
        if (!place) return {};
        // The vratas' days are the city's, whatever zone the computer keeps.
        context.scheduler->scheduleVrataReminders(
            engine::GeographicLocation(place->latitude, place->longitude, place->altitude),
            zonesOf(context).clockOf(*place));
        return actionReply(context,
            "Ekadashi reminders scheduled for the next 60 days (" + place->name + ").",
            "अगले 60 दिनों के लिए एकादशी अनुस्मारक सेट (" + place->name + ")।");
    }
    if (action == reminder_action::dashaChange) {
        if (!context.kundli)
            return actionReply(context,
                "Select a kundli first to schedule a dasha-change reminder.",
                "दशा परिवर्तन अनुस्मारक के लिए पहले कुंडली चुनें।");
        const std::optional<ReminderChartContext> chart
            = context.chartContext ? context.chartContext() : std::nullopt;
        // The check for empty rows also guards the front() call below, which needs at least one
        // row.
        if (!chart || chart->dashaRows.empty())
            return actionReply(context, "Dasha dates could not be computed for this profile.",
                "इस प्रोफ़ाइल के लिए दशा तिथियाँ नहीं मिलीं।");
        if (!notificationsPermitted(context)) return noPermission();
        // The chain runs Mahadasha first, so the reminder is for the outermost period. A level of
        // "Maha" and a lord of "Saturn" give "Maha Saturn" in the texts. The reference stays valid
        // because chart lives to the end of this block.
        const DashaChainRow& row = chart->dashaRows.front();
        const std::string period = row.level + " " + row.lord;
        const std::string title = actionReply(context, "Dasha change ahead", "दशा परिवर्तन");
        const std::string body
            = actionReply(context, period + " ends soon — review your chart guidance.",
                period + " समाप्त होने वाली है — कुंडली मार्गदर्शन देखें।");
        context.scheduler->scheduleDashaChangeReminder(
            row.end, QString::fromStdString(title), QString::fromStdString(body));
        // The day the period ends on the kundli's clock.
        const engine::CivilDate end
            = chart->kundli.clock.today(engine::instantFromMillis(row.end.toMSecsSinceEpoch()));
        // Qt's ISO form gives year, month and day with leading zeros, such as 2025-05-05, which
        // reads the same in both languages.
        const std::string date
            = QDate(end.year, end.month, end.day).toString(Qt::ISODate).toStdString();
        return actionReply(context, "Reminder set for " + period + " ending on " + date + ".",
            period + " (" + date + ") के लिए अनुस्मारक सेट।");
    }
    return {};
}

} // namespace velari::app
