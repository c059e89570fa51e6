#include "assistant/intent_parser.h"

#include "assistant/answers/kundli_reading_answer.h"
#include "assistant/intent_rules.h"
#include "assistant/query_text.h"
#include "assistant/question_reading.h"
#include "assistant/slot_extraction.h"
#include "assistant/term_lookup.h"

#include <algorithm>
#include <array>

namespace velari::assistant {

namespace {

    struct Candidate {
        const IntentRule* rule = nullptr;
        int score = 0;
        SlotMap found;
    };

    bool hasGroup(const IntentRule& rule, const KeywordGroup& group)
    {
        return std::find(rule.keywordGroups.begin(), rule.keywordGroups.end(), &group)
            != rule.keywordGroups.end();
    }

    // A summary row that matched only on words that merely name the chart
    // ("Yogas in my chart") gives way to any other chart question.
    bool onlyNamesTheChart(std::string_view normalised)
    {
        static constexpr std::array<std::string_view, 8> ChartNames { "my chart", "my kundli",
            "birth chart", "कुंडली", "meri kundli", "mera kundli", "meri kundali", "कुण्डली" };
        for (const auto& keyword : keywordGroups().summaryWords) {
            if (!containsKeyword(normalised, keyword.text)) continue;
            if (std::find(ChartNames.begin(), ChartNames.end(), keyword.text) == ChartNames.end())
                return false;
        }
        return true;
    }

    void dropChartNameSummaries(std::vector<Candidate>& candidates, std::string_view normalised)
    {
        const bool otherChartQuestion
            = std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) {
                  return c.rule->intent != ChatIntentType::myChartSummary
                      && requiresChart(c.rule->intent);
              });
        if (!otherChartQuestion || !onlyNamesTheChart(normalised)) return;
        std::erase_if(candidates,
            [](const Candidate& c) { return c.rule->intent == ChatIntentType::myChartSummary; });
    }

    void overlay(SlotMap& found, const SlotMap& over)
    {
        for (const auto& [name, value] : over) {
            auto it = std::find_if(
                found.begin(), found.end(), [&](const auto& entry) { return entry.first == name; });
            if (it != found.end())
                it->second = value;
            else
                found.emplace_back(name, value);
        }
    }

    // "What is Shadbala?" asks for the term, not for the chart's Shadbala,
    // and "What is tithi?" not for today's tithi, when the term has an entry
    // or the dosha a knowledge entry. A day named keeps the day's answer.
    std::optional<int> termQuestionScore(const Candidate& winner, const SlotMap& found,
        const std::vector<Candidate>& candidates, std::string_view normalised)
    {
        const auto& groups = keywordGroups();
        if (!groupMatches(groups.explainWords, normalised)) return std::nullopt;
        if (hasGroup(*winner.rule, groups.possessiveWords)) return std::nullopt;
        const auto intent = winner.rule->intent;
        if (intent == ChatIntentType::followUp || intent == ChatIntentType::guideTopic)
            return std::nullopt;
        if (!requiresChart(intent) && intent != ChatIntentType::myNumerology
            && groupMatches(groups.todayWords, normalised))
            return std::nullopt;
        const IntentMatch merged { intent, found, winner.score };
        if (!requiresChart(intent) && intent != ChatIntentType::myNumerology
            && merged.hasSlot(slot_name::day))
            return std::nullopt;
        const auto term = merged.slot(slot_name::term);
        const auto dosha = merged.slot(slot_name::dosha);
        const bool known = (term && explainsTerm(*term)) || (dosha && hasDoshaKnowledge(*dosha));
        if (!known) return std::nullopt;
        for (const auto& candidate : candidates)
            if (candidate.rule->intent == ChatIntentType::explainTerm) return candidate.score;
        return std::nullopt;
    }

    bool containsNone(std::string_view normalised, std::span<const std::string_view> words)
    {
        return !containsAnyKeyword(normalised, words);
    }

    // "When will I marry" asks for a life event's time; "when is my marriage
    // muhurta" for the muhurta days, and "when does Jupiter enter my house of
    // marriage" for a transit.
    void dropEventTimingOfOtherQuestions(
        std::vector<Candidate>& candidates, std::string_view normalised, const SlotMap& found)
    {
        static constexpr std::array<std::string_view, 9> Muhurta { "muhurta", "muhurat", "मुहूर्त",
            "date", "dates", "तारीख", "तिथि", "tarikh", "best day" };
        const IntentMatch probe { ChatIntentType::fallback, found, 0 };
        if (!probe.hasSlot(slot_name::planet) && containsNone(normalised, Muhurta)) return;
        std::erase_if(candidates, [](const Candidate& c) {
            return c.rule->slotKey && *c.rule->slotKey == slot_name::event;
        });
    }

    // A Prashna is cast only when the question asks for one.
    bool asksForPrashna(std::string_view normalised)
    {
        static constexpr std::array<std::string_view, 4> Words { "prashna", "horary", "प्रश्न",
            "prashn" };
        return containsAnyKeyword(normalised, Words);
    }

    // A question that names a dosha is about the chart's doshas, not a
    // Prashna, a planet or a transit ("Do I have guru chandal dosha?",
    // "क्या मैं मांगलिक हूँ?").
    bool namesADoshaOfTheChart(ChatIntentType intent, const IntentMatch& merged)
    {
        if (!merged.hasSlot(slot_name::dosha)) return false;
        return intent == ChatIntentType::prashnaQuestion
            || intent == ChatIntentType::planetPlacement
            || intent == ChatIntentType::myTransitTimeline
            || intent == ChatIntentType::myPlanetStrength;
    }

    // The slots of the corrected question, but a partner's name as it was
    // typed: a name is no misspelt keyword ("Karan" is not "karana").
    SlotMap slotsOf(const ReadQuestion& read, std::string_view typed, const engine::CivilDate& date)
    {
        SlotMap found = extractSlots(read.text, typed, date);
        std::erase_if(found, [](const auto& slot) { return slot.first == slot_name::partnerHint; });
        if (auto hint = partnerHintSlot(read.spelt))
            found.emplace_back(slot_name::partnerHint, std::move(*hint));
        return found;
    }

    // "Remedy for weak Saturn" asks for Saturn's remedies, not its strength.
    bool asksRemedyOfAPlanet(
        ChatIntentType intent, const IntentMatch& merged, std::string_view normalised)
    {
        return intent == ChatIntentType::myPlanetStrength && merged.hasSlot(slot_name::planet)
            && groupMatches(keywordGroups().remedyWords, normalised);
    }

} // namespace

GuruIntentParser::GuruIntentParser(app::Clock clock, TodayOf todayOf)
    : m_clock(std::move(clock))
    , m_todayOf(std::move(todayOf))
{
}

engine::CivilDate GuruIntentParser::today() const
{
    const engine::Instant now = m_clock.now();
    return m_todayOf ? m_todayOf(now) : engine::civilUtcOf(now).date();
}

bool isSadeSatiTimelineQuery(std::string_view normalised)
{
    static constexpr std::array<std::string_view, 3> SadeSati { "sade sati", "sadesati", "साढ़े" };
    static constexpr std::array<std::string_view, 7> When { "when", "end", "start", "until",
        "timeline", "kab", "khatam" };
    return containsAnyKeyword(normalised, SadeSati) && containsAnyKeyword(normalised, When);
}

std::optional<IntentMatch> fallbackIntent(
    std::string_view normalised, std::string_view typed, const engine::CivilDate& today)
{
    SlotMap found = extractSlots(normalised, typed, today);
    const IntentMatch probe { ChatIntentType::fallback, found, 0 };
    if (probe.hasSlot(slot_name::dosha))
        return IntentMatch { ChatIntentType::explainTerm, std::move(found), 10 };
    if (!probe.hasSlot(slot_name::planet)) return std::nullopt;
    static constexpr std::array<std::string_view, 4> Moving { "when", "transit", "enter", "leave" };
    if (containsNone(normalised, Moving))
        return IntentMatch { ChatIntentType::planetPlacement, std::move(found), 10 };
    return IntentMatch { ChatIntentType::myTransitTimeline, std::move(found), 12 };
}

IntentParseResult GuruIntentParser::parse(std::string_view text) const
{
    return parse(text, today());
}

IntentParseResult GuruIntentParser::parse(
    std::string_view text, const engine::CivilDate& date) const
{
    const ReadQuestion read = readQuestion(text);
    const std::string& normalised = read.text;
    if (normalised.empty()) return {};

    std::optional<SlotMap> allSlots;
    const auto extracted = [&]() -> const SlotMap& {
        if (!allSlots) allSlots = slotsOf(read, text, date);
        return *allSlots;
    };
    // Rules about one slot share its value: each key is read once.
    std::vector<std::pair<std::string_view, std::optional<std::string>>> keyed;
    keyed.reserve(8);
    const auto slotOfKey = [&](const std::string& key) -> const std::optional<std::string>& {
        for (const auto& [name, value] : keyed)
            if (name == key) return value;
        // The table and term slots are among all the slots, found alike.
        static constexpr std::array<std::string_view, 5> AmongAll { slot_name::planet,
            slot_name::dosha, slot_name::lifeArea, slot_name::yoga, slot_name::term };
        if (std::find(AmongAll.begin(), AmongAll.end(), key) == AmongAll.end())
            return keyed.emplace_back(key, slotForKey(key, normalised, text)).second;
        const IntentMatch all { ChatIntentType::fallback, extracted(), 0 };
        return keyed.emplace_back(key, all.slot(key)).second;
    };

    std::vector<Candidate> candidates;
    const auto& rules = intentRules();
    const std::vector<int> scores = ruleScores(normalised, read.spelt);
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const IntentRule& rule = rules[r];
        const int score = scores[r];
        if (score <= 0) continue;
        // A rule about no one slot has all of them, which the winner gets.
        Candidate candidate { &rule, score, {} };
        if (rule.slotKey)
            if (const auto& value = slotOfKey(*rule.slotKey))
                candidate.found.emplace_back(*rule.slotKey, *value);
        candidates.push_back(std::move(candidate));
    }
    dropChartNameSummaries(candidates, normalised);
    dropEventTimingOfOtherQuestions(candidates, normalised, extracted());

    if (candidates.empty()) {
        IntentParseResult result;
        if (asksHowToReadAKundli(normalised)) {
            result.best = IntentMatch { ChatIntentType::guideTopic, extracted(), 0 };
            return result;
        }
        if (auto match = fallbackIntent(normalised, text, date)) result.best = std::move(*match);
        return result;
    }

    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    const Candidate& winner = candidates.front();
    SlotMap found = winner.found;
    overlay(found, extracted());

    ChatIntentType intent = winner.rule->intent;
    int score = winner.score;
    const IntentMatch merged { intent, found, score };
    static constexpr std::array<std::string_view, 6> NotADay { "this month", "monthly",
        "next month", "panchang", "tithi", "festival" };
    const bool explaining = groupMatches(keywordGroups().explainWords, normalised);
    // "How do I read my kundli" asks for the reading guide, not the chart's
    // summary (which "my kundli" alone would give).
    if (intent != ChatIntentType::followUp && asksHowToReadAKundli(normalised)) {
        intent = ChatIntentType::guideTopic;
    } else if (asksForPrashna(normalised) && !explaining) {
        intent = ChatIntentType::prashnaQuestion;
    } else if (namesADoshaOfTheChart(intent, merged)) {
        intent = groupMatches(keywordGroups().remedyWords, normalised) ? ChatIntentType::doshaRemedy
                                                                       : ChatIntentType::myDoshas;
    } else if (asksRemedyOfAPlanet(intent, merged, normalised)) {
        intent = ChatIntentType::myRemedies;
    } else if (const auto termScore = termQuestionScore(winner, found, candidates, normalised)) {
        intent = ChatIntentType::explainTerm;
        score = *termScore;
    } else if (isSadeSatiTimelineQuery(normalised)) {
        intent = ChatIntentType::mySadeSatiTimeline;
        score += 20;
    } else if (merged.hasSlot(slot_name::day) && requiresChart(intent)
        && containsNone(normalised, NotADay)) {
        intent = ChatIntentType::myDateForecast;
        score += 15;
    }

    // The Moon sign is the Moon's placement, also where no Moon is named
    // ("janam rashi").
    if (intent == ChatIntentType::planetPlacement && !merged.hasSlot(slot_name::planet)
        && groupMatches(keywordGroups().moonSignWords, normalised))
        found.emplace_back(slot_name::planet, "moon");

    IntentParseResult result;
    result.best = IntentMatch { intent, std::move(found), score };
    for (const auto& candidate : candidates) {
        const auto other = candidate.rule->intent;
        if (other == intent) continue;
        if (std::find(result.alternatives.begin(), result.alternatives.end(), other)
            != result.alternatives.end())
            continue;
        result.alternatives.push_back(other);
        if (result.alternatives.size() == 3) break;
    }
    const int best = winner.score;
    const int second = candidates.size() > 1 ? candidates[1].score : 0;
    result.ambiguous = best <= 104 || (second > 0 && best - second <= 18);
    return result;
}

} // namespace velari::assistant
