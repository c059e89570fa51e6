#pragma once

#include "assistant/conversation_types.h"

#include <string>
#include <vector>

// What most answers about the selected kundli give back: their cards and
// their composed text, already resolved for the question's locale.
namespace velari::assistant {

struct ChartAnswer {
    std::vector<GuruReplyCard> cards;
    std::string text;
};

} // namespace velari::assistant
