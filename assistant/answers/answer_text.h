#pragma once

#include "app/settings/app_enums.h"
#include "assistant/conversation_types.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small text helpers the chart answers share.
namespace velari::assistant::answer_text {

// The English or Hindi text, or both, for the locale.
[[nodiscard]] std::string pair(
    std::string_view en, std::string_view hi, engine::InterpretationLocale locale);
// A card's short label in the locale's language; bilingual on one line,
// "Antar · अंतर", as a card has no room for a paragraph between the two.
[[nodiscard]] std::string cardLabel(
    std::string_view en, std::string_view hi, engine::InterpretationLocale locale);

// One line of an answer in English and in Hindi.
struct LinePair {
    std::string en;
    std::string hi;
};

// The lines in the locale's language, one a line; for bilingual each English
// line is followed at once by its Hindi line, so that the two stay together.
[[nodiscard]] std::string pairedLines(
    const std::vector<LinePair>& lines, engine::InterpretationLocale locale);
// The same as bullets, "• " before each line; for bilingual the Hindi line
// stands under its English one, indented to the bullet's text.
[[nodiscard]] std::string pairedBullets(
    const std::vector<LinePair>& lines, engine::InterpretationLocale locale);

// The name of a planet, sign or nakshatra by its English name: in Hindi for
// the Hindi half of a text, else as it is.
[[nodiscard]] std::string nameIn(std::string_view english, engine::InterpretationLocale half);

// The lines joined by `separator` (a line break unless given).
[[nodiscard]] std::string join(
    const std::vector<std::string>& lines, std::string_view separator = "\n");

// A reply date: "yMMMd" in English (en_US), e.g. "Mar 5, 2031".
[[nodiscard]] std::string shortDate(const engine::CivilDateTime& dateTime);
[[nodiscard]] std::string shortDate(const engine::CivilDate& date);

// The text a slot holds, or none when it is absent.
[[nodiscard]] std::optional<std::string> slotText(const SlotMap& slotValues, std::string_view name);

// The whole number a slot holds, or none when it is absent or not a number.
[[nodiscard]] std::optional<int> slotNumber(const SlotMap& slotValues, std::string_view name);

// The count a reply length asks for.
[[nodiscard]] int byDetail(app::GuruReplyDetail detail, int concise, int balanced, int detailed);
// The same, as a count of list items.
[[nodiscard]] std::size_t itemsByDetail(
    app::GuruReplyDetail detail, std::size_t concise, std::size_t balanced, std::size_t detailed);

// English sign name of a longitude, "Aries" .. "Pisces".
[[nodiscard]] std::string signOf(double longitudeDeg);

// The lord of a sign 0 (Aries) .. 11 (Pisces): Mars, Venus, Mercury, Moon,
// Sun, Mercury, Venus, Mars, Jupiter, Saturn, Saturn, Jupiter.
[[nodiscard]] engine::Planet signLord(int signIndex);

// The sign reading of a node under its own name, "Rahu in Leo shapes
// temperament and life expression." and its Hindi form: the chart's body is
// the mean or true node, whose name a reader would not expect here.
[[nodiscard]] std::string nodeInSignText(
    bool ketu, const std::string& sign, engine::InterpretationLocale locale);

} // namespace velari::assistant::answer_text
