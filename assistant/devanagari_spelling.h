#pragma once

#include <optional>
#include <string>
#include <string_view>

// The slips people make typing a Hindi word of the vocabulary in
// Devanagari: a vowel sign, nukta, anusvara or virama wrong, missing or
// extra ("कैरियर" for "करियर"), two neighbours swapped ("विवहा" for
// "विवाह"), and a word-final short vowel for its long one ("शादि" for
// "शादी"). A different consonant makes another word ("विवाद", a dispute, is
// no "विवाह") and is never corrected.
namespace velari::assistant {

// The vocabulary word a Devanagari word misspells: for a word of five code
// points or more, within one edit of the kinds above; for a shorter one, only
// the final short vowel for its long one or back. None when the word is
// itself a word of the vocabulary, a common word that only looks like one,
// not all Devanagari, or near no word or two.
[[nodiscard]] std::optional<std::string_view> devanagariCorrectionOf(std::string_view word);

} // namespace velari::assistant
