/*
 * Computes two strength measures of a chart and shows each as a card of bars. The calculators'
 * maps are first turned into plain lists of planet and value, which need no widgets, and the panel
 * then makes one bar from each entry. The two cards scale differently: one against the strongest
 * planet of this chart, the other against a fixed maximum.
 */
#include "screens/chart/strength_panel.h"

#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "screens/kit/blocks/section_card.h"
#include "screens/kit/blocks/section_header.h"
#include "screens/kit/blocks/value_bar.h"
#include "screens/kit/theme/brand_colors.h"

#include <QVBoxLayout>

#include <algorithm>

namespace velari::screens {

namespace {
    QString nameOf(engine::Planet planet)
    {
        const std::string_view name = engine::displayName(planet);
        return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    }
} // namespace

std::vector<StrengthBar> shadbalaBars(const engine::PlanetMap<engine::ShadbalaEntry>& shadbala)
{
    auto entries = shadbala.entries;
    // Works on a copy of the entries; being stable, it keeps planets with equal totals in the
    // map's order.
    std::stable_sort(entries.begin(), entries.end(), engine::compareByShadbalaTotal);
    std::vector<StrengthBar> bars;
    for (const auto& [planet, entry] : entries)
        bars.push_back({ planet, engine::shadbalaTotal(entry) });
    return bars;
}

double shadbalaScale(const std::vector<StrengthBar>& bars)
{
    // Reads the first bar only, so the list has to come sorted from shadbalaBars(): totals of 450
    // and 300 give a scale of 450. In another order a bar could exceed its scale.
    return bars.empty() ? 1.0 : bars.front().value;
}

std::vector<StrengthBar> vimshopakaBars(const engine::PlanetMap<engine::VimshopakaScore>& scores)
{
    std::vector<StrengthBar> bars;
    for (const auto& [planet, score] : scores)
        bars.push_back({ planet, score.shodashavarga });
    return bars;
}

QWidget* makeStrengthPanel(
    const app::JyotishService& service, const engine::VedicChart& chart, Router* router)
{
    const engine::Jyotish& engine = service.engine();
    // Both calculations run before any widget is created, so an exception from the engine leaves
    // no half-built panel behind.
    const std::vector<StrengthBar> shadbala
        = shadbalaBars(engine.shadbalaCalculator().calculateShadbala(chart));
    const std::vector<StrengthBar> vimshopaka
        = vimshopakaBars(engine.vimshopakaCalculator().vimshopakaScores(chart));

    // Has no parent yet; the caller takes it over, for instance by adding it to a layout.
    auto* panel = new QWidget;
    panel->setObjectName("strengthPanel");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SectionHeader({ .title = "Planetary Strength",
        .subtitle = "Shadbala and Vimsopaka scores",
        .icon = Icons::star,
        .color = brand::Saffron,
        .helpKey = "planetary-strength",
        .router = router }));
    column->addSpacing(16);
    auto* shadbalaCard = new SectionCard({ .title = "Shadbala",
        .subtitle = "Six-fold strength — higher is stronger",
        .icon = Icons::star,
        .color = brand::Saffron,
        .helpKey = "shadbala",
        .router = router });
    shadbalaCard->setObjectName("shadbalaCard");
    const double scale = shadbalaScale(shadbala);
    for (const StrengthBar& bar : shadbala)
        shadbalaCard->addChild(new ValueBar(nameOf(bar.planet), bar.value, scale));
    column->addWidget(shadbalaCard);
    auto* vimshopakaCard = new SectionCard({ .title = "Vimsopaka Bala",
        .subtitle = "16-divisional strength index",
        .icon = Icons::star,
        .color = brand::Gold,
        .helpKey = "vimsopaka-bala",
        .router = router });
    vimshopakaCard->setObjectName("vimshopakaCard");
    // The limit of 20 does not depend on the chart, so these bars can be compared between charts,
    // unlike the Shadbala bars above.
    for (const StrengthBar& bar : vimshopaka)
        vimshopakaCard->addChild(new ValueBar(nameOf(bar.planet), bar.value, 20));
    column->addWidget(vimshopakaCard);
    return panel;
}

} // namespace velari::screens
