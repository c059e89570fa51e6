#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/matching/chart_comparisons.h"
#include "engine/matching/koota.h"
#include "engine/matching/partner_profile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

// A band of the Gun Milan total; a total belongs to the first band whose
// `minScore` it reaches.
struct MatchVerdictBand {
    std::string_view name;
    double minScore;
    std::string_view text;
    std::string_view nameHi;
    std::string_view textHi;
};

inline constexpr std::array<MatchVerdictBand, 5> MatchVerdictBands { {
    { "Excellent", 28, "Traditionally ideal — most kootas align well.", "उत्तम",
        "परंपरा के अनुसार आदर्श — अधिकांश कूट अच्छी तरह मिलते हैं।" },
    { "Very good", 24, "Strong match — minor gaps are manageable.", "बहुत अच्छा",
        "प्रबल मिलान — छोटी कमियाँ सँभाली जा सकती हैं।" },
    { "Good", 18, "Acceptable — effort and D9 review recommended.", "अच्छा",
        "स्वीकार्य — प्रयास और नवांश (D9) की जाँच उचित है।" },
    { "Average", 12, "Below classical ideal — full chart reading essential.", "औसत",
        "शास्त्रीय आदर्श से कम — पूरी कुंडली देखना आवश्यक है।" },
    { "Needs care", 0, "Low Gun Milan — do not decide on points alone.", "सावधानी आवश्यक",
        "गुण मिलान कम है — केवल गुणों के आधार पर निर्णय न लें।" },
} };

// One strength, neutral note or caution of the match, with its Hindi.
struct MatchInsight {
    MatchInsightType type = MatchInsightType::neutral;
    std::string title;
    std::string text;
    std::string titleHi;
    std::string textHi;
    friend bool operator==(const MatchInsight&, const MatchInsight&) = default;
};

// For every flagged koota, in koota order: its name, " dosha — " and its explanation.
[[nodiscard]] std::vector<std::string> kootaDoshaLines(const std::vector<KootaScore>& kootas);

// For every koota whose dosha its exception cancelled, in koota order: its
// name, " dosha cancelled: " and the reason ("Nadi dosha cancelled: both
// Moons in Rohini, in different padas").
[[nodiscard]] std::vector<std::string> kootaCancellationLines(
    const std::vector<KootaScore>& kootas);

// The sentence of the total's band, then the flagged kootas by name, the
// cancelled ones, the Manglik note and the Rajju note where they apply.
[[nodiscard]] std::string matchVerdictText(double totalScore, bool manglikA, bool manglikB,
    const std::vector<KootaScore>& kootas, bool hasRajjuDosha,
    const std::vector<std::string>& cancellationLines = {});

// The verdict in Hindi: the band's sentence, the flagged kootas by their
// Hindi names, the cancelled ones with their reasons, the Manglik and the
// Rajju notes, in the order of `matchVerdictText`.
[[nodiscard]] std::string matchVerdictTextHi(double totalScore, bool manglikA, bool manglikB,
    const std::vector<KootaScore>& kootas, bool hasRajjuDosha);

// The advice lines, at least one.
[[nodiscard]] std::vector<std::string> matchAdvice(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB, bool hasRajjuDosha,
    double totalScore);

// The same advice in Hindi, line for line.
[[nodiscard]] std::vector<std::string> matchAdviceHi(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB, bool hasRajjuDosha,
    double totalScore);

// The running periods' summary in Hindi: the maha and antar lords of the
// bride and the groom, and the notes of the English summary.
[[nodiscard]] std::string runningDashaSummaryHi(const RunningDashaComparison& comparison);

// The strengths and cautions, in a fixed order of checks.
[[nodiscard]] std::vector<MatchInsight> matchInsightList(const NavamshaComparison& navamsha,
    const std::optional<RunningDashaComparison>& runningDashas, const KarakaComparison& karakas,
    const std::vector<KootaScore>& kootas, bool manglikA, bool manglikB,
    const PartnerProfile& profileA, const PartnerProfile& profileB, bool hasRajjuDosha,
    const SeventhLordComparison& seventhLords, double totalScore);

} // namespace velari::engine
