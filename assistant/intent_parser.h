#pragma once

#include "app/clock/clock.h"
#include "assistant/intent_types.h"
#include "engine/common/time.h"

#include <functional>
#include <optional>
#include <string_view>

// Turns one typed question (English, Hindi or Hinglish) into an intent with
// its slots, up to three alternatives and an ambiguity flag, by scoring every
// rule of the keyword table against the normalised text.
namespace velari::assistant {

class GuruIntentParser {
public:
    // The date of "now" on the clock a question is asked on: a place's or a
    // kundli's, never the machine's zone.
    using TodayOf = std::function<engine::CivilDate(engine::Instant now)>;

    // Relative dates ("tomorrow", "कल") count from `todayOf` at the clock's
    // now; without one, from the UTC date.
    explicit GuruIntentParser(app::Clock clock = app::Clock(), TodayOf todayOf = {});

    // Never throws: any text, including an empty, punctuation-only or
    // invalid UTF-8 one, gives a result (fallback with score 0 at worst).
    [[nodiscard]] IntentParseResult parse(std::string_view text) const;
    // The same, counting relative dates from the given date.
    [[nodiscard]] IntentParseResult parse(
        std::string_view text, const engine::CivilDate& today) const;

    [[nodiscard]] engine::CivilDate today() const;

private:
    app::Clock m_clock;
    TodayOf m_todayOf;
};

// A Sade Sati question asking when it starts or ends.
[[nodiscard]] bool isSadeSatiTimelineQuery(std::string_view normalised);

// The answer when no rule matched: a dosha gives explainTerm (10); a planet
// gives planetPlacement (10), or myTransitTimeline (12) with a when, transit,
// enter or leave word; otherwise none.
[[nodiscard]] std::optional<IntentMatch> fallbackIntent(
    std::string_view normalised, std::string_view typed, const engine::CivilDate& today);

} // namespace velari::assistant
