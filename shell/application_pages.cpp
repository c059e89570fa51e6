#include "shell/application_pages.h"

#include "app/jyotish_service.h"
#include "screens/home/guides/about_card.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/reminders_card.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/kit/blocks/section_card.h"
#include "shell/desktop_notifications.h"
#include "shell/main_shell.h"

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
    pages.tabs[SettingsTab] = [&controller, &router, notifications]() -> QWidget* {
        auto* settings = new screens::SettingsScreen(controller, router);
        settings->setAboutSection(new screens::AboutCard);
        settings->setHelpSection(screens::makeHelpGuidesSettingsCard(router));
        settings->setRemindersSection(new screens::RemindersCard(
            controller, notifications->service(), app::JyotishService::instance(), &router));
        return settings;
    };
    return pages;
}

} // namespace velari::shell
