#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the parser reads a question as people type it: apostrophes left out or
// put in, fillers ("plz", "just", "ji"), shorthands ("u", "tmrw", "whats")
// and one or two letters wrong in a longer word of the vocabulary.
namespace velari::assistant {

struct ReadQuestion {
    // What every keyword and slot test reads: the spelt-out question with the
    // near misses of the vocabulary's longer words corrected.
    std::string text;
    // The same before the corrections: a keyword found in `text` but not here
    // was found through one, and a partner's name keeps its letters here.
    std::string spelt;
};

// normaliseQuery, then spellOut, then each near miss corrected. Never throws.
[[nodiscard]] ReadQuestion readQuestion(std::string_view typed);

// A normalised text with its apostrophes dropped ("today's" → "todays"), its
// fillers removed and its shorthands written out ("whats" → "what is", "u" →
// "you", "tmrw" → "tomorrow", "todays" → "today"). The keywords go through it
// too, so that both meet in one form.
[[nodiscard]] std::string spellOut(std::string_view normalised);

// The optimal string alignment distance of two words (a letter wrong,
// missing, extra, or two neighbours swapped), or `limit + 1` when it is
// larger than `limit`.
[[nodiscard]] int editDistance(std::string_view a, std::string_view b, int limit);

// The vocabulary word a lower-case Latin word misspells: one of five letters
// or more within one edit, of nine or more within two, with the same first
// letter. None when the word is
// itself a keyword (or its plural), a common word that only looks like one,
// or near no keyword or two equally near.
[[nodiscard]] std::optional<std::string_view> correctionOf(std::string_view word);

} // namespace velari::assistant
