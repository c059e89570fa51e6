#pragma once

// The assistant's answer side: one parsed question with the chat's context
// in, one finished reply out. It decides in a fixed order whether the
// question follows up an earlier one, needs a kundli that is not there, needs
// a date that was not given, and otherwise which answer gives its text.

#include "app/clock/clock.h"
#include "assistant/answer_routing.h"
#include "assistant/conversation_types.h"
#include "assistant/suggestions.h"

#include <optional>
#include <string>

namespace velari::assistant {

class GuruEngine {
public:
    // route: how an offered question would be parsed, so that no chip or
    // did-you-mean question brings back the answer just given; the parser's
    // over the clock's today by default.
    explicit GuruEngine(app::Clock clock = app::Clock());
    explicit GuruEngine(QuestionRouter route);

    // Synchronous: the chat runs it on the engine worker. Failures of an
    // answer routine propagate to the caller.
    [[nodiscard]] GuruReply dispatch(const GuruRequest& request) const;

    // "Tell me more": the earlier question answered again at length.
    [[nodiscard]] GuruReply answerFollowUp(const GuruRequest& request) const;

private:
    [[nodiscard]] GuruReply finish(GuruReply reply, const SlotMap& slotValues) const;

    QuestionRouter m_route;
};

// The answer before, again at length: what "tell me more" gives. None
// without an answer before, or when that answer reads a chart that is not
// there.
[[nodiscard]] std::optional<AnswerResult> answerPriorAtLength(const GuruRequest& request);

[[nodiscard]] std::string capabilitiesReply(bool hasKundli, engine::InterpretationLocale locale);
[[nodiscard]] std::string chartRequiredPrompt(engine::InterpretationLocale locale);
// What a birth panchang question gets without a kundli: it needs one.
[[nodiscard]] std::string birthPanchangNeedsKundli(engine::InterpretationLocale locale);
[[nodiscard]] std::optional<DatePromptKind> datePromptFor(
    const IntentMatch& match, const std::string& question);
// Whether the slotValues or the normalised question name a date.
[[nodiscard]] bool hasDateSlot(const SlotMap& slotValues, const std::string& normalisedQuestion);
[[nodiscard]] std::string datePromptText(DatePromptKind kind, engine::InterpretationLocale locale);

// The Analysis page that a reply of the intent opens, when it opens one.
[[nodiscard]] std::optional<int> analysisPageFor(ChatIntentType intent);

// The saved kundli a partner hint names, the selected one left out: the one
// whose name equals the hint, else the only one whose name contains it
// (both compared as normalised questions); failing both, the same by the
// names' sound in either script ("रीना वर्मा", "Rina" find "Reena Verma").
// None otherwise.
[[nodiscard]] const app::KundliProfile* partnerNamedBy(const std::string& hint,
    const std::vector<app::KundliProfile>& profiles, const std::optional<std::string>& selectedId);

} // namespace velari::assistant
