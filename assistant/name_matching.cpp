/*
 * Turns names into keys that can be compared as plain text. nameKey normalises the name and goes
 * through it word by word: a word with any Devanagari is read out by latinOfDevanagari, another
 * keeps its Latin letters and digits, and both end in folded, where the two scripts meet.
 * soundsWithin builds the keys of both names through keyWords and looks for one as a run of words
 * in the other. The functions share no state.
 */
#include "assistant/name_matching.h"

#include "assistant/query_text.h"

#include <QString>

#include <vector>

namespace velari::assistant {

namespace {

    // One written syllable of a Devanagari word: a consonant (or none) and
    // its vowel. `inherent` marks the vowel no sign writes, which Hindi
    // often leaves unspoken.
    struct Syllable {
        std::string consonant;
        std::string vowel;
        bool inherent = false;
        bool cluster = false; // the consonant joins the next (a virama)
    };

    // The consonants U+0915..U+0939 in Latin letters, in code point order.
    constexpr const char* Consonants[] = { "k", "kh", "g", "gh", "n", "ch", "chh", "j", "jh", "n",
        "t", "th", "d", "dh", "n", "t", "th", "d", "dh", "n", "n", "p", "ph", "b", "bh", "m", "y",
        "r", "r", "l", "l", "l", "v", "sh", "sh", "s", "h" };

    // A standalone vowel letter and its sign give the same reading; nullptr means the code point
    // is no vowel known here. Long "aa", "ii" and "uu" are shortened later, in folded.
    const char* vowelOf(char32_t cp)
    {
        switch (cp) {
        case 0x0905:
            return "a";
        case 0x0906:
        case 0x093E:
            return "aa";
        case 0x0907:
        case 0x093F:
            return "i";
        case 0x0908:
        case 0x0940:
            return "ii";
        case 0x0909:
        case 0x0941:
            return "u";
        case 0x090A:
        case 0x0942:
            return "uu";
        case 0x090B:
        case 0x0943:
            return "ri";
        case 0x090F:
        case 0x0947:
        case 0x0945:
        case 0x090D:
            return "e";
        case 0x0910:
        case 0x0948:
            return "ai";
        case 0x0913:
        case 0x094B:
        case 0x0949:
        case 0x0911:
            return "o";
        case 0x0914:
        case 0x094C:
            return "au";
        default:
            return nullptr;
        }
    }

    bool isIndependentVowel(char32_t cp)
    {
        return cp >= 0x0904 && cp <= 0x0914;
    }

    // A nukta turns a consonant into the sound Urdu and Persian names have.
    void addNukta(Syllable& syllable)
    {
        if (syllable.consonant == "j")
            syllable.consonant = "z";
        else if (syllable.consonant == "ph")
            syllable.consonant = "f";
        else if (syllable.consonant == "d")
            syllable.consonant = "r";
        else if (syllable.consonant == "dh")
            syllable.consonant = "rh";
    }

    std::vector<Syllable> syllablesOf(const std::u32string& word)
    {
        std::vector<Syllable> out;
        for (const char32_t cp : word) {
            if (cp >= 0x0915 && cp <= 0x0939) {
                // A consonant is taken with its "a" until a later sign replaces or clears it;
                // inherent records that the "a" is still only assumed.
                out.push_back({ Consonants[cp - 0x0915], "a", true, false });
            } else if (cp == 0x093C) { // nukta
                if (!out.empty()) addNukta(out.back());
            } else if (cp == 0x094D) { // virama
                if (!out.empty()) {
                    out.back().vowel.clear();
                    out.back().inherent = false;
                    out.back().cluster = true;
                }
            } else if (cp == 0x0902 || cp == 0x0901) { // anusvara, chandrabindu
                out.push_back({ "n", "", false, false });
            } else if (cp == 0x0903) { // visarga
                out.push_back({ "h", "", false, false });
            } else if (const char* vowel = vowelOf(cp)) {
                // A sign may replace only an assumed "a". A standalone vowel, or a sign with no
                // consonant waiting for one, opens its own syllable, so no vowel already written
                // is overwritten.
                if (isIndependentVowel(cp) || out.empty() || out.back().consonant.empty()
                    || !out.back().inherent)
                    out.push_back({ "", vowel, false, false });
                else {
                    out.back().vowel = vowel;
                    out.back().inherent = false;
                }
            } else if (cp < 0x80) {
                out.push_back({ std::string(1, static_cast<char>(cp)), "", false, false });
            }
        }
        return out;
    }

    bool sounded(const Syllable& syllable)
    {
        return !syllable.vowel.empty();
    }

    // The unspoken inherent vowels: the last one of a word unless a cluster
    // comes before it ("मित्र" keeps it), and one between a sounded syllable
    // and a consonant with its vowel ("मेहता" is "mehta"), right to left.
    void dropUnspokenVowels(std::vector<Syllable>& word)
    {
        // "अनवर" reads a-na-va-ra. The last "a" goes first, so "va" has no sounded syllable after
        // it and keeps its vowel; then "na" loses its own, which gives "anvar".
        const std::size_t n = word.size();
        if (n >= 2 && word[n - 1].inherent && !word[n - 2].cluster) word[n - 1].vowel.clear();
        // Starting at the last but one and stopping at 1 keeps both neighbours in range; a word
        // under two syllables starts at 0 and skips the loop.
        for (std::size_t i = n >= 2 ? n - 2 : 0; i >= 1 && i < n; --i) {
            Syllable& here = word[i];
            if (!here.inherent || here.vowel.empty()) continue;
            const Syllable& before = word[i - 1];
            const Syllable& after = word[i + 1];
            if (sounded(before) && !before.cluster && !after.consonant.empty() && sounded(after))
                here.vowel.clear();
        }
    }

    std::string latinOfDevanagari(const std::u32string& word)
    {
        std::vector<Syllable> syllables = syllablesOf(word);
        dropUnspokenVowels(syllables);
        std::string out;
        for (const Syllable& syllable : syllables)
            out += syllable.consonant + syllable.vowel;
        return out;
    }

    // "s" is here for "sh". An "h" after a letter not listed is a sound of its own and stays, as
    // in "mehta".
    bool takesAspirate(char c)
    {
        return c == 'k' || c == 'g' || c == 'c' || c == 'j' || c == 't' || c == 'd' || c == 'p'
            || c == 'b' || c == 's';
    }

    // The spellings of one Latin name folded together.
    std::string folded(std::string_view latin)
    {
        std::string out;
        for (std::size_t i = 0; i < latin.size(); ++i) {
            char c = latin[i];
            const char next = i + 1 < latin.size() ? latin[i + 1] : '\0';
            // The pair must be read before a single "e" turns into "a" below: "Reena" becomes
            // "rina", as "riinaa" from "रीना" does, while "Verma" becomes "varma".
            if (c == 'e' && next == 'e') { // "ee" as "i"
                c = 'i';
                ++i;
            } else if (c == 'o' && next == 'o') { // "oo" as "u"
                c = 'u';
                ++i;
            }
            if (c == 'h' && !out.empty() && takesAspirate(out.back())) continue;
            if (c == 'w') c = 'v';
            if (c == 'q') c = 'k';
            if (c == 'e') c = 'a';
            // An anusvara is read as "n" whatever follows it, so "Ambika" has to become "anbika"
            // to meet "अंबिका".
            if (c == 'm' && (next == 'b' || next == 'p')) c = 'n';
            // Compares after the replacements, so "ae" ends as one "a"; this also shortens the
            // doubled vowels of the Devanagari reading.
            if (!out.empty() && out.back() == c) continue;
            out.push_back(c);
        }
        return out;
    }

    std::vector<std::string> keyWords(std::string_view name)
    {
        std::vector<std::string> words;
        for (const auto& word :
            QString::fromStdString(nameKey(name)).split(u' ', Qt::SkipEmptyParts))
            words.push_back(word.toStdString());
        return words;
    }

} // namespace

std::string nameKey(std::string_view name)
{
    // Lowercasing has to come first: the Latin branch below keeps only a to z and digits and would
    // drop capitals. Punctuation such as "." becomes a blank, so "R.Verma" gives two words.
    const QString text = QString::fromStdString(normaliseQuery(name));
    std::string key;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const std::u32string letters = word.toStdU32String();
        std::string latin;
        bool devanagari = false;
        for (const char32_t cp : letters)
            devanagari = devanagari || (cp >= 0x0900 && cp <= 0x097F);
        if (devanagari) {
            latin = latinOfDevanagari(letters);
        } else {
            for (const char32_t cp : letters)
                if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9'))
                    latin.push_back(static_cast<char>(cp));
        }
        const std::string wordKey = folded(latin);
        // A word of signs alone, such as "-", leaves nothing and must not add a second blank.
        if (wordKey.empty()) continue;
        if (!key.empty()) key.push_back(' ');
        key += wordKey;
    }
    return key;
}

bool soundsWithin(std::string_view part, std::string_view whole)
{
    const std::vector<std::string> wanted = keyWords(part);
    const std::vector<std::string> words = keyWords(whole);
    // Without the first test an empty key would match at once, since the inner loop would have
    // nothing to compare.
    if (wanted.empty() || wanted.size() > words.size()) return false;
    for (std::size_t start = 0; start + wanted.size() <= words.size(); ++start) {
        bool all = true;
        // Whole words must be equal and adjacent: "Asha Verma" ("asa varma") is not found in "Asha
        // Devi Verma" ("asa davi varma").
        for (std::size_t i = 0; i < wanted.size() && all; ++i)
            all = words[start + i] == wanted[i];
        if (all) return true;
    }
    return false;
}

} // namespace velari::assistant
