#pragma once

#include "assistant/intent_table.h"
#include "assistant/intent_types.h"
#include "assistant/query_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The assistant's whole vocabulary for recognising questions, as the parser
// reads it: the keyword groups and the rules the intents' phrasings make of
// them. Built once on first use, never changed, safe to read from any
// thread.
namespace velari::assistant {

// One keyword with what its test needs, worked out once.
struct Keyword {
    std::string text; // lower case, UTF-8
    int length = 0; // UTF-16 code units
    bool wholeWord = false; // a short Latin keyword
    // A Devanagari keyword without its blanks: a compound is one word
    // written with or without the space ("राहु काल", "राहुकाल"). Empty for
    // Latin keywords.
    std::string compact;
    // What the quick test of whether a question can hold it looks up, read
    // once: its byte pairs and, for a Devanagari keyword, its letter pairs.
    BytePairs::Probe probe;
    std::vector<std::uint16_t> letterPairs;
};

using KeywordGroup = std::vector<Keyword>;

// One phrasing of an intent (its entry in assistant/intents/), as the parser
// scores it: it matches when each group has a keyword in the text. `slotKey`
// names the one slot the rule is about.
struct IntentRule {
    ChatIntentType intent = ChatIntentType::fallback;
    int priority = 0;
    std::vector<const KeywordGroup*> keywordGroups;
    std::optional<std::string> slotKey;
};

// The keyword groups the rules and the answers share, by name.
struct KeywordGroups {
    KeywordGroup possessiveWords, followUpWords, prashnaWords, sadeSatiWhenWords, whenWords,
        dashaWords, festivalWords, panchangWords, todayWords, compatibilityWords,
        marriageMuhurtaWords, numerologyWords, dateWords, sadeSatiWords, vargaWords, gemstoneWords,
        dayTimingWords, lalKitabWords, strengthWords, dashaTimelineWords, varshaphalWords,
        yoginiWords, jaiminiWords, avakhadaWords, muhurtaScanWords, ashtakvargaWords, kpWords,
        yearWords, forecastWords, monthWords, remedyWords, chartRemedyWords, runningWords,
        weekWords, transitWords, summaryWords, moonSignWords, placementWords, outlookWords,
        doshaWords, yogaWords, nakshatraWords, explainWords, howToWords, auspiciousWords,
        weekdayWords, eventWords;
    // The keys of the slot tables, in table order.
    KeywordGroup doshaKeys, planetKeys, lifeAreaKeys, yogaKeys;
};

[[nodiscard]] const KeywordGroups& keywordGroups();

// The group a phrasing names: the named group of a vocabulary list or of a
// slot table's keys; a list an intent keeps of its own is built once, the
// first time it is asked for, and the same group is given after.
[[nodiscard]] const KeywordGroup& keywordGroupOf(const WordGroup& words);

// The phrasings of every intent in evaluation order (their ranks); among
// equal scores the earlier wins.
[[nodiscard]] const std::vector<IntentRule>& intentRules();

// The text without its blanks, as compact keywords are looked for.
[[nodiscard]] std::string compactText(std::string_view normalised);

// True when a keyword of the group is in the normalised text.
[[nodiscard]] bool groupMatches(const KeywordGroup& group, std::string_view normalised);

[[nodiscard]] bool ruleMatches(const IntentRule& rule, std::string_view normalised);

// 0 when the rule does not match; else its priority plus the length of every
// keyword of every group found in the text (a keyword in two groups counts
// twice, overlapping keywords each count).
[[nodiscard]] int ruleScore(const IntentRule& rule, std::string_view normalised);

// The keywords of the rule's groups found in the normalised text, group by
// group, whether or not the rule matches as a whole.
[[nodiscard]] std::vector<const Keyword*> keywordsFound(
    const IntentRule& rule, std::string_view normalised);

// ruleScore of every rule of intentRules(), in table order, testing each
// keyword group once however many rules share it. Given the question before
// its spelling corrections, a keyword found only through one scores one less.
[[nodiscard]] std::vector<int> ruleScores(
    std::string_view normalised, std::string_view uncorrected = {});

// Every keyword group of the vocabulary and the rules, each once.
[[nodiscard]] std::vector<const KeywordGroup*> allKeywordGroups();

} // namespace velari::assistant
