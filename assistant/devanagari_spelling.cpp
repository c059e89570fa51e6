#include "assistant/devanagari_spelling.h"

#include "assistant/intent_rules.h"

#include <algorithm>
#include <vector>

namespace velari::assistant {

namespace {

    // Every Devanagari code point (U+0900..U+097F) is three bytes in UTF-8,
    // E0 A4 xx or E0 A5 xx: a word of them is its code points in threes.
    constexpr std::size_t Width = 3;

    bool isDevanagariWord(std::string_view word)
    {
        if (word.empty() || word.size() % Width != 0) return false;
        for (std::size_t i = 0; i < word.size(); i += Width) {
            const auto lead = static_cast<unsigned char>(word[i]);
            const auto second = static_cast<unsigned char>(word[i + 1]);
            if (lead != 0xE0 || (second != 0xA4 && second != 0xA5)) return false;
        }
        return true;
    }

    char32_t codePoint(std::string_view word, std::size_t index)
    {
        const std::size_t at = index * Width;
        return static_cast<char32_t>(((static_cast<unsigned char>(word[at]) & 0x0F) << 12)
            | ((static_cast<unsigned char>(word[at + 1]) & 0x3F) << 6)
            | (static_cast<unsigned char>(word[at + 2]) & 0x3F));
    }

    // The signs written on a letter: candrabindu, anusvara, visarga, nukta,
    // the dependent vowels, virama and the vowel signs past it.
    bool isSign(char32_t cp)
    {
        return (cp >= 0x0900 && cp <= 0x0903) || (cp >= 0x093A && cp <= 0x094F)
            || (cp >= 0x0951 && cp <= 0x0957) || cp == 0x0962 || cp == 0x0963;
    }

    // Short i for long and back, short u for long and back.
    bool vowelLengthPair(char32_t a, char32_t b)
    {
        return (a == 0x093F && b == 0x0940) || (a == 0x0940 && b == 0x093F)
            || (a == 0x0941 && b == 0x0942) || (a == 0x0942 && b == 0x0941);
    }

    std::size_t lengthOf(std::string_view word)
    {
        return word.size() / Width;
    }

    std::string_view unit(std::string_view word, std::size_t index)
    {
        return word.substr(index * Width, Width);
    }

    // One sign more in `longer` than in `shorter`, and nothing else apart.
    bool oneSignMore(std::string_view longer, std::string_view shorter)
    {
        const std::size_t n = lengthOf(shorter);
        std::size_t i = 0;
        while (i < n && unit(longer, i) == unit(shorter, i))
            ++i;
        if (!isSign(codePoint(longer, i))) return false;
        return longer.substr((i + 1) * Width) == shorter.substr(i * Width);
    }

    // One sign for another, or two neighbours swapped.
    bool oneSignChangedOrSwapped(std::string_view typed, std::string_view target)
    {
        const std::size_t n = lengthOf(typed);
        std::size_t first = 0;
        while (first < n && unit(typed, first) == unit(target, first))
            ++first;
        if (first == n) return false;
        if (typed.substr((first + 1) * Width) == target.substr((first + 1) * Width))
            return isSign(codePoint(typed, first)) && isSign(codePoint(target, first));
        return first + 1 < n && unit(typed, first) == unit(target, first + 1)
            && unit(typed, first + 1) == unit(target, first)
            && typed.substr((first + 2) * Width) == target.substr((first + 2) * Width);
    }

    // A long word of the vocabulary within one slip; a short one only by the
    // length of its final vowel.
    bool slipOf(std::string_view typed, std::string_view target)
    {
        if (unit(typed, 0) != unit(target, 0)) return false;
        const std::size_t n = lengthOf(typed);
        const std::size_t m = lengthOf(target);
        if (m < 5) {
            return n == m && n >= 3
                && typed.substr(0, (n - 1) * Width) == target.substr(0, (m - 1) * Width)
                && vowelLengthPair(codePoint(typed, n - 1), codePoint(target, m - 1));
        }
        if (n == m + 1) return oneSignMore(typed, target);
        if (m == n + 1) return oneSignMore(target, typed);
        return n == m && oneSignChangedOrSwapped(typed, target);
    }

    // Hindi words one slip from a word of the vocabulary that mean what they
    // say: an earring is no kundli, a meeting no matching of charts.
    constexpr std::string_view CommonHindiWords[] {
        "कुंडल",
        "मिलन",
        "मिलना",
        "मिलने",
    };

    struct HindiVocabulary {
        std::vector<std::string> words; // sorted, unique
        [[nodiscard]] bool knows(std::string_view word) const
        {
            return std::binary_search(words.begin(), words.end(), word,
                [](std::string_view a, std::string_view b) { return a < b; });
        }
    };

    HindiVocabulary buildHindiVocabulary()
    {
        HindiVocabulary vocabulary;
        for (const KeywordGroup* group : allKeywordGroups())
            for (const Keyword& keyword : *group) {
                const std::string_view text = keyword.text;
                std::size_t start = 0;
                while (start <= text.size()) {
                    std::size_t end = text.find(' ', start);
                    if (end == std::string_view::npos) end = text.size();
                    const std::string_view word = text.substr(start, end - start);
                    if (isDevanagariWord(word)) vocabulary.words.emplace_back(word);
                    start = end + 1;
                }
            }
        std::sort(vocabulary.words.begin(), vocabulary.words.end());
        vocabulary.words.erase(
            std::unique(vocabulary.words.begin(), vocabulary.words.end()), vocabulary.words.end());
        return vocabulary;
    }

    const HindiVocabulary& hindiVocabulary()
    {
        static const HindiVocabulary vocabulary = buildHindiVocabulary();
        return vocabulary;
    }

} // namespace

std::optional<std::string_view> devanagariCorrectionOf(std::string_view word)
{
    if (!isDevanagariWord(word) || lengthOf(word) < 3) return std::nullopt;
    const HindiVocabulary& vocabulary = hindiVocabulary();
    if (vocabulary.knows(word)) return std::nullopt;
    if (std::find(std::begin(CommonHindiWords), std::end(CommonHindiWords), word)
        != std::end(CommonHindiWords))
        return std::nullopt;
    std::optional<std::string_view> found;
    // The words are sorted by their bytes: those that share the first letter
    // (no slip changes it) stand together.
    const std::string_view first = unit(word, 0);
    const auto from = std::lower_bound(vocabulary.words.begin(), vocabulary.words.end(), first,
        [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
    for (auto it = from; it != vocabulary.words.end() && unit(*it, 0) == first; ++it) {
        const std::string& target = *it;
        const std::size_t apart = target.size() > word.size() ? target.size() - word.size()
                                                              : word.size() - target.size();
        if (apart > Width || !slipOf(word, target)) continue;
        if (found) return std::nullopt; // two words equally near
        found = target;
    }
    return found;
}

} // namespace velari::assistant
