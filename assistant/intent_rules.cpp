/*
 * Turns the vocabulary's word lists and the intents' phrasings into keyword groups and rules, and
 * scores a normalised question against them. The named groups are built first; the rules then hold
 * pointers to groups, and an index of the distinct groups lets ruleScores test a shared group once
 * and add its result to each rule that uses it. Groups, rules and index are kept in function
 * statics for the life of the program, which is what keeps those pointers valid. Groups are told
 * apart by address, not by content.
 */
#include "assistant/intent_rules.h"

#include "assistant/intents/intent_words.h"
#include "assistant/query_text.h"
#include "assistant/question_reading.h"
#include "assistant/slot_extraction.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

namespace velari::assistant {

namespace {

    // Latin here means ASCII: a single byte of 0x80 or above, as in Devanagari or an accented
    // letter, makes the whole text not Latin. An empty text counts as Latin.
    bool isLatin(std::string_view text)
    {
        // Where char is signed these bytes are negative, and without the cast the comparison would
        // never hold.
        for (const char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    // A keyword reads as the question does: "how's" as "how is".
    Keyword keyword(std::string_view written)
    {
        std::string text = spellOut(written);
        std::string compact;
        // The compact form stays empty for an ASCII keyword, and occurs takes the empty form as
        // its sign to use a plain substring search.
        if (!isLatin(text)) compact = compactText(text);
        // The length is the keyword's weight in the score. "राहु काल" is 22 bytes in UTF-8 but 8
        // UTF-16 units, so counting bytes would let Devanagari keywords outweigh Latin ones. The
        // blank counts too, even when the question writes the compound as one word.
        const int length = static_cast<int>(utf16Length(text));
        const bool wholeWord = isShortLatinKeyword(text);
        const BytePairs::Probe probe = BytePairs::probeOf(text);
        std::vector<std::uint16_t> letterPairs = BytePairs::letterPairsOf(text);
        // The text is moved away here, so whatever is derived from it has to be worked out above.
        return Keyword { std::move(text), length, wholeWord, std::move(compact), probe,
            std::move(letterPairs) };
    }

    // A keyword that spells out as another of its group ("how's", "how is")
    // is that keyword: it is kept once, so that it counts once.
    KeywordGroup group(std::span<const std::string_view> words)
    {
        KeywordGroup out;
        out.reserve(words.size());
        for (const auto word : words) {
            Keyword read = keyword(word);
            const bool again = std::any_of(out.begin(), out.end(),
                [&read](const Keyword& earlier) { return earlier.text == read.text; });
            if (!again) out.push_back(std::move(read));
        }
        return out;
    }

    // Unlike group, this drops no repeats, so the keyword at index i belongs to row i of the
    // table.
    KeywordGroup keysOf(std::span<const SlotTableEntry> table)
    {
        KeywordGroup out;
        out.reserve(table.size());
        for (const auto& row : table)
            out.push_back(keyword(row.key));
        return out;
    }

    // The vocabulary's lists that the parser and the answers also read by
    // name.
    struct NamedList {
        std::span<const std::string_view> words;
        // A pointer to member, so one row serves both to fill the groups while they are built and
        // to find them afterwards.
        KeywordGroup KeywordGroups::*group;
    };

    // Drives buildGroups, keywordGroupOf and allKeywordGroups. A group added to KeywordGroups
    // needs its row here: without one it stays empty and matches nothing, and a phrasing that uses
    // its list gets a separate group instead.
    const NamedList NamedLists[] {
        { words::possessiveWords, &KeywordGroups::possessiveWords },
        { words::followUpWords, &KeywordGroups::followUpWords },
        { words::prashnaWords, &KeywordGroups::prashnaWords },
        { words::sadeSatiWhenWords, &KeywordGroups::sadeSatiWhenWords },
        { words::whenWords, &KeywordGroups::whenWords },
        { words::dashaWords, &KeywordGroups::dashaWords },
        { words::festivalWords, &KeywordGroups::festivalWords },
        { words::panchangWords, &KeywordGroups::panchangWords },
        { words::todayWords, &KeywordGroups::todayWords },
        { words::compatibilityWords, &KeywordGroups::compatibilityWords },
        { words::marriageMuhurtaWords, &KeywordGroups::marriageMuhurtaWords },
        { words::numerologyWords, &KeywordGroups::numerologyWords },
        { words::dateWords, &KeywordGroups::dateWords },
        { words::sadeSatiWords, &KeywordGroups::sadeSatiWords },
        { words::vargaWords, &KeywordGroups::vargaWords },
        { words::gemstoneWords, &KeywordGroups::gemstoneWords },
        { words::dayTimingWords, &KeywordGroups::dayTimingWords },
        { words::lalKitabWords, &KeywordGroups::lalKitabWords },
        { words::strengthWords, &KeywordGroups::strengthWords },
        { words::dashaTimelineWords, &KeywordGroups::dashaTimelineWords },
        { words::varshaphalWords, &KeywordGroups::varshaphalWords },
        { words::yoginiWords, &KeywordGroups::yoginiWords },
        { words::jaiminiWords, &KeywordGroups::jaiminiWords },
        { words::avakhadaWords, &KeywordGroups::avakhadaWords },
        { words::muhurtaScanWords, &KeywordGroups::muhurtaScanWords },
        { words::ashtakvargaWords, &KeywordGroups::ashtakvargaWords },
        { words::kpWords, &KeywordGroups::kpWords },
        { words::yearWords, &KeywordGroups::yearWords },
        { words::forecastWords, &KeywordGroups::forecastWords },
        { words::monthWords, &KeywordGroups::monthWords },
        { words::remedyWords, &KeywordGroups::remedyWords },
        { words::chartRemedyWords, &KeywordGroups::chartRemedyWords },
        { words::runningWords, &KeywordGroups::runningWords },
        { words::weekWords, &KeywordGroups::weekWords },
        { words::transitWords, &KeywordGroups::transitWords },
        { words::summaryWords, &KeywordGroups::summaryWords },
        { words::moonSignWords, &KeywordGroups::moonSignWords },
        { words::placementWords, &KeywordGroups::placementWords },
        { words::outlookWords, &KeywordGroups::outlookWords },
        { words::doshaWords, &KeywordGroups::doshaWords },
        { words::yogaWords, &KeywordGroups::yogaWords },
        { words::nakshatraWords, &KeywordGroups::nakshatraWords },
        { words::explainWords, &KeywordGroups::explainWords },
        { words::howToWords, &KeywordGroups::howToWords },
        { words::auspiciousWords, &KeywordGroups::auspiciousWords },
        { words::weekdayWords, &KeywordGroups::weekdayWords },
        { words::eventWords, &KeywordGroups::eventWords },
    };

    // Runs while the static in keywordGroups is being initialised, so it must not call
    // keywordGroups or keywordGroupOf: entering that initialisation again is undefined behaviour.
    KeywordGroups buildGroups()
    {
        KeywordGroups groups;
        for (const NamedList& list : NamedLists)
            groups.*list.group = group(list.words);
        groups.doshaKeys = keysOf(doshaTable());
        groups.planetKeys = keysOf(planetTable());
        groups.lifeAreaKeys = keysOf(lifeAreaTable());
        groups.yogaKeys = keysOf(yogaTable());
        return groups;
    }

    bool occurs(const Keyword& keyword, std::string_view normalised)
    {
        // A whole-word keyword is settled here; it never falls through to the substring search,
        // which would also find it inside longer words.
        if (keyword.wholeWord) return containsKeyword(normalised, keyword.text);
        if (keyword.compact.empty() ? normalised.find(keyword.text) != std::string_view::npos
                                    : holdsText(normalised, keyword.text))
            return true;
        // Last chance for a non-Latin keyword: its form without blanks, for a compound that the
        // question spaces differently.
        return !keyword.compact.empty() && holdsCompound(normalised, keyword.compact);
    }

    // Every phrasing of every intent, in rank order.
    std::vector<IntentRule> buildRules()
    {
        std::vector<std::pair<int, IntentRule>> ranked;
        for (const IntentRow& row : intentRows())
            for (const Phrasing& phrasing : row.phrasings) {
                IntentRule rule;
                rule.intent = row.intent;
                rule.priority = phrasing.priority;
                for (const WordGroup& words : phrasing.groups)
                    rule.keywordGroups.push_back(&keywordGroupOf(words));
                // A null key leaves the optional empty, which tells the parser that the rule is
                // about no single slot.
                if (phrasing.slotKey != nullptr) rule.slotKey = phrasing.slotKey;
                ranked.emplace_back(phrasing.rank, std::move(rule));
            }
        // The sort is not stable, so phrasings need distinct ranks for a fixed order. That order
        // decides ties, because the parser's own sort by score is stable.
        std::sort(ranked.begin(), ranked.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<IntentRule> rules;
        rules.reserve(ranked.size());
        for (auto& [rank, rule] : ranked)
            rules.push_back(std::move(rule));
        return rules;
    }

} // namespace

std::string compactText(std::string_view normalised)
{
    std::string out;
    out.reserve(normalised.size());
    // Only the ASCII space is dropped; tabs and other blanks stay.
    for (const char c : normalised)
        if (c != ' ') out.push_back(c);
    return out;
}

const KeywordGroups& keywordGroups()
{
    static const KeywordGroups groups = buildGroups();
    return groups;
}

const KeywordGroup& keywordGroupOf(const WordGroup& words)
{
    const KeywordGroups& groups = keywordGroups();
    // A phrasing that names slot keys gets that table's group, and its word list is not looked at.
    switch (words.keys) {
    case SlotKeys::dosha:
        return groups.doshaKeys;
    case SlotKeys::planet:
        return groups.planetKeys;
    case SlotKeys::lifeArea:
        return groups.lifeAreaKeys;
    case SlotKeys::yoga:
        return groups.yogaKeys;
    case SlotKeys::none:
        break;
    }
    // Lists are matched by the address of their first word. A copy with the same words counts as
    // another list, and a span over just the first part of a named list would get the whole group.
    for (const NamedList& list : NamedLists)
        if (list.words.data() == words.words.data()) return groups.*list.group;
    // An intent's own list: built the first time, kept for good (the rules
    // point at it).
    static std::mutex mutex;
    // The groups sit behind unique_ptr because rules keep their addresses: the vector may move its
    // elements as it grows, but the groups themselves stay where they are.
    static std::vector<std::pair<const std::string_view*, std::unique_ptr<KeywordGroup>>> own;
    const std::scoped_lock lock(mutex);
    for (const auto& [data, built] : own)
        if (data == words.words.data()) return *built;
    own.emplace_back(words.words.data(), std::make_unique<KeywordGroup>(group(words.words)));
    return *own.back().second;
}

const std::vector<IntentRule>& intentRules()
{
    static const std::vector<IntentRule> rules = buildRules();
    return rules;
}

bool groupMatches(const KeywordGroup& group, std::string_view normalised)
{
    const BytePairs& pairs = bytePairsOf(normalised);
    // The byte-pair test comes first, so the text is searched only for keywords that pass it. A
    // keyword it turns down is never searched for, so it must not reject one that occurs would
    // find.
    for (const auto& keyword : group)
        if (pairs.mayHold(keyword.probe, keyword.letterPairs) && occurs(keyword, normalised))
            return true;
    return false;
}

bool ruleMatches(const IntentRule& rule, std::string_view normalised)
{
    // A rule without groups matches any text, just as ruleScore then gives its bare priority.
    for (const auto* group : rule.keywordGroups)
        if (!groupMatches(*group, normalised)) return false;
    return true;
}

std::vector<const Keyword*> keywordsFound(const IntentRule& rule, std::string_view normalised)
{
    std::vector<const Keyword*> found;
    for (const auto* group : rule.keywordGroups)
        for (const auto& keyword : *group)
            if (occurs(keyword, normalised)) found.push_back(&keyword);
    return found;
}

int ruleScore(const IntentRule& rule, std::string_view normalised)
{
    int score = rule.priority;
    for (const auto* group : rule.keywordGroups) {
        bool any = false;
        for (const auto& keyword : *group) {
            if (!occurs(keyword, normalised)) continue;
            any = true;
            score += keyword.length;
        }
        // One group without a hit voids the rule, whatever the earlier groups added. With priority
        // 50 and hits of 4 and 7 in two groups the score is 61; with no hit in the second it is 0.
        if (!any) return 0;
    }
    return score;
}

namespace {

    // The distinct groups of the table, and each rule's groups as indices
    // into them.
    struct GroupIndex {
        std::vector<const KeywordGroup*> groups;
        // Parallel to intentRules(): entry r holds the groups of rule r. Rules using groups A, B
        // and then B, C give the groups A, B, C and the indices 0, 1 and 1, 2.
        std::vector<std::vector<int>> ruleGroups;
    };

    const GroupIndex& groupIndex()
    {
        static const GroupIndex index = [] {
            GroupIndex out;
            for (const auto& rule : intentRules()) {
                std::vector<int> indices;
                for (const auto* group : rule.keywordGroups) {
                    auto it = std::find(out.groups.begin(), out.groups.end(), group);
                    // The iterator is taken anew from insert, since growing the vector invalidates
                    // the old one and the index below is measured from it.
                    if (it == out.groups.end()) it = out.groups.insert(out.groups.end(), group);
                    indices.push_back(static_cast<int>(it - out.groups.begin()));
                }
                out.ruleGroups.push_back(std::move(indices));
            }
            return out;
        }();
        return index;
    }

} // namespace

std::vector<const KeywordGroup*> allKeywordGroups()
{
    const KeywordGroups& named = keywordGroups();
    // A copy of the rules' groups, in order of first use; the named groups that no rule uses are
    // added after them.
    std::vector<const KeywordGroup*> out = groupIndex().groups;
    const auto add = [&out](const KeywordGroup& group) {
        if (std::find(out.begin(), out.end(), &group) == out.end()) out.push_back(&group);
    };
    for (const NamedList& list : NamedLists)
        add(named.*list.group);
    for (const auto* keys :
        { &named.doshaKeys, &named.planetKeys, &named.lifeAreaKeys, &named.yogaKeys })
        add(*keys);
    return out;
}

std::vector<int> ruleScores(std::string_view normalised, std::string_view uncorrected)
{
    const GroupIndex& index = groupIndex();
    // With no uncorrected text, or one equal to the normalised text, the discount is off and the
    // scores equal those of ruleScore.
    const bool corrected = !uncorrected.empty() && uncorrected != normalised;
    const BytePairs& pairs = bytePairsOf(normalised);
    // The summed length of the group's keywords found, or -1 for none. A
    // keyword found only through a spelling correction counts one less, so
    // that a question typed right scores above the same one misspelt.
    std::vector<int> groupLength(index.groups.size(), -1);
    for (std::size_t g = 0; g < index.groups.size(); ++g) {
        int total = 0;
        bool any = false;
        for (const auto& keyword : *index.groups[g]) {
            if (!pairs.mayHold(keyword.probe, keyword.letterPairs) || !occurs(keyword, normalised))
                continue;
            any = true;
            total += keyword.length;
            // A keyword of length 6 that is missing from the uncorrected text adds 5. The discount
            // applies to each such keyword, not once per question.
            if (corrected && !occurs(keyword, uncorrected)) total -= 1;
        }
        // A keyword of length 1 found only through a correction totals 0 and is still a match, so
        // a miss needs the separate value -1.
        if (any) groupLength[g] = total;
    }
    const auto& rules = intentRules();
    std::vector<int> scores(rules.size(), 0);
    for (std::size_t r = 0; r < rules.size(); ++r) {
        int score = rules[r].priority;
        for (const int g : index.ruleGroups[r]) {
            if (groupLength[g] < 0) {
                score = 0;
                break;
            }
            score += groupLength[g];
        }
        // Position r matches intentRules(), which the parser relies on when it pairs scores with
        // rules; it skips those of 0 or less.
        scores[r] = score;
    }
    return scores;
}

} // namespace velari::assistant
