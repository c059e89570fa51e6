#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "screens/drawing/planets_table_rows.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace velari::screens {

class AppCard;

// The grahas of a chart as cards (sign and degree, house and nakshatra,
// dignity, "R" and "C" badges) or as a table of seven columns; every row
// opens the planet's detail sheet, and a card's menu copies its line.
class PlanetsTable : public QWidget {
    Q_OBJECT
public:
    PlanetsTable(const engine::VedicChart& chart, bool tableView,
        std::optional<engine::CivilDateTime> birthDateTime, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<PlanetTableRow>& rows() const { return m_rows; }
    [[nodiscard]] const std::vector<AppCard*>& cards() const { return m_cards; }
    // Opens the detail sheet of a row, as a tap on it does.
    QWidget* openRow(std::size_t index);

private:
    [[nodiscard]] QWidget* buildCards();
    [[nodiscard]] QWidget* buildTable();

    engine::VedicChart m_chart;
    std::optional<engine::CivilDateTime> m_birthDateTime;
    bool m_tableView;
    std::vector<PlanetTableRow> m_rows;
    std::vector<AppCard*> m_cards;
};

} // namespace velari::screens
