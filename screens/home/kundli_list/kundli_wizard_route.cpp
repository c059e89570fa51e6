#include "screens/home/kundli_list/kundli_wizard_route.h"

#include "screens/kit/navigation/page_navigator.h"
#include "screens/home/wizard/kundli_wizard_page.h"

namespace velari::screens {

void pushKundliWizard(QWidget*, app::AppController& controller, PageNavigator& navigator,
    const std::optional<app::KundliProfile>& editing, std::function<void()> onClosed)
{
    auto* page = new KundliWizardPage(controller, navigator, editing);
    // An edit needs no answer: the controller's save notifies every screen.
    if (onClosed) QObject::connect(page, &KundliWizardPage::closed, page, onClosed);
    navigator.pushPage(page);
}

} // namespace velari::screens
