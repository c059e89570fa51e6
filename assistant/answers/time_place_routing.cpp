#include "assistant/answer_routing.h"

namespace velari::assistant {

// The answers about time and place are not built yet: every intent falls
// through to the dispatcher's stand-in reply.
std::optional<AnswerResult> answerFromTimeAndPlace(const GuruRequest& request)
{
    (void)request;
    return std::nullopt;
}

} // namespace velari::assistant
