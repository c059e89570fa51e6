/*
 * Turns a tap on a reply's button or chart card into navigation. Each entry point first resolves
 * the kundli named by the message, refuses with a snackbar if it is gone and the target needs it,
 * and then picks a route. Some targets open directly through the router, some are left as a
 * pending hand-off on the controller for the shell to follow, and some first have the chart cast
 * on the engine lane. Nothing is cached between taps: profiles and messages are looked up anew
 * each time.
 */
#include "screens/guru/guru_chat_actions.h"

#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/executor/engine_executor.h"
#include "app/format/qt_text.h"
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "assistant/guru_chat_controller.h"
#include "engine/calculators/calculator_catalogue.h"
#include "engine/text/bilingual_text.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/navigation/calculator_route.h"
#include "screens/kit/navigation/dasha_views.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace velari::screens {

namespace {

    using app::DefaultChartTab;
    using app::GuruDeepLink;

    // The links that open their screen without a kundli.
    bool opensWithoutKundli(GuruDeepLink link)
    {
        // Compatibility and calculator are listed here but not in readsNoKundli: they open without
        // a kundli, yet a deleted one stops them, because they would have used it.
        switch (link) {
        case GuruDeepLink::panchang:
        case GuruDeepLink::panchangToday:
        case GuruDeepLink::compatibility:
        case GuruDeepLink::marriageMuhurta:
        case GuruDeepLink::prashna:
        case GuruDeepLink::calculator:
            return true;
        default:
            return false;
        }
    }

    // The links whose screen reads no kundli: a deleted one does not hold them up.
    bool readsNoKundli(GuruDeepLink link)
    {
        return link == GuruDeepLink::panchang || link == GuruDeepLink::panchangToday
            || link == GuruDeepLink::marriageMuhurta || link == GuruDeepLink::prashna;
    }

} // namespace

GuruChatActions::GuruChatActions(
    const ScreenServices& services, assistant::GuruChatController& chat, QWidget& screen)
    : m_services(services)
    , m_chat(chat)
    , m_screen(screen)
{
}

std::optional<app::KundliProfile> GuruChatActions::savedProfile(const std::string& id) const
{
    const auto& profiles = m_services.controller.profiles();
    const auto it = std::find_if(profiles.begin(), profiles.end(),
        [&id](const app::KundliProfile& profile) { return profile.id == id; });
    if (it == profiles.end()) return std::nullopt;
    // Returned as a copy, so the caller's profile does not depend on the controller's list staying
    // unchanged.
    return *it;
}

GuruChatActions::MessageKundli GuruChatActions::kundliOf(
    const assistant::ChatMessage& message) const
{
    // A message that names no kundli gives no profile and deleted = false, so callers can tell it
    // from one whose kundli is gone.
    if (!message.kundliId) return {};
    std::optional<app::KundliProfile> profile = savedProfile(*message.kundliId);
    // Not yet in memory is not deleted: the saved kundlis may still be loading.
    const bool deleted = !profile.has_value() && m_services.controller.profilesLoaded();
    return { std::move(profile), deleted };
}

std::optional<std::string> GuruChatActions::questionBefore(
    const assistant::ChatMessage& message) const
{
    const auto& messages = m_chat.messages();
    const auto it = std::find_if(messages.begin(), messages.end(),
        [&message](const assistant::ChatMessage& m) { return m.id == message.id; });
    // A reverse iterator made from it points at the element before it, so the search starts just
    // above the reply and walks upwards. With question 1, reply 1, question 2, reply 2, asking for
    // reply 2 gives question 2. If the message is not in the list, it equals end() and the search
    // starts at the last message.
    for (auto before = std::make_reverse_iterator(it); before != messages.rend(); ++before) {
        if (!before->isUser) continue;
        // A blank question ends the search; an older question is not used in its place.
        if (QString::fromStdString(before->text).trimmed().isEmpty()) return std::nullopt;
        return before->text;
    }
    return std::nullopt;
}

void GuruChatActions::tellDeleted() const
{
    showSnackbar(&m_screen,
        QString::fromStdString(engine::bilingual("This kundli is no longer saved.",
            "यह कुंडली अब सहेजी नहीं है।", m_services.controller.interpretationLocale())));
}

void GuruChatActions::openChartTab(const app::KundliProfile& profile, DefaultChartTab tab, int page)
{
    m_services.router.openChart(profile, tab, page);
}

void GuruChatActions::openAfterChart(
    Router::KundliPage page, const app::KundliProfile& profile, std::optional<int> year)
{
    // The lambdas below capture these locals and copies instead of this, so the work does not
    // reach back into the actions object once it has been queued.
    app::JyotishService* engine = &m_services.engine;
    const app::ChartPreferences preferences = m_services.controller.chartPreferences();
    Router* router = &m_services.router;
    QWidget* screen = &m_screen;
    // Each tap runs to its end; a closed screen drops the reply with it.
    m_services.engineLane.run(
        screen,
        [engine, zones = m_services.zones, profile, preferences] {
            // Initialisation comes before the cast in the same job, so its failure also reaches
            // the error handler below.
            engine->ensureInitialized();
            return engine->castKundli(zones, profile, preferences);
        },
        [router, page, year](
            const app::CastKundli& cast) { router->openKundliPage(page, cast, year); },
        [screen, engine](const std::exception_ptr& error) {
            showSnackbar(screen, app::toQString(app::userMessageForError(error, *engine)));
        });
}

void GuruChatActions::openPrashna(const std::optional<std::string>& question)
{
    // The shell opens Prashna for a waiting question; opening it here as well
    // would stack two.
    if (question && !QString::fromStdString(*question).trimmed().isEmpty()) {
        // Trimming is only for the blank test; the question is handed over as it was written.
        m_services.controller.setPendingPrashnaQuestion(*question);
        return;
    }
    m_services.router.openTool(QString::fromLatin1(tool_id::prashna));
}

void GuruChatActions::openDeepLink(const assistant::ChatMessage& message, GuruDeepLink link)
{
    const MessageKundli kundli = kundliOf(message);
    // The deleted check comes before the test for a missing profile, since a deleted kundli also
    // has no profile and would otherwise return without a message.
    if (kundli.deleted && !readsNoKundli(link)) {
        tellDeleted();
        return;
    }
    const std::optional<app::KundliProfile>& k = kundli.profile;
    // Past this line k holds a profile for every link that opensWithoutKundli does not list. The
    // cases below that dereference k without a test rely on this, so a link added to that list
    // must handle an empty k in its own case.
    if (!k && !opensWithoutKundli(link)) return;
    switch (link) {
    case GuruDeepLink::chartDasha:
        // After a dasha or timing answer the period it spoke of is the one to read.
        return openChartTab(*k, DefaultChartTab::dasha, dasha_view::runningVimshottari);
    case GuruDeepLink::chartAnalysis:
        // A missing tab becomes 0, and a value outside the tiles is pulled to the nearest end: -2
        // gives 0, and anything past the last tile gives AnalysisTileCount - 1.
        return openChartTab(*k, DefaultChartTab::analysis,
            std::clamp(message.analysisTab.value_or(0), 0, AnalysisTileCount - 1));
    case GuruDeepLink::chartPlanets:
        return openChartTab(*k, DefaultChartTab::planets);
    case GuruDeepLink::chartVargas:
        return openChartTab(*k, DefaultChartTab::vargas);
    case GuruDeepLink::chartJaimini:
        return openChartTab(*k, DefaultChartTab::analysis, analysis_tile::jaimini);
    case GuruDeepLink::chartBirthDetails:
        return openChartTab(*k, DefaultChartTab::analysis, analysis_tile::details);
    case GuruDeepLink::chartTransits:
        return openChartTab(*k, DefaultChartTab::analysis, analysis_tile::transits);
    case GuruDeepLink::yearlyForecast:
        return openAfterChart(Router::KundliPage::yearlyForecast, *k, message.year);
    case GuruDeepLink::dailyForecast:
    case GuruDeepLink::weeklyForecast:
        // The daily page has the week too.
        return openAfterChart(Router::KundliPage::dailyForecast, *k, std::nullopt);
    case GuruDeepLink::lalKitab:
        return openAfterChart(Router::KundliPage::lalKitab, *k, std::nullopt);
    case GuruDeepLink::compatibility:
        // The shell follows the hand-off to the Match tab.
        if (k) return m_services.controller.setPendingMatchPartner(*k);
        return m_services.router.selectTab(MatchTab);
    case GuruDeepLink::matchWithPartner: {
        const std::optional<app::KundliProfile> partner
            = message.matchPartnerId ? savedProfile(*message.matchPartnerId) : std::nullopt;
        // A pair needs two different saved kundlis. If the partner is missing, no longer saved or
        // the same as k, only k is handed over.
        if (partner && partner->id != k->id)
            return m_services.controller.setPendingMatchPair(*k, *partner);
        return m_services.controller.setPendingMatchPartner(*k);
    }
    case GuruDeepLink::marriageMuhurta:
        return m_services.router.openTool(QString::fromLatin1(tool_id::marriageMuhurta));
    case GuruDeepLink::panchang:
        return m_services.router.selectTab(PanchangTab);
    case GuruDeepLink::panchangToday:
        // The shell follows the hand-off to the Panchang tab.
        return m_services.controller.setPendingPanchangTab(0);
    case GuruDeepLink::prashna:
        return openPrashna(questionBefore(message));
    case GuruDeepLink::calculator:
        // Calculators have their own buttons.
        return;
    }
}

void GuruChatActions::openCalculatorLink(
    const assistant::ChatMessage& message, const std::string& calculatorId)
{
    // An id the catalogue does not know does nothing, before any message about the kundli can
    // appear.
    if (engine::calculatorById(calculatorId) == nullptr) return;
    const MessageKundli kundli = kundliOf(message);
    if (kundli.deleted) {
        tellDeleted();
        return;
    }
    // Without a kundli the calculator's own form asks for one.
    m_services.router.openToolFor(calculatorToolId(calculatorId), kundli.profile);
}

void GuruChatActions::openChartCard(
    const assistant::ChatMessage& message, const assistant::GuruChartCard& card)
{
    // Checked before the kundli is looked up, so a deleted kundli does not stop a Prashna card.
    if (card.opensPrashna) return openPrashna(card.question);
    const MessageKundli kundli = kundliOf(message);
    if (kundli.deleted) {
        tellDeleted();
        return;
    }
    if (!kundli.profile) return;
    // The order decides here: a card with a varga opens the vargas tab even if it also names the
    // yearly forecast, and a card with neither falls through to the charts tab.
    if (card.varga) return openChartTab(*kundli.profile, DefaultChartTab::vargas);
    if (card.opens == GuruDeepLink::yearlyForecast)
        return openAfterChart(Router::KundliPage::yearlyForecast, *kundli.profile, message.year);
    openChartTab(*kundli.profile, DefaultChartTab::charts);
}

} // namespace velari::screens
