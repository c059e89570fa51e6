#pragma once

#include <string>
#include <string_view>

// Names compared by how they sound, so that a name typed in Devanagari finds
// the one saved in Latin letters and the other way round, and the usual
// spellings of one name find each other ("Reena", "Rina", "रीना").
namespace velari::assistant {

// The name's sound key: Devanagari read out in Latin letters (the inherent
// vowel dropped where Hindi drops it: "अमित" is "amit", "मेहता" "mehta"), then
// long vowels, aspirates and doubled letters folded ("ee", "ii" → "i"; "oo",
// "uu" → "u"; "kh", "sh", "bh" → "k", "s", "b"; "w" → "v"; "e" → "a", as
// "Verma" writes the vowel of "वर्मा"). Words stay apart, one blank each.
[[nodiscard]] std::string nameKey(std::string_view name);

// True when the words of `part`'s key stand in a row among those of
// `whole`'s key ("Reena" in "Reena Verma", "रीना वर्मा" in "Reena Verma").
[[nodiscard]] bool soundsWithin(std::string_view part, std::string_view whole);

} // namespace velari::assistant
