#include "assistant/answer_routing.h"
#include "assistant/answers/kundli_reading_answer.h"
#include "assistant/guru_engine.h"
#include "assistant/intent_table.h"
#include "assistant/intents/intent_words.h"
#include "assistant/knowledge_answers.h"
#include "assistant/query_text.h"

// The intents answered without a chart's facts: the glossary, the guides,
// "tell me more" about the answer before, and the list of what the Guru can
// do for a question nothing else recognises.
namespace velari::assistant {

namespace {

    using I = ChatIntentType;
    using F = AnswerFamily;
    using namespace offered;
    using namespace words;

    std::optional<AnswerResult> termReply(const GuruRequest& request)
    {
        return textOnly(
            answerExplainTerm(request.match, request.question, request.locale, request.detail));
    }

    // With a kundli, "how do I read my kundli" is read on that kundli; without
    // one the guide to making it answers.
    std::optional<AnswerResult> guideReply(const GuruRequest& request)
    {
        if (asksHowToReadAKundli(normaliseQuery(request.question))) {
            if (request.chartContext)
                return textOnly(answerHowToReadKundli(*request.chartContext, request.locale));
            // However it was asked, the guide that "How to read a kundli?"
            // finds: the one to making the first.
            return textOnly(
                answerGuideTopic(request.match.withSlot(slot_name::topic, "read a kundli"),
                    request.question, request.locale));
        }
        return textOnly(answerGuideTopic(request.match, request.question, request.locale));
    }

    std::optional<AnswerResult> capabilitiesOf(const GuruRequest& request)
    {
        return textOnly(capabilitiesReply(request.hasKundli(), request.locale));
    }

    // A phrasing reads { keyword groups, priority, rank, slot key }.
    constexpr IntentRow KnowledgeRows[] = {
        { .intent = I::followUp,
            .family = F::followUp,
            .chips = { SummarizeChart, CurrentDasha, ChartRemedies },
            .chipsWithoutKundli = { Manglik, ExplainLagna },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { followUpWords }, 130, 1 },
            },
            .answer = answerPriorAtLength },
        { .intent = I::explainTerm,
            .family = F::term,
            .chips = { SummarizeChart, ReadKundli },
            .chipsWithoutKundli = { Manglik, ReadKundli },
            .canonicalQuestion = Manglik,
            .phrasings = {
                { { explainWords }, 70, 70, slot_name::term },
                { { explainWords, DoshaKeys }, 68, 71, slot_name::dosha },
            },
            .answer = termReply },
        { .intent = I::guideTopic,
            .family = F::guide,
            .readsChartWhenSelected = true,
            .chips = { ExplainLagna, CurrentDasha },
            .chipsWithoutKundli = { ExplainLagna, "What is nakshatra?" },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { howToWords }, 65, 72, slot_name::topic },
            },
            .answer = guideReply },
        { .intent = I::fallback,
            .family = F::capabilities,
            .chips = { SummarizeChart, ThisMonth, DayToday },
            .chipsWithoutKundli = { Manglik, ExplainLagna, ReadKundli },
            .canonicalQuestion = SummarizeChart,
            .answer = capabilitiesOf },
    };
    static_assert(
        entriesComplete(KnowledgeRows), "every entry offers chips, a question and an answer");

} // namespace

std::span<const IntentRow> knowledgeIntents()
{
    return KnowledgeRows;
}

} // namespace velari::assistant
