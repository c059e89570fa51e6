/*
 * Checks which reminders the scheduler makes from calendar entries, with which ids, times and
 * texts. SchedulerTest feeds it stub calendars that read the fixture's vratas and events at call
 * time, so a test fills those, calls the scheduler and looks at the service's list by id. Ids show
 * the order of scheduling: vratas count up from 1 and transit alerts from 9100. What is due before
 * the fixture's clock is left out. The last test uses the real engine instead, to show that the
 * calendars follow the current chart preferences.
 */
#include "app/jyotish_service.h"
#include "app/reminders/notification_service.h"
#include "app/reminders/reminder_scheduler.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/vedic_chart.h"
#include "engine/jyotish.h"
#include "tests/app/reminders/reminders_test_support.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

namespace velari::app {
namespace {

    using engine::CivilDate;
    using engine::Planet;
    using engine::TransitEvent;
    using engine::TransitEventType;
    using testing::ReminderFixture;

    const engine::GeographicLocation DelhiLocation(28.6139, 77.209, 216.0);
    // The offset of 330 minutes is 5 hours 30 minutes, the same as the fixture's own zone, so
    // expected times can be written with fx.at.
    const ZoneClock IndianClock("Asia/Kolkata", 330);

    engine::VrataEntry vrataOn(CivilDate date, const char* title)
    {
        engine::VrataEntry entry;
        entry.date = date;
        entry.title = title;
        return entry;
    }

    // The stub calendars capture this and read vratas and events when called, so a test can change
    // them between two calls without building a new scheduler.
    struct SchedulerTest : ::testing::Test {
        ReminderFixture fx;
        std::unique_ptr<NotificationService> service;
        engine::VrataCalendar vratas;
        std::vector<TransitEvent> events;
        std::vector<int> yearsAsked;
        std::unique_ptr<ReminderScheduler> scheduler;

        void SetUp() override
        {
            fx.clock = fx.at(2026, 1, 10, 12);
            service = fx.service();
            ReminderCalendars calendars;
            calendars.vratas
                = [this](const CivilDate&, const CivilDate&, const engine::GeographicLocation&,
                      const ZoneClock&) { return vratas; };
            calendars.transits = [this](const engine::VedicChart&, int year, const ZoneClock&) {
                // Notes each year asked for, in order. The list is not cleared between calls, so a
                // test should check it after its first one.
                yearsAsked.push_back(year);
                engine::TransitCalendar calendar;
                calendar.year = year;
                // Gives only the events of the year asked for, as a window over New Year reads two
                // calendars; returning them all each time would double the alerts.
                for (const TransitEvent& event : events)
                    if (event.date.year == year) calendar.events.push_back(event);
                return calendar;
            };
            scheduler = std::make_unique<ReminderScheduler>(*service, calendars);
        }
        // An id that is not scheduled gives an invalid QDateTime, so isValid tells whether the
        // reminder exists.
        QDateTime dueOf(int id) const
        {
            for (const ScheduledReminder& r : service->scheduled())
                if (r.id == id) return r.due;
            return {};
        }
        // An id that is not scheduled gives an empty text.
        QString bodyOf(int id) const
        {
            for (const ScheduledReminder& r : service->scheduled())
                if (r.id == id) return r.body;
            return {};
        }
    };

    // Times count back from midnight at the start of the vrata's day. An Ekadashi is taken
    // wherever it stands in the list; other entries count only among the first twelve.
    TEST_F(SchedulerTest, EkadashiComesEighteenHoursAheadAndTheFirstTwelveOthersEight)
    {
        vratas.entries = {
            vrataOn({ 2026, 1, 10 }, "Purnima"), // 8 h before: yesterday, skipped
            vrataOn({ 2026, 1, 11 }, "Ekadashi (Krishna)"), // 18 h before: this morning, skipped
            vrataOn({ 2026, 1, 12 }, "Pradosh (Pradosh Krishna)"),
            vrataOn({ 2026, 1, 17 }, "Ekadashi (Shukla)"),
        };
        // Four entries stand before these ten, so only the first eight, 20 to 27 January, fall
        // within the first twelve. Entries skipped as past still use up a place.
        for (int i = 0; i < 10; ++i)
            vratas.entries.push_back(vrataOn({ 2026, 1, 20 + i }, "Sankashti Chaturthi"));
        vratas.entries.push_back(vrataOn({ 2026, 2, 5 }, "Amavasya")); // the 15th entry: none
        vratas.entries.push_back(
            vrataOn({ 2026, 2, 6 }, "Ekadashi (Krishna)")); // past twelve: still

        // Two Ekadashis, one Pradosh and eight Sankashti entries are left, which makes eleven.
        const int count = scheduler->scheduleVrataReminders(DelhiLocation, IndianClock);
        // Ekadashis first in date order, then the other entries of the first twelve.
        EXPECT_EQ(count, 2 + 1 + 8);
        EXPECT_EQ(dueOf(1), fx.at(2026, 1, 16, 6));
        EXPECT_EQ(bodyOf(1), "Ekadashi (Shukla) — plan fasting and japa.");
        // Midnight on 6 February less 18 hours is 06:00 on the 5th. This is the 16th entry, yet it
        // gets id 2, ahead of the earlier Pradosh.
        EXPECT_EQ(dueOf(2), fx.at(2026, 2, 5, 6));
        // Midnight on 12 January less 8 hours is 16:00 on the 11th.
        EXPECT_EQ(dueOf(3), fx.at(2026, 1, 11, 16));
        EXPECT_EQ(bodyOf(3), "Pradosh (Pradosh Krishna) on 12/1");
        // Ids 4 to 11 go to the entries of 20 to 27 January, so the last id carries the 27th.
        EXPECT_EQ(bodyOf(11), "Sankashti Chaturthi on 27/1");
        EXPECT_FALSE(dueOf(12).isValid());
        for (const ScheduledReminder& r : service->scheduled())
            EXPECT_EQ(r.title, "Vrata reminder");

        // Scheduling again replaces the earlier set.
        vratas.entries = { vrataOn({ 2026, 1, 12 }, "Pradosh (Pradosh Krishna)") };
        EXPECT_EQ(scheduler->scheduleVrataReminders(DelhiLocation, IndianClock), 1);
        // Ids 2 to 11 of the first run must be gone too, not only id 1 overwritten.
        EXPECT_EQ(service->scheduled().size(), 1u);
    }

    // A sign ingress carries the sign and leaves the house at 0.
    TransitEvent signIngressOn(Planet planet, CivilDate date, const char* sign)
    {
        return { date, planet, TransitEventType::signIngress, sign, 0, "" };
    }
    // A house change carries the house and leaves the sign empty, the other way round from a sign
    // ingress.
    TransitEvent houseChangeOn(Planet planet, CivilDate date, int house)
    {
        return { date, planet, TransitEventType::natalHouseChange, "", house, "" };
    }

    // Each ingress gets an alert 7 days ahead and one 1 day ahead, as far as these are not yet
    // past. Without a house filter, house changes are left out.
    TEST_F(SchedulerTest, TransitAlertsCoverFourHundredDaysOfSlowSignIngresses)
    {
        events = {
            signIngressOn(
                Planet::saturn, { 2026, 1, 13 }, "Aries"), // 3 days ahead: 1-day alert only
            houseChangeOn(Planet::saturn, { 2026, 1, 13 }, 4), // the same move as a house change
            signIngressOn(Planet::sun, { 2026, 1, 14 }, "Capricorn"), // not a slow body
            signIngressOn(Planet::meanNode, { 2026, 5, 20 }, "Aquarius"),
            signIngressOn(Planet::mars, { 2027, 2, 14 }, "Aries"), // day 400
            signIngressOn(Planet::jupiter, { 2027, 2, 15 }, "Cancer"), // day 401: none
        };
        const engine::VedicChart natal;
        // Saturn gives one alert, as 7 days before 13 January is already past; the node and Mars
        // give two each, so five in all.
        EXPECT_EQ(
            scheduler->scheduleTransitAlerts(std::nullopt, std::nullopt, natal, IndianClock), 5);
        // 400 days from 10 January 2026 end on 14 February 2027, so both years' calendars are
        // needed.
        EXPECT_EQ(yearsAsked, (std::vector<int> { 2026, 2027 }));
        EXPECT_EQ(dueOf(9100), fx.at(2026, 1, 12, 0));
        EXPECT_EQ(bodyOf(9100), "Saturn enters Aries on 13/1/2026");
        // The node's pair: 20 May less 7 days and less 1 day, with the earlier alert taking the
        // lower id.
        EXPECT_EQ(dueOf(9101), fx.at(2026, 5, 13, 0));
        EXPECT_EQ(dueOf(9102), fx.at(2026, 5, 19, 0));
        EXPECT_EQ(bodyOf(9103), "Mars enters Aries on 14/2/2027");
        // The five alerts use 9100 to 9104, so an alert for Jupiter on day 401 would show up here.
        EXPECT_FALSE(dueOf(9105).isValid());

        // Only Saturn: its one sign ingress, never its house change.
        EXPECT_EQ(
            scheduler->scheduleTransitAlerts(std::nullopt, Planet::saturn, natal, IndianClock), 1);
    }

    // With a house given, only house changes into it count, and the planet filter still applies.
    // One of the four events fits both.
    TEST_F(SchedulerTest, AHouseFilterSchedulesOnlyMovesIntoThatHouse)
    {
        events = {
            signIngressOn(Planet::jupiter, { 2026, 6, 2 }, "Cancer"),
            houseChangeOn(Planet::jupiter, { 2026, 6, 2 }, 7),
            houseChangeOn(Planet::jupiter, { 2026, 12, 2 }, 6),
            houseChangeOn(Planet::saturn, { 2026, 8, 2 }, 7),
        };
        EXPECT_EQ(scheduler->scheduleTransitAlerts(
                      7, Planet::jupiter, engine::VedicChart {}, IndianClock),
            2);
        // Both alerts belong to the same move, 7 days and 1 day ahead, so they share one text.
        EXPECT_EQ(bodyOf(9100), "Jupiter enters natal house 7 on 2/6/2026");
        EXPECT_EQ(bodyOf(9101), "Jupiter enters natal house 7 on 2/6/2026");
    }

    // Sixty ingresses with two alerts each would need 120 ids, but 9100 to 9199 hold only 100, so
    // the rest is dropped.
    TEST_F(SchedulerTest, TransitAlertsStopOnceTheirHundredIdsAreUsed)
    {
        // Spreads the events over 28 days a month, which is valid in February too: 1 February to 4
        // April. Even the first one's 7-day alert, on 25 January, is still ahead of the clock.
        for (int i = 0; i < 60; ++i)
            events.push_back(
                signIngressOn(Planet::saturn, { 2026, 2 + i / 28, 1 + i % 28 }, "Aries"));
        EXPECT_EQ(
            scheduler->scheduleTransitAlerts(std::nullopt, std::nullopt, {}, IndianClock), 100);
        EXPECT_TRUE(dueOf(9199).isValid());
        EXPECT_EQ(service->scheduled().size(), 100u);
    }

    // The remedy reminder takes the next 8:00, and the dasha reminder comes one day before the
    // change at the same time of day.
    TEST_F(SchedulerTest, DailyRemedyAndDashaRemindersTakeTheirTimes)
    {
        fx.clock = fx.at(2026, 1, 10, 7);
        scheduler->scheduleDailyRemedyReminder("Daily remedy reminder", "Log");
        EXPECT_EQ(dueOf(reminder_id::dailyRemedy), fx.at(2026, 1, 10, 8));
        fx.clock = fx.at(2026, 1, 10, 9);
        scheduler->scheduleDailyRemedyReminder("Daily remedy reminder", "Log");
        // At 9:00 today's 8:00 is past, so it moves to the 11th. dueOf returns the first match, so
        // a leftover from the earlier call would show here.
        EXPECT_EQ(dueOf(reminder_id::dailyRemedy), fx.at(2026, 1, 11, 8));
        EXPECT_TRUE(service->scheduled().back().daily);

        scheduler->scheduleDashaChangeReminder(fx.at(2026, 1, 10, 20), "Dasha change ahead", "x");
        EXPECT_FALSE(dueOf(reminder_id::dashaChange).isValid()); // a day before is past
        scheduler->scheduleDashaChangeReminder(fx.at(2030, 4, 2, 10), "Dasha change ahead", "x");
        EXPECT_EQ(dueOf(reminder_id::dashaChange), fx.at(2030, 4, 1, 10));
    }

    // A scheduler lives for the whole session: its calendars must follow a
    // change of ayanamsa made in Settings after it was built.
    TEST(EngineReminderCalendars, ReadTheChartPreferencesWhenACalendarIsRead)
    {
        JyotishService& service = velari::test::sharedTestAssetsService();
        ChartPreferences current = DefaultChartPreferences;
        // The scheduler's calendars get a function that returns the preferences, not a copy of
        // them; the lambda refers to current, so the changes below reach it.
        const ReminderCalendars calendars
            = engineReminderCalendars(service, [&current] { return current; });
        const KundliProfile profile = testing::sampleProfile("p1", "Asha");
        // The natal chart is cast once with the starting preferences and reused, so differences
        // further down come only from the transit calculation.
        const engine::VedicChart natal
            = service.chartForProfile(velari::test::testPlaceZones(), profile, current);
        // Works out the expected calendar straight from the engine. A fixed offset of 330 minutes
        // is enough, as India keeps that offset all year.
        const auto library = [&](const ChartPreferences& preferences) {
            const EngineArguments arguments = engineArguments(preferences);
            return service.engine().transitCalendar(
                natal, 2027, engine::OffsetClock::fixed(330), arguments.flags, arguments.nodeType);
        };
        const ChartPreferences raman
            = DefaultChartPreferences.copyWith({ .siderealMode = engine::SiderealMode::raman });
        // If both ayanamsas gave the same calendar, the checks below could not tell whether the
        // change was followed.
        ASSERT_NE(library(DefaultChartPreferences), library(raman));

        EXPECT_EQ(calendars.transits(natal, 2027, IndianClock), library(DefaultChartPreferences));
        current = raman;
        EXPECT_EQ(calendars.transits(natal, 2027, IndianClock), library(raman));
        // Going back to the first preferences shows that the Raman result is not held on to.
        current = DefaultChartPreferences;
        EXPECT_EQ(calendars.transits(natal, 2027, IndianClock), library(DefaultChartPreferences));
    }

} // namespace
} // namespace velari::app
