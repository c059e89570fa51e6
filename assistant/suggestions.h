#pragma once

// What every reply offers the user next: the follow-up chips, the screens
// that show the answer in full, the calculator buttons and, for an unclear
// question, the questions the user may have meant, read from the answered
// intent's row of the intent table.

#include "assistant/conversation_types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velari::assistant {

// The optional parts of a reply; everything else comes from the tables.
struct ReplyParts {
    std::vector<GuruReplyCard> cards;
    std::optional<DatePromptKind> datePrompt;
    std::optional<int> year;
    std::optional<int> analysisTab;
    SlotMap slotMap;
    std::vector<std::string> didYouMean;
    std::vector<std::string> partnerChoices;
};

// The reply of an answer: its follow-ups, links and calculator buttons come
// from the intent (and the slotValues), its match partner is none.
[[nodiscard]] GuruReply buildReply(
    ChatIntentType intent, std::string text, bool hasKundli, ReplyParts parts = {});

[[nodiscard]] std::vector<std::string> followUpChipsFor(ChatIntentType intent, bool hasKundli);
[[nodiscard]] std::vector<GuruDeepLink> deepLinksFor(ChatIntentType intent);
[[nodiscard]] std::vector<std::string> calculatorIdsFor(
    ChatIntentType intent, const SlotMap& slotValues);
// The calculator that a dosha slot opens; none for a dosha without one.
[[nodiscard]] std::optional<std::string> calculatorIdForDosha(
    const std::optional<std::string>& dosha);
[[nodiscard]] std::string canonicalQuestionFor(ChatIntentType intent);
[[nodiscard]] std::vector<std::string> didYouMeanSuggestions(
    const std::vector<ChatIntentType>& alternatives, bool hasKundli);

// The questions an ambiguous question may have meant, nearest first: the
// alternatives that share a keyword of substance with it (more than "my",
// "when" or "will I"), with their life area's named the same, and without a
// kundli only those answered without one. Empty when none is near.
[[nodiscard]] std::vector<std::string> nearQuestionsFor(
    const std::string& question, const std::vector<ChatIntentType>& alternatives, bool hasKundli);

// Every intent in index order, for the tables' walkers.
[[nodiscard]] const std::vector<ChatIntentType>& allChatIntents();

// How the parser reads an offered question: the intent and the slotValues.
using QuestionRouter = std::function<IntentMatch(const std::string& question)>;

// Drops the offers that would bring back the answer just given: a did-you-mean
// question that the router sends to the answered intent, and a chip that it
// sends there with the same slotValues. Term and topic slotValues only count for the
// term and guide answers, whose reply they choose.
[[nodiscard]] GuruReply withoutRepeats(
    GuruReply reply, const SlotMap& answeredSlots, const QuestionRouter& route);

// Whether a question routed as `offered` would repeat the answer to
// `answered` with `answeredSlots`.
[[nodiscard]] bool repeatsAnswer(
    const IntentMatch& offered, ChatIntentType answered, const SlotMap& answeredSlots);

} // namespace velari::assistant
