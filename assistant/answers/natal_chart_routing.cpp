#include "assistant/answer_routing.h"

namespace velari::assistant {

// The chart answers are not built yet: every intent falls through to the
// dispatcher's stand-in reply.
std::optional<AnswerResult> answerFromNatalChart(const GuruRequest& request)
{
    (void)request;
    return std::nullopt;
}

} // namespace velari::assistant
