/*
 * Tests the reminders card of the settings screen against a real notification service whose
 * presenter is a fake. Switching a reminder on goes through the card, which may refuse, schedule
 * and store the setting; the tests then compare three things: the switch, the stored setting and
 * the list of scheduled notifications. Panchang reminders are scheduled in the background, so a
 * test has to wait for isScheduling() to end before it looks at them.
 */
#include "screens/home/settings/reminders_card.h"

#include "app/jyotish_service.h"
#include "app/reminders/notification_service.h"
#include "screens/home/settings/settings_controls.h"
#include "screens/kit/blocks/section_card.h"
#include "tests/screens/home/kundli_list/screen_fixture.h"
#include "tests/screens/home/wizard/wizard_test_support.h"
#include "tests/screens/kit/widget_test_environment.h"

#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

using namespace velari;
using namespace velari::screens;
namespace wt = velari::screens::testing;

namespace {

// Shows nothing on the desktop. A test clears the flag before build() to act out a system without
// notifications.
struct Tray : app::NotificationPresenter {
    bool available = true;
    [[nodiscard]] bool isAvailable() const override { return available; }
    void show(const QString&, const QString&) override { }
};

// The notification service is given a pointer to the tray, so the tray is declared first and
// outlives it.
struct RemindersCardTest : ::testing::Test {
    wt::ScreenFixture fx;
    Tray tray;
    std::unique_ptr<app::NotificationService> notifications;
    RemindersCard* card = nullptr;
    std::vector<app::Place> cities { { "Varanasi, Uttar Pradesh, India", 25.3176, 82.9739, 80,
        330 } };

    void build()
    {
        notifications = std::make_unique<app::NotificationService>(fx.controller->storage(), &tray);
        card = new RemindersCard(*fx.services, *notifications, [this] { return cities; });
        fx.window->layout()->addWidget(card);
        wt::showAtWidth(fx.window.get(), 1000, 800);
    }
    const app::AppSettings& settings() const { return fx.controller->settings(); }
    // Counts by id range: an id equal to lastVrata is counted, one above it is not, so reminders
    // with higher ids leave the number alone.
    std::size_t vrataReminders() const
    {
        std::size_t count = 0;
        for (const auto& r : notifications->scheduled())
            count += r.id <= app::reminder_id::lastVrata ? 1 : 0;
        return count;
    }
};

TEST_F(RemindersCardTest, ShowsTheFourSwitchesUnderItsHeading)
{
    build();
    EXPECT_EQ(card->card()->titleLabel()->text(), QStringLiteral("Notifications & reminders"));
    EXPECT_EQ(card->card()->subtitleLabel()->text(),
        QStringLiteral("Panchang, remedy tracker, Guru, and transit alerts"));
    QStringList titles;
    for (SwitchTile* tile : card->switches())
        titles << tile->title();
    EXPECT_EQ(titles,
        QStringList({ "Enable Panchang reminders", "Enable remedy tracker", "Enable Guru reminders",
            "Enable transit alerts" }));
    for (SwitchTile* tile : card->switches())
        EXPECT_FALSE(tile->isChecked());
}

TEST_F(RemindersCardTest, PanchangRemindersAreStoredOnOnlyOnceTheyAreScheduled)
{
    build();
    card->onPanchangRemindersToggled(true);
    EXPECT_FALSE(settings().calendarReminders); // not before the calendar arrived
    // Stops the test on a timeout, as the checks below mean nothing while scheduling is still
    // under way.
    ASSERT_TRUE(wt::waitUntil([this] { return !card->isScheduling(); }, 60000));
    EXPECT_TRUE(settings().calendarReminders);
    EXPECT_TRUE(card->switches()[0]->isChecked());
    EXPECT_GT(vrataReminders(), 0u);

    // Switching off needs no wait: the setting and the reminders are gone when the call returns.
    card->onPanchangRemindersToggled(false);
    EXPECT_FALSE(settings().calendarReminders);
    EXPECT_EQ(vrataReminders(), 0u);
}

TEST_F(RemindersCardTest, WithoutNotificationsTheSwitchStaysOffAndSaysWhy)
{
    tray.available = false;
    build();
    card->onPanchangRemindersToggled(true);
    EXPECT_FALSE(settings().calendarReminders);
    EXPECT_FALSE(card->switches()[0]->isChecked());
    EXPECT_EQ(wt::snackbarText(fx.window.get()), QString::fromLatin1(NotificationsUnavailableText));
    EXPECT_TRUE(notifications->scheduled().empty());

    // Guru reminders and transit alerts show alerts too: they refuse alike.
    for (std::size_t i : { 2u, 3u }) {
        SCOPED_TRACE(i);
        // Clicks the inner toggle as a user would, so the switch has to turn itself back after the
        // refusal.
        card->switches()[i]->toggle()->click();
        EXPECT_FALSE(card->switches()[i]->isChecked());
        EXPECT_EQ(
            wt::snackbarText(fx.window.get()), QString::fromLatin1(NotificationsUnavailableText));
    }
    EXPECT_FALSE(settings().guruRemindersEnabled);
    EXPECT_FALSE(settings().transitAlertsEnabled);
}

TEST_F(RemindersCardTest, SwitchingOffOrResettingCancelsTheRemedyAndCalendarReminders)
{
    build();
    // The tile is set by hand because the handler is called directly here, without the click that
    // would move it.
    card->switches()[1]->setChecked(true);
    card->onRemedyTrackerToggled(true);
    card->switches()[2]->toggle()->click();
    card->switches()[3]->toggle()->click();
    EXPECT_TRUE(settings().remedyTrackerEnabled);
    EXPECT_TRUE(settings().guruRemindersEnabled);
    EXPECT_TRUE(settings().transitAlertsEnabled);

    // Two days ahead, so neither reminder can come due while the test runs.
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(2);
    notifications->scheduleReminderAt(later, app::reminder_id::dailyRemedy, "R", "r", true);
    card->onRemedyTrackerToggled(false);
    EXPECT_FALSE(settings().remedyTrackerEnabled);
    EXPECT_TRUE(notifications->scheduled().empty());

    // The tracker was just switched off, so it is turned on again to give the reset something to
    // cancel.
    card->onRemedyTrackerToggled(true);
    card->onPanchangRemindersToggled(true);
    ASSERT_TRUE(wt::waitUntil([this] { return !card->isScheduling(); }, 60000));
    notifications->scheduleReminderAt(later, app::reminder_id::dailyRemedy, "R", "r", true);
    notifications->scheduleReminderAt(later, app::reminder_id::firstTransit, "T", "t");
    fx.controller->resetDisplaySettings();
    // Before the reset the list held the calendar reminders, the daily remedy and one transit
    // entry. Only the transit entry is left, so the reset cancels by kind and does not clear the
    // whole list.
    ASSERT_EQ(notifications->scheduled().size(), 1u);
    EXPECT_EQ(notifications->scheduled()[0].id, app::reminder_id::firstTransit);
    for (SwitchTile* tile : card->switches())
        EXPECT_FALSE(tile->isChecked());
}

} // namespace
