#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/matching/match_insights_engine.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The match screen's decisions as plain functions, testable without widgets.
namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

enum class MatchInputMode { quick, saved };

// "Person A" is the bride, "Person B" the groom.
inline constexpr const char* PersonALabel = "Person A";
inline constexpr const char* PersonBLabel = "Person B";
inline constexpr const char* BrideRole = "Bride";
inline constexpr const char* GroomRole = "Groom";

// Why the pair cannot be compared, or none: "Enter birth details for both
// people." when one is missing, "Please use two different people." for one
// kundli twice.
[[nodiscard]] std::optional<QString> matchPairProblem(
    const std::optional<app::KundliProfile>& a, const std::optional<app::KundliProfile>& b);

// The chooser's filter: an empty query, or the name or place containing it
// (letter case ignored). The query is trimmed first.
[[nodiscard]] bool matchesKundliQuery(const app::KundliProfile& profile, const QString& query);
[[nodiscard]] std::vector<app::KundliProfile> filterKundlis(
    const std::vector<app::KundliProfile>& profiles, const QString& query);

// The side of each chart in the comparison card: (card width − 12) / 2
// clamped to 120 .. 200.
[[nodiscard]] double matchChartSide(double cardWidth);

// The Lagna sign of a chart: D1 from its ascendant, D9 from its Navamsha.
[[nodiscard]] std::string lagnaSignOf(const engine::VedicChart& chart, bool navamsha);
// "D1 lagna comparison\nAsha: Taurus\nRavi: Pisces".
[[nodiscard]] QString lagnaComparisonText(bool navamsha, const QString& nameA,
    const engine::VedicChart& chartA, const QString& nameB, const engine::VedicChart& chartB);

// The note handed to the wedding-date wizard: the two Navamsha Moon signs.
[[nodiscard]] QString weddingDatesHint(const engine::NavamshaComparison& navamsha);

// "Save <name>" is offered for each compared quick profile not yet saved.
[[nodiscard]] bool isSavedProfile(
    const app::KundliProfile& profile, const std::vector<app::KundliProfile>& saved);

} // namespace velari::screens
