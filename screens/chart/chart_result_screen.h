#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/chart_preferences.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "screens/chart/chart_result_rows.h"
#include "screens/kit/actions/action_menu.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/controls/elided_label.h"
#include "screens/kit/navigation/screen_services.h"
#include "screens/kit/state/loadable.h"
#include "screens/kit/state/view_state_stack.h"

#include <QPointer>
#include <QStackedWidget>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QToolButton;

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class ActionCard;
class TabStrip;
class AnalysisHub;
class ChartsTabPage;
class ChartTextShare;
class DashaTab;
class VargasTabPage;
class EmptyState;
class ErrorCard;
class KundliPdfFlow;
class LinearProgress;
class LoadingCard;
class NavigationRail;
class PlanetsTabPage;
class Router;
class SummaryTab;
class WorkProgressBar;

// The flows of the kundli screens that the chart result screen starts; the
// opener plugs them in.
struct ChartResultFlows {
    // Asks for confirmation when the settings want it, deletes the profile and
    // calls done with whether it was deleted.
    std::function<void(QWidget* context, const app::KundliProfile&, std::function<void(bool)> done)>
        deleteKundli;
};

// The page of one kundli: its chart and what is computed from it, in tabs,
// with the app bar's menu (edit, delete). Without a ready-made chart it
// computes the chart itself; with one it computes only the Bhava Chalit
// houses. The kundli is cast once per load and that one value is handed to
// every tab and page; a change of the chart preferences casts it again. Only the newest load's
// reply is applied, and none after the page has gone. A failed load shows its error and "Chart
// unavailable", never the previous chart as if it belonged to the new request.
class ChartResultScreen : public AppPageScaffold {
    Q_OBJECT
public:
    // initialTab 0 "Charts" .. 5 "Summary", clamped; a tab not offered opens
    // "Charts". initialAnalysisTab is the Analysis tile a link opens (0..10);
    // on the Dasha tab, the view it opens (dasha_view).
    ChartResultScreen(const ScreenServices& services, app::KundliProfile profile,
        std::optional<engine::VedicChart> chart = std::nullopt, int initialTab = 0,
        QWidget* parent = nullptr, int initialAnalysisTab = 0);
    ~ChartResultScreen() override;

    void setFlows(ChartResultFlows flows);

    [[nodiscard]] const app::KundliProfile& profile() const { return m_profile; }
    // The kundli on view, as cast: none before the first load and after a failed one.
    [[nodiscard]] const std::shared_ptr<const app::CastKundli>& cast() const { return m_cast; }
    // A copy of the cast kundli's chart.
    [[nodiscard]] std::optional<engine::VedicChart> chart() const;
    [[nodiscard]] const std::optional<std::vector<engine::ChalitHouse>>& chalitHouses() const
    {
        return m_chalitHouses;
    }
    [[nodiscard]] bool isLoading() const { return m_load.isLoading(); }
    // Why the chart, else why its Bhava Chalit houses, could not be computed.
    [[nodiscard]] std::optional<QString> error() const
    {
        return m_load.error() ? m_load.error() : m_chalitError;
    }
    [[nodiscard]] bool showChalit() const { return m_showChalit; }
    // The chart preferences the shown chart was computed with (before the
    // first chart, the controller's).
    [[nodiscard]] app::ChartPreferences shownPreferences() const;
    [[nodiscard]] bool compactTable() const { return m_compactTable; }

    // The selected tab, as a position among the offered tabs.
    [[nodiscard]] int currentTabPosition() const { return m_tabPosition; }
    [[nodiscard]] ChartResultTab currentTab() const;
    void setCurrentTabPosition(int position);

    // (Re)computes the chart and its Bhava Chalit houses for the profile.
    void loadChart();
    // Opens the wizard on the profile through the router; a saved change
    // replaces the profile and recomputes the chart.
    void editProfile();
    // Deletes the profile after confirmation and closes the page.
    void deleteFromChartScreen();
    // The overflow menu's dispatch by entry id ("copy", "share_text", "edit", ...).
    void chartMenuAction(const std::string& id);
    // The full calculations to the clipboard or as a shared text file; nothing
    // without a chart or while one is being prepared.
    void copyFullCalculations();
    void shareFullCalculations();
    [[nodiscard]] bool preparingCalculations() const;
    [[nodiscard]] ChartTextShare* textShare() const { return m_textShare; }
    // The app bar's "Copy all calculations" (shown from 600 pixels).
    [[nodiscard]] QToolButton* copyAllButton() const { return m_copyAll; }

    // "Export report…" and "Share chart image" (the report flow's).
    void exportKundliReport();
    void shareChartImage();
    [[nodiscard]] KundliPdfFlow* reportFlow() const { return m_reportFlow; }
    [[nodiscard]] WorkProgressBar* exportProgress() const { return m_exportProgress; }
    // The app bar's icon buttons, shown from 600 pixels of window width.
    [[nodiscard]] QToolButton* exportButton() const { return m_exportButton; }
    [[nodiscard]] QToolButton* shareImageButton() const { return m_shareImageButton; }

    [[nodiscard]] std::vector<ActionMenuItem> overflowMenuItems();
    // The tab's context menu: "Copy all calculations" (off while preparing)
    // beside the tab's own entries; empty without a chart.
    [[nodiscard]] std::vector<ActionMenuItem> tabActions(ChartResultTab tab);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QToolButton* overflowButton() const { return m_overflow; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_errorCard; }
    [[nodiscard]] LinearProgress* progressBar() const { return m_progress; }
    [[nodiscard]] QWidget* termHelpTip() const { return m_tip; }
    [[nodiscard]] EmptyState* unavailableState() const { return m_unavailable; }
    [[nodiscard]] LoadingCard* loadingOverlay() const;
    [[nodiscard]] TabStrip* tabBar() const { return m_tabBar; }
    [[nodiscard]] NavigationRail* rail() const { return m_rail; }
    [[nodiscard]] ViewStateStack* stateStack() const { return m_stateStack; }
    [[nodiscard]] QWidget* stagePage() const { return m_stagePages; }
    [[nodiscard]] QWidget* contentPage() const { return m_contentPages; }
    // The loading state a tab shows until it has been given the chart.
    [[nodiscard]] QWidget* tabLoadingState(ChartResultTab tab) const;
    [[nodiscard]] ChartsTabPage* chartsTab() const { return m_chartsTab; }
    [[nodiscard]] PlanetsTabPage* planetsTab() const { return m_planetsTab; }
    [[nodiscard]] DashaTab* dashaTab() const { return m_dashaTab; }
    [[nodiscard]] VargasTabPage* vargasTab() const { return m_vargasTab; }
    [[nodiscard]] SummaryTab* summaryTab() const { return m_summaryTab; }
    // Shows an offered tab; nothing for a tab not offered.
    void selectTab(ChartResultTab tab);
    // Shows the tab with this chart at once, not after its loading frame: for a
    // capture that must see the tab drawn.
    void selectTabNow(ChartResultTab tab);

    // Analysis: remembers the tile, starts a fresh hub on it and shows the tab.
    void openAnalysisTile(int tile);
    // The hub, built once the chart is there and the tab is first shown.
    [[nodiscard]] AnalysisHub* analysisHub() const { return m_analysisHub; }

signals:
    // After every change of the load state, the chart or the profile.
    void stateChanged();

private:
    // What one load hands back: the chart (computed, or the one the page was
    // opened with) and its Bhava Chalit houses, or why those failed. A failure
    // of the chart itself travels as the job's error.
    struct LoadResult {
        std::shared_ptr<const app::CastKundli> cast;
        std::optional<std::vector<engine::ChalitHouse>> chalitHouses;
        std::exception_ptr chalitError;
    };

    void buildUi();
    [[nodiscard]] QWidget* buildAppBar();
    [[nodiscard]] QWidget* buildTermHelpTip(QWidget* parent);
    [[nodiscard]] bool termHelpTipWanted() const;
    void startLoad(bool computeChart);
    // Casts again when the controller's chart preferences differ from those
    // of the chart on view (or being cast).
    void followPreferences();
    void applyLoad(const LoadResult& result);
    void applyFailure();
    void refresh();
    void updateNavigation();
    void chooseHouseView(bool chalit);
    void chooseCompactTable(bool compact);
    void ensureAnalysisHub();
    void updateTextActions();
    [[nodiscard]] std::vector<ActionMenuItem> tabOwnActions(ChartResultTab tab);
    [[nodiscard]] bool exportBusy() const;
    void showTab(std::size_t position);
    void feedTab(std::size_t position);

    ScreenServices m_services;
    app::AppController& m_controller;
    Router& m_router;
    app::JyotishService& m_service;
    ChartResultFlows m_flows;
    Loadable<LoadResult> m_load;

    app::KundliProfile m_profile;
    std::shared_ptr<const app::CastKundli> m_cast;
    // The preferences of the newest load.
    app::ChartPreferences m_requestedPreferences;
    std::optional<std::vector<engine::ChalitHouse>> m_chalitHouses;
    std::optional<QString> m_chalitError;
    bool m_showChalit = false;
    bool m_compactTable = false;
    int m_tabPosition = 0;

    ElidedLabel* m_title = nullptr;
    QToolButton* m_overflow = nullptr;
    QToolButton* m_copyAll = nullptr;
    ChartTextShare* m_textShare = nullptr;
    QToolButton* m_exportButton = nullptr;
    QToolButton* m_shareImageButton = nullptr;
    WorkProgressBar* m_exportProgress = nullptr;
    KundliPdfFlow* m_reportFlow = nullptr;
    NavigationRail* m_rail = nullptr;
    QWidget* m_railDivider = nullptr;
    TabStrip* m_tabBar = nullptr;
    ErrorCard* m_errorCard = nullptr;
    LinearProgress* m_progress = nullptr;
    QWidget* m_tip = nullptr;
    ViewStateStack* m_stateStack = nullptr;
    QStackedWidget* m_stagePages = nullptr;
    QStackedWidget* m_contentPages = nullptr;
    EmptyState* m_unavailable = nullptr;
    QPointer<LoadingCard> m_loadingCard;
    ChartsTabPage* m_chartsTab = nullptr;
    PlanetsTabPage* m_planetsTab = nullptr;
    DashaTab* m_dashaTab = nullptr;
    VargasTabPage* m_vargasTab = nullptr;
    SummaryTab* m_summaryTab = nullptr;
    std::vector<ActionCard*> m_tabCards;
    // Each tab's loading state and its page; the chart version it was given.
    struct TabHolder {
        QStackedWidget* pages = nullptr;
        QWidget* loading = nullptr;
        QWidget* card = nullptr;
        int fedVersion = -1;
        bool feedQueued = false;
    };
    std::vector<TabHolder> m_tabHolders;
    int m_dataVersion = 0;

    // Analysis: a new key starts a fresh hub (a link, another profile).
    int m_initialAnalysisTab = 0;
    int m_analysisKey = 0;
    int m_analysisBuiltKey = -1;
    QWidget* m_analysisHolder = nullptr;
    AnalysisHub* m_analysisHub = nullptr;
};

} // namespace velari::screens
