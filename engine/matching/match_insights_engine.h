#pragma once

// The match screen reads both charts through this header alone; the include
// goes once its files include the chart themselves.
#include "engine/common/time.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/matching/chart_comparisons.h"
#include "engine/matching/koota.h"
#include "engine/matching/match_advice.h"
#include "engine/matching/partner_profile.h"
#include "engine/yoga/dosha_detector.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

// The whole horoscope match of two charts: the eight kootas (36 points), the
// verdict and the further comparisons. Partner A is the bride, B the groom;
// every text names A before B.
struct MatchInsights {
    double totalScore = 0; // 0 .. 36, in halves
    int maxScore = 36;
    std::vector<KootaScore> kootas; // Varna, Vashya, Tara, Yoni, Graha Maitri, Gana, Bhakoot, Nadi
    std::string verdict;
    bool isManglikA = false;
    bool isManglikB = false;
    std::string manglikSummary;
    std::string navamshaMoonLine;
    std::string navamshaLagnaLine;
    PartnerProfile profileA;
    PartnerProfile profileB;
    NavamshaComparison navamsha;
    SaptamshaComparison saptamsha;
    SeventhLordComparison seventhLords;
    KarakaComparison karakas;
    std::vector<MatchInsight> insights;
    std::vector<std::string> advice;
    std::vector<std::string> kootaDoshaLines;
    std::vector<MoonComparisonRow> moonRows;
    std::vector<ManglikCheck> manglikChecksA;
    std::vector<ManglikCheck> manglikChecksB;
    std::vector<PartnerDoshaFlag> doshaFlagsA;
    std::vector<PartnerDoshaFlag> doshaFlagsB;
    std::optional<RunningDashaComparison> runningDashas;
    bool hasRajjuDosha = false;
    std::string rajjuText;

    // The same five bands for every match.
    static constexpr const std::array<MatchVerdictBand, 5>& verdictBands = MatchVerdictBands;

    friend bool operator==(const MatchInsights&, const MatchInsights&) = default;
};

// Gun Milan over two computed charts. Stateless and pure: the same charts,
// births and `now` give the same result.
class MatchInsightsEngine {
public:
    // `birthA` and `birthB` are the partners' wall-clock birth date-times,
    // used only to place the running Vimshottari periods at `now`. The
    // verdict, every koota's texts, the koota dosha lines, the insights, the
    // advice, the Manglik, Rajju and Navamsha lines, the Moon rows' notes and
    // the comparisons' summaries are given in `locale` (bilingual: English, a blank line,
    // Hindi); the Manglik checks and the dosha flags carry both halves.
    // Names and values stay English. Throws CalculationException when a
    // chart has no Moon or a non-finite Moon.
    [[nodiscard]] MatchInsights analyse(const VedicChart& chartA, const VedicChart& chartB,
        const CivilDateTime& birthA, const CivilDateTime& birthB, Instant now,
        InterpretationLocale locale = InterpretationLocale::en) const;

private:
    DoshaDetector m_doshas;
    VimshottariDashaCalculator m_vimshottari;
};

} // namespace velari::engine
