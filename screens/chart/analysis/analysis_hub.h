#pragma once

#include "engine/ephemeris/enums.h"
#include "screens/chart/forecast/kundli_reading_page.h"

#include <QWidget>

#include <map>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace velari::app {
class AppController;
class JyotishService;
}

namespace velari::screens {

class AnalysisHubTile;
class AnalysisTileGrid;
class Router;

// The Analysis tab: a grid of the chart's analyses; a tile opens its page in
// place of the grid, "Back to chart hub" returns. A page is built the first
// time it is wanted and then kept, with its state, as long as the hub lives.
// The tile last opened is remembered for the run (lastAnalysisTile), so a
// new hub opens it again until the user goes back to the grid.
class AnalysisHub : public KundliReadingPage {
    Q_OBJECT
public:
    AnalysisHub(const ScreenServices& services, app::CastKundli cast, int initialTile,
        QWidget* parent = nullptr);

    // None while the grid shows.
    [[nodiscard]] std::optional<int> selectedTile() const { return m_selected; }
    // Opens the tile's page; a tile whose page is not built shows the grid.
    void openTile(int index);
    void backToGrid();

    // The page of a tile once built, else nullptr.
    [[nodiscard]] QWidget* cachedPage(int index) const;
    [[nodiscard]] int columns() const;
    [[nodiscard]] AnalysisHubTile* tileWidget(int index) const;
    [[nodiscard]] QPushButton* backButton() const { return m_back; }
    [[nodiscard]] QLabel* tileTitleLabel() const { return m_tileTitle; }

signals:
    void selectionChanged();

private:
    [[nodiscard]] QWidget* buildGridView();
    [[nodiscard]] QWidget* buildTileView();
    QWidget* pageFor(int index);
    [[nodiscard]] QWidget* buildPage(int index);
    void showTile(std::optional<int> tile);
    // Whether the keyboard focus is in the hub, so a change of view keeps it.
    [[nodiscard]] bool holdsFocus() const;
    void followLanguage();

    engine::InterpretationLocale m_locale;
    std::optional<int> m_selected;
    std::map<int, QWidget*> m_pageCache;

    QStackedWidget* m_views = nullptr;
    QWidget* m_gridContent = nullptr;
    AnalysisTileGrid* m_grid = nullptr;
    QPushButton* m_back = nullptr;
    QLabel* m_tileTitle = nullptr;
    QLabel* m_tileSubtitle = nullptr;
    QLabel* m_tileIcon = nullptr;
    QStackedWidget* m_pages = nullptr;
};

} // namespace velari::screens
