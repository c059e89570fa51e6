/*
 * Reduces a UTF-8 text to the plain lowercase letters a to z, so that accented and plain spellings
 * of a name give the same letters. latinLetters decodes one code point at a time and appends its
 * base letters. Digits, spaces, punctuation, other scripts and malformed bytes add nothing, so the
 * result may be empty.
 */
#include "engine/numerology/latin_letters.h"

#include <array>
#include <cstdint>
#include <optional>

namespace velari::engine {

namespace {

    // The base letter of each code point of a block, '.' for none; rows
    // printed by tools/latin_letters/generate.py from the Unicode
    // decompositions.
    struct BaseLetterBlock {
        char32_t first;
        // Indexed by the distance from `first`: é is U+00E9, 41 places after U+00C0, and finds
        // 'e'.
        std::string_view letters;
    };

    constexpr std::array<BaseLetterBlock, 2> BaseLetterBlocks { {
        // Latin-1 Supplement from U+00C0, Latin Extended-A and B
        { 0x00C0,
            "aaaaaa.ceeeeiiii.nooooo..uuuuy..aaaaaa.ceeeeiiii.nooooo..uuuuy.y"
            "aaaaaaccccccccdd..eeeeeeeeeegggggggghh..iiiiiiiii...jjkk.lllllll"
            "l..nnnnnnn..oooooo..rrrrrrsssssssstttt..uuuuuuuuuuuuwwyyyzzzzzzs"
            "................................oo.............uu..............."
            ".............aaiioouuuuuuuuuu.aaaa....ggkkoooo..j...gg..nnaa...."
            "aaaaeeeeiiiioooorrrruuuusstt..hh......aaeeooooooooyy............"
            "................" },
        // Latin Extended Additional (also the Indic transliteration letters)
        { 0x1E00,
            "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"
            "mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"
            "wwwwwwwwwwxxxxyyzzzzzzhtwyas....aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"
            "eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy......" },
    } };
    // A character lost or added in the rows would shift the letters after it, so the length is
    // checked against the range of the block. A wrong letter of the right length would pass.
    static_assert(BaseLetterBlocks[0].letters.size() == 0x0250 - 0x00C0);
    static_assert(BaseLetterBlocks[1].letters.size() == 0x1F00 - 0x1E00);

    // Letters Unicode does not decompose: strokes, the dotless i, ligatures.
    struct SpelledLetter {
        char32_t codePoint;
        std::string_view letters;
    };

    constexpr std::array<SpelledLetter, 17> SpelledLetters { {
        { 0x00C6, "ae" },
        { 0x00E6, "ae" },
        { 0x00D8, "o" },
        { 0x00F8, "o" },
        { 0x00DF, "ss" },
        { 0x0110, "d" },
        { 0x0111, "d" },
        { 0x0126, "h" },
        { 0x0127, "h" },
        { 0x0131, "i" },
        { 0x0132, "ij" },
        { 0x0133, "ij" },
        { 0x0141, "l" },
        { 0x0142, "l" },
        { 0x0152, "oe" },
        { 0x0153, "oe" },
        { 0x1E9E, "ss" },
    } };

    // The next code point of the text from `pos`, which moves past it; none
    // for a malformed or overlong sequence, of which one byte is skipped.
    std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos)
    {
        // The cast matters where char is signed, since a byte such as 0xC3 would otherwise be
        // negative and pass for ASCII. The caller must ensure that pos is inside the text.
        const auto lead = static_cast<unsigned char>(text[pos++]);
        if (lead < 0x80) return lead;
        int extra = 0;
        char32_t cp = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused before its bytes are read.
        if (pos + extra > text.size()) return std::nullopt;
        for (int i = 0; i < extra; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each following byte adds six bits: for é (C3 A9) the lead leaves 3, and 3 * 64 +
            // 0x29 is 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        // Indexed by the number of extra bytes, this refuses a value written longer than needed:
        // C0 80 decodes to 0, below 0x80.
        constexpr std::array<char32_t, 4> smallest { 0, 0x80, 0x800, 0x10000 };
        if (cp < smallest[extra] || cp > 0x10FFFF) return std::nullopt;
        // pos moves over the extra bytes only once they are all accepted; after a failure the next
        // call starts right behind the lead byte.
        pos += extra;
        return cp;
    }

    void appendBaseLetters(char32_t cp, std::string& out)
    {
        if (cp < 0x80) {
            const char c = static_cast<char>(cp);
            if (c >= 'a' && c <= 'z')
                out += c;
            else if (c >= 'A' && c <= 'Z')
                out += static_cast<char>(c - 'A' + 'a');
            return;
        }
        // The spelled letters must be searched first, since the blocks hold '.' at their places
        // and would drop them.
        for (const auto& spelled : SpelledLetters)
            if (spelled.codePoint == cp) {
                out += spelled.letters;
                return;
            }
        for (const auto& block : BaseLetterBlocks)
            if (cp >= block.first && cp < block.first + block.letters.size()) {
                const char letter = block.letters[cp - block.first];
                if (letter != '.') out += letter;
                return;
            }
    }

} // namespace

std::string latinLetters(std::string_view utf8)
{
    std::string out;
    std::size_t pos = 0;
    // Each call consumes at least one byte, so the loop ends on malformed text too. A combining
    // accent adds nothing, so "e" followed by U+0301 gives "e", just like é.
    while (pos < utf8.size())
        if (const auto cp = nextCodePoint(utf8, pos)) appendBaseLetters(*cp, out);
    return out;
}

} // namespace velari::engine
