/*
 * Checks how a day from sunrise to sunset, and the night after it, are cut into named periods:
 * eighths for choghadiya, Rahukaal and Gulika Kaal, twelfths for horas, fifteenths for Abhijit.
 * The first tests pass in made-up sunrises, sunsets and weekdays, so the expected minutes can be
 * worked by hand. The last ones build whole days from the ephemeris and compare them with rise and
 * set times, two of them with times taken directly from Swiss Ephemeris. The weekday is an ISO
 * number, and a night belongs to the weekday on which it began.
 */
#include "engine/timing/day_timings.h"

#include "engine/ephemeris/jyotish_exception.h"

#include "tests/support/real_ephemeris.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using namespace std::chrono;

namespace {

// The sunrise has odd seconds, so a result cut to whole minutes or hours would show. The day of
// 720 minutes divides evenly: 90 minutes to an eighth, 60 to a hora and 48 to a muhurta.
const Instant DaySunrise = sys_days(2025y / 3 / 10) + 1h + 5min + 17s;
const Instant DaySunset = DaySunrise + 720min;

// Whole minutes only: the cast drops leftover seconds, so checks that need seconds compare the
// durations themselves.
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

// One weekday's names in slot order. Rows run from Monday (1) to Sunday (7), so the row of weekday
// w is at index w - 1. Seven names go round, which makes the eighth slot repeat the first.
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
        const auto day = dayChoghadiya(DaySunrise, DaySunset, s.isoWeekday);
        // The night takes the weekday of the day before it, although most of its hours after
        // midnight fall on the next civil date.
        const auto night = nightChoghadiya(DaySunset, DaySunset + 720min, s.isoWeekday);
        EXPECT_EQ(namesOf(day), std::vector<std::string>(s.day.begin(), s.day.end()));
        EXPECT_EQ(namesOf(night), std::vector<std::string>(s.night.begin(), s.night.end()));
        for (const auto& p : day) {
            EXPECT_EQ(p.kind, "Day Choghadiya");
            // Amrit, Shubh, Labh and Chal are the names left as auspicious.
            EXPECT_EQ(p.isAuspicious, p.name != "Udveg" && p.name != "Kaal" && p.name != "Rog");
        }
        EXPECT_EQ(night.front().kind, "Night Choghadiya");
    }
}

TEST(DayTimings, SlotsTileTheDayExactly)
{
    const auto day720 = dayChoghadiya(DaySunrise, DaySunset, 1);
    EXPECT_EQ(day720.front().start, DaySunrise);
    for (std::size_t i = 0; i < day720.size(); ++i) {
        // Starts are measured from sunrise rather than from the slot before, so a small error
        // cannot build up unseen.
        EXPECT_EQ(minutesAfter(DaySunrise, day720[i].start), 90 * long(i));
        EXPECT_EQ(day720[i].end - day720[i].start, 90min);
    }
    // 701 min 7 s: slots of 87 min 38.375 s, the last ending at sunset itself.
    const Instant oddSunset = DaySunrise + 701min + 7s;
    const auto odd = dayChoghadiya(DaySunrise, oddSunset, 3);
    // The end must be sunset exactly, with no rounding left over.
    EXPECT_EQ(odd.back().end, oddSunset);
    EXPECT_EQ(odd[1].start - odd[0].start, 87min + 38s + 375ms);
    for (std::size_t i = 1; i < odd.size(); ++i)
        EXPECT_EQ(odd[i].start, odd[i - 1].end);
    // The night is divided by its own length, not the day's: 660 minutes / 8 is 82 minutes 30
    // seconds.
    const auto night = nightChoghadiya(oddSunset, oddSunset + 660min, 3);
    EXPECT_EQ(night.front().start, oddSunset);
    EXPECT_EQ(night.front().end - night.front().start, 82min + 30s);
    const auto hours = horas(DaySunrise, oddSunset, 1);
    ASSERT_EQ(hours.size(), 12u);
    EXPECT_EQ(hours[0].end - hours[0].start, 58min + 25s + 583ms); // 42 067 s / 12, rounded
    // Adding up twelve rounded horas of 3505.583 s would give 42 066.996 s, 4 ms short of sunset;
    // each boundary has to come from the whole span.
    EXPECT_EQ(hours[11].end, oddSunset);
}

TEST(DayTimings, FirstHoraBelongsToTheWeekdayLord)
{
    // Indexed by weekday - 1, from Monday to Sunday.
    const char* firstLords[] = { "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn", "Sun" };
    for (int w = 1; w <= 7; ++w)
        EXPECT_EQ(
            horas(DaySunrise, DaySunset, w).front().name, std::string(firstLords[w - 1]) + " Hora");
    // The lords repeat after seven, so Sunday's eighth hora is the Sun's again and the twelfth is
    // Saturn's. Over 24 horas the cycle moves on by 24 mod 7 = 3 places, from the Sun to the Moon,
    // which is Monday's first lord.
    EXPECT_EQ(namesOf(horas(DaySunrise, DaySunset, 7)),
        (std::vector<std::string> { "Sun Hora", "Venus Hora", "Mercury Hora", "Moon Hora",
            "Saturn Hora", "Jupiter Hora", "Mars Hora", "Sun Hora", "Venus Hora", "Mercury Hora",
            "Moon Hora", "Saturn Hora" }));
    for (const auto& h : horas(DaySunrise, DaySunset, 4)) {
        EXPECT_EQ(h.kind, "Hora");
        EXPECT_EQ(h.isAuspicious, h.name != "Saturn Hora" && h.name != "Mars Hora");
    }
}

TEST(DayTimings, RahukaalAndGulikaTakeTheirEighthOfTheDay)
{
    // Rahukaal: Monday 2, Tuesday 7, Wednesday 5, Thursday 6, Friday 4, Saturday 3, Sunday 8.
    const int rahuEighth[] = { 2, 7, 5, 6, 4, 3, 8 };
    // Gulika's part moves one eighth earlier each day from Monday (6) to Saturday (1), and Sunday
    // takes the seventh.
    const int gulikaEighth[] = { 6, 5, 4, 3, 2, 1, 7 };
    for (int w = 1; w <= 7; ++w) {
        SCOPED_TRACE(w);
        const DayPeriod r = rahukaal(DaySunrise, DaySunset, w);
        // The tables count eighths from 1, so Monday's second eighth starts 90 x (2 - 1) = 90
        // minutes after sunrise.
        EXPECT_EQ(minutesAfter(DaySunrise, r.start), 90 * (rahuEighth[w - 1] - 1));
        EXPECT_EQ(r.end - r.start, 90min);
        EXPECT_EQ(r.name, "Rahukaal");
        EXPECT_EQ(r.kind, "Inauspicious");
        EXPECT_FALSE(r.isAuspicious);
        const DayPeriod g = gulikaKaal(DaySunrise, DaySunset, w);
        EXPECT_EQ(minutesAfter(DaySunrise, g.start), 90 * (gulikaEighth[w - 1] - 1));
        EXPECT_EQ(g.name, "Gulika Kaal");
    }
    // A 720-minute Monday: 90 to 180 minutes; a 701-minute Wednesday starts at
    // 4 x 87.625 minutes, to the second.
    EXPECT_EQ(minutesAfter(DaySunrise, rahukaal(DaySunrise, DaySunset, 1).end), 180);
    EXPECT_EQ(rahukaal(DaySunrise, DaySunrise + 701min, 3).start - DaySunrise, 350min + 30s);
    // Saturday's Gulika Kaal is the first eighth, so it starts at sunrise itself.
    EXPECT_EQ(gulikaKaal(DaySunrise, DaySunset, 6).start, DaySunrise);
}

TEST(DayTimings, AbhijitIsTheEighthOfFifteenMuhurtas)
{
    // The eighth of fifteen parts runs from 7/15 to 8/15 of the day: 7 x 48 = 336 and 8 x 48 = 384
    // minutes.
    const DayPeriod a = abhijitMuhurta(DaySunrise, DaySunset, 1);
    EXPECT_EQ(minutesAfter(DaySunrise, a.start), 336);
    EXPECT_EQ(minutesAfter(DaySunrise, a.end), 384);
    EXPECT_EQ(a.name, "Abhijit Muhurta");
    EXPECT_EQ(a.kind, "Auspicious");
    EXPECT_TRUE(a.isAuspicious);
    // 701 minutes are 42 060 s, or 2804 s to a muhurta, so both bounds fall on whole seconds: 7 x
    // 2804 = 19 628 s and 8 x 2804 = 22 432 s.
    const DayPeriod b = abhijitMuhurta(DaySunrise, DaySunrise + 701min, 1);
    EXPECT_EQ(b.start - DaySunrise, 327min + 8s); // 7/15 of 701 minutes
    EXPECT_EQ(b.end - DaySunrise, 373min + 52s);
}

TEST(DayTimings, AbhijitIsNotAuspiciousOnAWednesday)
{
    for (int w = 1; w <= 7; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(abhijitMuhurta(DaySunrise, DaySunset, w).isAuspicious, w != 3);
    }
    // 12 March 2025 is a Wednesday.
    const Instant rise = sys_days(2025y / 3 / 12) + 1h;
    // No weekday is passed here, so the Wednesday rule has to work from the date alone.
    EXPECT_FALSE(
        dayTimingsFromEvents({ 2025, 3, 12 }, rise, rise + 12h, rise + 24h).abhijit.isAuspicious);
}

TEST(DayTimings, BadArgumentsAreRefused)
{
    // 0 and 8 lie just outside the weekday range 1 to 7.
    EXPECT_THROW((void)horas(DaySunrise, DaySunset, 0), CalculationException);
    EXPECT_THROW((void)rahukaal(DaySunrise, DaySunset, 8), CalculationException);
    EXPECT_THROW((void)dayChoghadiya(DaySunrise, DaySunrise - 5min, 1), CalculationException);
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
    // One list holds both halves: indexes 0 to 7 are the day slots and 8 to 15 the night slots.
    ASSERT_EQ(t.choghadiya.size(), 16u);
    EXPECT_EQ(t.choghadiya[0].start, rise);
    EXPECT_EQ(t.choghadiya[0].name, "Udveg");
    EXPECT_EQ(t.choghadiya[8].start, set);
    EXPECT_EQ(t.choghadiya[8].name, "Shubh");
    EXPECT_EQ(t.hora[0].name, "Sun Hora");
    EXPECT_EQ(t.rahukaal, rahukaal(rise, set, 7));
    // Tokyo's sunrise falls on the previous UTC date, yet the day is 22 June there.
    EXPECT_EQ(civilAtOffset(rise, 540).date(), date);
    // 2025 is not a leap year, so this date does not exist and is refused.
    EXPECT_THROW((void)dayTimings(eph, { 2025, 2, 29 }, tokyo), CalculationException);
}

// Wednesday 16 December 2026 at New Delhi, against the library's own sunrise
// and sunset: the last day slots end at sunset, the night starts there, and
// Gulika Kaal (the fourth eighth) ends where Rahukaal (the fifth) begins.
TEST(DayTimings, DivisionsFallOnExactFractionsOfTheRealDay)
{
    const GeographicLocation delhi(28.6139, 77.2090, 216);
    const CivilDate date { 2026, 12, 16 };
    // Swiss Ephemeris takes longitude first, then latitude and height, the reverse of the
    // latitude-first GeographicLocation above.
    double geopos[3] = { 77.2090, 28.6139, 216 };
    const auto libraryEvent = [&](int which) {
        double tret[10];
        char err[256];
        // The search starts at local midnight: 330 minutes, as a fraction of a day, are taken from
        // 0h UT. The first event found after it is then the one of this civil date in India.
        const double from = swe_julday(2026, 12, 16, 0.0, SE_GREG_CAL) - 330.0 / 1440;
        // The event is timed by the centre of the Sun's disc, not its upper edge. A negative
        // return means no time was found, and err then holds the message.
        EXPECT_GE(swe_rise_trans(from, SE_SUN, nullptr, SEFLG_SWIEPH, which | SE_BIT_DISC_CENTER,
                      geopos, 1013.25, 10.0, tret, err),
            0)
            << err;
        return velari::engine::julianDayToDateTime(tret[0]);
    };
    const Instant rise = libraryEvent(SE_CALC_RISE);
    const Instant set = libraryEvent(SE_CALC_SET);
    const DayTimings t = dayTimings(velari::testing::realEphemeris(), date, delhi);
    // The tolerance is counted in Instant's own ticks and absorbs small differences between two
    // separate computations. Boundaries inside one result are compared exactly instead.
    const auto near = [](Instant a, Instant b) { return std::abs((a - b).count()) <= 1000; };
    ASSERT_EQ(t.choghadiya.size(), 16u);
    EXPECT_TRUE(near(t.choghadiya[7].end, set));
    EXPECT_EQ(t.choghadiya[8].start, t.choghadiya[7].end);
    EXPECT_TRUE(near(t.hora[11].end, set));
    for (std::size_t i = 1; i < t.hora.size(); ++i)
        EXPECT_EQ(t.hora[i].start, t.hora[i - 1].end);
    // The division drops less than one tick, so even five eighths stay within five ticks of the
    // true fraction, far inside the tolerance.
    const auto eighth = (set - rise) / 8;
    EXPECT_TRUE(near(t.gulika.start, rise + 3 * eighth));
    EXPECT_TRUE(near(t.rahukaal.start, rise + 4 * eighth));
    EXPECT_TRUE(near(t.rahukaal.end, rise + 5 * eighth));
    EXPECT_EQ(t.gulika.end, t.rahukaal.start);
    EXPECT_FALSE(t.abhijit.isAuspicious); // a Wednesday
}

// At 01:00 on Wednesday 16 December 2026 at New Delhi the night of Tuesday
// runs: the almanac's Tuesday night slot that holds the hour, from the
// library's sunset of the 15th to its sunrise of the 16th.
TEST(DayTimings, BeforeSunriseTheNightBeforeRuns)
{
    const GeographicLocation delhi(28.6139, 77.2090, 216);
    double geopos[3] = { 77.2090, 28.6139, 216 };
    const auto libraryEvent = [&](int day, int which) {
        double tret[10];
        char err[256];
        const double from = swe_julday(2026, 12, day, 0.0, SE_GREG_CAL) - 330.0 / 1440;
        EXPECT_GE(swe_rise_trans(from, SE_SUN, nullptr, SEFLG_SWIEPH, which | SE_BIT_DISC_CENTER,
                      geopos, 1013.25, 10.0, tret, err),
            0)
            << err;
        return velari::engine::julianDayToDateTime(tret[0]);
    };
    const Instant sunsetBefore = libraryEvent(15, SE_CALC_SET);
    const Instant sunrise = libraryEvent(16, SE_CALC_RISE);
    const Instant oneAm = sys_days(2026y / 12 / 15) + 19h + 30min; // 01:00 IST
    // Multiplying by 8 before the whole-number division keeps the fraction that picks the slot.
    // For a night of 820 minutes with 455 gone, 455 x 8 / 820 is 4.4, which gives slot 4; dividing
    // first would always give 0.
    const auto slot
        = static_cast<std::size_t>((oneAm - sunsetBefore) * 8 / (sunrise - sunsetBefore));
    const char* expected = Sequences[1].night[slot]; // Tuesday

    const DayTimings t = dayTimings(velari::testing::realEphemeris(), { 2026, 12, 16 }, delhi);
    ASSERT_EQ(t.nightBefore.size(), 8u);
    // The night before has to meet the first day slot exactly, or an instant between them would
    // belong to no slot.
    EXPECT_EQ(t.nightBefore.back().end, t.choghadiya.front().start);
    const auto running = runningChoghadiya(t, oneAm);
    // Stops the test when no slot is found, since the next lines read through the result.
    ASSERT_TRUE(running);
    EXPECT_EQ(running->name, expected);
    EXPECT_EQ(running->kind, "Night Choghadiya");
    // After sunrise the day's own slots run; after the next sunrise, none.
    EXPECT_EQ(runningChoghadiya(t, sunrise)->name, Sequences[2].day[0]);
    // 26 hours after sunrise is past the following sunrise, where this day's lists end.
    EXPECT_FALSE(runningChoghadiya(t, sunrise + 26h));
}
