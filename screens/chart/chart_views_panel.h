#pragma once

#include "app/profile/cast_kundli_fwd.h"
#include "app/settings/app_enums.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart_fwd.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velari::screens {

class ChartCard;
class Router;
class TransitChartCard;
class TransitDayState;

// What the chart cards are drawn from.
struct ChartViewsPanelInputs {
    std::shared_ptr<const app::CastKundli> cast;
    app::ChartStyle style = app::ChartStyle::northIndian;
    app::ChartFontSize labelSize = app::ChartFontSize::large;
    bool showChalit = false;
    std::optional<std::vector<engine::ChalitHouse>> chalitHouses;
    double width = 0; // 0: from the window
    bool hideLagnaCard = false;
    bool lagnaCardOnly = false;
    std::function<void()> onCopyAll; // the chart cards' "Copy all calculations", if any
    std::function<void()> onShareImage; // the D1 card's "Share chart image"
};

// The Charts tab's chart cards: "D1 · Lagna Chart", "D9 · Navamsha", "Moon
// Chart" and "Transit Chart", in rows of panelColumns cards of equal width
// (one column below 600 pixels). The transit card draws the state it is
// given, which outlives the panel's rebuilds.
class ChartViewsPanel : public QWidget {
    Q_OBJECT
public:
    ChartViewsPanel(const ChartViewsPanelInputs& inputs, TransitDayState* transit, Router* router,
        QWidget* parent = nullptr);

    [[nodiscard]] ChartCard* lagnaCard() const { return m_lagna; }
    [[nodiscard]] ChartCard* navamshaCard() const { return m_navamsha; }
    [[nodiscard]] ChartCard* moonCard() const { return m_moon; }
    [[nodiscard]] TransitChartCard* transitCard() const { return m_transit; }
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] double chartSize() const { return m_chartSize; }

private:
    ChartCard* m_lagna = nullptr;
    ChartCard* m_navamsha = nullptr;
    ChartCard* m_moon = nullptr;
    TransitChartCard* m_transit = nullptr;
    int m_columns = 1;
    double m_chartSize = 0;
};

} // namespace velari::screens
