/*
 * Connects the chart result screen to the kundli wizard and the delete flow, and registers the
 * factories that create it. Both factories go through makeChartResultScreen, so a screen has the
 * same edit and delete flows whichever way it is opened. They differ in the chart handed over and
 * in the tab shown first.
 */
#include "screens/chart/chart_result_routes.h"

#include "app/controller/app_controller.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/wizard/kundli_wizard_page.h"

#include <utility>

namespace velari::screens {

ChartResultScreen* makeChartResultScreen(app::AppController& controller, PageNavigator& navigator,
    const app::KundliProfile& profile, std::optional<engine::VedicChart> chart, int initialTab)
{
    auto* screen
        = new ChartResultScreen(controller, navigator, profile, std::move(chart), initialTab);
    ChartResultFlows flows;
    // The flows hold controller and navigator by reference, so both must outlive the screen that
    // calls them.
    flows.editPage = [&controller, &navigator](const app::KundliProfile& editing,
                         std::function<void(const app::KundliProfile&)> onEdited) -> QWidget* {
        // The wizard saves the profile, emits it and pops itself.
        auto* wizard = new KundliWizardPage(controller, navigator, editing);
        // With the wizard as context object too, the connection and the callback stored in it end
        // together with the wizard.
        QObject::connect(wizard, &KundliWizardPage::profileEdited, wizard,
            [onEdited = std::move(onEdited)](
                const app::KundliProfile& edited) { onEdited(edited); });
        return wizard;
    };
    flows.deleteKundli = [&controller](QWidget* context, const app::KundliProfile& doomed,
                             std::function<void(bool)> done) {
        deleteKundliFlow(context, controller, doomed, std::move(done));
    };
    screen->setFlows(std::move(flows));
    return screen;
}

void installChartResultScreen()
{
    setChartScreenFactory([](app::AppController& controller, PageNavigator& navigator,
                              const app::KundliProfile& profile, app::DefaultChartTab tab,
                              int /*analysisPage: the Analysis tab is not offered yet*/) {
        // The tab is passed as its plain number, so the values of DefaultChartTab must agree with
        // what initialTab means to the screen.
        return makeChartResultScreen(
            controller, navigator, profile, std::nullopt, static_cast<int>(tab));
    });
    setCreatedKundliPageFactory([](app::AppController& controller, PageNavigator& navigator,
                                    const app::KundliProfile& profile, const engine::VedicChart& chart) {
        return makeChartResultScreen(controller, navigator, profile, chart, 0);
    });
}

} // namespace velari::screens
