#include "engine/numerology/latin_letters.h"

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

struct LettersCase {
    const char* text;
    const char* letters;
};

constexpr LettersCase LettersCases[] = {
    { "Anna", "anna" }, { "Mary-Jane O'Neil", "maryjaneoneil" }, { "José Muñoz", "josemunoz" },
    { "Ånäs Çelik", "anascelik" },
    { "Kṛṣṇa Śarmā", "krsnasarma" }, // the Sanskrit transliteration letters
    { "Straße", "strasse" }, { "Æsop Œuvre", "aesopoeuvre" },
    { "Łukasz Đorđe Øster", "lukaszdordeoster" },
    { "e\xcc\x81te", "ete" }, // e + combining acute: the mark is dropped
    { "राम", "" }, { "Anna राम 42", "anna" }, { "", "" }, { "2024 — ★", "" },
    { "A\xff\xc3z\xe2\x82", "az" }, // stray and truncated bytes are skipped
    { "\xc0\xa1x", "x" }, // an overlong encoding is not a letter
};

} // namespace

TEST(LatinLetters, AccentedLettersCountAsTheirBaseLetters)
{
    for (const auto& c : LettersCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(latinLetters(c.text), c.letters);
    }
}
