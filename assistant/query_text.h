#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text helpers every keyword test of the assistant goes through. Texts
// are UTF-8; lengths are UTF-16 code units, as a Devanagari letter, vowel
// sign, virama and nukta each count one.
namespace velari::assistant {

// The one cleaning step before a keyword test: lower case (any script that
// has case), every run of ? ! . , ; : one blank, every run of white space one
// blank, both ends trimmed. Apostrophes, hyphens, digits, quotes and
// Devanagari stay. Invalid UTF-8 reads as U+FFFD; never throws.
[[nodiscard]] std::string normaliseQuery(std::string_view text);

[[nodiscard]] std::size_t utf16Length(std::string_view utf8);

// True when a keyword needs the whole-word test: a Latin (ASCII) keyword of
// at most five characters. Longer Latin and all Devanagari keywords are
// plain substrings.
[[nodiscard]] bool isShortLatinKeyword(std::string_view keyword);

// Whether the text holds the part anywhere, by Horspool's skips: a find by
// the first byte stops at every Devanagari letter, all of which begin with
// the same byte, and a question meets hundreds of Hindi keywords.
[[nodiscard]] bool holdsText(std::string_view text, std::string_view part);
// Where the part first stands in the text at or after `from`, or npos; the
// same search as `holdsText`.
[[nodiscard]] std::size_t findText(std::string_view text, std::string_view part, std::size_t from);

// The keyword test of rules, slot tables and the date, purpose, varga and
// override words. A short Latin keyword (above) matches only where the
// characters around it, where there are any, are not letters, digits or
// "_"; one of four or five characters may also take a final "s" ("dosha"
// finds "doshas"). Other keywords are found anywhere in the text.
[[nodiscard]] bool containsKeyword(std::string_view text, std::string_view keyword);
[[nodiscard]] bool containsAnyKeyword(
    std::string_view text, std::span<const std::string_view> keywords);

// True when the text holds the compound written as one word or with blanks
// inside ("राहुकाल" in "आज राहु काल कब है"), starting where a word starts:
// the letters of one word and the next never join ("कैसा रहेगा" holds no
// "सार"). `compound` has no blanks.
[[nodiscard]] bool holdsCompound(std::string_view text, std::string_view compound);

// The whole-word test of any word, Latin or Devanagari: the characters just
// before and after the occurrence are not letters, digits, combining signs
// or "_". ("कल" is found in "कल का दिन", not in "कलम".)
[[nodiscard]] bool containsWholeWord(std::string_view text, std::string_view word);

// The text with every whole-word occurrence of the words removed; the blanks
// around a removed word stay.
[[nodiscard]] std::string removeWholeWords(
    std::string_view text, std::span<const std::string_view> words);

// The byte pairs a text holds: a keyword whose first or last pair is missing
// cannot be in it, which settles most keywords of a long list without a
// search. Pairs inside one letter are the same with the blanks taken out, so
// the test also holds for a keyword looked for in the compact text.
class BytePairs {
public:
    explicit BytePairs(std::string_view text);

    // False only when the keyword cannot occur in the text. Inline: the
    // parser asks it for every keyword of its table.
    [[nodiscard]] bool mayHold(std::string_view keyword) const
    {
        if (keyword.size() < 2) return true;
        // A Devanagari letter starts with the same byte as its neighbours:
        // the pair after that byte tells them apart.
        const std::size_t first = keyword.size() >= 3 ? 1 : 0;
        const std::size_t last = keyword.size() - 2;
        if (!m_seen[pairAt(keyword, first)] || !m_seen[pairAt(keyword, last)]) return false;
        // A pair from the middle of a Latin keyword too: a Devanagari one may
        // meet its letters across a blank.
        if (static_cast<unsigned char>(keyword.front()) >= 0x80) return mayHoldLetters(keyword);
        return m_seen[pairAt(keyword, (first + last) / 2)];
    }

    // The neighbouring letter pairs of an all-Devanagari keyword of two
    // letters or more; empty for any other.
    [[nodiscard]] static std::vector<std::uint16_t> letterPairsOf(std::string_view keyword);

    // The byte pairs `mayHold` looks up for a keyword, read once: a long
    // table is then ruled out from a small array, without reading the
    // keywords' own texts.
    struct Probe {
        std::array<std::uint16_t, 3> pairs {}; // first, last, and a middle one for Latin
        bool always = false; // too short to rule out
        bool devanagari = false; // its letter pairs come next
    };
    [[nodiscard]] static Probe probeOf(std::string_view keyword)
    {
        Probe probe;
        if (keyword.size() < 2) {
            probe.always = true;
            return probe;
        }
        const std::size_t first = keyword.size() >= 3 ? 1 : 0;
        const std::size_t last = keyword.size() - 2;
        probe.devanagari = static_cast<unsigned char>(keyword.front()) >= 0x80;
        probe.pairs = { static_cast<std::uint16_t>(pairAt(keyword, first)),
            static_cast<std::uint16_t>(pairAt(keyword, last)),
            static_cast<std::uint16_t>(pairAt(keyword, (first + last) / 2)) };
        return probe;
    }
    // `mayHold` from a probe; a Devanagari keyword's letter pairs
    // (`letterPairsOf`) are read only once its byte pairs pass.
    [[nodiscard]] bool mayHold(const Probe& probe, std::span<const std::uint16_t> letterPairs) const
    {
        if (probe.always) return true;
        if (!m_seen[probe.pairs[0]] || !m_seen[probe.pairs[1]]) return false;
        if (!probe.devanagari) return m_seen[probe.pairs[2]];
        for (const std::uint16_t pair : letterPairs)
            if (!m_letterPairs[pair]) return false;
        return true;
    }

private:
    // A Devanagari keyword: each two of its neighbouring letters must stand
    // next to each other in the text, blanks aside (a compound may be typed
    // with one inside). Every Devanagari letter shares its first
    // byte, so the byte pairs alone pass most keywords of a Hindi text.
    [[nodiscard]] bool mayHoldLetters(std::string_view keyword) const;
    [[nodiscard]] static int letterPair(char32_t a, char32_t b)
    {
        return static_cast<int>(((a - 0x0900) << 7) | (b - 0x0900));
    }

    std::bitset<16384> m_letterPairs;
    static std::size_t pairAt(std::string_view text, std::size_t at)
    {
        return (static_cast<std::size_t>(static_cast<unsigned char>(text[at])) << 8)
            | static_cast<unsigned char>(text[at + 1]);
    }

    std::bitset<65536> m_seen;
};

// The byte pairs of the text, kept for the last texts asked about on this
// thread.
[[nodiscard]] const BytePairs& bytePairsOf(std::string_view text);

} // namespace velari::assistant
