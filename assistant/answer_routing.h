#pragma once

// What the dispatcher hands an answer routine and what the routine gives
// back. Each intent's entry (assistant/intents/) names its routine; the
// dispatcher looks it up, so the answer families never need to know of each
// other.

#include "app/places/place.h"
#include "app/places/place_zones.h"
#include "app/profile/kundli_profile.h"
#include "app/reminders/remedy_log.h"
#include "app/settings/chart_preferences.h"
#include "assistant/conversation_types.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velari::app {
class JyotishService;
} // namespace velari::app

namespace velari::assistant {

class SadeSatiMemo;

// The engine and the facts of the moment that answers about time and place
// read. The controller fills them; tests give their own.
struct AnswerServices {
    app::JyotishService* engine = nullptr; // none: answers that need it fail
    // The zones of the places, for every kundli's and city's clock; none:
    // answers that need a clock fail, as without the engine.
    std::optional<app::PlaceZones> zones;
    app::ChartPreferences preferences = app::DefaultChartPreferences;
    engine::Instant now {}; // the moment of the question
    bool use24HourTime = false;
    std::function<std::vector<app::Place>()> cities; // the offline city list
    // The chat's memo of the kundlis' Sade Sati scans; none: each scans anew.
    std::shared_ptr<SadeSatiMemo> sadeSatiMemo;
};

// The services' place zones; throws std::logic_error where a caller gave
// none, as an answer without the engine fails.
[[nodiscard]] inline const app::PlaceZones& zonesOf(const AnswerServices& services)
{
    if (!services.zones) throw std::logic_error("no place zones for the answer");
    return *services.zones;
}

// One question with the chat's context, as the dispatcher receives it.
struct GuruRequest {
    std::vector<app::KundliProfile> profiles; // the saved kundlis, in list order
    std::optional<GuruChartContext> chartContext; // the selected kundli's, when needed
    std::string defaultCity;
    IntentMatch match;
    bool ambiguous = false;
    std::optional<IntentMatch> prior; // what a follow-up refers to
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    std::optional<app::KundliProfile> kundli; // the selected kundli
    std::string question; // as typed, trimmed
    std::optional<app::RemedyLog> remedyLog;
    GuruReplyDetail detail = GuruReplyDetail::balanced;
    std::vector<ChatIntentType> alternatives;
    // Set when a follow-up asks the answer again at length: the running
    // dasha and chart summary then add their expanded parts.
    bool expanded = false;
    AnswerServices services;

    [[nodiscard]] bool hasKundli() const { return kundli.has_value(); }
};

// What an answer routine gives back: its text and cards (and, for the
// annual chart, its year). A routine that makes its whole reply itself (the
// compatibility answer) sets `reply`, which the dispatcher passes on
// unchanged.
struct AnswerResult {
    std::string text;
    std::vector<GuruReplyCard> cards;
    std::optional<int> year;
    std::optional<GuruReply> reply;
};

// A reply of text alone.
[[nodiscard]] inline AnswerResult textOnly(std::string text)
{
    return AnswerResult { std::move(text), {}, {}, {} };
}

// The answers read from the selected kundli's natal chart: dashas, doshas,
// yogas, placements, life areas, the summary, strengths, remedies, gemstones,
// Lal Kitab, divisional charts, Yogini, Jaimini, Avakhada, Ashtakavarga and
// compatibility: the routine of the intent's entry. None for any other
// intent.
[[nodiscard]] std::optional<AnswerResult> answerFromNatalChart(const GuruRequest& request);

// The answers about days, years and the sky: KP, Prashna, numerology,
// Varshaphal, the forecasts, panchang and muhurta, marriage dates, transits,
// Sade Sati and festivals: the routine of the intent's entry. None for any
// other intent.
[[nodiscard]] std::optional<AnswerResult> answerFromTimeAndPlace(const GuruRequest& request);

} // namespace velari::assistant
