#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"
#include "screens/kit/navigation/screen_services.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace velari::app {
class AppController;
}

// The shared flows behind a saved kundli's actions: open its chart, edit it in
// the wizard, delete it after confirmation, export it. Used by the kundli
// list, the settings and home lists and the chart result screen.
namespace velari::screens {

class Router;

// Opens the chart result screen on the given tab, else on the tab of the
// defaultChartTab setting.
void openChartScreen(Router& router, const app::KundliProfile& profile,
    std::optional<app::DefaultChartTab> tab = std::nullopt, int analysisPage = 0);

// Opens the match flow with the profile as its first partner.
void openMatchFlow(Router& router, const app::KundliProfile& profile);

// Opens the wizard for the profile. The result needs no handling: the
// controller's save notifies every screen. onClosed runs when the wizard closes.
void editKundliFlow(
    Router& router, const app::KundliProfile& profile, std::function<void()> onClosed = {});

// "Remove \"<name>\" permanently? This cannot be undone."
[[nodiscard]] QString deleteConfirmationText(const std::string& name);

// Deletes the profile, after the "Delete kundli?" dialog when the
// confirmBeforeDelete setting is on. done receives true only when the profile
// was deleted; it is not called once context is gone. A failed delete leaves
// the list as it was and shows the reason in a snackbar.
void deleteKundliFlow(QWidget* context, const ScreenServices& services,
    const app::KundliProfile& profile, std::function<void(bool deleted)> done = {});

// "edit" runs editKundliFlow, "delete" deleteKundliFlow; any other id nothing.
void kundliRowMenuAction(QWidget* context, const ScreenServices& services,
    const app::KundliProfile& profile, const QString& menuId);

// The name, the formatted birth date and time, and the place, one a line.
[[nodiscard]] QString birthDetailsText(const app::KundliProfile& profile, bool use24HourTime);

// Writes the one-profile bundle to the temporary directory and opens the share
// dialog for it, named with the time on the services' clock; a failure is
// shown in a snackbar.
void exportProfileFlow(
    QWidget* context, const ScreenServices& services, const app::KundliProfile& profile);

} // namespace velari::screens
