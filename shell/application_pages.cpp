#include "shell/application_pages.h"

#include "app/jyotish_service.h"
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

#include <chrono>
#include <memory>

namespace velari::shell {

ShellPages applicationPages(MainShell& shell)
{
    ShellPages pages;
    AppController& controller = shell.controller();
    screens::Router& router = shell.router();
    // Reminders are armed with the window, before any tab is shown.
    auto* notifications = new DesktopNotifications(controller, shell);
    pages.tabs[KundliTab] = [&controller, &router]() -> QWidget* {
        return new screens::KundliListScreen(controller, router);
    };
    pages.tabs[PanchangTab] = [&controller, &router]() -> QWidget* {
        auto* screen = new screens::PanchangScreen(controller, router);
        screen->setDaySlot(new screens::DayTimelineSlot(router,
            std::make_shared<screens::ServiceMuhurtaSource>(app::JyotishService::instance()), [] {
                return std::chrono::time_point_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now());
            }));
        return screen;
    };
    pages.tabs[SettingsTab] = [&controller, &router, notifications]() -> QWidget* {
        auto* settings = new screens::SettingsScreen(controller, router);
        settings->setAboutSection(new screens::AboutCard);
        settings->setHelpSection(screens::makeHelpGuidesSettingsCard(router));
        settings->setRemindersSection(new screens::RemindersCard(
            controller, notifications->service(), app::JyotishService::instance(), &router));
        return settings;
    };
    pages.tabs[MatchTab] = [&controller, &router]() -> QWidget* {
        return new screens::MatchScreen(controller, router);
    };
    return pages;
}

} // namespace velari::shell
