#pragma once

#include "app/settings/app_enums.h"
#include "engine/ephemeris/enums.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one shape of every reply: an intro line, then sections separated by
// blank lines (a header line from a fixed bilingual set and its body), then
// an optional closing hint. The chat screen splits replies at the header
// lines, so both sides read the same table.
namespace velari::assistant {

// Body items kept per reply length: 2, 5 and 12.
[[nodiscard]] int bodyItemLimit(app::GuruReplyDetail detail);

// The intro, the first bodyItemLimit(detail) items that are not blank (each
// trimmed), and the hint (never at concise), separated by blank lines, the
// whole trimmed. Neither the intro nor the hint counts as an item.
[[nodiscard]] std::string composeReply(std::string_view intro,
    const std::vector<std::string>& items, const std::optional<std::string>& hint = std::nullopt,
    app::GuruReplyDetail detail = app::GuruReplyDetail::balanced);

// The header line of a key of the table, resolved for the locale (for
// bilingual two lines with a blank line between); any other key, compared
// exactly, gives the key followed by ":".
[[nodiscard]] std::string sectionHeader(std::string_view key, engine::InterpretationLocale locale);

// The header, a new line and the body as given; "" when the body is blank.
[[nodiscard]] std::string section(
    std::string_view key, std::string_view body, engine::InterpretationLocale locale);

// "• " followed by the text.
[[nodiscard]] std::string bullet(std::string_view text);

// The intro of answers about the selected kundli.
[[nodiscard]] std::string chartIntro(std::string_view name, engine::InterpretationLocale locale);
// The intro of answers that do not read the user's chart.
[[nodiscard]] std::string classicalIntro(engine::InterpretationLocale locale);

// A planet slot word ("saturn") to its planet; none for none and for the
// nodes "rahu" and "ketu", which are no planet of their own.
[[nodiscard]] std::optional<engine::Planet> planetFromWord(const std::optional<std::string>& word);
// The first planet, in ephemeris order, whose display name equals the word
// without regard to case.
[[nodiscard]] std::optional<engine::Planet> planetByName(std::string_view word);

// One row of the section header table.
struct SectionHeaderLabel {
    const char* key;
    const char* en;
    const char* hi;
};
// The twelve section headers, in table order.
[[nodiscard]] std::span<const SectionHeaderLabel> sectionHeaderLabels();

} // namespace velari::assistant
