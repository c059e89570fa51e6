#include "assistant/suggestions.h"

#include "app/reminders/reminder_actions.h"
#include "assistant/intent_parser.h"
#include "assistant/intent_rules.h"
#include "assistant/intent_table.h"
#include "assistant/question_reading.h"
#include "assistant/slot_extraction.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velari::assistant {

namespace {

    using I = ChatIntentType;
    using namespace offered;

} // namespace

const std::vector<ChatIntentType>& allChatIntents()
{
    static const std::vector<ChatIntentType> intents = [] {
        std::vector<ChatIntentType> all;
        for (int i = 0; i <= static_cast<int>(I::fallback); ++i)
            all.push_back(static_cast<ChatIntentType>(i));
        return all;
    }();
    return intents;
}

std::vector<std::string> followUpChipsFor(ChatIntentType intent, bool hasKundli)
{
    const IntentRow& row = intentRow(intent);
    const ChipList& chips
        = hasKundli || row.chipsWithoutKundli.empty() ? row.chips : row.chipsWithoutKundli;
    std::vector<std::string> texts;
    for (const Chip& chip : chips)
        texts.emplace_back(chip.text);
    return texts;
}

std::vector<GuruDeepLink> deepLinksFor(ChatIntentType intent)
{
    const auto& links = intentRow(intent).deepLinks;
    return { links.begin(), links.end() };
}

std::optional<std::string> calculatorIdForDosha(const std::optional<std::string>& dosha)
{
    if (!dosha) return "manglik";
    const std::string& key = *dosha;
    if (key == "manglik" || key == "mangal" || key == "kuja") return "manglik";
    if (key == "kaal_sarp" || key == "kaal-sarp" || key == "kaalsarpa") return "kaalsarpa";
    if (key == "pitra") return "pitra";
    if (key == "sade_sati" || key == "sade-sati" || key == "sadesati") return "sadesati";
    // Grahan, Guru Chandal, Shrapit, Gandmool and Vish have no calculator of
    // their own; a Manglik button would open the wrong one.
    return std::nullopt;
}

std::vector<std::string> calculatorIdsFor(ChatIntentType intent, const SlotMap& slotValues)
{
    const IntentRow& row = intentRow(intent);
    if (row.calculatorOfDosha) {
        IntentMatch probe;
        probe.slotMap = slotValues;
        if (auto id = calculatorIdForDosha(probe.slot(slot_name::dosha))) return { *id };
        return {};
    }
    return { row.calculatorIds.begin(), row.calculatorIds.end() };
}

std::string canonicalQuestionFor(ChatIntentType intent)
{
    return intentRow(intent).canonicalQuestion;
}

std::vector<std::string> didYouMeanSuggestions(
    const std::vector<ChatIntentType>& alternatives, bool hasKundli)
{
    std::vector<std::string> questions;
    for (ChatIntentType intent : alternatives) {
        if (questions.size() >= 3) break;
        if (intent == I::followUp || intent == I::fallback) continue;
        // Without a kundli a chart question could only say to create one.
        if (!hasKundli && intentRow(intent).needsKundli) continue;
        std::string question = canonicalQuestionFor(intent);
        if (std::find(questions.begin(), questions.end(), question) == questions.end())
            questions.push_back(std::move(question));
    }
    if (!questions.empty()) return questions;
    if (hasKundli) return { SummarizeChart, DayToday, TodaysPanchang };
    return { Manglik, RahuKaal, TodaysPanchang };
}

namespace {

    // Words that only frame a question: a keyword of nothing but these says
    // how something is asked, not what about.
    // clang-format off
    constexpr std::string_view FramingWords[] {
        "a", "am", "are", "can", "do", "does", "for", "good", "have", "how", "hows", "i", "in",
        "is", "it", "like", "look", "me", "mine", "my", "of", "should", "shall", "the", "to",
        "what", "when", "where", "will", "current", "running",
        "abhi", "hai", "hoga", "hogi", "ho", "ka", "kab", "kaisa", "kaise", "kaisi", "ke", "ki",
        "kya", "mai", "main", "mera", "mere", "meri", "mujhe", "mujhko", "hamara", "milega",
        "milegi", "rahega", "chal", "raha", "rahi", "rhi",
        "अभी", "कब", "कैसा", "कैसी", "कैसे", "क्या", "मुझे", "मुझको", "मेरा", "मेरी", "मेरे", "मैं",
        "रहेगा", "है", "चल", "रहा", "रही",
    };
    // clang-format on

    bool onlyFraming(std::string_view keyword)
    {
        std::size_t start = 0;
        while (start <= keyword.size()) {
            std::size_t end = keyword.find(' ', start);
            if (end == std::string_view::npos) end = keyword.size();
            const std::string_view word = keyword.substr(start, end - start);
            if (!word.empty()
                && std::find(std::begin(FramingWords), std::end(FramingWords), word)
                    == std::end(FramingWords))
                return false;
            start = end + 1;
        }
        return true;
    }

    // How much of the question an intent's phrasings recognise beyond its
    // framing: the UTF-16 length of the keywords of substance that its best
    // phrasing finds.
    int sharedSubstance(ChatIntentType intent, std::string_view read)
    {
        int best = 0;
        for (const IntentRule& rule : intentRules()) {
            if (rule.intent != intent) continue;
            int shared = 0;
            for (const Keyword* keyword : keywordsFound(rule, read))
                if (!onlyFraming(keyword->text)) shared += keyword->length;
            best = std::max(best, shared);
        }
        return best;
    }

    // The life area or life event a text names, as the slot tables key it.
    std::optional<std::string> areaNamed(std::string_view read)
    {
        if (auto area = lifeAreaSlot(read)) return area;
        return eventSlot(read);
    }

} // namespace

std::vector<std::string> nearQuestionsFor(
    const std::string& question, const std::vector<ChatIntentType>& alternatives, bool hasKundli)
{
    const std::string read = readQuestion(question).text;
    const std::optional<std::string> area = areaNamed(read);
    struct Near {
        ChatIntentType intent;
        int nearness;
    };
    std::vector<Near> near;
    for (ChatIntentType intent : alternatives) {
        if (intent == I::followUp || intent == I::fallback) continue;
        if (!hasKundli && intentRow(intent).needsKundli) continue;
        int nearness = sharedSubstance(intent, read);
        if (nearness == 0) continue;
        // "When will I marry" may have meant the wedding dates, never a
        // career question.
        const std::optional<std::string> offeredArea
            = areaNamed(readQuestion(canonicalQuestionFor(intent)).text);
        if (area && offeredArea && *area != *offeredArea) continue;
        if (area && offeredArea) nearness += 10;
        near.push_back({ intent, nearness });
    }
    std::stable_sort(near.begin(), near.end(),
        [](const Near& a, const Near& b) { return a.nearness > b.nearness; });
    std::vector<std::string> questions;
    for (const Near& one : near) {
        std::string offered = canonicalQuestionFor(one.intent);
        if (std::find(questions.begin(), questions.end(), offered) == questions.end())
            questions.push_back(std::move(offered));
        if (questions.size() == 3) break;
    }
    return questions;
}

namespace {

    // A chip whose answer reads the selected kundli: its intent reads the
    // chart, or it follows up on the chart's own answer.
    bool chipNeedsKundli(const Chip& chip)
    {
        if (chip.subject == ChipSubject::chartFollowUp || chip.subject == ChipSubject::firstDosha)
            return true;
        namespace action = app::reminder_action;
        const std::string_view text = chip.text;
        if (text == action::dashaChange) return true;
        for (const char* quick : { action::saturnSign, action::jupiterSeventh, action::remedyDone,
                 action::remedyDaily, action::ekadashi })
            if (text == quick) return false;
        static const GuruIntentParser parser;
        const IntentMatch match = parser.parse(chip.text).best;
        // Any other follow-up asks about the answer before, whatever it read.
        if (match.type == I::followUp) return false;
        return requiresChart(match.type);
    }

    // The intent's chips; without a kundli none that needs one.
    std::vector<std::string> offeredChips(ChatIntentType intent, bool hasKundli)
    {
        const IntentRow& row = intentRow(intent);
        const ChipList& chips
            = hasKundli || row.chipsWithoutKundli.empty() ? row.chips : row.chipsWithoutKundli;
        std::vector<std::string> offered;
        for (const Chip& chip : chips)
            if (hasKundli || !chipNeedsKundli(chip)) offered.emplace_back(chip.text);
        return offered;
    }

    // A "when will I" answer about another life event than marriage offers
    // that event's own next steps, not the partner match and wedding dates
    // of the marriage answer.
    struct EventOffers {
        std::string_view event; // the event slot's key
        std::array<const char*, 3> chips;
    };
    constexpr std::array<EventOffers, 3> EventTimingOffers { {
        { "career", { CareerOutlook, DashaChange, Transits } },
        { "children", { "Children outlook for my chart", DashaChange, ThisYear } },
        { "house", { "Finance outlook for my chart", DashaChange, ThisYear } },
    } };

    const EventOffers* eventOffersOf(ChatIntentType intent, const SlotMap& slotValues)
    {
        if (intent != I::marriageTiming) return nullptr;
        for (const auto& [name, value] : slotValues) {
            if (name != slot_name::event) continue;
            for (const EventOffers& offers : EventTimingOffers)
                if (offers.event == value) return &offers;
        }
        return nullptr;
    }

} // namespace

GuruReply buildReply(ChatIntentType intent, std::string text, bool hasKundli, ReplyParts parts)
{
    GuruReply reply;
    reply.text = std::move(text);
    reply.intent = intent;
    reply.followUps = offeredChips(intent, hasKundli);
    // Without a kundli the greeting offers to create it.
    if (!hasKundli && reply.followUps.empty())
        reply.followUps = { Manglik, ExplainLagna, ReadKundli };
    reply.didYouMean = std::move(parts.didYouMean);
    reply.partnerChoices = std::move(parts.partnerChoices);
    reply.cards = std::move(parts.cards);
    reply.deepLinks = deepLinksFor(intent);
    reply.calculatorIds = calculatorIdsFor(intent, parts.slotMap);
    reply.datePrompt = parts.datePrompt;
    reply.year = parts.year;
    reply.matchPartnerId = std::nullopt;
    reply.analysisTab = parts.analysisTab;
    if (const EventOffers* offers = eventOffersOf(intent, parts.slotMap); offers && hasKundli) {
        reply.followUps.assign(offers->chips.begin(), offers->chips.end());
        reply.deepLinks = { GuruDeepLink::chartDasha };
    }
    return reply;
}

namespace {

    // The slotValues that decide which answer a question gets. Term and topic
    // only choose the reply of the term and guide answers.
    SlotMap decisiveSlots(const SlotMap& slotValues, ChatIntentType intent)
    {
        if (intent == I::explainTerm || intent == I::guideTopic) return slotValues;
        SlotMap kept;
        for (const auto& [name, value] : slotValues)
            if (name != "term" && name != "topic") kept.emplace_back(name, value);
        return kept;
    }

    // The quick actions run a reminder, never the parser.
    bool isQuickAction(const std::string& text)
    {
        namespace action = app::reminder_action;
        for (const char* quick : { action::saturnSign, action::jupiterSeventh, action::remedyDone,
                 action::remedyDaily, action::ekadashi, action::dashaChange })
            if (text == quick) return true;
        return false;
    }

    bool sameSlots(SlotMap a, SlotMap b)
    {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    }

} // namespace

bool repeatsAnswer(
    const IntentMatch& offered, ChatIntentType answered, const SlotMap& answeredSlots)
{
    if (offered.type != answered) return false;
    return sameSlots(
        decisiveSlots(offered.slotMap, answered), decisiveSlots(answeredSlots, answered));
}

GuruReply withoutRepeats(GuruReply reply, const SlotMap& answeredSlots, const QuestionRouter& route)
{
    if (!route) return reply;
    const ChatIntentType answered = reply.intent;
    std::erase_if(reply.followUps, [&](const std::string& chip) {
        return !isQuickAction(chip) && repeatsAnswer(route(chip), answered, answeredSlots);
    });
    std::erase_if(reply.didYouMean,
        [&](const std::string& question) { return route(question).type == answered; });
    return reply;
}

} // namespace velari::assistant
