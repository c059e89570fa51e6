#include "assistant/query_text.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace velari::assistant {

namespace {

    constexpr char32_t Replacement = 0xFFFD;

    // Decodes one code point at `pos` and moves past it. An invalid or
    // truncated sequence, an overlong form, a surrogate or a value past
    // U+10FFFF reads as U+FFFD and consumes one byte, so decoding always
    // moves on.
    char32_t decodeAt(std::string_view text, std::size_t& pos)
    {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            ++pos;
            return lead;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
            minimum = 0x10000;
        } else {
            ++pos;
            return Replacement;
        }
        if (pos + extra >= text.size()) { // truncated at the end
            ++pos;
            return Replacement;
        }
        for (int i = 1; i <= extra; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) {
                ++pos;
                return Replacement;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++pos;
            return Replacement;
        }
        pos += extra + 1;
        return cp;
    }

    void appendUtf8(std::string& out, char32_t cp)
    {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    bool isPunctuationToBlank(char32_t cp)
    {
        return cp == '?' || cp == '!' || cp == '.' || cp == ',' || cp == ';' || cp == ':';
    }

    bool isSpace(char32_t cp)
    {
        if (cp < 0x80) return cp == ' ' || (cp >= '\t' && cp <= '\r');
        return QChar::isSpace(cp);
    }

    // Letters, digits and "_" join a word; so do combining signs, which is
    // what makes a Devanagari vowel sign or virama part of its word.
    bool isWordChar(char32_t cp)
    {
        if (cp < 0x80) {
            return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')
                || cp == '_';
        }
        return QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
    }

    // The code point that ends just before `pos` (pos > 0).
    char32_t codePointBefore(std::string_view text, std::size_t pos)
    {
        std::size_t start = pos - 1;
        int back = 0;
        while (start > 0 && back < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
            ++back;
        }
        std::size_t at = start;
        const char32_t cp = decodeAt(text, at);
        // A stray continuation byte decodes as U+FFFD on its own.
        return at == pos ? cp : Replacement;
    }

    bool wordCharBefore(std::string_view text, std::size_t pos)
    {
        return pos > 0 && isWordChar(codePointBefore(text, pos));
    }

    bool wordCharAt(std::string_view text, std::size_t pos)
    {
        if (pos >= text.size()) return false;
        return isWordChar(decodeAt(text, pos));
    }

    // The whole-word occurrence of `word` at or after `from`, or npos.
    std::size_t findWholeWord(
        std::string_view text, std::string_view word, std::size_t from, bool pluralS)
    {
        if (word.empty()) return std::string_view::npos;
        // A Devanagari word's first byte begins every letter of the text:
        // it is searched by skips, a Latin one by its first byte.
        if (static_cast<unsigned char>(word.front()) >= 0x80) {
            for (auto pos = findText(text, word, from); pos != std::string_view::npos;
                 pos = findText(text, word, pos + 1))
                if (!wordCharBefore(text, pos) && !wordCharAt(text, pos + word.size())) return pos;
            return std::string_view::npos; // a Devanagari word takes no "s"
        }
        for (auto pos = text.find(word, from); pos != std::string_view::npos;
             pos = text.find(word, pos + 1)) {
            if (wordCharBefore(text, pos)) continue;
            const auto end = pos + word.size();
            if (!wordCharAt(text, end)) return pos;
            if (pluralS && text[end] == 's' && !wordCharAt(text, end + 1)) return pos;
        }
        return std::string_view::npos;
    }

} // namespace

namespace {

    // The Devanagari letters (U+0900..U+097F) of a text in order, blanks
    // skipped; any other character breaks the run with 0.
    template <typename Each> void forEachLetter(std::string_view text, Each each)
    {
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead == ' ') {
                ++i;
                continue;
            }
            if (lead == 0xE0 && i + 2 < text.size()
                && (static_cast<unsigned char>(text[i + 1]) & 0xFE) == 0xA4) {
                each(static_cast<char32_t>(0x0900
                    | ((static_cast<unsigned char>(text[i + 1]) & 0x01) << 6)
                    | (static_cast<unsigned char>(text[i + 2]) & 0x3F)));
                i += 3;
                continue;
            }
            each(char32_t { 0 });
            ++i;
        }
    }

} // namespace

BytePairs::BytePairs(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        m_seen[pairAt(text, i)] = true;
    char32_t before = 0;
    forEachLetter(text, [&](char32_t letter) {
        if (before != 0 && letter != 0) m_letterPairs[letterPair(before, letter)] = true;
        before = letter;
    });
}

bool BytePairs::mayHoldLetters(std::string_view keyword) const
{
    // Every two neighbouring letters of an all-Devanagari keyword; anything
    // else is left to the search.
    char32_t before = 0;
    bool held = true;
    bool devanagari = true;
    forEachLetter(keyword, [&](char32_t letter) {
        if (letter == 0) devanagari = false;
        if (before != 0 && letter != 0 && !m_letterPairs[letterPair(before, letter)]) held = false;
        before = letter;
    });
    return held || !devanagari;
}

std::vector<std::uint16_t> BytePairs::letterPairsOf(std::string_view keyword)
{
    std::vector<std::uint16_t> pairs;
    if (keyword.size() < 3 || static_cast<unsigned char>(keyword.front()) < 0x80) return pairs;
    char32_t before = 0;
    bool devanagari = true;
    forEachLetter(keyword, [&](char32_t letter) {
        if (letter == 0) devanagari = false;
        if (before != 0 && letter != 0)
            pairs.push_back(static_cast<std::uint16_t>(letterPair(before, letter)));
        before = letter;
    });
    if (!devanagari) pairs.clear();
    return pairs;
}

const BytePairs& bytePairsOf(std::string_view text)
{
    // One question is tested against many lists in a row: the last few
    // texts' pairs are kept, per thread.
    struct Kept {
        std::string text;
        BytePairs pairs { {} };
    };
    thread_local std::array<Kept, 4> kept;
    thread_local std::size_t next = 0;
    for (const Kept& entry : kept)
        if (entry.text == text) return entry.pairs;
    Kept& entry = kept[next];
    next = (next + 1) % kept.size();
    entry.text.assign(text);
    entry.pairs = BytePairs(text);
    return entry.pairs;
}

std::string normaliseQuery(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = decodeAt(text, pos);
        if (isPunctuationToBlank(cp) || isSpace(cp)) {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && !out.empty()) out.push_back(' ');
        pendingBlank = false;
        if (cp < 0x80) {
            if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
        } else {
            cp = QChar::toLower(cp);
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < utf8.size())
        units += decodeAt(utf8, pos) >= 0x10000 ? 2 : 1;
    return units;
}

bool isShortLatinKeyword(std::string_view keyword)
{
    if (keyword.size() > 5) return false;
    for (const char c : keyword)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::size_t findText(std::string_view text, std::string_view part, std::size_t from)
{
    const std::size_t n = part.size();
    if (from > text.size()) return std::string_view::npos;
    if (n == 0) return from;
    if (n > text.size() - from) return std::string_view::npos;
    // Shifts past 255 are cut to 255: shorter, so still safe.
    const auto shift
        = [](std::size_t by) { return static_cast<unsigned char>(std::min<std::size_t>(by, 255)); };
    std::array<unsigned char, 256> skip;
    skip.fill(shift(n));
    for (std::size_t i = 0; i + 1 < n; ++i)
        skip[static_cast<unsigned char>(part[i])] = shift(n - 1 - i);
    for (std::size_t at = from; at + n <= text.size();) {
        // Its last byte and its first letter's own byte settle most places
        // before a whole comparison.
        if (text[at + n - 1] == part[n - 1] && (n < 2 || text[at + 1] == part[1])
            && text.compare(at, n, part) == 0)
            return at;
        at += skip[static_cast<unsigned char>(text[at + n - 1])];
    }
    return std::string_view::npos;
}

bool holdsText(std::string_view text, std::string_view part)
{
    return findText(text, part, 0) != std::string_view::npos;
}

bool containsKeyword(std::string_view text, std::string_view keyword)
{
    // A long question meets many keywords in a row: most are ruled out by
    // their byte pairs before any search.
    if (text.size() >= 64 && !bytePairsOf(text).mayHold(keyword)) return false;
    if (!isShortLatinKeyword(keyword)) {
        if (static_cast<unsigned char>(keyword.front()) >= 0x80) return holdsText(text, keyword);
        return text.find(keyword) != std::string_view::npos;
    }
    const bool pluralS = keyword.size() >= 4;
    return findWholeWord(text, keyword, 0, pluralS) != std::string_view::npos;
}

bool containsAnyKeyword(std::string_view text, std::span<const std::string_view> keywords)
{
    // Past a few keywords, ruling most out by their byte pairs is cheaper
    // than a search for each.
    if (keywords.size() >= 8) {
        const BytePairs& pairs = bytePairsOf(text);
        for (const auto keyword : keywords)
            if (pairs.mayHold(keyword) && containsKeyword(text, keyword)) return true;
        return false;
    }
    for (const auto keyword : keywords)
        if (containsKeyword(text, keyword)) return true;
    return false;
}

bool holdsCompound(std::string_view text, std::string_view compound)
{
    if (compound.empty()) return false;
    // Only word starts can begin it: walking them is far quicker than
    // finding the first byte, which every Devanagari letter shares.
    for (std::size_t pos = 0; pos < text.size(); pos = text.find(' ', pos) + 1) {
        if (text[pos] != compound.front()) {
            if (text.find(' ', pos) == std::string_view::npos) break;
            continue;
        }
        std::size_t at = pos;
        std::size_t matched = 0;
        while (matched < compound.size() && at < text.size()) {
            if (text[at] == compound[matched]) {
                ++at;
                ++matched;
            } else if (text[at] == ' ' && matched > 0) {
                ++at; // a blank inside the compound
            } else {
                break;
            }
        }
        if (matched == compound.size()) return true;
        if (text.find(' ', pos) == std::string_view::npos) break;
    }
    return false;
}

bool containsWholeWord(std::string_view text, std::string_view word)
{
    return findWholeWord(text, word, 0, false) != std::string_view::npos;
}

std::string removeWholeWords(std::string_view text, std::span<const std::string_view> words)
{
    std::string out(text);
    for (const auto word : words) {
        std::size_t from = 0;
        for (;;) {
            const auto pos = findWholeWord(out, word, from, false);
            if (pos == std::string_view::npos) break;
            out.erase(pos, word.size());
            from = pos;
        }
    }
    return out;
}

} // namespace velari::assistant
