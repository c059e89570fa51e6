#include "engine/timing/day_timings.h"

#include "engine/ephemeris/jyotish_exception.h"

#include "tests/support/real_ephemeris.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace velari::engine;
using namespace std::chrono;

namespace {

const Instant DaySunrise = sys_days(2025y / 3 / 10) + 1h + 5min + 17s;

long long minutesAfter(Instant from, Instant t)
{
    return duration_cast<minutes>(t - from).count();
}

std::vector<std::string> namesOf(const std::vector<DayPeriod>& periods)
{
    std::vector<std::string> names;
    for (const auto& p : periods)
        names.push_back(p.name);
    return names;
}

struct WeekdaySequence {
    int isoWeekday;
    std::array<const char*, 8> day;
    std::array<const char*, 8> night;
};

// The choghadiya tables of the Muhurta Chintamani as printed in Indian almanacs.
const WeekdaySequence Sequences[] = {
    { 1, { "Amrit", "Kaal", "Shubh", "Rog", "Udveg", "Chal", "Labh", "Amrit" },
        { "Chal", "Rog", "Kaal", "Labh", "Udveg", "Shubh", "Amrit", "Chal" } },
    { 2, { "Rog", "Udveg", "Chal", "Labh", "Amrit", "Kaal", "Shubh", "Rog" },
        { "Kaal", "Labh", "Udveg", "Shubh", "Amrit", "Chal", "Rog", "Kaal" } },
    { 3, { "Labh", "Amrit", "Kaal", "Shubh", "Rog", "Udveg", "Chal", "Labh" },
        { "Udveg", "Shubh", "Amrit", "Chal", "Rog", "Kaal", "Labh", "Udveg" } },
    { 4, { "Shubh", "Rog", "Udveg", "Chal", "Labh", "Amrit", "Kaal", "Shubh" },
        { "Amrit", "Chal", "Rog", "Kaal", "Labh", "Udveg", "Shubh", "Amrit" } },
    { 5, { "Chal", "Labh", "Amrit", "Kaal", "Shubh", "Rog", "Udveg", "Chal" },
        { "Rog", "Kaal", "Labh", "Udveg", "Shubh", "Amrit", "Chal", "Rog" } },
    { 6, { "Kaal", "Shubh", "Rog", "Udveg", "Chal", "Labh", "Amrit", "Kaal" },
        { "Labh", "Udveg", "Shubh", "Amrit", "Chal", "Rog", "Kaal", "Labh" } },
    { 7, { "Udveg", "Chal", "Labh", "Amrit", "Kaal", "Shubh", "Rog", "Udveg" },
        { "Shubh", "Amrit", "Chal", "Rog", "Kaal", "Labh", "Udveg", "Shubh" } },
};

} // namespace

TEST(DayTimings, ChoghadiyasFollowTheAlmanacTables)
{
    for (const auto& s : Sequences) {
        SCOPED_TRACE(s.isoWeekday);
        const auto day = dayChoghadiya(DaySunrise, 720, s.isoWeekday);
        const auto night = nightChoghadiya(DaySunrise + 720min, 720, s.isoWeekday);
        EXPECT_EQ(namesOf(day), std::vector<std::string>(s.day.begin(), s.day.end()));
        EXPECT_EQ(namesOf(night), std::vector<std::string>(s.night.begin(), s.night.end()));
        for (const auto& p : day) {
            EXPECT_EQ(p.kind, "Day Choghadiya");
            EXPECT_EQ(p.isAuspicious, p.name != "Udveg" && p.name != "Kaal" && p.name != "Rog");
        }
        EXPECT_EQ(night.front().kind, "Night Choghadiya");
    }
}

TEST(DayTimings, SlotsTileTheDayInRoundedMinutes)
{
    const auto day720 = dayChoghadiya(DaySunrise, 720, 1);
    EXPECT_EQ(day720.front().start, DaySunrise);
    for (std::size_t i = 0; i < day720.size(); ++i) {
        EXPECT_EQ(minutesAfter(DaySunrise, day720[i].start), 90 * long(i));
        EXPECT_EQ(day720[i].end - day720[i].start, 90min);
    }
    // 701 / 8 = 87.625 rounds to 88: the last slot ends 3 minutes after sunset.
    EXPECT_EQ(minutesAfter(DaySunrise, dayChoghadiya(DaySunrise, 701, 3).back().end), 704);
    const Instant sunset = DaySunrise + 720min;
    const auto night = nightChoghadiya(sunset, 660, 3);
    EXPECT_EQ(night.front().start, sunset);
    EXPECT_EQ(night.front().end - night.front().start, 83min); // round(82.5)
    const auto hours = horas(DaySunrise, 720, 1);
    ASSERT_EQ(hours.size(), 12u);
    EXPECT_EQ(hours[11].end, DaySunrise + 720min);
}

TEST(DayTimings, FirstHoraBelongsToTheWeekdayLord)
{
    const char* firstLords[] = { "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn", "Sun" };
    for (int w = 1; w <= 7; ++w)
        EXPECT_EQ(horas(DaySunrise, 720, w).front().name, std::string(firstLords[w - 1]) + " Hora");
    EXPECT_EQ(namesOf(horas(DaySunrise, 720, 7)),
        (std::vector<std::string> { "Sun Hora", "Venus Hora", "Mercury Hora", "Moon Hora",
            "Saturn Hora", "Jupiter Hora", "Mars Hora", "Sun Hora", "Venus Hora", "Mercury Hora",
            "Moon Hora", "Saturn Hora" }));
    for (const auto& h : horas(DaySunrise, 720, 4)) {
        EXPECT_EQ(h.kind, "Hora");
        EXPECT_EQ(h.isAuspicious, h.name != "Saturn Hora" && h.name != "Mars Hora");
    }
}

TEST(DayTimings, RahukaalAndGulikaTakeTheirEighthOfTheDay)
{
    // Rahukaal: Monday 2, Tuesday 7, Wednesday 5, Thursday 6, Friday 4, Saturday 3, Sunday 8.
    const int rahuEighth[] = { 2, 7, 5, 6, 4, 3, 8 };
    const int gulikaEighth[] = { 6, 5, 4, 3, 2, 1, 7 };
    for (int w = 1; w <= 7; ++w) {
        SCOPED_TRACE(w);
        const DayPeriod r = rahukaal(DaySunrise, 720, w);
        EXPECT_EQ(minutesAfter(DaySunrise, r.start), 90 * (rahuEighth[w - 1] - 1));
        EXPECT_EQ(r.end - r.start, 90min);
        EXPECT_EQ(r.name, "Rahukaal");
        EXPECT_EQ(r.kind, "Inauspicious");
        EXPECT_FALSE(r.isAuspicious);
        const DayPeriod g = gulikaKaal(DaySunrise, 720, w);
        EXPECT_EQ(minutesAfter(DaySunrise, g.start), 90 * (gulikaEighth[w - 1] - 1));
        EXPECT_EQ(g.name, "Gulika Kaal");
    }
    // A 720-minute Monday: 90 to 180 minutes; a 701-minute Wednesday starts at round(4 x 87.625).
    EXPECT_EQ(minutesAfter(DaySunrise, rahukaal(DaySunrise, 720, 1).end), 180);
    EXPECT_EQ(minutesAfter(DaySunrise, rahukaal(DaySunrise, 701, 3).start), 351);
    EXPECT_EQ(gulikaKaal(DaySunrise, 720, 6).start, DaySunrise);
}

TEST(DayTimings, AbhijitIsTheEighthOfFifteenMuhurtas)
{
    const DayPeriod a = abhijitMuhurta(DaySunrise, 720);
    EXPECT_EQ(minutesAfter(DaySunrise, a.start), 336);
    EXPECT_EQ(minutesAfter(DaySunrise, a.end), 384);
    EXPECT_EQ(a.name, "Abhijit Muhurta");
    EXPECT_EQ(a.kind, "Auspicious");
    EXPECT_TRUE(a.isAuspicious);
    const DayPeriod b = abhijitMuhurta(DaySunrise, 701);
    EXPECT_EQ(minutesAfter(DaySunrise, b.start), 327);
    EXPECT_EQ(minutesAfter(DaySunrise, b.end), 373);
}

TEST(DayTimings, BadArgumentsAreRefused)
{
    EXPECT_THROW((void)horas(DaySunrise, 720, 0), CalculationException);
    EXPECT_THROW((void)rahukaal(DaySunrise, 720, 8), CalculationException);
    EXPECT_THROW((void)dayChoghadiya(DaySunrise, -5, 1), CalculationException);
    EXPECT_THROW(
        (void)dayTimingsFromEvents({ 2025, 3, 10 }, DaySunrise, DaySunrise - 1h, DaySunrise + 24h),
        CalculationException);
}

// A real day: the lists start at the library's sunrise and sunset of the date.
TEST(DayTimings, RealDayStartsAtItsSunriseAndSunset)
{
    const auto& eph = velari::testing::realEphemeris();
    const GeographicLocation tokyo(35.6762, 139.6503);
    const CivilDate date { 2025, 6, 22 }; // a Sunday
    const DayTimings t = dayTimings(eph, date, tokyo);
    const Instant rise = eph.sunrise(date, tokyo);
    const Instant set = eph.sunset(date, tokyo);
    ASSERT_EQ(t.choghadiya.size(), 16u);
    EXPECT_EQ(t.choghadiya[0].start, rise);
    EXPECT_EQ(t.choghadiya[0].name, "Udveg");
    EXPECT_EQ(t.choghadiya[8].start, set);
    EXPECT_EQ(t.choghadiya[8].name, "Shubh");
    EXPECT_EQ(t.hora[0].name, "Sun Hora");
    const int dayMinutes = int(duration_cast<minutes>(set - rise).count());
    EXPECT_EQ(t.rahukaal, rahukaal(rise, dayMinutes, 7));
    // Tokyo's sunrise falls on the previous UTC date, yet the day is 22 June there.
    EXPECT_EQ(civilAtOffset(rise, 540).date(), date);
    EXPECT_THROW((void)dayTimings(eph, { 2025, 2, 29 }, tokyo), CalculationException);
}
