// The zone offsets kept between a zone's transitions against Qt's own
// reading of the system's database, instant by instant, over spans where a
// kept stretch could be read past its end: summer time starting and ending
// in New York, war time in Kolkata, local mean times before standard time,
// a half-hour summer time on Lord Howe Island and Nepal's move to +5:45.
#include "app/places/time_zone.h"
#include "app/places/zone_clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velari::app {
namespace {

    using namespace std::chrono;
    using engine::Instant;

    Instant utcAt(int year, int month, int day, int hour, int minute = 0)
    {
        return engine::instantFromCivilUtc({ year, month, day, hour, minute, 0, 0 });
    }

    // Qt's offset of the zone at the instant, to the nearest minute.
    int qtMinutesAt(const QTimeZone& tz, Instant instant)
    {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(
            floor<seconds>(instant).time_since_epoch().count() * 1000, Qt::UTC);
        return static_cast<int>(std::lround(tz.offsetFromUtc(at) / 60.0));
    }

    struct ZoneSpan {
        const char* zone;
        Instant from;
        Instant to;
        milliseconds step;
    };

    const ZoneSpan ZoneSpans[] = {
        { "America/New_York", utcAt(2024, 3, 9, 18), utcAt(2024, 3, 11, 6), 7min + 13s + 5ms },
        { "America/New_York", utcAt(2024, 11, 2, 18), utcAt(2024, 11, 4, 6), 7min + 13s + 5ms },
        { "Asia/Kolkata", utcAt(1941, 6, 1, 0), utcAt(1946, 1, 1, 0), 61h + 17min },
        { "Asia/Kolkata", utcAt(1850, 1, 1, 0), utcAt(1910, 1, 1, 0), 24 * 97h },
        { "Australia/Lord_Howe", utcAt(2024, 4, 6, 6), utcAt(2024, 4, 7, 18), 11min + 1s },
        { "Asia/Kathmandu", utcAt(1985, 12, 31, 6), utcAt(1986, 1, 1, 6), 3min + 7s },
        { "Asia/Kathmandu", utcAt(1920, 1, 1, 0), utcAt(1990, 1, 1, 0), 24 * 131h },
    };

    // Each span read forwards, backwards and alternating between its ends,
    // so that every instant may fall in, next to or far from a kept stretch.
    std::vector<Instant> readingOrder(const ZoneSpan& span)
    {
        std::vector<Instant> forwards;
        for (Instant t = span.from; t <= span.to; t += span.step)
            forwards.push_back(t);
        std::vector<Instant> order = forwards;
        order.insert(order.end(), forwards.rbegin(), forwards.rend());
        for (std::size_t i = 0, j = forwards.size() - 1; i < j; ++i, --j) {
            order.push_back(forwards[i]);
            order.push_back(forwards[j]);
        }
        return order;
    }

    TEST(ZoneOffsetAt, EveryInstantReadsTheOffsetQtGivesThere)
    {
        for (const ZoneSpan& span : ZoneSpans) {
            const QTimeZone tz(QByteArray(span.zone));
            ASSERT_TRUE(tz.isValid()) << span.zone;
            int differing = 0;
            for (const Instant t : readingOrder(span)) {
                if (zoneOffsetAt(span.zone, t) == qtMinutesAt(tz, t)) continue;
                ADD_FAILURE() << span.zone << " " << engine::toIso8601Utc(t);
                if (++differing == 5) break;
            }
        }
    }

    // A clock over a year of New York finds each change at the instant of
    // Qt's own transition, with the offset after it.
    TEST(ZoneOffsetAt, AYearOfAZoneClockChangesWhereQtsTransitionsFall)
    {
        const Instant from = utcAt(2023, 12, 20, 0);
        const Instant to = utcAt(2025, 1, 10, 0);
        for (const char* zone : { "America/New_York", "Australia/Lord_Howe", "Europe/Dublin" }) {
            SCOPED_TRACE(zone);
            const QTimeZone tz { QByteArray(zone) };
            std::vector<engine::OffsetChange> expected;
            for (const QTimeZone::OffsetData& t : tz.transitions(
                     QDateTime::fromMSecsSinceEpoch(engine::millisSinceEpoch(from), Qt::UTC),
                     QDateTime::fromMSecsSinceEpoch(engine::millisSinceEpoch(to), Qt::UTC))) {
                const int minutes = static_cast<int>(std::lround(t.offsetFromUtc / 60.0));
                if (!expected.empty() && expected.back().utcOffsetMinutes == minutes) continue;
                expected.push_back({ Instant(milliseconds(t.atUtc.toMSecsSinceEpoch())), minutes });
            }
            const auto span = ZoneClock(zone, 0).offsetClock().offsetsBetween(from, to);
            EXPECT_EQ(span.startOffsetMinutes, qtMinutesAt(tz, from));
            EXPECT_EQ(span.changes, expected);
            EXPECT_EQ(span.changes.size(), 2U);
        }
    }

} // namespace
} // namespace velari::app
