#pragma once

#include "app/app_enums.h"
#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/interpretation/insights_engine.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The values every piece of the assistant shares: the parsed question, the
// reply the answers hand back, the cards a reply carries and the chat
// message the controller keeps. All are plain values, made whole by their
// maker and never changed afterwards.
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

// What chart-based answers read about the selected kundli; the insights are
// resolved in the interpretation locale of the moment they were computed.
struct GuruChartContext {
    app::KundliProfile profile;
    engine::VedicChart chart;
    engine::ChartInsights insights;
};

// ---- Reply cards: every text already resolved for the locale ----

// A chart to draw: the natal chart, one of its vargas, a Prashna or an
// annual chart. Tapping one with opensPrashna opens the Prashna screen.
struct GuruChartCard {
    std::string title;
    engine::VedicChart chart;
    std::optional<engine::VargaType> varga;
    std::string subtitle;
    bool opensPrashna = false;
    std::string question; // the Prashna question, else ""
    // Two cards are equal when they show the same chart (instant, frame,
    // cusps and every body's longitude) with the same texts.
    friend bool operator==(const GuruChartCard& a, const GuruChartCard& b);
};

struct GuruFactCard {
    std::string title;
    std::string value;
    std::string note;
    friend bool operator==(const GuruFactCard&, const GuruFactCard&) = default;
};

struct GuruMetricCard {
    std::string label;
    std::string value;
    std::string caption;
    bool highlighted = false;
    friend bool operator==(const GuruMetricCard&, const GuruMetricCard&) = default;
};

// One koota of a match. Points are decimal: a koota may give half points.
struct GuruScoreRow {
    std::string label;
    double points = 0;
    int maxPoints = 0;
    friend bool operator==(const GuruScoreRow&, const GuruScoreRow&) = default;
};

struct GuruGemstoneCard {
    std::string stone;
    std::string planet;
    std::string wearing; // finger and day joined by " · "
    std::string title;
    friend bool operator==(const GuruGemstoneCard&, const GuruGemstoneCard&) = default;
};

struct GuruDoshaCard {
    std::string name;
    bool present = false;
    std::string note;
    friend bool operator==(const GuruDoshaCard&, const GuruDoshaCard&) = default;
};

struct GuruLabelValueCard {
    std::string label;
    std::string value;
    friend bool operator==(const GuruLabelValueCard&, const GuruLabelValueCard&) = default;
};

struct GuruDatedItem {
    std::string dateText; // "yMMMd" in en_US, e.g. "Mar 5, 2026"
    std::string description;
    friend bool operator==(const GuruDatedItem&, const GuruDatedItem&) = default;
};

struct GuruPeriodCard {
    std::string label; // a period level, or a state such as "Running" / "Upcoming"
    std::string name; // the period's lord or yogini
    std::string startText; // "yMMMd"
    std::string endText;
    std::string note;
    friend bool operator==(const GuruPeriodCard&, const GuruPeriodCard&) = default;
};

struct GuruMuhurtaCard {
    std::string dateText; // "yMMMd"
    std::string quality;
    std::string timeRange; // start and end joined by " – ", or "—"
    std::string note;
    friend bool operator==(const GuruMuhurtaCard&, const GuruMuhurtaCard&) = default;
};

// The closed family of structured cards; the chat screen draws each kind.
using GuruReplyCard
    = std::variant<GuruChartCard, GuruFactCard, GuruMetricCard, GuruScoreRow, GuruGemstoneCard,
        GuruDoshaCard, GuruLabelValueCard, GuruDatedItem, GuruPeriodCard, GuruMuhurtaCard>;

// What the answer side returns for one question.
struct GuruReply {
    std::string text; // resolved for the locale and composed into sections
    ChatIntentType intent = ChatIntentType::fallback;
    std::vector<std::string> followUps;
    std::vector<std::string> didYouMean;
    std::vector<std::string> partnerChoices;
    std::vector<GuruReplyCard> cards;
    std::vector<GuruDeepLink> deepLinks;
    std::vector<std::string> calculatorIds;
    std::optional<DatePromptKind> datePrompt;
    std::optional<int> year; // set by the annual-chart answer only
    std::optional<std::string> matchPartnerId; // set by the compatibility answer only
    std::optional<int> analysisTab; // the Analysis page chartAnalysis opens; none: the first
    friend bool operator==(const GuruReply&, const GuruReply&) = default;
};

// One entry of the chat. A reply that replaces the pending placeholder keeps
// the placeholder's id and gets a new timestamp.
struct ChatMessage {
    std::string id; // UUID v4 text
    bool isUser = false;
    std::string text; // the question as typed (trimmed) or the reply text
    engine::Instant timestamp {}; // shown in the machine's local time
    bool pending = false; // the placeholder of a reply still being composed
    std::vector<std::string> followUps;
    std::vector<GuruReplyCard> cards;
    std::vector<GuruDeepLink> deepLinks;
    std::vector<std::string> calculatorIds;
    std::optional<DatePromptKind> datePrompt;
    std::optional<int> year;
    std::optional<int> analysisTab;
    // The kundli the reply was computed for, and the partner of a match
    // reply, for the chat's actions; none on user messages.
    std::optional<std::string> kundliId;
    std::optional<std::string> matchPartnerId;
    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

} // namespace velari::assistant
