/*
 * Fills the shell's tab table with factories: each entry takes a parent and returns a new screen,
 * so no screen is built while this runs. The reminder service is built at once instead, because
 * the chat controller gets it here and the settings factory hands the same one to its reminders
 * card. The factories copy the services bundle and hold the chat controller and the notifications
 * by pointer, so both must still exist whenever a factory is called.
 */
#include "shell/application_pages.h"

#include "app/jyotish_service.h"
#include "app/reminders/reminder_scheduler.h"
#include "assistant/guru_chat_controller.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/home/dashboard/home_screen.h"
#include "screens/home/guides/about_card.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/reminders_card.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/tools/match/match_screen.h"
#include "screens/tools/muhurta/day_timeline_slot.h"
#include "screens/tools/panchang/panchang_screen.h"
#include "shell/desktop_notifications.h"
#include "shell/main_shell.h"

#include <memory>

namespace velari::shell {

ShellPages applicationPages(MainShell& shell)
{
    ShellPages pages;
    // Kept by value: the factories run after this function has returned, so each takes its own
    // copy and none refers to this local.
    const screens::ScreenServices services = shell.services();
    // Reminders are armed with the window, before any tab is shown.
    auto* notifications = new DesktopNotifications(services.controller, shell);
    // The chat's quick actions schedule through the same service.
    shell.chatController().setReminderServices(&notifications->service(),
        std::make_shared<app::ReminderScheduler>(notifications->service(),
            app::engineReminderCalendars(services.engine,
                [&controller = services.controller] { return controller.chartPreferences(); })));
    pages.tabs[HomeTab] = [services](QWidget* parent) -> QWidget* {
        return new screens::HomeScreen(services, parent);
    };
    // The screen works on the controller that was given the reminder services above, so its quick
    // actions find them set.
    assistant::GuruChatController* chat = &shell.chatController();
    pages.tabs[GuruTab] = [services, chat](QWidget* parent) -> QWidget* {
        return new screens::GuruChatScreen(services, *chat, parent);
    };
    pages.tabs[KundliTab] = [services](QWidget* parent) -> QWidget* {
        return new screens::KundliListScreen(services, parent);
    };
    pages.tabs[PanchangTab] = [services](QWidget* parent) -> QWidget* {
        auto* screen = new screens::PanchangScreen(services, {}, parent);
        // The timeline and its source are made inside the factory, so they come into being with
        // the panchang screen and not before.
        screen->setDaySlot(new screens::DayTimelineSlot(
            services, std::make_shared<screens::ServiceMuhurtaSource>(services.engine)));
        return screen;
    };
    // The notifications object is a QObject child of the shell and is deleted with it; this
    // factory must not be called after that.
    pages.tabs[SettingsTab] = [services, notifications](QWidget* parent) -> QWidget* {
        auto* settings = new screens::SettingsScreen(services, parent);
        settings->setAboutSection(new screens::AboutCard);
        settings->setHelpSection(screens::makeHelpGuidesSettingsCard(services.router));
        settings->setRemindersSection(
            new screens::RemindersCard(services, notifications->service()));
        return settings;
    };
    pages.tabs[MatchTab] = [services](QWidget* parent) -> QWidget* {
        return new screens::MatchScreen(services, {}, parent);
    };
    return pages;
}

} // namespace velari::shell
