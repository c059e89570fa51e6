/*
 * Builds the inputs of the chart answers as plain values and counts phrases in the text that comes
 * back. A test passes a chart and insight rows to contextOf, pairs the context with an intent from
 * matchWith, and looks for the predictable row texts in the answer.
 */
#pragma once

// Hand-made chart contexts for the chart answers: a chart from signs and
// degrees, insights written row by row, no engine.

#include "assistant/conversation_types.h"
#include "assistant/intent_types.h"
#include "tests/engine/strength/chart_fixture.h"

#include <string>
#include <utility>

namespace velari::assistant::testing {

using engine::testing::ChartBuilder;

inline constexpr auto En = engine::InterpretationLocale::en;
inline constexpr auto Hi = engine::InterpretationLocale::hi;
inline constexpr auto Both = engine::InterpretationLocale::bilingual;

inline IntentMatch matchWith(ChatIntentType type, SlotMap found = {})
{
    return IntentMatch { type, std::move(found), 0 };
}

// The birth data are fixed and not used to work out the chart, so the two need not agree.
inline GuruChartContext contextOf(engine::VedicChart chart, engine::ChartInsights insights = {})
{
    GuruChartContext context;
    context.profile.id = "asha-id";
    context.profile.name = "Asha";
    context.profile.birthDateTime = { 1990, 5, 15, 10, 30, 0, 0 };
    context.chart = std::move(chart);
    context.insights = std::move(insights);
    return context;
}

// The texts derive from the name: "Mangal" gives "Mangal meaning" and "Mangal effects", so a test
// can tell which field an answer quoted.
inline engine::DoshaInsight doshaRow(
    const std::string& name, std::vector<std::string> remedies = {}, std::string cancellation = {})
{
    engine::DoshaInsight row;
    row.result.name = name;
    row.result.present = true;
    row.meaning = name + " meaning";
    row.effects = name + " effects";
    row.remedies = std::move(remedies);
    row.cancellation = std::move(cancellation);
    return row;
}

inline engine::YogaInsight yogaRow(
    const std::string& name, std::vector<engine::LifeArea> areas = {})
{
    engine::YogaInsight row;
    row.result.name = name;
    row.condition = name + " condition";
    row.effects = name + " effects";
    row.lifeAreas = std::move(areas);
    return row;
}

inline int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++count;
    return count;
}

} // namespace velari::assistant::testing
