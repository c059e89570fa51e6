#pragma once

#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"
#include "engine/interpretation/insight_rows.h"
#include "engine/strength/ashtakavarga.h"

#include <QRgb>

#include <string>
#include <vector>

// The texts, bands and measures of the Yogas & Doshas, Jaimini and
// Ashtakavarga pages, without widgets.
namespace velari::screens {

// "3 yogas · 1 active doshas".
[[nodiscard]] std::string yogasDoshasSubtitle(std::size_t yogas, std::size_t doshas);
// The yoga's name, its condition and its effects, a line each.
[[nodiscard]] std::string yogaCopyText(const engine::YogaInsight& yoga);
// The dosha's effects, then its cancellation and its remedies when it has them.
[[nodiscard]] std::string doshaBody(const engine::DoshaInsight& dosha);
[[nodiscard]] std::string doshaCopyText(const engine::DoshaInsight& dosha);

// "Atmakaraka (AK)" .. "Darakaraka (DK)"; another role its value name.
[[nodiscard]] std::string karakaRoleLabel(engine::KarakaRole role);
// "Aries: 5/3/1990 – 4/3/1999": the sign named in full, dates without zero
// padding.
[[nodiscard]] std::string charMahaLine(const engine::DashaPeriod& period);

// The colour of a cell of bindus and of its number.
struct BinduBand {
    QRgb color;
    double opacity;
    QRgb numberColor;
};
[[nodiscard]] BinduBand binduBand(int bindus);
// The colour of a sign's Sarvashtakavarga.
[[nodiscard]] QRgb savBandColor(int sav);
// The height of a sign's SAV bar: SAV out of 40 on 48 pixels, at least 8.
[[nodiscard]] double savBarHeight(int sav);

[[nodiscard]] int savTotal(const engine::AshtakavargaResult& result);
// "SAV by sign" and one "Aries: 30" line per sign, joined by line feeds.
[[nodiscard]] std::string savCopyText(const engine::AshtakavargaResult& result);
// One BAV row: the planet's two letters, its twelve counts (zeros without a
// row) and their total.
struct BavRow {
    std::string label;
    std::array<int, 12> counts {};
    int total = 0;
};
// Sun .. Saturn, then "SAV" with the sums and the total.
[[nodiscard]] std::vector<BavRow> bavRows(const engine::AshtakavargaResult& result);

} // namespace velari::screens
