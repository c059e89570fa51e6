#include "app/profile/cast_kundli.h"

#include "engine/chart/vedic_chart.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

namespace velari::app {
namespace {

    // A New York birth on 4 July 1990 at 18:00 on summer time (EDT, -04:00).
    KundliProfile newYorkBirth()
    {
        KundliProfile newYork;
        newYork.latitude = 40.7128;
        newYork.longitude = -74.0060;
        newYork.utcOffsetMinutes = -240;
        newYork.birthDateTime = { 1990, 7, 4, 18, 0, 0, 0 };
        return newYork;
    }

    // The chart's own record of that birth: 22:00 UTC, read at -04:00.
    engine::VedicChart chartOf(const KundliProfile& birth)
    {
        engine::VedicChart chart;
        chart.dateTime = engine::instantFromCivilUtc({ 1990, 7, 4, 22, 0, 0, 0 });
        chart.utcOffsetMinutes = *birth.utcOffsetMinutes;
        return chart;
    }

    // The birth offset of a cast kundli: the chart's recorded offset first,
    // then the stored one, then the estimate of the birth place at the
    // birth's date (New Delhi keeps Indian Standard Time, +05:30; Kathmandu
    // Nepal's +05:45, since 1986, and +05:30 before).
    TEST(CastKundli, BirthOffsetIsTheChartsThenTheStoredOneThenThePlaces)
    {
        struct Case {
            double latitude;
            double longitude;
            std::optional<int> stored;
            std::optional<int> recorded;
            int expected;
            int year = 2000;
            int month = 6;
        };
        const Case cases[] = {
            { 28.6139, 77.2090, std::nullopt, std::nullopt, 330 },
            { 28.6139, 77.2090, std::nullopt, 330, 330 },
            { 28.6139, 77.2090, -300, std::nullopt, -300 },
            { 28.6139, 77.2090, -300, 60, 60 },
            { 27.7172, 85.3240, std::nullopt, std::nullopt, 345 },
            { 27.7172, 85.3240, std::nullopt, std::nullopt, 330, 1980 },
            // London in July: a given UTC+00:00 is kept; none given is the
            // zone's British Summer Time, UTC+01:00.
            { 51.5074, -0.1278, 0, std::nullopt, 0, 2000, 7 },
            { 51.5074, -0.1278, std::nullopt, std::nullopt, 60, 2000, 7 },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expected);
            KundliProfile profile;
            profile.latitude = c.latitude;
            profile.longitude = c.longitude;
            profile.utcOffsetMinutes = c.stored;
            profile.birthDateTime = { c.year, c.month, 1, 12, 0, 0, 0 };
            engine::VedicChart chart;
            chart.utcOffsetMinutes = c.recorded;
            EXPECT_EQ(castKundliOf(
                          velari::test::testPlaceZones(), profile, chart, DefaultChartPreferences)
                          .birthOffsetMinutes,
                c.expected);
        }
    }

    // The kundli's clock away from the birth is the birth place's zone at
    // that instant: a New York birth in July reads December on standard time.
    TEST(CastKundli, ReadsAnInstantOnTheBirthPlacesZone)
    {
        const KundliProfile newYork = newYorkBirth();
        const engine::VedicChart chart = chartOf(newYork);
        const CastKundli cast
            = castKundliOf(velari::test::testPlaceZones(), newYork, chart, DefaultChartPreferences);
        EXPECT_EQ(cast.wallClock(chart.dateTime), newYork.birthDateTime);

        const engine::Instant december = engine::instantFromCivilUtc({ 2026, 12, 17, 1, 37, 0, 0 });
        const QDateTime reference = QDateTime::fromMSecsSinceEpoch(
            december.time_since_epoch().count(), QTimeZone("America/New_York"));
        EXPECT_EQ(cast.clock.utcOffsetMinutesAt(december), reference.offsetFromUtc() / 60);
        EXPECT_EQ(cast.wallClock(december), (engine::CivilDateTime { 2026, 12, 16, 20, 37, 0, 0 }));
        EXPECT_EQ(cast.today(december), (engine::CivilDate { 2026, 12, 16 }));

        // Far from any city the birth offset stands for every instant.
        KundliProfile atSea = newYork;
        atSea.latitude = -48.0;
        atSea.longitude = -125.0;
        const CastKundli lost
            = castKundliOf(velari::test::testPlaceZones(), atSea, chart, DefaultChartPreferences);
        EXPECT_TRUE(lost.clock.zone().empty());
        EXPECT_EQ(lost.clock.utcOffsetMinutesAt(december), -240);
    }

    // The engine's scans read the kundli's clock through a copy of it: the
    // zone's offset at every instant (on each side of the 2026 spring
    // change, 8 March 07:00 UTC), the birth offset at the birth itself, and
    // the birth offset everywhere for a kundli without a zone.
    TEST(CastKundli, ItsOffsetClockReadsEveryInstantAsTheKundliDoes)
    {
        const KundliProfile newYork = newYorkBirth();
        const engine::VedicChart chart = chartOf(newYork);
        std::optional<engine::OffsetClock> clock;
        {
            const CastKundli cast = castKundliOf(
                velari::test::testPlaceZones(), newYork, chart, DefaultChartPreferences);
            clock = cast.offsetClock();
        }
        const QTimeZone zone("America/New_York");
        for (const engine::CivilDateTime& utc : { engine::CivilDateTime { 2026, 1, 15, 12 },
                 engine::CivilDateTime { 2026, 3, 8, 6, 59 },
                 engine::CivilDateTime { 2026, 3, 8, 7 }, engine::CivilDateTime { 2026, 7, 1, 16 },
                 engine::CivilDateTime { 2026, 11, 1, 6 } }) {
            const engine::Instant at = engine::instantFromCivilUtc(utc);
            SCOPED_TRACE(engine::toIso8601Utc(at));
            const QDateTime reference
                = QDateTime::fromMSecsSinceEpoch(at.time_since_epoch().count(), zone);
            EXPECT_EQ(clock->utcOffsetMinutesAt(at), reference.offsetFromUtc() / 60);
        }
        EXPECT_EQ(clock->utcOffsetMinutesAt(chart.dateTime), -240);

        KundliProfile atSea = newYork;
        atSea.latitude = -48.0;
        atSea.longitude = -125.0;
        const CastKundli lost
            = castKundliOf(velari::test::testPlaceZones(), atSea, chart, DefaultChartPreferences);
        EXPECT_TRUE(lost.offsetClock().isFixed());
        EXPECT_EQ(
            lost.offsetClock().utcOffsetMinutesAt(engine::instantFromCivilUtc({ 2026, 1, 15 })),
            -240);
    }

} // namespace
} // namespace velari::app
