#pragma once

class QWidget;

namespace velari::screens {

struct AnalysisPageContext;

// The hub's read-only pages, computed from the chart as they are built. A
// failure of the engine while they are built reaches the hub, which shows
// it with a retry.

// "Yogas": the chart's yogas and active doshas, each opening its reading.
[[nodiscard]] QWidget* makeYogasDoshasPage(const AnalysisPageContext& context);
// "Remedies": gemstones and mantras of weak planets, and the active doshas'
// remedies.
[[nodiscard]] QWidget* makeRemediesPage(const AnalysisPageContext& context);
// "Jaimini": the chara karakas, karakamsha, swamsa, upapada and the first
// Char dasha periods.
[[nodiscard]] QWidget* makeJaiminiPage(const AnalysisPageContext& context);
// "Ashtakvarga": the bindu heat map, the Bhinnashtakavarga table and the
// SAV of each sign.
[[nodiscard]] QWidget* makeAshtakavargaPage(const AnalysisPageContext& context);

} // namespace velari::screens
