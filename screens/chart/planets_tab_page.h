#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"

#include <QWidget>

#include <optional>

class QTabBar;

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

class Router;
class SegmentedButton;

// The Planets tab: its heading, the sub-tab bar, the "View" switch between
// cards and a table, and the positions of the seven grahas.
class PlanetsTabPage : public QWidget {
    Q_OBJECT
public:
    // The "Strength" page asks the service's engine for the chart's strengths.
    explicit PlanetsTabPage(app::JyotishService* service = nullptr, Router* router = nullptr,
        QWidget* parent = nullptr);

    void setChart(const engine::VedicChart& chart,
        std::optional<engine::CivilDateTime> birthDateTime = std::nullopt);
    void setCompact(bool compact);
    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] SegmentedButton* viewSwitch() const { return m_viewSwitch; }
    [[nodiscard]] QTabBar* subTabs() const { return m_subTabs; }
    // The shown positions widget (cards or table); nullptr before a chart.
    [[nodiscard]] QWidget* positionsView() const { return m_positions; }
    // The "Strength" page, or its error card; nullptr until it is first shown.
    [[nodiscard]] QWidget* strengthView() const { return m_strength; }
    void showSubTab(int index);

signals:
    // The user switched between "Cards" (false) and "Table" (true).
    void compactChosen(bool compact);

private:
    void rebuildPositions();
    void rebuildStrength();

    std::optional<engine::VedicChart> m_chart;
    std::optional<engine::CivilDateTime> m_birthDateTime;
    bool m_compact = false;
    QTabBar* m_subTabs;
    SegmentedButton* m_viewSwitch;
    QWidget* m_positionsHost;
    QWidget* m_positions = nullptr;
    app::JyotishService* m_service;
    Router* m_router;
    QWidget* m_viewRow = nullptr;
    QWidget* m_strengthHost = nullptr;
    QWidget* m_strength = nullptr;
};

} // namespace velari::screens
