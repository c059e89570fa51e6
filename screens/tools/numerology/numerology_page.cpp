/*
 * Puts the numerology screen under an app bar whose back action pops this page from the router. A
 * kundli, when given, supplies the screen's starting name and birth date, without the time of
 * birth.
 */
#include "screens/tools/numerology/numerology_page.h"

#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"
#include "screens/tools/numerology/numerology_screen.h"

namespace velari::screens {

NumerologyPage::NumerologyPage(
    const ScreenServices& services, std::optional<app::KundliProfile> profile, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
{
    std::optional<QString> name;
    std::optional<QDate> date;
    if (profile) {
        name = QString::fromStdString(profile->name);
        const engine::CivilDateTime& birth = profile->birthDateTime;
        date = QDate(birth.year, birth.month, birth.day);
    }
    // The lambda holds a reference to the router itself, so the router must outlive the page.
    m_appBar = new PageAppBar(
        QStringLiteral("Numerology"), [this, &router = services.router] { router.popPage(this); });
    setAppBar(m_appBar);
    // Takes the bar from appBar(), so setAppBar has to come first.
    addBackShortcutsFromAppBar(this, appBar());
    m_screen = new NumerologyScreen(services, name, date);
    setBody(m_screen);
}

} // namespace velari::screens

#include "moc_numerology_page.cpp"
