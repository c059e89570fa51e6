#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"
#include "assistant/intent_types.h"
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

// What chart-based answers read about the selected kundli; the insights are
// resolved in the interpretation locale of the moment they were computed.
struct GuruChartContext {
    app::KundliProfile profile;
    engine::VedicChart chart;
    engine::ChartInsights insights;
};

// ---- Reply cards: every text already resolved for the locale ----

// A chart to draw: the natal chart, one of its vargas, a Prashna or an
// annual chart. Tapping one with opensPrashna opens the Prashna screen; one
// with a page to open opens that page of the kundli, else its charts.
struct GuruChartCard {
    std::string title;
    engine::VedicChart chart;
    std::optional<engine::VargaType> varga;
    std::string subtitle;
    bool opensPrashna = false;
    std::string question; // the Prashna question, else ""
    std::optional<app::GuruDeepLink> opens; // the annual chart's: the yearly forecast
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
