#pragma once

#include "app/profile/kundli_profile.h"

#include <functional>
#include <optional>

class QWidget;

namespace velari::app {
class AppController;
}

namespace velari::screens {

class PageNavigator;

// Pushes the kundli wizard: for a new kundli without a profile, else to edit
// it. onClosed runs when the wizard page closes.
void pushKundliWizard(QWidget* context, app::AppController& controller, PageNavigator& navigator,
    const std::optional<app::KundliProfile>& editing, std::function<void()> onClosed);

} // namespace velari::screens
