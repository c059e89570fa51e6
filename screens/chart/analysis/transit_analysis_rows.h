#pragma once

#include "engine/common/time.h"
#include "engine/timing/gochar.h"
#include "engine/timing/gochar_analyzer.h"
#include "screens/drawing/chart_layout.h"

#include <QRgb>

#include <optional>
#include <string>
#include <vector>

// The overlay, texts and colours of the Transit Analysis page, without
// widgets.
namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

// The natal chart (whole-sign houses) with the transiting bodies of a moment
// added after the natal ones, each marked as a transit and housed from the
// natal lagna: Su .. Sa as the transit chart holds them, then Ra and Ke.
[[nodiscard]] ChartLayout transitOverlayLayout(
    const engine::VedicChart& natal, const engine::VedicChart& transitChart);

// The colour of a transit's drishti or conjunction, by the nature of the
// transiting body: green for a natural benefic, orange for a malefic.
[[nodiscard]] QRgb aspectColor(engine::Planet transiting);

// "Saturn: Pisces · H11 · Saturn aspects your Moon (10th drishti); ..." (the
// aspects only when there are some), the readings in the locale; in both
// languages the English line and then the line with the Hindi readings.
[[nodiscard]] std::string transitLine(const engine::TransitPosition& transit,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// "Planet transits\n" and the lines joined by line feeds; none without
// transits (nothing is copied then).
[[nodiscard]] std::optional<std::string> transitsListCopyText(
    const std::vector<engine::TransitPosition>& transits,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
[[nodiscard]] std::string overlayLegendCopyText();

// "Positions vs your natal chart today", else "Positions on 14 Dec 2026".
[[nodiscard]] std::string transitAnalysisSubtitle(const engine::CivilDate& day, bool isToday);
// "Active · Saturn 12 signs from Moon"; in Hindi "सक्रिय · शनि चंद्र से
// बारहवें भाव में".
[[nodiscard]] std::string sadeSatiStatusText(int saturnHouseFromMoon,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// The title of a gochar line: "Saturn · H11 (Moon H12)".
[[nodiscard]] std::string gocharLineTitle(const engine::GocharLine& line);
// Its body: the reading, a blank line and the SAV strength.
[[nodiscard]] std::string gocharLineBody(const engine::GocharLine& line);
// The circle's letters of a transiting body: the first two of its name.
[[nodiscard]] std::string transitInitials(engine::Planet planet);

} // namespace velari::screens
