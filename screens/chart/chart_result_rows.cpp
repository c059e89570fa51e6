/*
 * Prepares the texts and lists of the chart result screen as plain data, without creating widgets.
 * Tabs and menu entries are constant, while chips and position rows are computed from the chart at
 * each call. A planet's sign, nakshatra and pada are derived from its longitude, but its house is
 * taken as stored in the chart entry. The copy text is built from the same rows as the position
 * list, so the two can't disagree.
 */
#include "screens/chart/chart_result_rows.h"

#include "screens/kit/theme/bidi_text.h"

#include "app/format/formatting.h"
#include "app/theme/app_colors.h"
#include "engine/chart/vedic_chart.h"
#include "engine/dasha/dasha_balance.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"

#include <QString>

#include <algorithm>
#include <array>

namespace velari::screens {

namespace {

    constexpr QRgb MoonColor = 0xFF5C6BC0; // indigo

    // The weekday order of the grahas, as positions are read out.
    constexpr std::array<engine::Planet, 7> PositionOrder { engine::Planet::sun,
        engine::Planet::moon, engine::Planet::mars, engine::Planet::mercury,
        engine::Planet::jupiter, engine::Planet::venus, engine::Planet::saturn };

} // namespace

// Built on the first call and kept for the life of the program, so callers may hold on to the
// reference.
const std::vector<ChartResultTabInfo>& availableChartResultTabs()
{
    static const std::vector<ChartResultTabInfo> tabs {
        { ChartResultTab::charts, "Charts", "Drawing D1, D9, Moon, and transit wheels…" },
        { ChartResultTab::planets, "Planets", "Computing sidereal positions and houses…" },
        { ChartResultTab::dasha, "Dasha", "Building Vimshottari timelines…" },
        { ChartResultTab::vargas, "Vargas", "Preparing divisional charts…" },
        { ChartResultTab::analysis, "Analysis", "Loading yogas, transits, and KP…" },
        { ChartResultTab::summary, "Summary", "Assembling chart overview…" },
    };
    return tabs;
}

// Bounds the number before the cast, so a stale or foreign value still names a tab: -1 becomes the
// first and 99 the last. This relies on the enumerators running from 0 to ChartResultTabCount - 1
// without gaps.
ChartResultTab clampedChartResultTab(int initialTab)
{
    return static_cast<ChartResultTab>(std::clamp(initialTab, 0, ChartResultTabCount - 1));
}

// Searches for the tab instead of using its number as the position, so the list may leave tabs out
// or reorder them. A tab that isn't in the list opens the first one.
int initialTabPosition(int initialTab)
{
    const ChartResultTab wanted = clampedChartResultTab(initialTab);
    const auto& tabs = availableChartResultTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].tab == wanted) return static_cast<int>(i);
    return 0;
}

std::vector<ChartMenuEntry> chartMenuEntries()
{
    // Entries written with three values leave the fourth at the default of ChartMenuEntry.
    return { { "copy", "Copy all calculations", false, true },
        { "pdf", "Export report…", false, true },
        { "share_image", "Share chart image", false, true },
        { "share_text", "Share as text file", false }, { "guides", "Help & Guides", false },
        { "calculators", "Calculators", false }, { "prashna", "Prashna (Horary)", false },
        { "daily", "Daily forecast", false }, { "yearly", "Yearly forecast", false },
        { "lal_kitab", "Lal Kitab", false }, { "numerology", "Numerology", false },
        { "edit", "Edit", false }, { "delete", "Delete", true } };
}

std::vector<HeaderChipRow> profileHeaderChips(const engine::VedicChart& chart)
{
    std::vector<HeaderChipRow> chips;
    chips.push_back(
        { "Lagna", engine::signDegreeText(chart.houses.ascendant), app::BrandColor::Maroon });
    // A chart without a Moon entry yields only the Lagna and Dasha chips, so callers can't rely on
    // fixed positions.
    if (const engine::ChartPlanet* moon = chart.planetEntry(engine::Planet::moon)) {
        // One longitude gives both Moon chips. At 45° the Moon is in the second sign; 45 / 13.33 =
        // 3.375 puts it in the fourth nakshatra, and the remaining 0.375 falls in its second
        // quarter, so the text ends in " P2".
        const double longitude = moon->longitude();
        chips.push_back({ "Moon",
            std::string(engine::SignNames[engine::signIndexOfLongitude(longitude)]), MoonColor });
        chips.push_back({ "Nakshatra",
            std::string(engine::NakshatraNames[engine::nakshatraIndexOfLongitude(longitude)]) + " P"
                + std::to_string(engine::padaOfLongitude(longitude)),
            app::BrandColor::Gold });
    }
    chips.push_back(
        { "Dasha", engine::balanceAtBirthText(engine::DashaSystemType::vimshottari, chart),
            app::BrandColor::Saffron });
    return chips;
}

// Goes through QString because the name is UTF-8, where the first byte alone may be only part of a
// letter.
std::string avatarLetter(const std::string& name)
{
    return nameInitial(QString::fromStdString(name)).toStdString();
}

// The offset is only appended; the birth time is printed as stored and not shifted by it.
std::string profileBirthLine(
    const app::KundliProfile& profile, int utcOffsetMinutes, bool use24HourTime)
{
    return app::formatDateTime(profile.birthDateTime, use24HourTime) + " · "
        + app::formatUtcOffset(utcOffsetMinutes);
}

std::vector<PlanetPositionRow> planetPositionRows(const engine::VedicChart& chart)
{
    std::vector<PlanetPositionRow> rows;
    for (engine::Planet planet : PositionOrder) {
        const engine::ChartPlanet* entry = chart.planetEntry(planet);
        // A planet the chart lacks is skipped, so a row's index doesn't tell which planet it
        // holds.
        if (entry == nullptr) continue;
        const double longitude = entry->longitude();
        rows.push_back({ std::string(engine::displayName(planet)),
            std::string(engine::SignNames[engine::signIndexOfLongitude(longitude)]), entry->house,
            std::string(engine::NakshatraNames[engine::nakshatraIndexOfLongitude(longitude)]),
            engine::padaOfLongitude(longitude) });
    }
    return rows;
}

// Each row becomes a line such as "planet: sign H5 nakshatra P2". The last line ends in a newline
// too, and a chart without these planets gives the heading alone.
std::string planetPositionsCopyText(const engine::VedicChart& chart)
{
    std::string text = "Planet positions\n";
    for (const PlanetPositionRow& row : planetPositionRows(chart)) {
        text += row.planet + ": " + row.sign + " H" + std::to_string(row.house) + " "
            + row.nakshatra + " P" + std::to_string(row.pada) + "\n";
    }
    return text;
}

} // namespace velari::screens
