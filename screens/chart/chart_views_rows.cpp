/*
 * Holds the rules behind the chart cards without creating widgets: widths, columns and chart
 * sizes, the choice between Bhava Chalit and whole sign houses, and the texts shown or copied. The
 * sizing functions build on each other, from panel width to column count to chart size. Layout and
 * subtitle of the Lagna card both depend on drawsChalit, so callers should pass its result on
 * rather than the user's setting.
 */
#include "screens/chart/chart_views_rows.h"

#include "app/profile/cast_kundli.h"
#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/value_types.h"
#include "screens/kit/layout/responsive.h"

#include <algorithm>
#include <array>

namespace velari::screens {

namespace {
    // Has to equal PanelCardGap in chart_views_panel.cpp, the spacing the cards are really laid
    // out with; otherwise the computed share would not match the cells.
    constexpr double CardGap = 12.0;

    // The full names the Bhava Chalit map uses for the bodies a chart draws.
    constexpr std::array<std::pair<engine::Planet, const char*>, 7> DrawnPlanets { {
        { engine::Planet::sun, "Sun" },
        { engine::Planet::moon, "Moon" },
        { engine::Planet::mars, "Mars" },
        { engine::Planet::mercury, "Mercury" },
        { engine::Planet::jupiter, "Jupiter" },
        { engine::Planet::venus, "Venus" },
        { engine::Planet::saturn, "Saturn" },
    } };

    std::string signName(double longitudeDeg)
    {
        return std::string(engine::SignNames[engine::signIndexOfLongitude(longitudeDeg)]);
    }
} // namespace

double panelWidth(double givenWidth, double screenWidth)
{
    // A positive width is taken as it is, without the limits below; zero or less means the window
    // decides.
    if (givenWidth > 0) return givenWidth;
    const QMargins padding = pagePadding(screenWidth);
    const double maxWidth = isWideWidth(screenWidth) ? 1200.0
        : screenWidth >= MediumFrom                  ? 960.0
                                                     : 720.0;
    // Padding comes off before the limits apply, so the maximum is for the content alone. The
    // floor of 280 holds even in a window narrower than that.
    return std::clamp(screenWidth - padding.left() - padding.right(), 280.0, maxWidth);
}

int panelColumns(double width)
{
    // There is no three-column step: widths from 600 up to just under 1400 give two.
    if (width >= 1400.0) return 4;
    return width >= 600.0 ? 2 : 1;
}

double panelChartSize(double width)
{
    const int columns = panelColumns(width);
    // The gaps between columns come off first. At 1400 the share is (1400 - 36) / 4 = 341, cut to
    // 340; at 600 it is (600 - 12) / 2 = 294, cut to 280. The upper limit thus applies at every
    // width with several columns, and the size varies only in a single column.
    const double share = (width - (columns - 1) * CardGap) / columns;
    return std::clamp(share, 170.0, width >= 1400.0 ? 340.0 : 280.0);
}

bool chalitMapIsComplete(
    const engine::VedicChart& chart, const std::vector<engine::ChalitHouse>& chalitHouses)
{
    // Names must match exactly, and a house outside 1 to 12 counts as not placed. If a body is
    // listed twice, one valid entry is enough.
    auto placed = [&chalitHouses](std::string_view name) {
        return std::any_of(
            chalitHouses.begin(), chalitHouses.end(), [name](const engine::ChalitHouse& entry) {
                return entry.body == name && entry.house >= 1 && entry.house <= 12;
            });
    };
    // A planet the chart itself lacks is not demanded of the map, while Rahu and Ketu are required
    // in any case.
    for (const auto& [planet, name] : DrawnPlanets)
        if (chart.planetEntry(planet) != nullptr && !placed(name)) return false;
    return placed("Rahu") && placed("Ketu");
}

bool drawsChalit(const engine::VedicChart& chart, bool showChalit,
    const std::optional<std::vector<engine::ChalitHouse>>& chalitHouses)
{
    return showChalit && chalitHouses && chalitMapIsComplete(chart, *chalitHouses);
}

ChartLayout lagnaChartLayout(const engine::VedicChart& chart, bool showChalit,
    const std::optional<std::vector<engine::ChalitHouse>>& chalitHouses)
{
    // An incomplete map falls back to the chart's own layout, so no body goes missing from the
    // drawing.
    if (drawsChalit(chart, showChalit, chalitHouses))
        return bhavaChalitLayout(chart, *chalitHouses);
    return chartLayoutFromChart(chart);
}

std::string lagnaCardSubtitle(const engine::VedicChart& chart, bool chalitDrawn)
{
    // chalitDrawn must say what was drawn, not what was asked for, or the fallback would be
    // labelled "Bhava Chalit".
    return "Lagna " + signName(chart.houses.ascendant) + " · "
        + (chalitDrawn ? "Bhava Chalit" : "Whole Sign");
}

std::string navamshaCardSubtitle(const std::string& navamshaLagnaSign)
{
    return "Lagna " + navamshaLagnaSign;
}

std::string nakshatraPadaText(double longitudeDeg)
{
    return std::string(engine::NakshatraNames[engine::nakshatraIndexOfLongitude(longitudeDeg)])
        + " P" + std::to_string(engine::padaOfLongitude(longitudeDeg));
}

std::string moonCardSubtitle(const engine::VedicChart& chart)
{
    const engine::ChartPlanet* moon = chart.planetEntry(engine::Planet::moon);
    // Without a Moon entry there is no longitude to name a sign or nakshatra from, so only the
    // fixed words remain.
    if (moon == nullptr) return "Chandra Lagna";
    const double longitude = moon->longitude();
    return "Chandra Lagna " + signName(longitude) + " · " + nakshatraPadaText(longitude);
}

std::string chartPlanetsCopyText(const std::string& title, const ChartLayout& layout)
{
    std::string text = title + " planets:";
    // Rows follow house order, not planet order, and an empty house adds none. Each row brings its
    // own leading line break, so the text does not end in one, and a layout without cells yields
    // just the heading.
    for (int house = 1; house <= 12; ++house) {
        for (const ChartCell& cell : layout.cellsInHouse(house)) {
            text += "\nH" + std::to_string(house) + " " + cell.abbreviation + " " + cell.sign;
            if (cell.isTransit) text += " (transit)";
        }
    }
    return text;
}

engine::Instant selectedDateNoonUtc(const engine::CivilDate& day, const app::CastKundli& cast)
{
    // Noon is read on the kundli's own clock: where that runs at +5:30, the result is 06:30 UTC of
    // the same day.
    return cast.clock.instantOf({ day.year, day.month, day.day, 12, 0, 0, 0 });
}

std::optional<std::string> sadeSatiLine(const engine::SadeSatiStatus& status)
{
    // An inactive status that still has a phase gets a line with the phase alone; only inactive
    // and empty together give none.
    if (!status.isActive && status.phase.empty()) return std::nullopt;
    // The phase carries its own brackets ("rising (12th from Moon)"); a second
    // pair beside them would read as nesting.
    return "Sade Sati: " + (status.isActive ? "active — " + status.phase : status.phase);
}

} // namespace velari::screens
