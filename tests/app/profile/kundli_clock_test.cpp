#include "app/profile/kundli_clock.h"

#include "engine/chart/vedic_chart.h"

#include <gtest/gtest.h>

#include <optional>

namespace velari::app {
namespace {

    // The kundli's clock: the chart's recorded offset first, then the stored
    // one, then the estimate of the birth place at the birth's date (New
    // Delhi keeps Indian Standard Time, +05:30; Kathmandu Nepal's +05:45,
    // since 1986, and +05:30 before).
    TEST(KundliClock, TheChartsOffsetThenTheStoredOneThenThePlaces)
    {
        struct Case {
            double latitude;
            double longitude;
            int stored;
            std::optional<int> recorded;
            int expected;
            int year = 2000;
        };
        const Case cases[] = {
            { 28.6139, 77.2090, 0, std::nullopt, 330 },
            { 28.6139, 77.2090, 0, 330, 330 },
            { 28.6139, 77.2090, -300, std::nullopt, -300 },
            { 28.6139, 77.2090, -300, 60, 60 },
            { 27.7172, 85.3240, 0, std::nullopt, 345 },
            { 27.7172, 85.3240, 0, std::nullopt, 330, 1980 },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expected);
            KundliProfile profile;
            profile.latitude = c.latitude;
            profile.longitude = c.longitude;
            profile.utcOffsetMinutes = c.stored;
            profile.birthDateTime = { c.year, 6, 1, 12, 0, 0, 0 };
            engine::VedicChart chart;
            chart.utcOffsetMinutes = c.recorded;
            EXPECT_EQ(effectiveUtcOffsetMinutes(profile, chart), c.expected);
        }
    }

    TEST(KundliClock, ReadsAnInstantOnTheKundlisWallClock)
    {
        KundliProfile delhi;
        delhi.latitude = 28.6139;
        delhi.longitude = 77.2090;
        const engine::VedicChart unrecorded;
        // 18:45 UTC on 31 December 2025 is a quarter past midnight in Delhi.
        const engine::Instant at = engine::instantFromCivilUtc({ 2025, 12, 31, 18, 45, 0, 0 });
        EXPECT_EQ(kundliWallClock(at, delhi, unrecorded),
            (engine::CivilDateTime { 2026, 1, 1, 0, 15, 0, 0 }));
    }

} // namespace
} // namespace velari::app
