#pragma once

#include "assistant/intent_types.h"
#include "engine/common/time.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The named values a question carries besides its intent. Every extractor
// reads the normalised question (normaliseQuery); only the term slot also
// reads the question as typed. None fails: a slot that is not found is left
// out. Numbers pass on as written, without a range check.
namespace velari::assistant {

// One row of a slot table: a lower-case key phrase and its canonical value.
struct SlotTableEntry {
    std::string_view key;
    std::string_view value;
};

// The lookup tables, in their fixed order. The keys of the first four are
// also keyword groups of the rule table; the dosha and yoga values are the
// keys doshaKey and yogaKey give for the chart's own names, and the life
// areas are the names of the LifeArea values.
[[nodiscard]] std::span<const SlotTableEntry> planetTable();
[[nodiscard]] std::span<const SlotTableEntry> doshaTable();
[[nodiscard]] std::span<const SlotTableEntry> lifeAreaTable();
[[nodiscard]] std::span<const SlotTableEntry> yogaTable();
[[nodiscard]] std::span<const SlotTableEntry> monthTable();

// Every slot found, in the order planet, dosha, lifeArea, yoga, term, month,
// year, day, varga, house, purpose, dayCount, partnerHint ("topic" is never
// produced here). `today` is the local date relative dates count from.
[[nodiscard]] SlotMap extractSlots(
    std::string_view normalised, std::string_view typed, const engine::CivilDate& today);

// The one slot a rule names: "planet", "dosha", "lifeArea", "yoga", "term" or
// "topic"; none for any other key or when the slot is not found.
[[nodiscard]] std::optional<std::string> slotForKey(
    std::string_view key, std::string_view normalised, std::string_view typed);

[[nodiscard]] std::optional<std::string> planetSlot(std::string_view normalised);
// The life event of a timing question: "marriage", "career", "children" or
// "house".
[[nodiscard]] std::optional<std::string> eventSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> doshaSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> lifeAreaSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> yogaSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> termSlot(
    std::string_view typed, std::string_view normalised);
[[nodiscard]] std::optional<std::string> topicSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> daySlot(
    std::string_view normalised, const engine::CivilDate& today);
[[nodiscard]] std::optional<std::string> monthSlot(
    std::string_view normalised, const engine::CivilDate& today);
[[nodiscard]] std::optional<std::string> yearSlot(
    std::string_view normalised, const engine::CivilDate& today);
[[nodiscard]] std::optional<std::string> vargaSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> houseSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> purposeSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> dayCountSlot(std::string_view normalised);
[[nodiscard]] std::optional<std::string> partnerHintSlot(std::string_view normalised);

// The date a relative-date word names ("day after tomorrow", "परसों": two
// calendar days on; "tomorrow", "kal", "कल": one; "this weekend": its
// Saturday; a weekday's name: the next such day, after today with "next"),
// or none.
[[nodiscard]] std::optional<engine::CivilDate> relativeDate(
    std::string_view normalised, const engine::CivilDate& today);

// A date written in digits, day first ("5/3/2026", "5-3", "05/03/26").
// `date` is none when the written day cannot be (31/2): the question then
// has no date.
struct WrittenDate {
    std::optional<engine::CivilDate> date;
    bool yearGiven = false;
};
[[nodiscard]] std::optional<WrittenDate> writtenNumericDate(
    std::string_view normalised, const engine::CivilDate& today);

// The first year written in the text, 1900 to 2100 (the years the date
// picker offers), or none: the year slot's own pattern.
[[nodiscard]] std::optional<std::string> writtenYear(std::string_view normalised);

} // namespace velari::assistant
