#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"

#include <QWidget>

#include <optional>

class QTabBar;

namespace velari::screens {

class SegmentedButton;

// The Planets tab: its heading, the sub-tab bar, the "View" switch between
// cards and a table, and the positions of the seven grahas.
class PlanetsTabPage : public QWidget {
    Q_OBJECT
public:
    explicit PlanetsTabPage(QWidget* parent = nullptr);

    void setChart(const engine::VedicChart& chart,
        std::optional<engine::CivilDateTime> birthDateTime = std::nullopt);
    void setCompact(bool compact);
    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] SegmentedButton* viewSwitch() const { return m_viewSwitch; }
    [[nodiscard]] QTabBar* subTabs() const { return m_subTabs; }
    // The shown positions widget (cards or table); nullptr before a chart.
    [[nodiscard]] QWidget* positionsView() const { return m_positions; }

signals:
    // The user switched between "Cards" (false) and "Table" (true).
    void compactChosen(bool compact);

private:
    void rebuildPositions();

    std::optional<engine::VedicChart> m_chart;
    std::optional<engine::CivilDateTime> m_birthDateTime;
    bool m_compact = false;
    QTabBar* m_subTabs;
    SegmentedButton* m_viewSwitch;
    QWidget* m_positionsHost;
    QWidget* m_positions = nullptr;
};

} // namespace velari::screens
