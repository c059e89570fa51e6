/*
 * Recognises the question of how to read a kundli and answers it with a short guide. The guide
 * joins fixed text on the chart layouts and the order of study with lines worked out from the
 * user's own chart: the Lagna and its lord, then the Moon. Those lines turn ecliptic longitudes
 * into sign and nakshatra indices that start at 0, while houses are counted from 1.
 * asksHowToReadAKundli expects text that is already normalised.
 */
#include "assistant/answers/kundli_reading_answer.h"

#include "assistant/answers/answer_text.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <cmath>

namespace velari::assistant {

namespace {

    // clang-format off
    constexpr std::array<std::string_view, 4> HowWords { "how", "kaise", "kese", "कैसे" };
    constexpr std::array<std::string_view, 8> ChartWords { "kundli", "kundali", "kundlee",
        "chart", "horoscope", "janam patri", "कुंडली", "कुण्डली" };
    // The stems of reading and understanding; the Hindi verbs take many
    // endings ("padhe", "padhen", "पढ़ें", "समझूँ").
    constexpr std::array<std::string_view, 9> ReadStems { "read", "interpret", "understand",
        "padh", "parh", "samajh", "samjh", "पढ़", "समझ" };
    // A question about another drawing has a guide of its own ("how to read
    // the navamsa chart").
    constexpr std::array<std::string_view, 8> OtherCharts { "navamsa", "navamsha", "d9",
        "dasha", "varga", "transit", "panchang", "नवांश" };
    // clang-format on

    bool namesAnyWord(std::string_view text, std::span<const std::string_view> words)
    {
        return containsAnyKeyword(text, words);
    }

    // Looks for the stem anywhere in the text, so "padh" also finds "padhe" and "padhen". The
    // search is case-sensitive and the stems are in lower case, so the text must be too.
    bool holdsAnyStem(std::string_view text, std::span<const std::string_view> words)
    {
        for (const std::string_view word : words)
            if (text.find(word) != std::string_view::npos) return true;
        return false;
    }

    // Maps a longitude to a sign index from 0 to 11, 30 degrees to a sign: 95 gives floor(3.17) =
    // 3, and 360 wraps to 0.
    int readingSign(double longitudeDeg)
    {
        // floor rounds downwards where a bare cast would round towards zero: -10 degrees becomes
        // -1, and the next line turns that into 11, the last sign. The remainder of a negative
        // number is negative in C++, hence that correction.
        const int sign = static_cast<int>(std::floor(longitudeDeg / 30.0)) % 12;
        return sign < 0 ? sign + 12 : sign;
    }

    // Works like readingSign with 27 parts of 40/3 degrees (13°20') each: 95 degrees gives
    // floor(7.125) = 7. The result is always a valid index from 0 to 26 for a finite longitude of
    // ordinary size.
    int readingNakshatra(double longitudeDeg)
    {
        const int index = static_cast<int>(std::floor(longitudeDeg / (40.0 / 3.0))) % 27;
        return index < 0 ? index + 27 : index;
    }

    // Needs an index from 0 to 11, as readingSign returns it; the array access does not check the
    // range.
    std::string readingSignName(int sign)
    {
        return std::string(engine::SignNames[static_cast<std::size_t>(sign)]);
    }

    std::string lagnaLine(const engine::VedicChart& chart)
    {
        const int sign = readingSign(chart.houses.ascendant);
        const engine::Planet lord = answer_text::signLord(sign);
        std::string line = "Your Lagna is " + readingSignName(sign) + ", house 1, ruled by "
            + std::string(engine::displayName(lord));
        // If the chart has no entry for the lord, only this clause is dropped and the sentence
        // still closes properly with the text below.
        if (const auto* entry = chart.planetEntry(lord))
            line += ", who sits in house " + std::to_string(entry->house) + " ("
                + answer_text::signOf(entry->longitude()) + ")";
        return line
            + ". The Lagna describes the body, temperament and how you meet life; the house its "
              "lord sits in is where much of your life's effort goes.";
    }

    // Returns an empty string when the chart has no Moon entry, and the caller then leaves out the
    // whole bullet.
    std::string moonLine(const engine::VedicChart& chart)
    {
        const auto* moon = chart.planetEntry(engine::Planet::moon);
        if (moon == nullptr) return {};
        return "Your Moon is in " + answer_text::signOf(moon->longitude()) + ", house "
            + std::to_string(moon->house) + ", in "
            + std::string(engine::NakshatraNames[readingNakshatra(moon->longitude())])
            + " nakshatra. The Moon's sign is your rashi (the mind and feelings), and its "
              "nakshatra starts your Vimshottari dasha.";
    }

} // namespace

// All four tests must agree. "how to read my kundli" has a how word, a chart word and a reading
// stem and names no other chart, so it passes; adding "navamsa" makes it fail and leaves the
// question to another answer.
bool asksHowToReadAKundli(std::string_view normalised)
{
    return namesAnyWord(normalised, HowWords) && namesAnyWord(normalised, ChartWords)
        && holdsAnyStem(normalised, ReadStems) && !namesAnyWord(normalised, OtherCharts);
}

std::string answerHowToReadKundli(
    const GuruChartContext& context, engine::InterpretationLocale locale)
{
    const engine::VedicChart& chart = context.chart;
    const std::string where = "How to read your kundli\n"
                              "Where things are\n"
                              "• North Indian chart: the top middle diamond is house 1, the "
                              "Lagna; the houses run anticlockwise from it, and the number in "
                              "each house is its sign (1 Aries … 12 Pisces).\n"
                              "• South Indian chart: each sign keeps its box (Pisces top left, "
                              "then clockwise); the Lagna's box is marked, and the houses count "
                              "clockwise from it.\n"
                              "• A planet's house is counted from the Lagna: the house it sits in "
                              "is the part of life it works on.";
    // This is the only block of the guide that depends on the chart. The Lagna line is always
    // there, so the heading never stands alone even without a Moon line.
    std::string own = "In this chart\n• " + lagnaLine(chart);
    if (const std::string moon = moonLine(chart); !moon.empty()) own += "\n• " + moon;
    const std::string first
        = "What to look at first\n"
          "1. The Lagna and its lord (above).\n"
          "2. The Moon's sign, house and nakshatra (above).\n"
          "3. The houses: 1 self, 2 family and wealth, 3 courage and siblings, 4 home and "
          "mother, 5 children and learning, 6 health and rivals, 7 marriage and partners, 8 "
          "change and longevity, 9 fortune and dharma, 10 career, 11 gains, 12 expenses and "
          "release.\n"
          "4. Each planet's sign: exalted, own sign or debilitated changes how it gives its "
          "results.\n"
          "5. The running dasha: whose chapter of life you are in now.";
    // The order matters to the reader: the third block points back with "above" to the Lagna and
    // Moon lines in the second.
    return composeReply(chartIntro(context.profile.name, locale),
        { where, own, first,
            "Ask \"What is my current dasha?\" or \"Explain lagna\" next, or open the chart "
            "screen for the drawing." });
}

} // namespace velari::assistant
