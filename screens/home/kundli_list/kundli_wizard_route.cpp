#include "screens/home/kundli_list/kundli_wizard_route.h"

#include "screens/home/controls/snackbar.h"

#include <QString>

namespace velari::screens {

// The wizard page is not part of this build yet; say so instead of opening
// nothing silently.
void pushKundliWizard(QWidget* context, app::AppController&, PageNavigator&,
    const std::optional<app::KundliProfile>&, std::function<void()>)
{
    showSnackbar(context, QStringLiteral("The kundli wizard is not available yet."));
}

} // namespace velari::screens
