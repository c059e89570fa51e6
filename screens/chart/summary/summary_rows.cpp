/*
 * Turns a chart and facts already computed from it into the texts, rows and groups of the summary,
 * without touching a widget. The functions share no state and can be called in any order. What is
 * missing is left out instead of shown blank: Moon rows without a Moon, groups without names,
 * notes of blanks alone. An empty chain of running periods is the exception and yields a dash.
 */
#include "screens/chart/summary/summary_rows.h"

#include "app/theme/app_colors.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/insight_rows.h"
#include "engine/interpretation/insights_engine.h"
#include "screens/chart/chart_views_rows.h"
#include "screens/kit/layout/responsive.h"

#include <QString>

namespace velari::screens {

namespace {

    constexpr QRgb RetrogradeColor = 0xFF5C6BC0; // indigo

    std::string signOf(double longitude)
    {
        return std::string(engine::SignNames[engine::signIndexOfLongitude(longitude)]);
    }

    // Keeps the order of the entries, so the chips of a group follow the order in which the chart
    // lists its planets.
    std::vector<std::string> namesOf(const std::vector<engine::ChartPlanet>& entries)
    {
        std::vector<std::string> names;
        names.reserve(entries.size());
        for (const engine::ChartPlanet& entry : entries)
            names.push_back(engine::entryPlanetName(entry));
        return names;
    }

} // namespace

// Labels are joined in the order given, so the caller must pass the periods from maha downward.
// The separator is added only once some text stands before it: labels A and B give "A › B", and A
// alone stays "A".
std::string runningChainText(const std::vector<engine::DashaPeriod>& running)
{
    if (running.empty()) return "—";
    std::string text;
    for (const engine::DashaPeriod& period : running) {
        if (!text.empty()) text += " › ";
        text += engine::dashaLevelLabel(period);
    }
    return text;
}

std::vector<HighlightRow> highlightRows(
    const engine::VedicChart& chart, const std::optional<MoonHighlights>& moon)
{
    std::vector<HighlightRow> rows;
    rows.push_back(
        { HighlightKind::lagna, "Lagna", engine::signDegreeText(chart.houses.ascendant) });
    const engine::ChartPlanet* moonEntry = chart.planetEntry(engine::Planet::moon);
    // Both are needed: the longitude comes from the chart's own entry, the balances and the
    // navamsha lagna from the facts. With both there are eight rows, otherwise three: Lagna, Rahu
    // and Ketu.
    if (moonEntry != nullptr && moon) {
        const double longitude = moonEntry->longitude();
        rows.push_back({ HighlightKind::moon, "Moon", signOf(longitude) });
        rows.push_back({ HighlightKind::nakshatra, "Nakshatra", nakshatraPadaText(longitude) });
        rows.push_back({ HighlightKind::vimshottari, "Vimshottari", moon->vimshottariBalance });
        rows.push_back({ HighlightKind::yogini, "Yogini", moon->yoginiBalance });
        rows.push_back({ HighlightKind::navamsha, "Navamsha Lagna", moon->navamshaLagna });
    }
    const double rahu = chart.rahu.longitude();
    rows.push_back({ HighlightKind::rahu, "Rahu", signOf(rahu) });
    // The sum can pass the full circle, so it is wrapped before the sign is looked up: Rahu at
    // 200° gives 380°, which becomes 20°.
    rows.push_back({ HighlightKind::ketu, "Ketu", signOf(engine::fposMod(rahu + 180.0, 360.0)) });
    return rows;
}

std::vector<SummaryGroup> summaryGroups(const engine::VedicChart& chart,
    const std::vector<std::string>& yogaNames, const std::vector<std::string>& doshaNames)
{
    std::vector<std::string> retrograde = namesOf(chart.retrogradePlanets());
    if (chart.rahu.position.isRetrograde) retrograde.emplace_back("Rahu");
    retrograde.emplace_back("Ketu"); // always retrograde

    // All six groups are listed first, in display order, and the empty ones dropped afterwards, so
    // a new group needs only a line at its place here.
    std::vector<SummaryGroup> all {
        { "Exalted", app::BrandColor::Green, "dignity", SummaryLink::planetsTab,
            namesOf(chart.exaltedPlanets()) },
        { "Debilitated", app::BrandColor::ErrorRed, "dignity", SummaryLink::planetsTab,
            namesOf(chart.debilitatedPlanets()) },
        { "Combust", app::BrandColor::Orange, "graha-positions", SummaryLink::planetsTab,
            namesOf(chart.combustPlanets()) },
        { "Retrograde", RetrogradeColor, "retrograde", SummaryLink::planetsTab,
            std::move(retrograde) },
        { "Yogas", app::BrandColor::Gold, "yogas", SummaryLink::yogasTile, yogaNames },
        { "Doshas", app::BrandColor::Maroon, "doshas", SummaryLink::yogasTile, doshaNames },
    };
    std::vector<SummaryGroup> shown;
    // The names are moved out of the full list, which is not used after this loop.
    for (SummaryGroup& group : all)
        if (!group.names.empty()) shown.push_back(std::move(group));
    return shown;
}

std::optional<std::string> summaryNotes(const std::string& notes)
{
    // Line breaks and tabs count as blanks too, so notes made of nothing else give no value and
    // the tab builds no Notes card.
    const QString trimmed = QString::fromStdString(notes).trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed.toStdString();
}

bool summaryShowsChart(double windowWidth)
{
    return isWideWidth(windowWidth);
}

} // namespace velari::screens
