#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "screens/chart/dasha/dasha_period_browser.h"
#include "screens/chart/dasha/dasha_texts.h"
#include "screens/kit/navigation/screen_services.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QStackedWidget;

namespace velari::app {
class AppController;
class JyotishService;
} // namespace velari::app

namespace velari::screens {

class AnalysisHubTile;
class AnalysisTileGrid;
class ErrorCard;
class Router;

// The system chosen last on any Dasha tab of this run (index into
// dashaSystems()), none while the tiles are shown; never stored.
[[nodiscard]] std::optional<int>& lastDashaSystem();

// Tab 2 of the chart result screen: the five dasha systems as tiles, and the
// chosen system's period browser under a title row with a way back.
class DashaTab : public QWidget {
    Q_OBJECT
public:
    // Now is the services' clock; the periods running are read on the
    // kundli's wall clock at it.
    explicit DashaTab(const ScreenServices& services, QWidget* parent = nullptr);

    // The cast kundli (its chart, the birth's wall clock, the name and the
    // clock its "now" is read on); another chart rebuilds the page.
    void setKundli(std::shared_ptr<const app::CastKundli> cast);

    // Opens Vimshottari on the running Mahadasha's Antardashas with the keys
    // on the running one, scrolled into view once the tab shows: at once
    // with a kundli, else when the kundli comes. Without a running period
    // the page opens at its top, as a tile does.
    void openRunningPeriod();

    [[nodiscard]] std::optional<int> selectedSystem() const { return m_selected; }
    // Opens a system's page (index 0..4); an inapplicable Ashtottari opens nothing.
    void chooseSystem(int index);
    void showTiles();
    [[nodiscard]] bool systemApplies(int index) const;
    [[nodiscard]] std::vector<ActionMenuItem> tileActions(int index);
    // "Copy maha dasha summary": nothing for an inapplicable Ashtottari.
    void copyMahaSummary(int index);

    [[nodiscard]] const std::vector<AnalysisHubTile*>& tiles() const { return m_tiles; }
    [[nodiscard]] AnalysisTileGrid* tileGrid() const { return m_grid; }
    [[nodiscard]] DashaPeriodBrowser* browser() const { return m_browser; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_error; }
    [[nodiscard]] QWidget* notApplicablePage() const { return m_notApplicable; }
    [[nodiscard]] QWidget* systemPage() const { return m_systemPage; }
    // The system page's title ("Vimshottari" ..), none while the tiles show.
    [[nodiscard]] QLabel* systemTitle() const { return m_systemTitle; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // Where the keys go after a rebuild: the running row a route asked for
    // (after the layout of the shown page has settled), else the first row.
    void placeKeys();
    void focusRunningWhenLaidOut();
    [[nodiscard]] QWidget* buildTilePage();
    [[nodiscard]] QWidget* buildSystemPage(int index);
    [[nodiscard]] QWidget* buildSystemBody(int index, QWidget* parent);

    app::JyotishService& m_service;
    app::AppController& m_controller;
    Router* m_router;
    const app::Clock& m_clock;
    std::shared_ptr<const app::CastKundli> m_cast;
    std::optional<int> m_selected;
    // A route asked for the running period; kept until the keys are on it.
    bool m_runningWanted = false;

    QStackedWidget* m_stack;
    QWidget* m_page = nullptr;
    AnalysisTileGrid* m_grid = nullptr;
    std::vector<AnalysisHubTile*> m_tiles;
    QWidget* m_systemPage = nullptr;
    QLabel* m_systemTitle = nullptr;
    DashaPeriodBrowser* m_browser = nullptr;
    ErrorCard* m_error = nullptr;
    QWidget* m_notApplicable = nullptr;
};

} // namespace velari::screens
