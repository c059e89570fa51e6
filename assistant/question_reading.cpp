/*
 * Turns a typed question into the two texts of ReadQuestion. readQuestion normalises the input,
 * spellOut drops apostrophes and fillers and expands shorthands, and then each remaining word is
 * offered to correctionOf and, if that has no answer, to devanagariCorrectionOf. Latin corrections
 * come from one vocabulary, built on first use from the keyword groups and the month table and
 * constant afterwards. The views correctionOf returns point into that vocabulary, so they outlive
 * the question.
 */
#include "assistant/question_reading.h"

#include "assistant/devanagari_spelling.h"
#include "assistant/intent_rules.h"
#include "assistant/query_text.h"
#include "assistant/slot_extraction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace velari::assistant {

namespace {

    // Words people add that carry nothing the parser reads.
    // clang-format off
    constexpr std::string_view Fillers[] {
        "just", "plz", "pls", "plzz", "plss", "please", "kindly", "bhai", "ji", "asap", "yaar",
        "yar", "bro", "sir", "zara", "jara", "jaldi", "kripya", "kripaya", "जी", "भाई", "कृपया", "ज़रा", "जरा",
        "प्लीज़", "प्लीज",
    };

    // Shorthands and words that lost their apostrophe, as their full words.
    constexpr std::pair<std::string_view, std::string_view> Shorthands[] {
        { "whats", "what is" }, { "wats", "what is" }, { "wat", "what" }, { "wht", "what" },
        { "hows", "how is" }, { "whens", "when is" }, { "wheres", "where is" },
        { "whos", "who is" }, { "thats", "that is" }, { "its", "it is" }, { "im", "i am" },
        { "ive", "i have" }, { "dont", "do not" }, { "doesnt", "does not" },
        { "wont", "will not" }, { "cant", "can not" }, { "isnt", "is not" },
        { "todays", "today" }, { "tdy", "today" }, { "2day", "today" },
        { "tomorrows", "tomorrow" }, { "tmrw", "tomorrow" }, { "tmr", "tomorrow" },
        { "tmrow", "tomorrow" }, { "tomm", "tomorrow" }, { "2moro", "tomorrow" },
        { "2morrow", "tomorrow" }, { "u", "you" }, { "ur", "your" }, { "r", "are" },
        { "abt", "about" }, { "wen", "when" }, { "whn", "when" }, { "hw", "how" },
        { "kb", "kab" }, { "ky", "kya" }, { "h", "hai" }, { "btao", "batao" }, { "bta", "bata" },
    };

    // Common words one letter away from a keyword, which mean what they say:
    // "is there", "my fiance", "karna" (to do) beside "karana".
    constexpr std::string_view CommonWords[] {
        "there", "here", "were", "these", "those", "stars", "stare", "horse", "mouse", "mouth",
        "moth", "merry", "carry", "harry", "witch", "rishi", "venue", "dairy", "plane", "plant",
        "string", "chill", "carriage", "fiance", "fiancee", "karna", "karan", "karni", "shanti",
        "namak", "chat", "lease", "lean", "yearn", "shade", "shady", "chandi", "chanda",
        "vara", "vaar", "vaara",
    };
    // clang-format on

    bool isLatinWord(std::string_view word)
    {
        // all_of is true for an empty range, so without this test an empty word would count as
        // Latin and addWords would store it.
        if (word.empty()) return false;
        return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    }

    std::uint32_t lettersOf(std::string_view word)
    {
        // Bit 0 stands for 'a' and bit 25 for 'z'; a repeated letter sets its bit once, so "dasha"
        // has four bits. The word must hold a to z only, or the shift leaves the range of the
        // mask.
        std::uint32_t mask = 0;
        for (const char c : word)
            mask |= 1U << (c - 'a');
        return mask;
    }

    int allowedEdits(std::size_t length)
    {
        // The length is that of the vocabulary word, not of the typed one: a typed word of eight
        // letters may be two edits from a target of nine but only one from a target of eight.
        return length >= 9 ? 2 : length >= 5 ? 1 : 0;
    }

    struct Target {
        std::string word;
        std::uint32_t letters = 0;
    };

    // Bounds both the length buckets of the vocabulary and, doubled, the rows of editDistance;
    // longer keywords are known but never offered as corrections.
    constexpr std::size_t LongestTarget = 32;

    struct Vocabulary {
        // Holds the keywords of every length and the common words, so it knows more words than can
        // be a correction.
        std::vector<std::string> known; // sorted
        // Indexed by the word's length; buckets 0 to 4 stay empty because shorter words are too
        // easily mistaken for each other.
        std::array<std::vector<Target>, LongestTarget + 1> byLength;

        [[nodiscard]] bool knows(std::string_view word) const
        {
            // Needs `known` sorted by the same byte order, which buildVocabulary establishes as
            // its last step.
            return std::binary_search(known.begin(), known.end(), word,
                [](std::string_view a, std::string_view b) { return a < b; });
        }
    };

    void addWords(std::vector<std::string>& words, std::string_view phrase)
    {
        // A phrase gives its words one by one, so "sade sati" adds "sade" and "sati". Parts with
        // digits, hyphens or Devanagari are skipped. For the last word `end` becomes the phrase's
        // size, and the next start lies past it, which ends the loop.
        std::size_t start = 0;
        while (start <= phrase.size()) {
            auto end = phrase.find(' ', start);
            if (end == std::string_view::npos) end = phrase.size();
            const auto word = phrase.substr(start, end - start);
            if (isLatinWord(word)) words.emplace_back(word);
            start = end + 1;
        }
    }

    Vocabulary buildVocabulary()
    {
        std::vector<std::string> words;
        for (const KeywordGroup* group : allKeywordGroups())
            for (const Keyword& keyword : *group)
                addWords(words, keyword.text);
        for (const auto& row : monthTable())
            addWords(words, row.key);
        // unique removes only neighbours, hence the sort. A word left in twice would tie with
        // itself in correctionOf and block every correction to it.
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());

        Vocabulary vocabulary;
        for (const std::string& word : words)
            if (word.size() >= 5 && word.size() <= LongestTarget)
                vocabulary.byLength[word.size()].push_back({ word, lettersOf(word) });
        // Moved only after the buckets have copied their words. The common words join here, behind
        // the targets: they stop a correction but can never be the result of one.
        vocabulary.known = std::move(words);
        for (const auto word : CommonWords)
            vocabulary.known.emplace_back(word);
        // The common words were appended out of order, so the list is sorted again. A duplicate
        // does no harm to the binary search.
        std::sort(vocabulary.known.begin(), vocabulary.known.end());
        return vocabulary;
    }

    const Vocabulary& vocabulary()
    {
        // Built once, on the first call, even when several threads arrive together, and never
        // changed later. Pointers and views into it therefore stay valid.
        static const Vocabulary words = buildVocabulary();
        return words;
    }

    bool isApostrophe(std::string_view text, std::size_t at, std::size_t& width)
    {
        // `at` must lie inside the text. `width` is set only when the answer is true, and gives
        // the bytes to skip.
        if (text[at] == '\'' || text[at] == '`') {
            width = 1;
            return true;
        }
        // U+2018 and U+2019, the quotes a phone keyboard types.
        if (text.substr(at, 2) == "\xE2\x80" && at + 2 < text.size()
            && (text[at + 2] == '\x98' || text[at + 2] == '\x99')) {
            width = 3;
            return true;
        }
        return false;
    }

    std::string withoutApostrophes(std::string_view word)
    {
        // Other bytes are copied one at a time, which leaves multi-byte letters whole. "today's"
        // becomes "todays", a form the shorthand table knows.
        std::string out;
        out.reserve(word.size());
        for (std::size_t i = 0; i < word.size();) {
            std::size_t width = 0;
            if (isApostrophe(word, i, width)) {
                i += width;
                continue;
            }
            out.push_back(word[i++]);
        }
        return out;
    }

    // Calls `each` with every blank-separated word of the text.
    template <typename Each> void forEachWord(std::string_view text, Each each)
    {
        std::size_t start = 0;
        while (start < text.size()) {
            auto end = text.find(' ', start);
            if (end == std::string_view::npos) end = text.size();
            if (end > start) each(text.substr(start, end - start));
            start = end + 1;
        }
    }

    void appendWord(std::string& out, std::string_view word)
    {
        if (!out.empty()) out.push_back(' ');
        out.append(word);
    }

} // namespace

int editDistance(std::string_view a, std::string_view b, int limit)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    // Each missing or extra letter costs an edit, so the difference in length is a lower bound and
    // the table need not be filled.
    if (std::abs(n - m) > limit) return limit + 1;
    // A row has 65 cells, enough for 64 letters of `b` and the empty prefix. The length of `a`
    // only sets the number of rows.
    if (m > static_cast<int>(LongestTarget) * 2) return limit + 1;
    // Three rows of the alignment table: two back for the swap of neighbours.
    std::array<int, LongestTarget * 2 + 1> before {};
    std::array<int, LongestTarget * 2 + 1> previous {};
    std::array<int, LongestTarget * 2 + 1> current {};
    // Row zero: building the first j letters of `b` from nothing takes j insertions.
    for (int j = 0; j <= m; ++j)
        previous[j] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int rowBest = current[0];
        for (int j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three choices are to drop a letter of `a`, to insert one of `b`, or to match or
            // replace the last letters.
            int best = std::min({ previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost });
            // Two neighbours in swapped order count as one edit: "mnagal" is one away from
            // "mangal", where two replacements would cost two.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before[j - 2] + 1);
            current[j] = best;
            rowBest = std::min(rowBest, best);
        }
        // No later row can fall below this one's best. Even a swap, which reaches back two rows,
        // costs as much as dropping a letter from the same cell, and this row has already counted
        // that.
        if (rowBest > limit) return limit + 1;
        // `before` must take the old row first, or the row two back is lost to the swap test.
        before = previous;
        previous = current;
    }
    return std::min(previous[m], limit + 1);
}

std::optional<std::string_view> correctionOf(std::string_view word)
{
    // Four letters can be one missing from a target of five; anything shorter cannot reach a
    // target. This also keeps the subtraction of two below from wrapping around.
    if (word.size() < 4 || !isLatinWord(word)) return std::nullopt;
    const Vocabulary& words = vocabulary();
    if (words.knows(word)) return std::nullopt;
    // A plain plural of a known word is left alone: "planes" passes because "plane" is known.
    if (word.back() == 's' && words.knows(word.substr(0, word.size() - 1))) return std::nullopt;
    const std::uint32_t letters = lettersOf(word);
    const Target* found = nullptr;
    // One above the largest allowance, so the first target within its limit is accepted.
    int foundEdits = 3;
    bool tied = false;
    const std::size_t shortest = word.size() - 2;
    // Capped so that the length stays a valid bucket index; a very long word gets no round of the
    // loop at all.
    const std::size_t longest = std::min(word.size() + 2, LongestTarget);
    for (std::size_t length = std::max<std::size_t>(shortest, 5); length <= longest; ++length) {
        const int limit = allowedEdits(length);
        const std::size_t apart
            = length > word.size() ? length - word.size() : word.size() - length;
        if (static_cast<int>(apart) > limit) continue;
        for (const Target& target : words.byLength[length]) {
            // People rarely miss the first letter, and a different first
            // letter is most often another word ("there", "where").
            if (target.word.front() != word.front()) continue;
            // An edit changes at most two of the letters present.
            if (std::popcount(letters ^ target.letters) > 2 * limit) continue;
            // The limit is the best distance so far, not one less, so that an equally near target
            // is still measured exactly and noticed as a tie.
            const int edits = editDistance(word, target.word, std::min(limit, foundEdits));
            if (edits > limit || edits > foundEdits) continue;
            // The search goes on after a tie, since a nearer target may follow and clears the
            // flag.
            if (edits == foundEdits) {
                tied = true;
                continue;
            }
            found = &target;
            foundEdits = edits;
            tied = false;
        }
    }
    // With two words equally near there is no telling which was meant, so the typed word stands.
    // "januery" is one edit from "january".
    if (found == nullptr || tied) return std::nullopt;
    return found->word;
}

std::string spellOut(std::string_view normalised)
{
    std::string out;
    out.reserve(normalised.size() + 8);
    forEachWord(normalised, [&out](std::string_view typed) {
        // Apostrophes go before the lookups, so "what's" meets the entry "whats". A word made of
        // apostrophes alone becomes empty and is dropped.
        const std::string word = withoutApostrophes(typed);
        if (word.empty()) return;
        if (std::find(std::begin(Fillers), std::end(Fillers), word) != std::end(Fillers)) return;
        // The expansion is appended as it stands and not looked up again. Its inner blank makes it
        // several words for the next reader.
        for (const auto& [shorthand, full] : Shorthands)
            if (word == shorthand) return appendWord(out, full);
        appendWord(out, word);
    });
    return out;
}

ReadQuestion readQuestion(std::string_view typed)
{
    ReadQuestion read;
    // A question of fillers alone, such as "please bhai", leaves both texts empty.
    read.spelt = spellOut(normaliseQuery(typed));
    read.text.reserve(read.spelt.size());
    forEachWord(read.spelt, [&read](std::string_view word) {
        // `word` views `spelt`, which must not change during the loop; the corrected words are
        // collected in `text`.
        auto corrected = correctionOf(word);
        if (!corrected) corrected = devanagariCorrectionOf(word);
        appendWord(read.text, corrected ? *corrected : word);
    });
    return read;
}

} // namespace velari::assistant
