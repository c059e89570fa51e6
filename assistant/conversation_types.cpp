/*
 * Implements slot lookup and copying for a parsed question, the test for whether an intent needs a
 * kundli, and equality of chart cards. Slots are searched in order by exact name, and the card
 * comparison relies on a field-by-field chart comparison kept private here.
 */
#include "assistant/conversation_types.h"

#include "assistant/intent_table.h"

#include <algorithm>

namespace velari::assistant {

bool requiresChart(ChatIntentType type)
{
    return intentRow(type).needsKundli;
}

std::optional<std::string> IntentMatch::slot(std::string_view name) const
{
    for (const auto& [key, value] : slotMap)
        if (key == name) return value;
    return std::nullopt;
}

bool IntentMatch::hasSlot(std::string_view name) const
{
    return std::any_of(
        slotMap.begin(), slotMap.end(), [name](const auto& entry) { return entry.first == name; });
}

// Leaves this match untouched: the first slot of that name gets the new value in the copy, or a
// new slot is appended at the end.
IntentMatch IntentMatch::withSlot(std::string_view name, std::string value) const
{
    IntentMatch copy = *this;
    for (auto& entry : copy.slotMap) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return copy;
        }
    }
    copy.slotMap.emplace_back(std::string(name), std::move(value));
    return copy;
}

namespace {

    bool sameChart(const engine::VedicChart& a, const engine::VedicChart& b)
    {
        // The planet counts must agree before the loop, which indexes both lists with one counter.
        // Planets are compared by position in the list, so the same planets in another order count
        // as different.
        if (a.dateTime != b.dateTime || !(a.houses == b.houses) || a.siderealMode != b.siderealMode
            || a.houseMode != b.houseMode || a.utcOffsetMinutes != b.utcOffsetMinutes
            || !(a.rahu.position == b.rahu.position) || a.planets.size() != b.planets.size())
            return false;
        for (std::size_t i = 0; i < a.planets.size(); ++i) {
            const auto& pa = a.planets[i];
            const auto& pb = b.planets[i];
            if (!(pa.position == pb.position) || pa.house != pb.house || pa.dignity != pb.dignity
                || pa.isCombust != pb.isCombust)
                return false;
        }
        return true;
    }

} // namespace

bool operator==(const GuruChartCard& a, const GuruChartCard& b)
{
    // The chart comes last, so a differing text or flag settles the result before the longer
    // comparison.
    return a.title == b.title && a.varga == b.varga && a.subtitle == b.subtitle
        && a.opensPrashna == b.opensPrashna && a.question == b.question && a.opens == b.opens
        && sameChart(a.chart, b.chart);
}

} // namespace velari::assistant
