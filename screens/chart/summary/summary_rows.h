#pragma once

// What the Summary tab shows, turned from a chart and its computed facts into
// texts and rows without widgets, so each can be checked on its own.

#include "engine/dasha/dasha_period.h"

#include <QRgb>

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

// "Moon Maha › Venus Antar › …" from maha to the deepest running period;
// "—" when no period runs.
[[nodiscard]] std::string runningChainText(const std::vector<engine::DashaPeriod>& running);

// The kind of a highlight row, for its icon.
enum class HighlightKind { lagna, moon, nakshatra, vimshottari, yogini, navamsha, rahu, ketu };

struct HighlightRow {
    HighlightKind kind;
    std::string label;
    std::string value;
};

// The facts of the highlights that the engine reads for a chart with a Moon.
struct MoonHighlights {
    std::string vimshottariBalance; // "Ven 12 Y 3 M 5 D"
    std::string yoginiBalance;
    std::string navamshaLagna; // the D9 chart's lagna sign
};

// "Lagna"; with a Moon (and its facts) "Moon", "Nakshatra", "Vimshottari",
// "Yogini" and "Navamsha Lagna"; then "Rahu" and "Ketu" (Rahu + 180°). The
// nakshatra and pada are those of the chart views (nakshatraPadaText), exact
// at every boundary ("Rohini P1" at 40°).
[[nodiscard]] std::vector<HighlightRow> highlightRows(
    const engine::VedicChart& chart, const std::optional<MoonHighlights>& moon);

// Where a group chip leads.
enum class SummaryLink { planetsTab, yogasTile };

// One group card: its title, colour, help topic and chips.
struct SummaryGroup {
    std::string title;
    QRgb color;
    std::string helpKey;
    SummaryLink link;
    std::vector<std::string> names;
};

// "Exalted", "Debilitated", "Combust", "Retrograde", "Yogas" and "Doshas" in
// this order, each only with names. "Retrograde" lists the chart's retrograde
// planets, then Rahu when its position is retrograde, then always Ketu, so it
// is never left out.
[[nodiscard]] std::vector<SummaryGroup> summaryGroups(const engine::VedicChart& chart,
    const std::vector<std::string>& yogaNames, const std::vector<std::string>& doshaNames);

// The profile's notes without leading and trailing blanks; none when nothing
// is left.
[[nodiscard]] std::optional<std::string> summaryNotes(const std::string& notes);

// The D1 chart stands beside the summary from a window width of 1400.
[[nodiscard]] bool summaryShowsChart(double windowWidth);

} // namespace velari::screens
