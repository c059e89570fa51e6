/*
 * Joins the entries of the three family lists into one table whose index is the intent's enum
 * value, so finding a row is a plain array access. The table is built on the first look-up and
 * then kept, and callers get references or views into it, never copies. The two answer functions
 * find the row of the request's intent and run its routine only if the row belongs to their
 * family; otherwise they return none.
 */
#include "assistant/intent_table.h"

#include "assistant/answer_routing.h"
#include "engine/common/enum_support.h"

#include <string>
#include <vector>

namespace velari::assistant {

namespace {

    // The entries of every family, in the order of ChatIntentType. An intent
    // declared twice or not at all is a fault of the build, found on the
    // first question.
    std::vector<IntentRow> rowsInIntentOrder()
    {
        constexpr std::size_t Count = engine::enumCount<ChatIntentType>();
        std::vector<const IntentRow*> byIntent(Count, nullptr);
        for (const auto family : { natalChartIntents(), timeAndPlaceIntents(), knowledgeIntents() })
            for (const IntentRow& row : family) {
                const auto index = static_cast<std::size_t>(row.intent);
                // The range test stands first, so that a value outside the enum never indexes
                // byIntent.
                if (index >= Count || byIntent[index] != nullptr || row.answer == nullptr)
                    throw std::logic_error("an intent declared twice or without an answer: "
                        + std::string(app::enumName(row.intent)));
                byIntent[index] = &row;
            }
        std::vector<IntentRow> rows;
        rows.reserve(Count);
        for (std::size_t i = 0; i < Count; ++i) {
            if (byIntent[i] == nullptr)
                throw std::logic_error("an intent without an entry: "
                    + std::string(app::enumName(static_cast<ChatIntentType>(i))));
            rows.push_back(*byIntent[i]);
        }
        return rows;
    }

    const std::vector<IntentRow>& allRows()
    {
        // Initialised once, even when several threads ask together. If the build throws, nothing
        // is kept and the next call builds again.
        static const std::vector<IntentRow> rows = rowsInIntentOrder();
        return rows;
    }

    std::optional<AnswerResult> answerOfFamily(const GuruRequest& request, AnswerFamily family)
    {
        const IntentRow& row = intentRow(request.match.type);
        if (row.family != family) return std::nullopt;
        return row.answer(request);
    }

} // namespace

const IntentRow& intentRow(ChatIntentType intent)
{
    const auto& rows = allRows();
    const auto index = static_cast<std::size_t>(intent);
    // A value past the table gets the row of the last enumerator.
    return index < rows.size() ? rows[index] : rows.back();
}

std::span<const IntentRow> intentRows()
{
    return allRows();
}

std::optional<AnswerResult> answerFromNatalChart(const GuruRequest& request)
{
    return answerOfFamily(request, AnswerFamily::natalChart);
}

std::optional<AnswerResult> answerFromTimeAndPlace(const GuruRequest& request)
{
    return answerOfFamily(request, AnswerFamily::timeAndPlace);
}

} // namespace velari::assistant
