#pragma once

// What the answer tests share: the instant they ask at, a question with its
// slots, and a search in an answer's text.

#include "assistant/answers/time_answers.h"
#include "engine/common/time.h"

#include <string>
#include <utility>

namespace velari::assistant::testing {

// 10 March 2026, noon UTC: the same local date in every zone within 11 hours.
inline const engine::Instant March10 = engine::instantFromCivilUtc({ 2026, 3, 10, 12, 0, 0, 0 });

// A question asked at March10 with these slots.
inline TimeQuestion question(SlotMap slotValues = {},
    GuruReplyDetail detail = GuruReplyDetail::balanced,
    engine::InterpretationLocale locale = engine::InterpretationLocale::en)
{
    TimeQuestion q;
    q.match.slotMap = std::move(slotValues);
    q.detail = detail;
    q.locale = locale;
    q.now = March10;
    return q;
}

inline bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace velari::assistant::testing
