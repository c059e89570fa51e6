/*
 * Turns navigation requests from the screens into pages on one stack, or into hand-offs that the
 * shell follows. The router builds each page with the shared services, which carry the router
 * itself, so a pushed page can navigate further. Tool and guide requests come in pairs: a can-open
 * check and an open that pushes nothing for an unknown id. Guru questions and match partners are
 * left with the controller instead of being pushed, and tab changes need the shell given to
 * setShell.
 */
#include "shell/shell_router.h"

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "engine/calculators/calculator_catalogue.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/chart/insights/insights_page.h"
#include "screens/chart/lal_kitab/lal_kitab_page.h"
#include "screens/chart/yearly/yearly_forecast_page.h"
#include "screens/home/guides/glossary_help.h"
#include "screens/home/guides/guide_reader_page.h"
#include "screens/home/guides/help_guides_screen.h"
#include "screens/home/kundli_list/kundli_flows.h"
#include "screens/home/wizard/kundli_wizard_page.h"
#include "screens/kit/navigation/calculator_route.h"
#include "screens/kit/navigation/couple_route.h"
#include "screens/tools/calculators/calculator_tool_screen.h"
#include "screens/tools/calculators/calculators_hub_screen.h"
#include "screens/tools/muhurta/marriage_muhurta_screen.h"
#include "screens/tools/numerology/numerology_page.h"
#include "screens/tools/prashna/prashna_screen.h"
#include "shell/main_shell.h"

#include <QStackedWidget>

#include <utility>

namespace velari::shell {

ShellRouter::ShellRouter(AppController& controller, QStackedWidget& stack, JyotishService& engine,
    app::EngineExecutor& engineLane, app::EngineExecutor& fileLane, const app::Clock& clock,
    const app::PlaceZones& zones)
    : m_services { controller, engine, engineLane, fileLane, *this, clock, zones }
    , m_stack(std::make_unique<screens::StackPageNavigator>(stack))
{
    // Sheets and dialogs opened inside the stack find the router from there.
    screens::markRouterOf(stack, this);
}

ShellRouter::~ShellRouter() = default;

// The shell works with this router and so is attached after construction; until then selectTab
// does nothing.
void ShellRouter::setShell(MainShell* shell)
{
    m_shell = shell;
}

void ShellRouter::pushPage(QWidget* page)
{
    m_stack->pushPage(page);
}

void ShellRouter::popPage(QWidget* page)
{
    m_stack->popPage(page);
}

QWidget* ShellRouter::topPage() const
{
    return m_stack->topPage();
}

int ShellRouter::depth() const
{
    return m_stack->depth();
}

// Creates the chart screen without showing it; openChart and replaceWithChart decide when it goes
// on the stack. An empty chart means that none was handed over.
QWidget* ShellRouter::chartScreen(const KundliProfile& profile,
    std::optional<engine::VedicChart> chart, int initialTab, int analysisPage)
{
    auto* screen = new screens::ChartResultScreen(
        m_services, profile, std::move(chart), initialTab, nullptr, analysisPage);
    screens::ChartResultFlows flows;
    // The callback keeps its own copy of the services and doesn't capture the router; the outcome
    // goes to the screen through done.
    flows.deleteKundli = [services = m_services](QWidget* context, const KundliProfile& doomed,
                             std::function<void(bool)> done) {
        screens::deleteKundliFlow(context, services, doomed, std::move(done));
    };
    screen->setFlows(std::move(flows));
    return screen;
}

void ShellRouter::openChart(
    const KundliProfile& profile, std::optional<DefaultChartTab> tab, int analysisPage)
{
    // A tab asked for by the caller comes before the one from the settings, which are read anew
    // for each chart.
    const DefaultChartTab initial = tab.value_or(m_services.controller.settings().defaultChartTab);
    pushPage(chartScreen(profile, std::nullopt, static_cast<int>(initial), analysisPage));
}

// Shows a chart already at hand in place of the given page, on tab 0 whatever the default tab in
// the settings; the result is true in every case.
bool ShellRouter::replaceWithChart(
    QWidget* page, const KundliProfile& profile, const engine::VedicChart& chart)
{
    // Built before the pop, because profile and chart are references that may belong to the page
    // about to go.
    QWidget* next = chartScreen(profile, chart, 0);
    // The wizard is the top page when it saves: it goes, the chart takes its place.
    m_stack->popPage(page);
    // Pushed after the pop, so going back from the chart doesn't lead to the replaced page.
    m_stack->pushPage(next);
    return true;
}

// Both callbacks are optional, and are connected before the push so that no signal of the shown
// wizard is missed. The wizard is also the context object of the connections, which therefore end
// with it.
void ShellRouter::openWizard(screens::WizardRoute route)
{
    auto* wizard = new screens::KundliWizardPage(m_services, route.editing);
    if (route.onEdited)
        QObject::connect(wizard, &screens::KundliWizardPage::profileEdited, wizard,
            [onEdited = std::move(route.onEdited)](
                const KundliProfile& edited) { onEdited(edited); });
    if (route.onClosed)
        QObject::connect(wizard, &screens::KundliWizardPage::closed, wizard, route.onClosed);
    pushPage(wizard);
}

// Has to accept the same ids as openToolFor: a tool added to one needs adding to the other. A true
// answer for Lal Kitab covers the id alone, as opening it also takes a saved kundli.
bool ShellRouter::canOpenTool(const QString& toolId) const
{
    if (toolId == QLatin1String(screens::tool_id::helpGuides)) return true;
    // The numerology page.
    if (toolId == QLatin1String(screens::tool_id::numerology)) return true;
    // The calculators hub.
    if (toolId == QLatin1String(screens::tool_id::calculators)) return true;
    if (toolId == QLatin1String(screens::tool_id::lalKitab)) return true;
    if (toolId == QLatin1String(screens::tool_id::marriageMuhurta)) return true;
    if (toolId == QLatin1String(screens::tool_id::prashna)) return true;
    // One calculator of the catalogue.
    if (const auto calculator = screens::calculatorIdOfTool(toolId))
        return engine::calculatorById(*calculator) != nullptr;
    // Reached by ids that are neither a named tool nor of the calculator form; a calculator id
    // missing from the catalogue has already given false above.
    return false;
}

void ShellRouter::openTool(const QString& toolId)
{
    openToolFor(toolId, std::nullopt);
}

// Tries the ids one after another and pushes at most one page. The profile reaches numerology, the
// hub and the single calculators; Lal Kitab, marriage muhurta and prashna don't use it. An unknown
// id falls through to the end with no effect.
void ShellRouter::openToolFor(const QString& toolId, const std::optional<KundliProfile>& profile)
{
    if (toolId == QLatin1String(screens::tool_id::helpGuides)) {
        pushPage(new screens::HelpGuidesScreen(*this));
        return;
    }
    // The numerology page, with the kundli's name and birth date when given.
    if (toolId == QLatin1String(screens::tool_id::numerology))
        return pushPage(new screens::NumerologyPage(m_services, profile));
    // The calculators hub, which hands the kundli on to the calculator it opens.
    if (toolId == QLatin1String(screens::tool_id::calculators))
        return pushPage(new screens::CalculatorsHubScreen(*this, profile));
    // One calculator, filled from the kundli at hand and offering the saved
    // ones; numerology has its own page.
    if (const auto calculator = screens::calculatorIdOfTool(toolId)) {
        const engine::CalculatorEntry* entry = engine::calculatorById(*calculator);
        // The id has the form of a calculator but isn't in the catalogue, the case for which
        // canOpenTool returns false.
        if (entry == nullptr) return;
        if (entry->id == "numerology")
            return pushPage(new screens::NumerologyPage(m_services, profile));
        // The chart preferences and the saved profiles are fetched from the controller at this
        // moment, when the calculator opens.
        return pushPage(new screens::CalculatorToolScreen(m_services, *entry, profile, nullptr,
            screens::engineCalculatorRunner(m_services.engine, m_services.zones,
                m_services.controller.chartPreferences(), m_services.clock),
            {}, m_services.controller.profiles()));
    }
    if (toolId == QLatin1String(screens::tool_id::lalKitab)) {
        // The first saved kundli, in the list's order; its chart is computed
        // by the page.
        const auto profiles = m_services.controller.sortedProfiles();
        // front() on an empty list would be undefined behaviour, so without a saved kundli no page
        // opens.
        if (profiles.empty()) return;
        pushPage(new screens::LalKitabPage(
            m_services, profiles.front(), m_services.controller.chartPreferences()));
        return;
    }
    if (toolId == QLatin1String(screens::tool_id::marriageMuhurta)) {
        pushPage(new screens::MarriageMuhurtaScreen(m_services));
        return;
    }
    if (toolId == QLatin1String(screens::tool_id::prashna)) {
        pushPage(new screens::PrashnaScreen(m_services));
        return;
    }
}

bool ShellRouter::canOpenGuide(const QString& guideId) const
{
    return app::guideById(guideId) != nullptr;
}

// Looks the guide up again rather than relying on an earlier canOpenGuide; an unknown id leaves
// the stack as it is.
void ShellRouter::openGuide(const QString& guideId)
{
    if (const app::GuideEntry* guide = app::guideById(guideId))
        pushPage(new screens::GuideReaderPage(*guide, *this));
}

void ShellRouter::askGuru(const QString& question)
{
    // The shell follows the hand-off to the Guru tab, which sends it.
    m_services.controller.setPendingGuruQuestion(question.toStdString());
}

void ShellRouter::selectTab(int tab)
{
    if (m_shell) m_shell->selectTab(tab);
}

// Opens a page for a kundli that is already cast, so its data comes from cast and not from the
// saved list. The year matters to the yearly forecast alone.
void ShellRouter::openKundliPage(
    KundliPage page, const app::CastKundli& cast, std::optional<int> year)
{
    switch (page) {
    case KundliPage::dailyForecast:
        pushPage(new screens::DailyForecastPage(m_services, cast));
        return;
    case KundliPage::insights:
        pushPage(new screens::InsightsPage(m_services, cast));
        return;
    case KundliPage::lalKitab:
        // Unlike the tool entry, which takes the first saved kundli and the controller's current
        // preferences, this passes the profile and preferences the kundli was cast with, along
        // with the cast itself.
        pushPage(new screens::LalKitabPage(m_services, cast.profile, cast.preferences, cast));
        return;
    case KundliPage::yearlyForecast: {
        // The interpretation language is read here, once, and given to the forecast source.
        pushPage(new screens::YearlyForecastPage(m_services, cast, year,
            screens::engineYearlyForecastSource(
                m_services.engine, cast, m_services.controller.interpretationLocale())));
        return;
    }
    }
}

// The same screen as the marriage muhurta tool, but opened with the couple and note of the route.
void ShellRouter::openWeddingDates(const screens::CoupleRoute& route)
{
    pushPage(new screens::MarriageMuhurtaScreen(m_services, route.couple, route.note));
}

void ShellRouter::openMatch(const KundliProfile& partner)
{
    // The shell follows the hand-off to the Match tab, which reads the partner.
    m_services.controller.setPendingMatchPartner(partner);
}

// A heading's help button: the term's sheet reads the interpretation
// language when it opens and shows the related guide on this stack.
QWidget* ShellRouter::helpButton(const QString& topicKey, QWidget* parent)
{
    // A key without a glossary entry gives no button, so callers have to cope with nullptr.
    if (screens::glossaryEntryByKey(topicKey) == nullptr) return nullptr;
    AppController& controller = m_services.controller;
    // Capturing the local reference by reference is fine after the return, as it refers to the
    // controller itself. The controller and this router must both outlive the button that holds
    // these callbacks.
    screens::TermHelpContext help { [&controller] { return controller.interpretationLocale(); },
        [this](const QString& guideId) { openGuide(guideId); } };
    return new screens::HelpTopicButton(topicKey, std::move(help), parent);
}

} // namespace velari::shell
