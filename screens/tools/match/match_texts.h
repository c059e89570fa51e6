#pragma once

#include "engine/matching/match_insights_engine.h"

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// The texts and colours of the match result views, as plain functions over a
// MatchInsights so they can be checked without widgets.
namespace velari::screens {

// The colours of the match views.
namespace MatchColor {
    inline constexpr QRgb Green = 0xFF2E7D32;
    inline constexpr QRgb DeepOrange = 0xFFE65100;
    inline constexpr QRgb Orange = 0xFFF57C00;
    inline constexpr QRgb Red = 0xFFC62828;
    inline constexpr QRgb Maroon = 0xFF7B1E1E;
    inline constexpr QRgb Gold = 0xFFC8960C;
    inline constexpr QRgb Grey = 0xFF5C5C6F;
    inline constexpr QRgb Beige = 0xFFE8D5C4;
    inline constexpr QRgb Cream = 0xFFFFF3E6;
} // namespace MatchColor

// Points in halves: one decimal for a half, none for a whole value ("24.5", "25").
[[nodiscard]] QString matchPointsText(double points);
// "Excellent Match" from 28, "Very Good Match" from 24, "Good Match" from 18,
// "Average Match" from 12, else "Needs Consideration".
[[nodiscard]] QString matchVerdictLabel(double totalScore);
// The gauge colour by total / 36: green from 0.75, deep orange from 0.5,
// orange from 0.35, else red.
[[nodiscard]] QColor matchGaugeColor(double fraction);
// The number of flagged kootas + " koota dosha(s)", or none without any.
[[nodiscard]] std::optional<QString> kootaDoshaCountText(
    const std::vector<engine::KootaScore>& kootas);
// Red when flagged; else green from 3/4 of the maximum, deep orange from half, else orange.
[[nodiscard]] QColor kootaRowColor(const engine::KootaScore& koota);
// "1.5/3".
[[nodiscard]] QString kootaValueText(const engine::KootaScore& koota);

// One labelled line of a section.
struct MatchRow {
    QString label;
    QString value;
    friend bool operator==(const MatchRow&, const MatchRow&) = default;
};

// One line with a status mark: a warning when present, a check when clear.
struct MarkedLine {
    bool present = false;
    QString text;
    friend bool operator==(const MarkedLine&, const MarkedLine&) = default;
};

[[nodiscard]] std::vector<MatchRow> partnerProfileRows(const engine::PartnerProfile& profile);
// The lords' relations ("same lord", "friendly lords", "neutral or opposing
// lords") are read in the locale; a bilingual value keeps one line: "same
// lord · एक ही स्वामी".
[[nodiscard]] std::vector<MatchRow> seventhHouseRows(const engine::SeventhLordComparison& s,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
[[nodiscard]] std::vector<MatchRow> marriageKarakaRows(const engine::KarakaComparison& k,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
[[nodiscard]] std::vector<MatchRow> saptamshaRows(const engine::SaptamshaComparison& s);
[[nodiscard]] std::vector<MatchRow> navamshaRows(const engine::NavamshaComparison& n);
[[nodiscard]] std::vector<MatchRow> dashaCompatibilityRows(
    const engine::RunningDashaComparison& d, const QString& nameA, const QString& nameB);

// reference + ": " + ("Mars H<n>" or "Clear") + " — " + text; in Hindi
// "लग्न से: मंगल सातवें भाव में — …". Bilingual gives the English line, a
// blank line and the Hindi one.
[[nodiscard]] std::vector<MarkedLine> manglikCheckLines(
    const std::vector<engine::ManglikCheck>& checks,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// name + ": " + text, in the locale as above.
[[nodiscard]] std::vector<MarkedLine> doshaFlagLines(
    const std::vector<engine::PartnerDoshaFlag>& flags,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);

// What the Kuja cancellation section reads of one partner.
struct KujaPartner {
    QString name;
    bool isManglik = false;
    std::string manglikReference; // "Lagna", "Moon" or empty
    int manglikHouse = 0; // Mars's house from that reference
    std::optional<std::string> cancellation; // the classical rule that applies, if any
    std::optional<std::string> cancellationHi; // the same rule in Hindi
};

// The partner's reading: Manglik from its chart, the cancellation rule for
// Mars's house from the Lagna (the chart's Mars house, 0 without Mars).
[[nodiscard]] KujaPartner kujaPartnerOf(
    const QString& name, const engine::PartnerProfile& profile, const engine::VedicChart& chart);
// The line that names the reference which makes the partner Manglik:
// "Manglik active from Lagna (Mars H7)", "Manglik active from Moon (Mars H8
// from Moon)", else "No active Manglik from Lagna".
// In Hindi "लग्न से मांगलिक दोष सक्रिय (मंगल सातवें भाव में)".
[[nodiscard]] QString kujaActiveLine(const KujaPartner& partner,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en);
// "Cancellation: " and the rule, or none without one.
[[nodiscard]] std::optional<QString> kujaCancellationLine(
    const KujaPartner& partner, engine::InterpretationLocale locale);
// What a Manglik partner without a cancellation reads, and the note on two
// Manglik partners.
[[nodiscard]] QString kujaNoCancellationText(engine::InterpretationLocale locale);
[[nodiscard]] QString mutualManglikText(engine::InterpretationLocale locale);

// One band of the score interpretation, highest first.
struct ScoreBandLine {
    bool reached = false;
    QString text; // name + " (" + minScore + "+): " + text
    friend bool operator==(const ScoreBandLine&, const ScoreBandLine&) = default;
};
[[nodiscard]] std::vector<ScoreBandLine> scoreBandLines(
    double totalScore, engine::InterpretationLocale locale = engine::InterpretationLocale::en);

} // namespace velari::screens
