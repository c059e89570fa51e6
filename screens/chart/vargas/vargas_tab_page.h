#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/enums.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace velari::app {
class AppController;
class JyotishService;
} // namespace velari::app

namespace velari::screens {

class Chip;
class SegmentedButton;
class Router;

// The Vargas tab: the sixteen divisional charts one at a time with their
// title (and, for D9 and D10, the summary of what they show), or all sixteen
// in a grid whose tiles draw their chart as they scroll into view. The type
// chosen stays while the views switch.
class VargasTabPage : public QWidget {
    Q_OBJECT
public:
    // A choice that cannot be stored (a read-only or full data folder) is
    // told in a snackbar worded under engine's state, and the pickers go back
    // to the stored choice.
    VargasTabPage(app::AppController& controller, const app::JyotishService& engine,
        Router* router = nullptr, QWidget* parent = nullptr);

    void setChart(const engine::VedicChart& chart);
    [[nodiscard]] engine::VargaType selectedVarga() const { return m_selected; }
    void selectVarga(engine::VargaType type);
    [[nodiscard]] bool showsGrid() const { return m_showGrid; }
    void setShowGrid(bool grid);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QWidget* summaryCard() const { return m_summary; }
    [[nodiscard]] const std::vector<Chip*>& chips() const { return m_chips; }
    [[nodiscard]] int gridColumns() const { return m_gridColumns; }
    [[nodiscard]] double tileChartSide() const { return m_tileSide; }
    // The grid's tiles; a tile has its chart once it has been in view.
    [[nodiscard]] const std::vector<QWidget*>& tiles() const { return m_tiles; }
    [[nodiscard]] int drawnTiles() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget* buildDetail();
    [[nodiscard]] QWidget* buildGrid();
    void drawVisibleTiles();

    void store(const std::function<void()>& write);

    app::AppController& m_controller;
    const app::JyotishService& m_engine;
    Router* m_router;
    std::optional<engine::VedicChart> m_chart;
    engine::VargaType m_selected = engine::VargaType::d9;
    bool m_showGrid = false;

    SegmentedButton* m_viewSwitch = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_summary = nullptr;
    std::vector<Chip*> m_chips;
    QScrollArea* m_gridScroll = nullptr;
    std::vector<QWidget*> m_tiles;
    int m_gridColumns = 2;
    double m_tileSide = 150;
    int m_builtWidth = -1;
};

} // namespace velari::screens
