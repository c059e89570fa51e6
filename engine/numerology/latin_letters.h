#pragma once

#include <string>
#include <string_view>

namespace velari::engine {

// The Latin letters of a UTF-8 text, lower-cased to a..z in their order.
// Accented letters count as their base letters ("José" gives "jose", the
// transliteration "Kṛṣṇa" gives "krsna"), a ligature as its two letters
// ("æ" gives "ae", "ß" gives "ss"); every other character, and any byte that
// is not valid UTF-8, is left out.
[[nodiscard]] std::string latinLetters(std::string_view utf8);

} // namespace velari::engine
