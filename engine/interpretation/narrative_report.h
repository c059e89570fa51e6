#pragma once

// The prose of the kundli report: its executive summary and the six-line
// chart reading.

#include "engine/common/time.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/ephemeris/enums.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/text/bilingual_text.h"
#include "engine/yoga/dosha_detector.h"
#include "engine/yoga/yoga_detector.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

struct LifeAreaRating {
    BilingualText title;
    BilingualText text;
    int rating = 1; // 4 strong, 2 moderate, 1 weak: the insights' tone of the area
    std::vector<std::string> facts; // English chart facts, as the insights give them
    friend bool operator==(const LifeAreaRating&, const LifeAreaRating&) = default;
};

struct ExecutiveSummary {
    BilingualText opening;
    BilingualText summary;
    std::vector<BilingualText> placementLines; // one per placement row
    std::vector<LifeAreaRating> lifeAreaRows; // one per life area, in LifeArea order
    friend bool operator==(const ExecutiveSummary&, const ExecutiveSummary&) = default;
};

// The rating of a life area's tone: 4 strong, 2 moderate, 1 weak.
[[nodiscard]] int lifeAreaRating(LifeAreaTone tone);

// "Manglik (Kuja Dosha)": a dosha name without the " — Lagna" that tells the
// Lagna reading from the Moon one, trimmed.
[[nodiscard]] std::string doshaNameForReading(const std::string& name);

// Stateless. `now` is the wall-clock moment (on the birth's clock) whose
// running dasha is read. Every text is a pair for `locale`: for the bilingual
// locale its English and its Hindi, each written from the insights in that
// language; for one language that language in both halves. Throws what the
// insights engine throws.
class ReportNarrator {
public:
    // `extraSentence` is added after the dasha rows when not empty (the report
    // passes the Sade Sati state); the first key transit, when any, follows.
    [[nodiscard]] ExecutiveSummary executiveSummary(const CivilDateTime& birth,
        const VedicChart& chart, const CivilDateTime& now, InterpretationLocale locale,
        const std::optional<BilingualText>& extraSentence = std::nullopt,
        const std::vector<BilingualText>& keyTransits = {}) const;

    // At most six lines: Lagna, Moon, running dasha, first yoga, first
    // present dosha (always), and the Sade Sati state when a phase is given
    // (`sadeSatiPhaseText` is the phase in Hindi, for the Hindi line).
    [[nodiscard]] std::vector<BilingualText> chartReading(const CivilDateTime& birth,
        const VedicChart& chart, const CivilDateTime& now, bool sadeSatiActive,
        const std::optional<std::string>& sadeSatiPhase = std::nullopt,
        InterpretationLocale locale = InterpretationLocale::en,
        const std::optional<std::string>& sadeSatiPhaseText = std::nullopt) const;

private:
    // The insights in each half's language: one reading for one language.
    struct InsightsByLanguage {
        ChartInsights first;
        std::optional<ChartInsights> hindi; // the bilingual locale's Hindi half
        [[nodiscard]] const ChartInsights& in(InterpretationLocale half) const
        {
            return hindi && half == InterpretationLocale::hi ? *hindi : first;
        }
    };
    [[nodiscard]] InsightsByLanguage insightsFor(const CivilDateTime& birth,
        const VedicChart& chart, const CivilDateTime& now, InterpretationLocale locale) const;
    [[nodiscard]] std::vector<DashaPeriod> runningChain(
        const CivilDateTime& birth, const VedicChart& chart, const CivilDateTime& now) const;

    InsightsEngine m_insights;
    VimshottariDashaCalculator m_vimshottari;
    MultiLevelDashaCalculator m_multiLevel;
    YogaDetector m_yogas;
    DoshaDetector m_doshas;
};

} // namespace velari::engine
