/*
 * Gives the muhurta screens a source whose answers the test sets beforehand. A test fills the
 * public lists or raises a failure flag, the screen calls the source, and the source notes the
 * call before it answers or throws. Each call holds the one mutex throughout, so calls from
 * different threads do not mix. The fields themselves are unguarded, so a test should let a
 * running call finish before it reads or changes them.
 */
#pragma once

// Shared by the muhurta screen tests: a fake engine source and a clock the
// test moves by hand.

#include "screens/tools/muhurta/muhurta_source.h"
#include "tests/screens/tools/panchang/panchang_test_support.h"

#include <mutex>
#include <optional>

namespace velari::screens::testing {

inline engine::MuhurtaWindow window(
    const engine::CivilDate& date, const char* name, engine::Instant start, engine::Instant end)
{
    return { date, { name, "Day Choghadiya", start, end, true } };
}

class FakeMuhurtaSource final : public MuhurtaSource {
public:
    // Days and filter are recorded but not applied: the whole list comes back.
    std::vector<engine::MuhurtaWindow> findWindows(int days, engine::MuhurtaFinderFilter filter,
        const app::Place& place, engine::Instant, const engine::CivilDate& startDay) override
    {
        std::lock_guard lock(mutex);
        ++finderRuns;
        lastDays = days;
        lastFilter = filter;
        lastStart = startDay;
        lastPlace = place.name;
        // The throw comes after the counting, so a failed run still counts.
        if (failFinder)
            throw engine::EngineNotInitializedException(
                "Jyotish is not initialized. Call initialize() first.");
        return windows;
    }

    engine::MarriageDayRanking rankDays(const MarriageCouple&, int days, const app::Place& place,
        engine::Instant, const engine::CivilDate&,
        const app::ChartPreferences& preferences) override
    {
        std::lock_guard lock(mutex);
        ++rankings;
        lastDays = days;
        lastPlace = place.name;
        lastPreferences = preferences;
        if (failRanking) throw engine::CalculationException("fixture: ranking failed");
        return { ranked, excluded, days };
    }

    std::mutex mutex;
    std::vector<engine::MuhurtaWindow> windows;
    std::vector<engine::MarriageMuhurtaDay> ranked;
    std::vector<engine::ExcludedWeddingDays> excluded;
    bool failFinder = false;
    bool failRanking = false;
    int finderRuns = 0;
    int rankings = 0;
    // Shared by both calls, so it holds the value of the latest one.
    int lastDays = 0;
    engine::MuhurtaFinderFilter lastFilter = engine::MuhurtaFinderFilter::both;
    engine::CivilDate lastStart;
    std::string lastPlace;
    // Empty until the first ranking.
    std::optional<app::ChartPreferences> lastPreferences;
};

} // namespace velari::screens::testing
