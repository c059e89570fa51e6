/*
 * Builds the chart cards of one cast kundli and arranges them by the available width. All the work
 * happens in the constructor: width gives the column count and chart size, a common set of fields
 * is copied and completed for each chart, and the cards are laid out in the order they were added.
 * The inputs are not read again afterwards, so another chart, style or width takes a new panel.
 */
#include "screens/chart/chart_views_panel.h"

#include "app/profile/cast_kundli.h"
#include "engine/varga/varga_chart.h"
#include "screens/chart/chart_card.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/chart/transit_chart_card.h"
#include "screens/drawing/chart_layout.h"
#include "screens/kit/layout/responsive.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace velari::screens {

namespace {
    constexpr int PanelCardGap = 12;
}

ChartViewsPanel::ChartViewsPanel(
    const ChartViewsPanelInputs& inputs, TransitDayState* transit, Router* router, QWidget* parent)
    : QWidget(parent)
{
    // The cast must not be null; the reference stays valid because inputs holds the kundli for the
    // whole constructor.
    const engine::VedicChart& chart = inputs.cast->chart;
    const double width = panelWidth(inputs.width, windowWidthOf(parent));
    m_columns = panelColumns(width);
    // A given width of 1000 makes two columns, and the share of 494 pixels for each is cut to a
    // 280 pixel chart.
    m_chartSize = panelChartSize(width);
    setMaximumWidth(static_cast<int>(std::lround(width)));

    // Fill this in completely before the cards below: each takes its copy at that point and would
    // miss a field set later.
    ChartCardFields common;
    common.style = inputs.style;
    common.labelSize = inputs.labelSize;
    common.chartSize = m_chartSize;
    common.natal = chart;
    common.birthDateTime = inputs.cast->profile.birthDateTime;
    common.router = router;
    common.onCopyAll = inputs.onCopyAll;

    std::vector<QWidget*> cards;
    // A card left out keeps its pointer null, so callers of the accessors must check. With
    // hideLagnaCard and lagnaCardOnly both set, the panel has no cards at all.
    if (!inputs.hideLagnaCard) {
        // The same test lagnaChartLayout makes on the same inputs, which keeps the subtitle in
        // step with the houses drawn.
        const bool chalit = drawsChalit(chart, inputs.showChalit, inputs.chalitHouses);
        ChartCardFields d1 = common;
        d1.title = "D1 · Lagna Chart";
        d1.subtitle = QString::fromStdString(lagnaCardSubtitle(chart, chalit));
        d1.helpKey = "lagna";
        d1.cardKey = "core_chart_d1";
        d1.layout = std::make_shared<const ChartLayout>(
            lagnaChartLayout(chart, inputs.showChalit, inputs.chalitHouses));
        d1.legend = true;
        d1.captureKey = "d1_image";
        d1.onShareImage = inputs.onShareImage;
        // Created without a parent; adding it to the layout installed on this panel makes the
        // panel its owner.
        m_lagna = new ChartCard(d1);
        cards.push_back(m_lagna);
    }
    if (!inputs.lagnaCardOnly) {
        const engine::VargaChart navamsha = engine::vargaChart(chart, engine::VargaType::d9);
        ChartCardFields d9 = common;
        d9.title = "D9 · Navamsha";
        d9.subtitle = QString::fromStdString(navamshaCardSubtitle(navamsha.lagnaSign));
        d9.helpKey = "navamsha";
        d9.cardKey = "core_chart_d9";
        d9.layout = std::make_shared<const ChartLayout>(chartLayoutFromVarga(navamsha));
        d9.captureKey = "d9_image";
        m_navamsha = new ChartCard(d9);
        cards.push_back(m_navamsha);

        ChartCardFields moon = common;
        moon.title = "Moon Chart";
        moon.subtitle = QString::fromStdString(moonCardSubtitle(chart));
        moon.helpKey = "moon-chart";
        moon.cardKey = "core_chart_moon";
        moon.layout = std::make_shared<const ChartLayout>(moonChartLayout(chart));
        m_moon = new ChartCard(moon);
        cards.push_back(m_moon);

        if (transit != nullptr) {
            m_transit = new TransitChartCard(*transit, common);
            cards.push_back(m_transit);
        }
    }

    // A lone Lagna card takes the column even on a wide panel; in the grid it would get only one
    // cell's share of the width.
    if (m_columns == 1 || inputs.lagnaCardOnly) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(PanelCardGap);
        for (QWidget* card : cards)
            column->addWidget(card);
        return;
    }
    // Cards fill the rows from the left: with two columns the third card (index 2) goes to row 1,
    // column 0, and the fourth beside it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(PanelCardGap);
    for (int c = 0; c < m_columns; ++c)
        grid->setColumnStretch(c, 1);
    // Every cell of a row takes an equal share, so a short last row keeps the
    // cards' width; cards of a row align at their top.
    for (std::size_t i = 0; i < cards.size(); ++i)
        grid->addWidget(cards[i], static_cast<int>(i) / m_columns, static_cast<int>(i) % m_columns,
            Qt::AlignTop);
}

} // namespace velari::screens

#include "moc_chart_views_panel.cpp"
