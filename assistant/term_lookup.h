#pragma once

#include "engine/interpretation/dosha_knowledge.h"

#include <optional>
#include <string_view>

// The glossary score the term answer and the parser's term-question check
// share: a word-overlap score of a query against each entry's title and id.
namespace velari::assistant {

struct GlossaryMatch {
    const engine::GlossaryEntry* entry = nullptr;
    int score = 0;
};

// The score of one entry for a lower-cased query: the title's length + 10
// when the query contains the title; plus the query's length when the title
// contains the query and the query is longer than two; plus the id's length
// + 5 when the query contains the id. Lengths in UTF-16 code units.
[[nodiscard]] int glossaryScore(const engine::GlossaryEntry& entry, std::string_view lowered);

// The first entry with the highest score for the query (lower-cased here),
// or none when no entry scores 1 or more.
[[nodiscard]] std::optional<GlossaryMatch> bestGlossaryEntry(std::string_view query);

// The glossary entry a general word stands for, when its own title does not
// name it: "dasha" and "mahadasha" are the Vimshottari system's, "navamsa"
// the Navamsha's. `term` is the term slot (lower case); none for other words.
[[nodiscard]] const engine::GlossaryEntry* aliasedGlossaryEntry(std::string_view term);

// A panchang term the glossary has no entry for, which the assistant
// explains itself.
struct TermNote {
    std::string_view title;
    std::string_view en;
    std::string_view hi;
};
[[nodiscard]] const TermNote* termNote(std::string_view term);

// True when a term question about `term` has an answer on its topic: an
// alias, a note, or a glossary entry.
[[nodiscard]] bool explainsTerm(std::string_view term);

// True when the dosha knowledge holds the dosha of this key or name.
[[nodiscard]] bool hasDoshaKnowledge(std::string_view dosha);

} // namespace velari::assistant
