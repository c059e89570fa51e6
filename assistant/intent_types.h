#pragma once

#include "app/settings/app_enums.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The parsed question, as the parser gives it and every answer reads it.
// Apart from the reply types (conversation_types.h), so that the parser's
// side does not read the chart a reply may carry.
namespace velari::assistant {

using app::ChatIntentType;
using app::DatePromptKind;
using app::GuruDeepLink;
using app::GuruReplyDetail;

// The names of the slots the parser fills ("partner" is set only by the
// chat controller: the id of the partner's kundli).
namespace slot_name {
    inline constexpr const char* planet = "planet";
    inline constexpr const char* dosha = "dosha";
    inline constexpr const char* lifeArea = "lifeArea";
    inline constexpr const char* yoga = "yoga";
    inline constexpr const char* term = "term";
    inline constexpr const char* topic = "topic";
    inline constexpr const char* month = "month";
    inline constexpr const char* year = "year";
    inline constexpr const char* day = "day";
    inline constexpr const char* varga = "varga";
    inline constexpr const char* house = "house";
    inline constexpr const char* purpose = "purpose";
    inline constexpr const char* dayCount = "dayCount";
    inline constexpr const char* partnerHint = "partnerHint";
    // The life event a timing question asks about (a "when will I" rule).
    inline constexpr const char* event = "event";
    inline constexpr const char* partner = "partner";
} // namespace slot_name

// Slot name to text, in the order the slots were found. Table slots hold
// fixed lower-case keys, number slots decimal digits.
using SlotMap = std::vector<std::pair<std::string, std::string>>;

// True for the intents whose answer reads the selected kundli's chart.
[[nodiscard]] bool requiresChart(ChatIntentType type);

// The request the parser found. The slot map is `slotMap` rather than
// `slots`, which Qt defines as a macro.
struct IntentMatch {
    ChatIntentType type = ChatIntentType::fallback;
    SlotMap slotMap;
    int score = 0;

    // The slot's text, or none when the parser did not set it.
    [[nodiscard]] std::optional<std::string> slot(std::string_view name) const;
    [[nodiscard]] bool hasSlot(std::string_view name) const;
    [[nodiscard]] bool requiresChart() const { return assistant::requiresChart(type); }
    // A copy with the slot set: replaced in place when present, else appended.
    [[nodiscard]] IntentMatch withSlot(std::string_view name, std::string value) const;

    friend bool operator==(const IntentMatch&, const IntentMatch&) = default;
};

// The parser's whole answer: the best match, up to three other intents
// (best first) and whether the question was ambiguous.
struct IntentParseResult {
    IntentMatch best;
    std::vector<ChatIntentType> alternatives;
    bool ambiguous = false;
    friend bool operator==(const IntentParseResult&, const IntentParseResult&) = default;
};

} // namespace velari::assistant
