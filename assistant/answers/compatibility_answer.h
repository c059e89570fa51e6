#pragma once

#include "app/profile/kundli_profile.h"
#include "assistant/conversation_types.h"
#include "engine/chart/vedic_chart_fwd.h"

#include <functional>
#include <string>
#include <vector>

// The Ashtakoota match of the selected kundli with a saved partner, or the
// question which partner is meant. The only chart answer that makes its
// whole reply.
namespace velari::assistant {

// Computes a saved kundli's natal chart (under the user's chart preferences);
// may throw.
using PartnerChartSource = std::function<engine::VedicChart(const app::KundliProfile&)>;

// The band of a Gun Milan total, by the lowest score each band needs: 28
// "Excellent Match", 24 "Very Good Match", 18 "Good Match", 12 "Average
// Match", below that "Needs Consideration". English in every locale.
[[nodiscard]] std::string matchBandLabel(double total);

// Points come in halves: "24.5", and a whole value without decimals ("24").
[[nodiscard]] std::string matchPointsText(double points);

// A failure of the partner's chart or of the analysis gives the reply "Could
// not compute compatibility."; `now` is the moment of the question.
[[nodiscard]] GuruReply answerCompatibility(const app::KundliProfile& kundli,
    const GuruChartContext& context, const IntentMatch& match,
    const std::vector<app::KundliProfile>& profiles, engine::InterpretationLocale locale,
    GuruReplyDetail detail, const PartnerChartSource& partnerChart, engine::Instant now);

} // namespace velari::assistant
