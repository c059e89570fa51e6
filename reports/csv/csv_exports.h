#pragma once

#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"
#include "engine/matching/match_insights_engine.h"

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
// "@", tab or carriage return, and before one that starts with blanks or tabs
// followed by "=", "+", "-" or "@", so a spreadsheet never runs it as a formula.
[[nodiscard]] std::string csvUserText(std::string_view name);
// Letters, digits, "_", white space and "-" kept (ASCII only), trimmed, cut to
// 80 characters and trimmed again.
[[nodiscard]] std::string cleanedCsvName(std::string_view name);
// The bytes of a CSV file as spreadsheets read it: UTF-8 after a byte-order
// mark (so Devanagari reads right), every line ended with CRLF.
[[nodiscard]] std::string csvFileBytes(std::string_view text);
// A date as CSV files keep it: "2026-12-05".
[[nodiscard]] std::string csvDate(const engine::CivilDate& date);

// Points in halves: a whole value without a decimal, else one decimal.
[[nodiscard]] std::string csvPointsText(double points);
// "Excellent Match" .. "Needs Consideration" for a total score.
[[nodiscard]] std::string matchCsvBand(double totalScore);

// The match's CSV file (csvFileBytes).
[[nodiscard]] std::string matchCsvText(
    std::string_view nameA, std::string_view nameB, const engine::MatchInsights& insights);
// "Asha & Ravi - Gun Milan - 2026-12-17.csv" (app::readableFileName).
[[nodiscard]] std::string matchCsvFileName(
    std::string_view nameA, std::string_view nameB, const engine::CivilDate& day);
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
// The periods' CSV file (csvFileBytes), dates in ISO form.
[[nodiscard]] std::string dashaCsvText(const DashaCsvInput& input);
// "Arjun Mehta - Vimshottari dasha - 2026-12-17.csv" (app::readableFileName).
[[nodiscard]] std::string dashaCsvFileName(
    std::string_view kundliName, std::string_view systemTitle, const engine::CivilDate& day);
[[nodiscard]] std::string dashaCsvSubject(
    std::string_view kundliName, std::string_view systemTitle);
inline constexpr std::string_view DashaCsvShareText = "Dasha periods exported from Velari";

// Each period once, judged by its level, lord and start, in the order given.
[[nodiscard]] std::vector<engine::DashaPeriod> uniqueDashaRows(
    const std::vector<engine::DashaPeriod>& periods);

} // namespace velari::reports
