#pragma once

// Short prose assembled from a natal chart and its insights: the opening of
// the chart summary and the Navamsha and Dashamsha summaries. The wording is
// fixed; only the chart's own values are filled in.

#include "engine/ephemeris/enums.h"
#include "engine/interpretation/insights_engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

struct VedicChart;

struct VargaSummary {
    VargaType varga = VargaType::d9; // d9 or d10
    std::string title; // "Navamsha (D9) — Marriage"
    std::vector<std::string> lines; // one per house examined
    friend bool operator==(const VargaSummary&, const VargaSummary&) = default;
};

// "Leo (Simha)": an English sign name with its Sanskrit name in brackets; any
// other text comes back unchanged.
[[nodiscard]] std::string rashiWithSanskrit(std::string_view sign);
// A longitude's sign with its degree in the sign, then the Sanskrit name, as
// the report's Lagna rows read: "Leo 20°04′ (Simha)".
[[nodiscard]] std::string rashiDegreeWithSanskrit(double longitudeDeg);

// The English name of the sign a sidereal longitude (degrees) falls in.
[[nodiscard]] std::string signOfLongitude(double longitudeDeg);

// "Rohini, Pada 2"-style parts of a longitude: the nakshatra name and the pada 1..4.
[[nodiscard]] std::string nakshatraOfLongitude(double longitudeDeg);
[[nodiscard]] int padaOfLongitudeDeg(double longitudeDeg);

// Up to six lines, each ended by a line break, the whole trimmed: the Lagna,
// the Moon (when the chart has one), the running dasha summary, the first
// yoga, the first transit and the first life area, each only when present.
// The story is written in the locale's language from the insights' pairs,
// whatever locale the insights were read in (bilingual: the English story, a
// blank line and the Hindi one).
[[nodiscard]] std::string chartOpeningLines(
    const VedicChart& chart, const ChartInsights& insights, InterpretationLocale locale);

// The Navamsha (houses 1, 5, 7) and Dashamsha (houses 1, 6, 10) summaries, in
// that order, with their titles and lines in the locale.
[[nodiscard]] std::vector<VargaSummary> vargaSummaries(
    const VedicChart& chart, InterpretationLocale locale = InterpretationLocale::en);

} // namespace velari::engine
