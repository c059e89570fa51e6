// The intent parser on a 200-character question, beside a baseline that only
// lower-cases and splits the same text into words: the parse must stay
// under 100 µs, its patterns compiled once.

#include "assistant/intent_parser.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace velari;

// Exactly 200 characters of a long, mixed question that many rules match.
std::string longQuestion()
{
    std::string text = "Namaste guru ji, when does my Saturn mahadasha change, will Jupiter enter "
                       "my 7th house next year, is my marriage outlook good and what remedies for "
                       "manglik dosha should I do tomorrow? Aaj";
    text.resize(200, ' ');
    text.back() = '?';
    return text;
}

// About 200 characters (code points) of a Devanagari question with slips
// in it ("विवहा", "कैरियर", "शादि"), which each go through the spelling
// correction of Hindi words.
std::string longHindiQuestion()
{
    return "नमस्ते गुरु जी, मेरी विवहा कब होगी, मेरा कैरियर इस साल कैसा रहेगा, क्या मेरी साढ़े "
           "साती चल रही है, शनि अभी कहाँ है, मंगल दोष के उपाय बताइए और कल का पंचांग क्या है? "
           "मेरी शादि के लिए शुभ मुहूर्त कब है?";
}

void lowerAndSplit(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        std::string lowered = text;
        for (char& c : lowered)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::vector<std::string> words;
        std::string word;
        for (const char c : lowered) {
            if (c == ' ') {
                if (!word.empty()) words.push_back(std::move(word));
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        if (!word.empty()) words.push_back(std::move(word));
        benchmark::DoNotOptimize(words);
    }
}

void baselineLowerAndSplit(benchmark::State& state)
{
    lowerAndSplit(state, longQuestion());
}
BENCHMARK(baselineLowerAndSplit);

void baselineLowerAndSplitHindi(benchmark::State& state)
{
    lowerAndSplit(state, longHindiQuestion());
}
BENCHMARK(baselineLowerAndSplitHindi);

void parse200(benchmark::State& state)
{
    const assistant::GuruIntentParser parser(
        app::Clock::fixedAt(engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 })));
    const std::string text = longQuestion();
    (void)parser.parse(text); // the rule table and the patterns are built once
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(text));
}
BENCHMARK(parse200);

void parse200Hindi(benchmark::State& state)
{
    const assistant::GuruIntentParser parser(
        app::Clock::fixedAt(engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 })));
    const std::string text = longHindiQuestion();
    (void)parser.parse(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(text));
}
BENCHMARK(parse200Hindi);

} // namespace

// Each parse against its baseline in turn (goal: the parse under 100 us).
int main(int argc, char** argv)
{
    return velari::bench::runWithRatios(argc, argv, 5,
        { { "parse200", "baselineLowerAndSplit" },
            { "parse200Hindi", "baselineLowerAndSplitHindi" } });
}
