#pragma once

#include "engine/dasha/dasha_period.h"
#include "engine/matching/match_insights_engine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The comma-separated tables of a horoscope match and of a dasha system's
// periods, as the user shares them to a spreadsheet. Pure text builders; the
// caller writes the file and hands it to the share layer.
namespace velari::reports {

// The value in double quotes, each double quote inside doubled.
[[nodiscard]] std::string csvQuoted(std::string_view value);
// A name the user typed, quoted, with a "'" before a leading "=", "+", "-",
// "@", tab or carriage return so a spreadsheet never runs it as a formula.
[[nodiscard]] std::string csvUserText(std::string_view name);
// Letters, digits, "_", white space and "-" kept (ASCII only), trimmed, cut to
// 80 characters and trimmed again.
[[nodiscard]] std::string cleanedCsvName(std::string_view name);
// Points in halves: a whole value without a decimal, else one decimal.
[[nodiscard]] std::string csvPointsText(double points);
// "Excellent Match" .. "Needs Consideration" for a total score.
[[nodiscard]] std::string matchCsvBand(double totalScore);

[[nodiscard]] std::string matchCsvText(
    std::string_view nameA, std::string_view nameB, const engine::MatchInsights& insights);
[[nodiscard]] std::string matchCsvFileName(std::int64_t epochMs);
[[nodiscard]] std::string matchCsvSubject(std::string_view nameA, std::string_view nameB);
inline constexpr std::string_view MatchCsvShareText = "Compatibility report from Velari";

struct DashaCsvInput {
    std::optional<engine::DashaBalance> balance;
    std::vector<engine::DashaPeriod> rows;
    std::string kundliName;
    std::vector<engine::DashaPeriod> runningPath;
    std::string systemTitle; // "Vimshottari", "Yogini", "Char", "Ashtottari", "Kalachakra"
};

[[nodiscard]] std::string dashaLevelWord(engine::DashaLevel level);
[[nodiscard]] std::string dashaCsvText(const DashaCsvInput& input);
[[nodiscard]] std::string dashaCsvFileName(
    std::string_view kundliName, std::string_view systemTitle, std::int64_t epochMs);
[[nodiscard]] std::string dashaCsvSubject(
    std::string_view kundliName, std::string_view systemTitle);
inline constexpr std::string_view DashaCsvShareText = "Dasha periods exported from Velari";

// Each period once, judged by its level, lord and start, in the order given.
[[nodiscard]] std::vector<engine::DashaPeriod> uniqueDashaRows(
    const std::vector<engine::DashaPeriod>& periods);

} // namespace velari::reports
