#pragma once

// The chart insights: one natal chart read as yoga, dosha, placement, dasha
// and transit rows, a running-dasha summary and an outlook for eight areas of
// life. Nothing astronomical is computed here beyond the dasha timeline.

#include "engine/common/enum_support.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/ephemeris/enums.h"
#include "engine/interpretation/insight_rows.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/transit_insight.h"
#include "engine/yoga/dosha_detector.h"
#include "engine/yoga/yoga_detector.h"

#include <string>
#include <vector>

namespace velari::engine {

struct ChartPlanet;
struct VedicChart;

// A score of 2 or more is strong, 0 or 1 moderate, below 0 weak.
VELARI_ENUM(LifeAreaTone, strong, moderate, weak)

// One current transit as the insights read it: the transiting body, its sign
// and its houses counted from the natal Lagna and Moon.
struct InsightTransit {
    Planet planet = Planet::sun;
    std::string sign; // English sign name
    int houseFromLagna = 1; // 1..12
    int houseFromMoon = 0; // 1..12, 0 when the natal chart has no Moon
    friend bool operator==(const InsightTransit&, const InsightTransit&) = default;
};

struct LifeAreaInsight {
    LifeArea area = LifeArea::career;
    std::string title;
    std::string basis; // how the area is assessed
    std::vector<std::string> facts; // two English chart facts, never translated
    std::string text; // tone text, a blank line, guidance text
    int score = 0; // what the tone and every ranking of areas rest on
    LifeAreaTone tone = LifeAreaTone::moderate;
    BilingualText titlePair; // the title and the basis in both languages
    BilingualText basisPair;
    friend bool operator==(const LifeAreaInsight&, const LifeAreaInsight&) = default;
};

struct ChartInsights {
    std::vector<YogaInsight> yogas; // detector order
    std::vector<DoshaInsight> doshas; // present doshas, detector order
    std::vector<LifeAreaInsight> lifeAreas; // one per LifeArea, in its order
    std::vector<PlacementInsight> placements;
    std::vector<DashaInsight> dashaRows; // running maha, antar, pratyantar
    std::vector<TransitInsight> transitRows; // empty without transits
    std::string dashaSummary;
    BilingualText dashaSummaryPair; // the summary in both languages
    friend bool operator==(const ChartInsights&, const ChartInsights&) = default;
};

// Stateless; cheap to build, so callers may keep their own.
class InsightsEngine {
public:
    // Every text resolved for `locale`; the running periods are those at
    // `now` (a wall-clock date-time, like the dasha boundaries) of the
    // Vimshottari timeline from `birth`. Throws CalculationException for a
    // birth date that is not on the calendar or a transit with a house
    // outside 1..12.
    [[nodiscard]] ChartInsights analyse(const CivilDateTime& birth, const VedicChart& chart,
        InterpretationLocale locale, const CivilDateTime& now,
        const std::vector<InsightTransit>& transits = {}) const;

private:
    YogaDetector m_yogaDetector;
    DoshaDetector m_doshaDetector;
    VimshottariDashaCalculator m_vimshottari;
    YogaInsightBuilder m_yogaRows;
    DoshaInsightBuilder m_doshaRows;
    DashaInsightBuilder m_dashaRows;
    PlacementInsightBuilder m_placementRows;
};

// Signed score of one area: +1 per yoga row supporting it (-1 for an
// affliction, category "Arishta" or "Daridra"), -1 per Manglik row for
// marriage and per Grahan row for health, +1 for an occupied key house.
[[nodiscard]] int lifeAreaScore(const VedicChart& chart, LifeArea area,
    const std::vector<YogaInsight>& yogas, const std::vector<DoshaInsight>& doshas);

[[nodiscard]] LifeAreaTone lifeAreaTone(int score);

// The eight outlooks, in LifeArea order.
[[nodiscard]] std::vector<LifeAreaInsight> lifeAreaInsights(const VedicChart& chart,
    const std::vector<YogaInsight>& yogas, const std::vector<DoshaInsight>& doshas,
    InterpretationLocale locale);

// The areas by score, highest first (or lowest first); equal scores keep the
// LifeArea order, so the front is the strongest (or weakest) area.
[[nodiscard]] std::vector<LifeAreaInsight> rankedLifeAreas(
    const std::vector<LifeAreaInsight>& areas, bool strongestFirst = true);

// The rows of current transits, one per transit, same order: the gochar
// house line with the house from the Moon, and the SAV label of the transit
// sign in the natal chart, resolved for the locale.
[[nodiscard]] std::vector<TransitInsight> transitInsights(
    const std::vector<InsightTransit>& transits, InterpretationLocale locale,
    const VedicChart& chart);

// The display name of a chart entry's planet ("Jupiter").
[[nodiscard]] std::string entryPlanetName(const ChartPlanet& entry);

} // namespace velari::engine
