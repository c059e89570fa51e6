#include "shell/application_pages.h"

#include "screens/home/guides/about_card.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/tools/panchang/panchang_screen.h"
#include "shell/main_shell.h"

namespace velari::shell {

ShellPages applicationPages(MainShell& shell)
{
    ShellPages pages;
    AppController& controller = shell.controller();
    screens::Router& router = shell.router();
    pages.tabs[KundliTab] = [&controller, &router]() -> QWidget* {
        return new screens::KundliListScreen(controller, router);
    };
    pages.tabs[PanchangTab] = [&controller, &router]() -> QWidget* {
        return new screens::PanchangScreen(controller, router);
    };
    pages.tabs[SettingsTab] = [&controller, &router]() -> QWidget* {
        auto* settings = new screens::SettingsScreen(controller, router);
        settings->setAboutSection(new screens::AboutCard);
        settings->setHelpSection(screens::makeHelpGuidesSettingsCard(router));
        return settings;
    };
    return pages;
}

} // namespace velari::shell
