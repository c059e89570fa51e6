/*
 * Checks what the reminder actions reply and what they schedule, along with the remedy log that
 * keeps the streak. An action takes a ReminderActionContext and a text, looks at the settings and
 * at the data it needs, then goes through the scheduler to the notification service, whose list
 * the tests read back. Calendars and chart data are stubs, and the fixture's clock decides what
 * counts as now. The context holds plain pointers, so the service, scheduler and storage must
 * outlive the calls made with it. ActionTest shares one setup, and its tests change settings,
 * clock or stubs between calls.
 */
#include "app/reminders/remedy_log.h"
#include "app/reminders/reminder_actions.h"
#include "app/reminders/reminder_scheduler.h"
#include "tests/app/reminders/reminders_test_support.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_place_zones.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace velari::app {
namespace {

    using testing::ReminderFixture;

    // The streak goes by calendar dates in the given zone, not by elapsed hours: the same date
    // keeps it, the next date adds one, and a longer gap starts again at 1.
    TEST(MarkRemedyDone, CountsCalendarDaysInARow)
    {
        // Berlin changes its clocks, which the fixture's default zone, Asia/Kolkata, does not do
        // in 2026; the March cases need a day of 23 hours.
        ReminderFixture fx("Europe/Berlin");
        const RemedyLog first = firstRemedyLog("p1");
        EXPECT_EQ(first.streak, 0);
        EXPECT_EQ(first.label, "Daily remedy");
        struct Case {
            const char* what;
            QDateTime last;
            int streak;
            QDateTime now;
            int expected;
        };
        // Some rows would fail if hours were counted. From 23:50 to 00:10 is only 20 minutes, yet
        // the streak goes from 4 to 5; from 00:05 on 28 March to 23:55 on 29 March is 46 hours 50
        // minutes, yet that is still the next day and 2 becomes 3.
        const Case cases[] = {
            { "first use", first.lastDone, 0, fx.at(2026, 1, 5, 9), 1 },
            { "same day", fx.at(2026, 1, 5, 7), 4, fx.at(2026, 1, 5, 23, 59), 4 },
            { "next day", fx.at(2026, 1, 5, 23, 50), 4, fx.at(2026, 1, 6, 0, 10), 5 },
            { "a gap of a day", fx.at(2026, 1, 4, 9), 4, fx.at(2026, 1, 6, 9), 1 },
            // 29 March has 23 hours: 23:30 to 23:30 is only 23 hours apart.
            { "across the clock change", fx.at(2026, 3, 28, 23, 30), 2, fx.at(2026, 3, 29, 23, 30),
                3 },
            { "more than 24 hours on the next day", fx.at(2026, 3, 28, 0, 5), 2,
                fx.at(2026, 3, 29, 23, 55), 3 },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The time of the mark is stored even when the streak stays the same, so lastDone must
            // equal now in each row.
            const RemedyLog done
                = markRemedyDone({ "p1", "Daily remedy", c.last, c.streak }, c.now, fx.zone);
            EXPECT_EQ(done.streak, c.expected);
            EXPECT_EQ(done.lastDone, c.now);
            EXPECT_EQ(done.profileId, "p1");
        }
    }

    // Logs are kept by profile id under one settings value. A profile with no entry and one whose
    // entry cannot be read both give an empty optional, so a caller handles them alike.
    TEST(RemedyLogStore, SavesAndReadsBackAndAnUnreadableLogCountsAsNone)
    {
        ReminderFixture fx;
        EXPECT_FALSE(readRemedyLog(*fx.storage, "p1"));
        const RemedyLog log { "p1", "Daily remedy", fx.at(2026, 1, 5, 9), 3 };
        saveRemedyLog(*fx.storage, log);
        // A second profile is saved before the first is read back, so the check below also shows
        // that saving one log leaves the other in place.
        saveRemedyLog(*fx.storage, { "p2", "Hanuman Chalisa", fx.at(2026, 1, 4, 9), 1 });
        EXPECT_EQ(readRemedyLog(*fx.storage, "p1"), log);

        // The stored value is changed behind the log functions' back. The dereference relies on
        // the saves above having created it.
        nlohmann::ordered_json logs = *fx.storage->readSettingsValue("guruRemedyLogs");
        // Each entry gets one bad field: a streak of the wrong type for p1, and a date text that
        // is no date for p2. One bad field is enough to make the whole entry count as none.
        logs["p1"]["streak"] = "three";
        logs["p2"]["lastDone"] = "yesterday";
        fx.storage->saveSettingsValue("guruRemedyLogs", logs);
        EXPECT_FALSE(readRemedyLog(*fx.storage, "p1"));
        EXPECT_FALSE(readRemedyLog(*fx.storage, "p2"));
    }

    // The computer's own zone for the life of the value, as the TZ variable
    // sets it; the earlier one comes back after.
    class ComputerZone {
    public:
        // The old value is taken in the initializer list, before the body overwrites TZ. Setting
        // the variable alone is not enough: tzset makes the C library read it again.
        explicit ComputerZone(const char* zone)
            : m_had(qEnvironmentVariableIsSet("TZ"))
            , m_previous(qgetenv("TZ"))
        {
            qputenv("TZ", zone);
            tzset();
        }
        ~ComputerZone()
        {
            // qgetenv gives an empty array both for an unset and for an empty variable, so m_had
            // is what tells the two apart. An unset TZ has to be removed again, since an empty one
            // has its own meaning to the C library.
            if (m_had)
                qputenv("TZ", m_previous);
            else
                qunsetenv("TZ");
            tzset();
        }
        // A copy would put the old zone back when it is destroyed, while the first object is still
        // meant to hold the new one.
        ComputerZone(const ComputerZone&) = delete;
        ComputerZone& operator=(const ComputerZone&) = delete;

    private:
        // Declared in the order the constructor fills them; both must be read before TZ changes.
        bool m_had;
        QByteArray m_previous;
    };

    // A computer in Los Angeles with New Delhi as the default city: the
    // vratas are read for Delhi's days and an Ekadashi's reminder falls 18
    // hours before it begins at midnight on Delhi's clock, as the time-zone
    // database gives it, not at midnight in Los Angeles.
    TEST(VrataReminders, FallOnTheDefaultCitysDayWhateverTheComputersZone)
    {
        // Declared first and so destroyed last: the fixture, service and scheduler below live
        // wholly under the Los Angeles zone.
        const ComputerZone computer("America/Los_Angeles");
        ReminderFixture fx("America/Los_Angeles");
        // 20:00 on 10 January in Los Angeles is 09:30 on 11 January in Delhi.
        fx.clock = fx.at(2026, 1, 10, 20);
        const std::unique_ptr<NotificationService> service = fx.service();
        const QTimeZone delhi("Asia/Kolkata");
        const QDate delhiToday = fx.clock.toTimeZone(delhi).date();
        // Guards the test itself. If both places had the same date, the check of the start date
        // below would pass with either zone.
        ASSERT_NE(delhiToday, fx.clock.toTimeZone(fx.zone).date());

        std::optional<engine::CivilDate> askedFrom;
        ReminderCalendars calendars;
        // The stub notes the start date it is asked for and returns one Ekadashi whatever the
        // range. It holds askedFrom by reference, so that variable must outlive the scheduler's
        // calls.
        calendars.vratas = [&askedFrom](const engine::CivilDate& start, const engine::CivilDate&,
                               const engine::GeographicLocation&, const ZoneClock&) {
            askedFrom = start;
            engine::VrataEntry entry;
            entry.date = { 2026, 1, 14 };
            entry.title = "Ekadashi (Krishna)";
            return engine::VrataCalendar { { entry } };
        };
        ReminderScheduler scheduler(*service, calendars);
        ReminderActionContext context;
        context.zones = &velari::test::testPlaceZones();
        context.settings.guruRemindersEnabled = true;
        context.notifications = service.get();
        context.scheduler = &scheduler;
        // Varanasi comes first, so a reply naming New Delhi shows that the default city was looked
        // up by its label and not just taken from the front.
        context.cities = [] {
            return std::vector<Place> {
                { "Varanasi, Uttar Pradesh, India", 25.3176, 82.9739, 80, 330, "Asia/Kolkata" },
                { "New Delhi, Delhi, India", 28.6139, 77.209, 216, 330, "Asia/Kolkata" },
            };
        };
        context.defaultCity = "New Delhi, Delhi, India";

        EXPECT_EQ(reminderAction(context, reminder_action::ekadashi),
            "Ekadashi reminders scheduled for the next 60 days (New Delhi, Delhi, India).");
        // An empty optional here would mean the calendar was never read, and the dereference below
        // needs a value.
        ASSERT_TRUE(askedFrom.has_value());
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ(*askedFrom,
            (engine::CivilDate { delhiToday.year(), delhiToday.month(), delhiToday.day() }));
        ASSERT_EQ(service->scheduled().size(), 1u);
        // Midnight on 14 January in Delhi less 18 hours is 06:00 on 13 January there, which is
        // 16:30 on 12 January in Los Angeles. QDateTime compares instants, so the zone each side
        // is written in does not matter.
        EXPECT_EQ(service->scheduled().front().due,
            QDateTime(QDate(2026, 1, 14), QTime(0, 0), delhi).addSecs(-18 * 3600));
    }

    // The order of the members matters: the service uses the fixture's storage and tray, and the
    // scheduler uses the service, so they are destroyed in the reverse order, users first.
    struct ActionTest : ::testing::Test {
        ReminderFixture fx;
        std::unique_ptr<NotificationService> service;
        std::unique_ptr<ReminderScheduler> scheduler;
        ReminderActionContext context { .zones = &velari::test::testPlaceZones() };
        std::vector<Place> cities { { "Varanasi, Uttar Pradesh, India", 25.3176, 82.9739, 80, 330 },
            { "New Delhi, Delhi, India", 28.6139, 77.209, 216, 330 } };

        void SetUp() override
        {
            // Noon on 10 January is now for the tests that do not move the clock; 8:00 that
            // morning is already past.
            fx.clock = fx.at(2026, 1, 10, 12);
            service = fx.service();
            ReminderCalendars calendars;
            // Returns the same Ekadashi for any range and place. Its reminder falls at 06:00 on 19
            // January, 18 hours before the 20th begins, so it is still ahead of the clock.
            calendars.vratas = [](const engine::CivilDate&, const engine::CivilDate&,
                                   const engine::GeographicLocation&, const ZoneClock&) {
                engine::VrataEntry entry;
                entry.date = { 2026, 1, 20 };
                entry.title = "Ekadashi (Shukla)";
                return engine::VrataCalendar { { entry } };
            };
            // An empty transit calendar lets a transit action run to its end and reply without
            // adding anything to the service's list.
            calendars.transits = [](const engine::VedicChart&, int, const ZoneClock&) {
                return engine::TransitCalendar {};
            };
            scheduler = std::make_unique<ReminderScheduler>(*service, calendars);
            context.settings.transitAlertsEnabled = true;
            context.settings.remedyTrackerEnabled = true;
            context.settings.guruRemindersEnabled = true;
            context.kundli = testing::sampleProfile("p1", "Asha");
            // One dasha period ending on 1 June 2026 is enough for the dasha-change action; the
            // kundli itself carries only a clock.
            context.chartContext = [this]() -> std::optional<ReminderChartContext> {
                CastKundli kundli;
                kundli.clock = ZoneClock("Asia/Kolkata", 330);
                return ReminderChartContext { kundli,
                    { { "Maha", "Jupiter", fx.at(2026, 6, 1, 0) } } };
            };
            // The context gets bare pointers; the fixture keeps ownership.
            context.notifications = service.get();
            context.scheduler = scheduler.get();
            context.storage = fx.storage.get();
            // The list is read through this at each call, so a change to cities would be seen by
            // the next action.
            context.cities = [this] { return cities; };
        }
        // The reply in English, Hindi and both.
        std::array<std::string, 3> replies(
            std::string (*action)(const ReminderActionContext&, const std::string&),
            const char* text)
        {
            // The action really runs three times, once per language, so one that writes or
            // schedules does so three times. The settings are left on bilingual afterwards, which
            // is why tests that call an action directly set the language first.
            std::array<std::string, 3> out;
            // expectReminderReply reads the array by position, so this order must stay as it is.
            const InterpretationLanguage languages[] = { InterpretationLanguage::en,
                InterpretationLanguage::hi, InterpretationLanguage::bilingual };
            for (int i = 0; i < 3; ++i) {
                context.settings.interpretationLanguage = languages[i];
                out[i] = action(context, text);
            }
            return out;
        }
    };

    // Expects the replies in the order English, Hindi, bilingual. The bilingual one is the English
    // text, a blank line and then the Hindi text.
    void expectReminderReply(
        const std::array<std::string, 3>& got, const std::string& en, const std::string& hi)
    {
        EXPECT_EQ(got[0], en);
        EXPECT_EQ(got[1], hi);
        EXPECT_EQ(got[2], en + "\n\n" + hi);
    }

    // The switches are looked at before anything is scheduled: with all three off, each action
    // gives only its hint.
    TEST_F(ActionTest, SwitchedOffEachActionOnlyAsksToEnableIt)
    {
        context.settings.transitAlertsEnabled = false;
        context.settings.remedyTrackerEnabled = false;
        context.settings.guruRemindersEnabled = false;
        expectReminderReply(replies(transitAlertAction, reminder_action::saturnSign),
            "Enable transit alerts in Settings to schedule ingress notifications.",
            "गोचर सूचनाओं के लिए Settings में transit alerts चालू करें।");
        expectReminderReply(replies(remedyAction, reminder_action::remedyDone),
            "Enable remedy tracker in Settings to log daily remedies.",
            "दैनिक उपाय लॉग के लिए Settings में remedy tracker चालू करें।");
        expectReminderReply(replies(reminderAction, reminder_action::ekadashi),
            "Enable Guru reminders in Settings to schedule notifications.",
            "सूचनाओं के लिए Settings में Guru reminders चालू करें।");
        // The daily remedy alert needs two switches. With the tracker on but Guru reminders still
        // off, the reply moves on to the second one.
        context.settings.remedyTrackerEnabled = true;
        expectReminderReply(replies(remedyAction, reminder_action::remedyDaily),
            "Enable Guru reminders in Settings to schedule remedy alerts.",
            "उपाय अनुस्मारक के लिए Settings में Guru reminders चालू करें।");
        EXPECT_TRUE(service->scheduled().empty());
    }

    // Walks through what can be missing in turn: first the selected kundli, then its chart, then
    // the dasha dates.
    TEST_F(ActionTest, WithoutAKundliOrItsChartTheRepliesSaySo)
    {
        context.kundli.reset();
        expectReminderReply(replies(transitAlertAction, reminder_action::saturnSign),
            "Select a kundli first to schedule transit alerts.", "गोचर अलर्ट के लिए पहले कुंडली चुनें।");
        expectReminderReply(replies(remedyAction, reminder_action::remedyDone),
            "Select a kundli first to track remedies.", "उपाय ट्रैक करने के लिए पहले कुंडली चुनें।");
        expectReminderReply(replies(reminderAction, reminder_action::dashaChange),
            "Select a kundli first to schedule a dasha-change reminder.",
            "दशा परिवर्तन अनुस्मारक के लिए पहले कुंडली चुनें।");

        context.kundli = testing::sampleProfile("p1", "Asha");
        // The profile is back but its chart gives nothing, so the replies change from asking for a
        // kundli to saying that its data could not be had.
        context.chartContext = [] { return std::optional<ReminderChartContext> {}; };
        expectReminderReply(replies(transitAlertAction, reminder_action::saturnSign),
            "Chart could not be loaded for transit alerts.", "गोचर अलर्ट के लिए कुंडली लोड नहीं हुई।");
        expectReminderReply(replies(reminderAction, reminder_action::dashaChange),
            "Dasha dates could not be computed for this profile.",
            "इस प्रोफ़ाइल के लिए दशा तिथियाँ नहीं मिलीं।");
        // A context that is present but made with default values gets the same dasha reply as no
        // context at all.
        context.chartContext = [] { return std::optional(ReminderChartContext {}); };
        expectReminderReply(replies(reminderAction, reminder_action::dashaChange),
            "Dasha dates could not be computed for this profile.",
            "इस प्रोफ़ाइल के लिए दशा तिथियाँ नहीं मिलीं।");
    }

    // Settings, kundli and chart are all in order here, so the refusal can come only from the
    // tray.
    TEST_F(ActionTest, WithoutNotificationsNothingIsScheduled)
    {
        // The service was built with a pointer to this tray, so the change counts although the
        // service already exists.
        fx.tray.available = false;
        expectReminderReply(replies(transitAlertAction, reminder_action::saturnSign),
            "Notification permission is required for transit alerts.",
            "गोचर अलर्ट के लिए सूचना अनुमति आवश्यक है।");
        expectReminderReply(replies(remedyAction, reminder_action::remedyDaily),
            "Notification permission is required for remedy reminders.",
            "उपाय अनुस्मारक के लिए सूचना अनुमति आवश्यक है।");
        for (const char* action : { reminder_action::ekadashi, reminder_action::dashaChange })
            expectReminderReply(replies(reminderAction, action),
                "Notification permission is required for reminders.",
                "अनुस्मारक के लिए सूचना अनुमति आवश्यक है।");
        EXPECT_TRUE(service->scheduled().empty());
    }

    // Goes through the successful replies in one run, then checks which reminders are left in the
    // service.
    TEST_F(ActionTest, ScheduledActionsReplyWithWhatTheySet)
    {
        context.settings.interpretationLanguage = InterpretationLanguage::en;
        // No default city is set yet, and the reply names Varanasi, the first in the list.
        EXPECT_EQ(reminderAction(context, reminder_action::ekadashi),
            "Ekadashi reminders scheduled for the next 60 days (Varanasi, Uttar Pradesh, India).");
        context.defaultCity = "New Delhi, Delhi, India";
        EXPECT_EQ(reminderAction(context, reminder_action::ekadashi),
            "Ekadashi reminders scheduled for the next 60 days (New Delhi, Delhi, India).");
        EXPECT_EQ(reminderAction(context, reminder_action::dashaChange),
            "Reminder set for Maha Jupiter ending on 2026-06-01.");
        EXPECT_EQ(remedyAction(context, reminder_action::remedyDaily),
            "Daily remedy reminder scheduled at 8:00 AM.");
        // The reply comes even though the stub calendar has no ingresses, so it does not tell how
        // many alerts were set.
        EXPECT_EQ(transitAlertAction(context, reminder_action::jupiterSeventh),
            "Jupiter 7th-house ingress alerts scheduled for the next 12 months.");
        // A text that is not a known action gives an empty reply and schedules nothing, as the ids
        // below confirm.
        EXPECT_EQ(reminderAction(context, "Something else"), "");
        std::vector<int> ids;
        for (const ScheduledReminder& r : service->scheduled())
            ids.push_back(r.id);
        // The Ekadashi action ran twice but left a single id 1, since the second run replaces the
        // first. No transit ids appear because that calendar is empty. The list is not in order of
        // time: the dasha reminder is due on 31 May, the remedy after it on 11 January at 8:00.
        EXPECT_EQ(
            ids, (std::vector<int> { 1, reminder_id::dashaChange, reminder_id::dailyRemedy }));
    }

    // Follows one profile's log through the action itself: a first mark, the next day, the same
    // day again, and then a damaged entry.
    TEST_F(ActionTest, MarkingTheRemedyKeepsAStreakAndSurvivesAnUnreadableLog)
    {
        context.settings.interpretationLanguage = InterpretationLanguage::en;
        EXPECT_EQ(remedyAction(context, reminder_action::remedyDone),
            "Marked today's remedy done — 1-day streak.");
        // Only 21 hours after the first mark at noon, but on the next date, so the streak grows to
        // 2.
        fx.clock = fx.at(2026, 1, 11, 9);
        EXPECT_EQ(remedyAction(context, reminder_action::remedyDone),
            "Marked today's remedy done — 2-day streak.");
        // A second mark on 11 January keeps the streak at 2; only the language of the reply
        // changes.
        context.settings.interpretationLanguage = InterpretationLanguage::hi;
        EXPECT_EQ(
            remedyAction(context, reminder_action::remedyDone), "आज का उपाय पूरा — 2 दिन की श्रृंखला।");

        // Replaces the stored value as a whole, so the entry for p1 is now a text where a map is
        // expected.
        fx.storage->saveSettingsValue("guruRemedyLogs", { { "p1", "not a map" } });
        context.settings.interpretationLanguage = InterpretationLanguage::en;
        EXPECT_EQ(remedyAction(context, reminder_action::remedyDone),
            "Marked today's remedy done — 1-day streak.");
        // The action has written a readable entry over the damaged one; without that the
        // dereference would have no value.
        EXPECT_EQ(readRemedyLog(*fx.storage, "p1")->streak, 1);
    }

} // namespace
} // namespace velari::app
