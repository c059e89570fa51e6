/*
 * Puts the yearly forecast view on a page of its own, with an app bar whose title follows the year
 * shown and whose back action pops the page. The view is built first because it settles the year
 * when none was given.
 */
#include "screens/chart/yearly/yearly_forecast_page.h"

#include "screens/kit/blocks/page_app_bar.h"
#include "screens/kit/navigation/back_shortcuts.h"
#include "screens/kit/navigation/router.h"

#include <utility>

namespace velari::screens {

namespace {

    QString titleFor(int year)
    {
        return QStringLiteral("Yearly Forecast %1").arg(year);
    }

} // namespace

YearlyForecastPage::YearlyForecastPage(const ScreenServices& services, const app::CastKundli& cast,
    std::optional<int> year, YearlyForecastSource source, QWidget* parent)
    : AppPageScaffold(nullptr, parent)
{
    m_view = new YearlyForecastView(services, cast, year, std::move(source));
    m_appBar = new PageAppBar(
        titleFor(m_view->year()), [this, &router = services.router] { router.popPage(this); });
    // The bar must be in place before the next call, which takes its shortcuts from appBar().
    setAppBar(m_appBar);
    addBackShortcutsFromAppBar(this, appBar());
    setBody(m_view);
    // The title reads the year shown, like the header beneath it.
    connect(m_view, &YearlyForecastView::yearChanged, m_appBar,
        [bar = m_appBar](int shown) { bar->setTitle(titleFor(shown)); });
}

} // namespace velari::screens

#include "moc_yearly_forecast_page.cpp"
