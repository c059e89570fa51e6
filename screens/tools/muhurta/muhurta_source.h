#pragma once

#include "app/places/place.h"
#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/muhurta_finder.h"
#include "screens/kit/navigation/couple_route.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace velari::app {
class JyotishService;
}

namespace velari::screens {

// The engine work of the muhurta screens. Each call first starts the engine
// (or retries a failed start) and runs on the engine worker; failures are
// thrown for userMessageForError. A ranking reads the day's tithi and
// nakshatra in the sidereal frame of the preferences it is given. Tests give
// a fake.
class MuhurtaSource {
public:
    virtual ~MuhurtaSource() = default;
    [[nodiscard]] virtual std::vector<engine::MuhurtaWindow> findWindows(int days,
        engine::MuhurtaFinderFilter filter, const app::Place& place, engine::Instant now,
        const engine::CivilDate& startDay)
        = 0;
    // The ranked days and the days left out before scoring, with their reasons.
    // Spans longer than one search are ranked in pieces and merged.
    [[nodiscard]] virtual engine::MarriageDayRanking rankDays(const MarriageCouple& couple,
        int days, const app::Place& place, engine::Instant now, const engine::CivilDate& today,
        const app::ChartPreferences& preferences)
        = 0;
};

// The longest span one ranking searches; longer spans are ranked in pieces.
inline constexpr int MarriageSearchDays = 60;
// At most this many ranked days are shown.
inline constexpr std::size_t MarriageRankedDaysShown = 20;

// The rankings of consecutive pieces of one span as one: the best days first
// (ties in date order), at most 20; the days left out by reason, in the
// reasons' order; the searched days added up.
[[nodiscard]] engine::MarriageDayRanking mergedMarriageRankings(
    const std::vector<engine::MarriageDayRanking>& pieces);

class ServiceMuhurtaSource final : public MuhurtaSource {
public:
    explicit ServiceMuhurtaSource(app::JyotishService& service);
    [[nodiscard]] std::vector<engine::MuhurtaWindow> findWindows(int days,
        engine::MuhurtaFinderFilter filter, const app::Place& place, engine::Instant now,
        const engine::CivilDate& startDay) override;
    [[nodiscard]] engine::MarriageDayRanking rankDays(const MarriageCouple& couple, int days,
        const app::Place& place, engine::Instant now, const engine::CivilDate& today,
        const app::ChartPreferences& preferences) override;

private:
    app::JyotishService& m_service;
};

} // namespace velari::screens
