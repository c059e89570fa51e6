#pragma once

#include "screens/chart/chart_card.h"

#include <QWidget>

class QPushButton;
class QToolButton;

namespace velari::screens {

class ErrorCard;
class EmptyState;
class TransitDayState;

// The "Transit Chart" card with its Sade Sati line below: loading, failed,
// empty, the day's chart, or the chart while it is loaded again. Redrawn on
// every change of the state it shows; only the selected day's sky is drawn.
class TransitChartCard : public QWidget {
    Q_OBJECT
public:
    // `common` gives the style, size and label size of the panel's charts.
    TransitChartCard(TransitDayState& state, ChartCardFields common, QWidget* parent = nullptr);

    [[nodiscard]] ChartCard* card() const { return m_card; }
    [[nodiscard]] QPushButton* todayButton() const { return m_today; }
    [[nodiscard]] QToolButton* pickButton() const { return m_pick; }
    [[nodiscard]] ErrorCard* errorCard() const { return m_error; }
    [[nodiscard]] EmptyState* emptyState() const { return m_empty; }
    [[nodiscard]] QLabel* sadeSatiLabel() const { return m_sadeSati; }

private:
    void rebuild();
    void pickDate();

    TransitDayState& m_state;
    ChartCardFields m_common;
    ChartCard* m_card = nullptr;
    QWidget* m_sadeSatiCard = nullptr;
    QLabel* m_sadeSati = nullptr;
    QPushButton* m_today = nullptr;
    QToolButton* m_pick = nullptr;
    ErrorCard* m_error = nullptr;
    EmptyState* m_empty = nullptr;
};

} // namespace velari::screens
