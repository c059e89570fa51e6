#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/interpretation/narrative.h"
#include "screens/chart/forecast/daily_forecast_page.h"
#include "screens/chart/forecast/kundli_reading_page.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/state/loadable.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class ErrorCard;
class Router;
struct AnalysisPageContext;

// How far today's transits have come.
enum class InsightsTransitState { loading, failed, loaded };

// The sections of the page in order, headers and cards, with their gaps.
// At most 7 transit cards and 8 yogas; no "Doshas" without doshas.
[[nodiscard]] std::vector<ForecastBlock> insightsBlocks(const engine::ChartInsights& insights,
    const std::vector<engine::VargaSummary>& vargas, InsightsTransitState transits,
    const QString& transitError,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);

// The body of a dosha card: its text, then the cancellation and the remedies
// (their keys in Hindi for the Hindi locale).
[[nodiscard]] std::string doshaCardBody(const engine::DoshaInsight& dosha,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// The body of a dasha card: the theme, then each area effect on its own line.
[[nodiscard]] std::string dashaCardBody(const engine::DashaInsight& dasha,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);

// The Insights page of the Analysis hub: the running dasha, today's gochar,
// graha phal, divisional highlights, life areas, yogas and doshas. Today's
// transits load once, after the engine's start; the insights are computed
// once per chart and transit load (and again when the language changes).
class InsightsTab : public KundliReadingPage {
    Q_OBJECT
public:
    // Now (of the running periods and the transits) is the services' clock,
    // read on the kundli's.
    InsightsTab(const ScreenServices& services, app::CastKundli cast, QWidget* parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_transits.isLoading(); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_transits.error(); }
    [[nodiscard]] const std::optional<engine::ChartInsights>& insights() const
    {
        return m_insights;
    }
    [[nodiscard]] const std::vector<ForecastBlock>& blocks() const { return m_blocks; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }
    [[nodiscard]] int buildCount() const { return m_builds; }
    // The tip line above the cards, while it shows; else nullptr.
    [[nodiscard]] QWidget* hintLine() const { return m_hint; }

    void loadInsights();
    void showInsightsHint();

private:
    void computeInsights();
    void rebuild();
    [[nodiscard]] InsightsTransitState transitState() const;

    // Today's transits: a failed reload keeps the ones loaded before.
    Loadable<std::vector<engine::InsightTransit>> m_transits;
    engine::InsightsEngine m_insightsEngine;

    std::optional<engine::ChartInsights> m_insights;
    std::optional<QString> m_insightsError;
    std::vector<engine::VargaSummary> m_vargas;
    engine::InterpretationLocale m_locale;
    std::vector<ForecastBlock> m_blocks;
    int m_builds = 0;

    QWidget* m_body = nullptr;
    QWidget* m_hint = nullptr;
    ErrorCard* m_errorCard = nullptr;
};

// The hub's factory of the page.
[[nodiscard]] QWidget* makeInsightsAnalysisPage(const AnalysisPageContext& context);

// The stand-alone "Insights" page over the shell.
class InsightsPage : public AppPageScaffold {
    Q_OBJECT
public:
    InsightsPage(const ScreenServices& services, app::CastKundli cast, QWidget* parent = nullptr);

    [[nodiscard]] InsightsTab* tab() const { return m_tab; }

private:
    InsightsTab* m_tab;
};

} // namespace velari::screens
