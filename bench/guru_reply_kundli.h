#pragma once

// The kundli and the moment the reply benchmarks ask their questions about:
// Asha, born in New Delhi in 1990, asked on a March morning of 2026.

#include "app/profile/kundli_profile.h"
#include "engine/common/time.h"

#include <string>

namespace velari::bench {

inline app::KundliProfile replyBenchKundli(const std::string& id, int birthHour)
{
    app::KundliProfile profile;
    profile.id = id;
    profile.name = "Asha";
    profile.birthDateTime = { 1990, 5, 17, birthHour, 30, 15, 0 };
    profile.latitude = 28.6139;
    profile.longitude = 77.209;
    profile.placeLabel = "New Delhi";
    profile.utcOffsetMinutes = 330;
    return profile;
}

inline engine::Instant replyBenchNow()
{
    return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
}

} // namespace velari::bench
