#pragma once

#include "app/profile/kundli_profile.h"

#include <QRgb>

#include <optional>
#include <string>
#include <vector>

// What the chart result screen shows, turned from results into texts and rows
// without widgets, so it can be checked on its own.
namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

// The six tabs of the chart result screen, in the order of the default tab
// setting.
enum class ChartResultTab { charts = 0, planets, dasha, vargas, analysis, summary };
inline constexpr int ChartResultTabCount = 6;

struct ChartResultTabInfo {
    ChartResultTab tab;
    std::string label;
    std::string stageText; // shown while the chart is computed
};

// The tabs this build offers, in order; a tab whose page is not built yet is
// left out.
[[nodiscard]] const std::vector<ChartResultTabInfo>& availableChartResultTabs();

// The tab an opener asks for, clamped into 0..5.
[[nodiscard]] ChartResultTab clampedChartResultTab(int initialTab);
// The position among the available tabs of the tab an opener asks for; a tab
// that is not offered opens the first one.
[[nodiscard]] int initialTabPosition(int initialTab);

// One entry of the screen's overflow menu.
struct ChartMenuEntry {
    std::string id;
    std::string label;
    bool destructive = false;
    bool narrowOnly = false; // below 600 pixels only, where the app bar has no buttons
};
[[nodiscard]] std::vector<ChartMenuEntry> chartMenuEntries();

// One chip of the profile header.
struct HeaderChipRow {
    std::string label;
    std::string value;
    QRgb color;
};

// "Lagna", then "Moon" and "Nakshatra" when the chart has the Moon, then
// "Dasha" with the Vimshottari balance at birth.
[[nodiscard]] std::vector<HeaderChipRow> profileHeaderChips(const engine::VedicChart& chart);

// The avatar's letter: the name's first character in upper case, "?" for an
// empty name.
[[nodiscard]] std::string avatarLetter(const std::string& name);

// "14 Mar 2025, 02:05 PM · UTC+5:30": the birth date-time (12- or 24-hour by
// the current settings) and the offset the chart uses.
[[nodiscard]] std::string profileBirthLine(
    const app::KundliProfile& profile, int utcOffsetMinutes, bool use24HourTime);

// One row of the planet positions: "Sun", "Leo", 5, "Magha", 2.
struct PlanetPositionRow {
    std::string planet;
    std::string sign;
    int house = 1;
    std::string nakshatra;
    int pada = 1;
};
// Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn in this order; a planet the
// chart lacks is skipped. The nodes and outer planets are not listed.
[[nodiscard]] std::vector<PlanetPositionRow> planetPositionRows(const engine::VedicChart& chart);
// "Planet positions\n" and one "Sun: Leo H5 Magha P2\n" line per row.
[[nodiscard]] std::string planetPositionsCopyText(const engine::VedicChart& chart);

} // namespace velari::screens
