#pragma once

// Display rows of the chart insights: one builder per kind of engine result,
// each stateless and resolving every text for the locale it is given. Where a
// caller writes each language in its own place, a row also carries the text
// as a pair, which resolves for that locale to the same display string.

#include "engine/dasha/dasha_period.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"
#include "engine/yoga/dosha_detector.h"
#include "engine/yoga/yoga_detector.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

struct VedicChart;

struct YogaInsight {
    YogaResult result;
    std::string condition; // what forms the yoga
    std::string effects; // what it brings
    std::vector<LifeArea> lifeAreas; // possibly empty
    BilingualText conditionPair; // the condition in both languages
    friend bool operator==(const YogaInsight&, const YogaInsight&) = default;
};

struct DoshaInsight {
    DoshaResult result;
    std::string meaning;
    std::string effects;
    std::vector<std::string> remedies;
    std::string cancellation; // possibly empty
    friend bool operator==(const DoshaInsight&, const DoshaInsight&) = default;
};

struct DashaInsight {
    std::string lord; // as the dasha engine names it ("Jupiter")
    std::string levelLabel; // "Maha", "Antar", "Pratyantar", "Sookshma" or "Praana"
    CivilDateTime start;
    CivilDateTime end;
    std::string theme;
    std::map<LifeArea, std::string> areaEffects; // empty for a lord without effects
    BilingualText themePair; // the theme in both languages
    friend bool operator==(const DashaInsight&, const DashaInsight&) = default;
};

struct PlacementInsight {
    Planet planet;
    std::string signName; // English, "Aries" .. "Pisces"
    int house = 1; // 1..12
    std::string heading;
    std::string text; // several paragraphs
    friend bool operator==(const PlacementInsight&, const PlacementInsight&) = default;
};

// The yoga table key of a yoga's name: "Gajakesari Yoga" gives "gajakesari",
// "Neecha Bhanga Raj Yoga" gives "neecha_bhanga" (not the plain Raj Yoga);
// an unknown name gives its letters and digits joined by "_" ("ithasala_yoga").
[[nodiscard]] std::string yogaKey(std::string_view name);

// "Jupiter Maha": a period's lord, a blank and its level word.
[[nodiscard]] std::string dashaLevelLabel(const DashaPeriod& period);
// The same in Hindi: "शनि महादशा".
[[nodiscard]] std::string hindiDashaLevelLabel(const DashaPeriod& period);

class YogaInsightBuilder {
public:
    // One row per result, same order; a yoga without a table row keeps its
    // own description as condition and effects and supports no life area.
    [[nodiscard]] std::vector<YogaInsight> rows(
        const std::vector<YogaResult>& yogas, InterpretationLocale locale) const;
};

class DoshaInsightBuilder {
public:
    // One row per present result, same order.
    [[nodiscard]] std::vector<DoshaInsight> rows(
        const std::vector<DoshaResult>& doshas, InterpretationLocale locale) const;
};

class DashaInsightBuilder {
public:
    // The running maha, antar and pratyantar periods at `now` (fewer when the
    // chain is shorter, none for no mahadashas).
    [[nodiscard]] std::vector<DashaInsight> dashaRows(const CivilDateTime& now,
        InterpretationLocale locale, const std::vector<DashaPeriod>& mahadashas) const;

    // "Running dasha: Jupiter Maha / Saturn Antar. Theme: ..." over a whole
    // Vimshottari timeline; "Dasha information unavailable." without one.
    [[nodiscard]] BilingualText runningDashaSummaryPair(
        const std::vector<DashaPeriod>& timeline, const CivilDateTime& now) const;
    [[nodiscard]] std::string runningDashaSummary(const std::vector<DashaPeriod>& timeline,
        const CivilDateTime& now, InterpretationLocale locale) const;

private:
    MultiLevelDashaCalculator m_multiLevel;
};

class PlacementInsightBuilder {
public:
    // Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn, skipping any the
    // chart lacks.
    [[nodiscard]] std::vector<PlacementInsight> rows(
        const VedicChart& chart, InterpretationLocale locale) const;
};

} // namespace velari::engine
