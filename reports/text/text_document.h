#pragma once

#include "app/places/zone_clock.h"
#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"

#include <string>
#include <string_view>
#include <vector>

// The plain-text documents the application hands out (the full calculations,
// the yearly forecast, match, numerology and Lal Kitab texts): UTF-8 lines,
// each ending in one line feed, "• " before a bullet, one tab between the
// cells of a table row.
namespace velari::reports {

inline constexpr std::string_view ProductHeading = "VELARI";
inline constexpr std::string_view ProductTagline = "Time intelligence for life & decisions";
inline constexpr std::string_view FooterLine = "Generated with Velari";

// When and how a text is written: the local time of its "Generated:" line,
// the clock style of every date-time, whether the footer closes it, and the
// clock on which it dates the instants it prints (the kundli's; UTC for a
// text that is no one's).
struct TextFrame {
    engine::CivilDateTime generatedAt;
    bool use24HourTime = false;
    bool includeFooter = true;
    app::ZoneClock clock;
};

// One document in one growing buffer.
class TextDocument {
public:
    void line(std::string_view text = {});
    void bullet(std::string_view text);
    // key + ": " + value.
    void keyValue(std::string_view key, std::string_view value);
    // An empty line, "══ " + title + " " + "═" up to 52 characters, an empty line.
    void sectionRule(std::string_view title);
    // The section, then "(none)" or "Lord\tStart\tEnd\tYears" and a row per period.
    void dashaTable(std::string_view title, const std::vector<engine::DashaPeriod>& periods);
    // "Generated: " + the frame's date-time.
    void generatedLine(const TextFrame& frame);
    // An empty line and "Generated with Velari" when the frame asks for it.
    void footer(const TextFrame& frame);
    void append(std::string_view text) { m_text += text; }

    [[nodiscard]] const std::string& text() const { return m_text; }
    [[nodiscard]] std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

// The length of a UTF-8 text in UTF-16 code units, as the texts count characters.
[[nodiscard]] std::size_t utf16Length(std::string_view utf8);

// The period's calendar years (engine::dashaPeriodYears), with two decimals.
[[nodiscard]] std::string periodYearsText(const engine::DashaPeriod& period);

} // namespace velari::reports
