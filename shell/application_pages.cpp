#include "shell/application_pages.h"

#include "shell/main_shell.h"
#include "screens/home/kundli_list/kundli_list_screen.h"
#include "screens/home/settings/settings_screen.h"
#include "screens/home/wizard/kundli_wizard_page.h"

#include <QPointer>

namespace velari::shell {

ShellPages applicationPages(MainShell& shell)
{
    ShellPages pages;
    AppController& controller = shell.controller();
    screens::PageNavigator& navigator = shell.navigator();
    pages.tabs[KundliTab] = [&controller, &navigator]() -> QWidget* {
        return new screens::KundliListScreen(controller, navigator);
    };
    QPointer<MainShell> guard(&shell);
    pages.tabs[SettingsTab] = [&controller, &navigator, guard]() -> QWidget* {
        return new screens::SettingsScreen(controller, navigator, [guard](int index) {
            if (guard) guard->selectTab(index);
        });
    };
    pages.newKundli = [&controller, &navigator]() -> QWidget* {
        return new screens::KundliWizardPage(controller, navigator);
    };
    return pages;
}

} // namespace velari::shell
