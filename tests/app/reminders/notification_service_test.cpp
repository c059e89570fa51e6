/*
 * Runs the notification service against a fixture that supplies its clock, tray and storage. A
 * test sets the clock, schedules reminders, moves the clock on and calls checkDue or
 * ensureInitialized, then looks at what reached the tray and what is still scheduled. Services
 * made from one fixture share its storage, so a second one finds what the first left behind; that
 * is how a restart is played out.
 */
#include "app/reminders/notification_service.h"
#include "tests/app/reminders/reminders_test_support.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace velari::app {
namespace {

    using testing::ReminderFixture;

    TEST(NotificationService, SchedulingAnIdReplacesItAndCancelsRemoveOnlyTheirRange)
    {
        ReminderFixture fx;
        fx.clock = fx.at(2026, 1, 10, 12);
        auto service = fx.service();
        service->scheduleReminderAt(fx.at(2026, 1, 11, 6), 1, "Vrata reminder", "A");
        // Takes the place of the entry above because the id is the same, which is why three
        // reminders are counted below and not four.
        service->scheduleReminderAt(fx.at(2026, 1, 12, 6), 1, "Vrata reminder", "B");
        service->scheduleReminderAt(
            fx.at(2026, 1, 12, 8), reminder_id::dailyRemedy, "R", "r", true);
        service->scheduleReminderAt(fx.at(2026, 2, 1, 0), reminder_id::firstTransit, "T", "t");
        ASSERT_EQ(service->scheduled().size(), 3u);
        EXPECT_EQ(service->scheduled()[0].body, "B");
        EXPECT_TRUE(fx.tray.pending);

        // Removes id 1 alone. The daily remedy and the transit alert have ids outside the calendar
        // range and go with their own cancel calls; the tray stops being pending once the list is
        // empty.
        service->cancelCalendarReminders();
        EXPECT_EQ(service->scheduled().size(), 2u);
        service->cancelTransitAlerts();
        service->cancelDailyRemedyReminder();
        EXPECT_TRUE(service->scheduled().empty());
        EXPECT_FALSE(fx.tray.pending);
    }

    TEST(NotificationService, ADueReminderShowsOnceAndTheDailyOneMovesToEightAcrossDaylightSaving)
    {
        // Berlin is used because its clocks change in the night after the first reminder is due.
        ReminderFixture fx("Europe/Berlin");
        fx.clock = fx.at(2026, 3, 28, 7);
        auto service = fx.service();
        service->scheduleReminderAt(fx.at(2026, 3, 28, 8), reminder_id::dailyRemedy,
            "Daily remedy reminder", "Log graha remedies for Asha.", true);
        service->scheduleReminderAt(fx.at(2026, 3, 28, 8), 5, "Vrata reminder", "Once");
        service->checkDue();
        EXPECT_TRUE(fx.tray.shown.empty());

        fx.clock = fx.at(2026, 3, 28, 8, 0).addSecs(20);
        service->checkDue();
        ASSERT_EQ(fx.tray.shown.size(), 2u);
        // The one-off reminder is gone after it was shown, while the daily one stays with a new
        // due time.
        ASSERT_EQ(service->scheduled().size(), 1u);
        // Clocks go forward on 29 March: 08:00 is then 06:00 UTC, not 07:00.
        const QDateTime next = service->scheduled()[0].due;
        // The next time follows the wall clock: 24 hours after 08:00 winter time would be 09:00
        // summer time.
        EXPECT_EQ(next, fx.at(2026, 3, 29, 8));
        EXPECT_EQ(next.toUTC().time(), QTime(6, 0));
        // A second check at the same moment finds nothing due, so the count stays at two.
        service->checkDue();
        EXPECT_EQ(fx.tray.shown.size(), 2u);
    }

    TEST(NotificationService, OnRestartALateReminderShowsOnceWithinADayAndOlderOnesAreDropped)
    {
        ReminderFixture fx;
        fx.clock = fx.at(2026, 1, 1, 9);
        {
            // The block ends the first service before the clock moves, as closing the program
            // would.
            auto first = fx.service();
            first->scheduleReminderAt(fx.at(2026, 1, 2, 10), 1, "Vrata reminder", "late by 23h");
            first->scheduleReminderAt(fx.at(2026, 1, 2, 8), 2, "Vrata reminder", "late by 25h");
            first->scheduleReminderAt(fx.at(2026, 1, 4, 8), 3, "Vrata reminder", "ahead");
        }
        fx.clock = fx.at(2026, 1, 3, 9);
        auto restarted = fx.service();
        // Initializing reads the stored list and deals with what fell due meanwhile. At 09:00 on
        // the 3rd, 10:00 on the 2nd is 23 hours ago and is shown; 08:00 is 25 hours ago and is
        // dropped unseen.
        restarted->ensureInitialized();
        ASSERT_EQ(fx.tray.shown.size(), 1u);
        EXPECT_EQ(fx.tray.shown[0].second, "late by 23h");
        ASSERT_EQ(restarted->scheduled().size(), 1u);
        EXPECT_EQ(restarted->scheduled()[0].id, 3);

        // A third service shows that the removal was stored too, not just made in memory.
        auto again = fx.service();
        again->ensureInitialized();
        EXPECT_EQ(fx.tray.shown.size(), 1u); // shown once, not on every start
    }

    TEST(NotificationService, WithoutATrayNothingIsPermittedAndADueReminderGoesToTheFallback)
    {
        ReminderFixture fx;
        fx.tray.available = false;
        fx.clock = fx.at(2026, 1, 1, 9);
        auto service = fx.service();
        EXPECT_FALSE(service->requestNotificationPermission());
        std::vector<QString> snackbar;
        service->setFallback(
            [&](const QString& title, const QString&) { snackbar.push_back(title); });
        // Due at 09:01 and checked at 09:02, so the missing tray is the only thing that keeps it
        // from being shown there.
        service->scheduleReminderAt(fx.at(2026, 1, 1, 9, 1), 4, "Transit alert", "x");
        fx.clock = fx.at(2026, 1, 1, 9, 2);
        service->checkDue();
        EXPECT_TRUE(fx.tray.shown.empty());
        EXPECT_EQ(snackbar, std::vector<QString> { "Transit alert" });
    }

    TEST(NotificationService, MarkupIsEscapedAndUnreadableEntriesAreSkipped)
    {
        ReminderFixture fx;
        fx.clock = fx.at(2026, 1, 1, 9);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // Its id is a text and it has no due time. The reader must pass over it and still take the
        // entry after it.
        list.push_back({ { "id", "one" } });
        list.push_back({ { "id", 7 }, { "dueUtcMs", fx.at(2026, 1, 1, 8).toMSecsSinceEpoch() },
            { "title", "A & B" }, { "body", "<b>bold</b>" }, { "daily", false } });
        fx.storage->saveSettingsValue("scheduledReminders", list);
        auto service = fx.service();
        // Set before initializing, because the stored reminder is an hour late and is shown during
        // that call.
        service->setEscapeMarkup(true);
        service->ensureInitialized();
        ASSERT_EQ(fx.tray.shown.size(), 1u);
        EXPECT_EQ(fx.tray.shown[0].first, "A &amp; B");
        EXPECT_EQ(fx.tray.shown[0].second, "&lt;b&gt;bold&lt;/b&gt;");
    }

} // namespace
} // namespace velari::app
