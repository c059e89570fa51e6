#include "engine/timing/day_timings.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/timing/scan_control.h"

#include <array>
#include <string_view>

namespace velari::engine {

namespace {

    // The choghadiya cycle. Each day starts on the choghadiya of its own lord
    // (Sunday Udveg, Monday Amrit, Tuesday Rog, ...), which steps three places
    // per weekday; the night starts five places further and runs backwards two
    // at a time, as the Muhurta Chintamani tables give them.
    constexpr std::array<std::string_view, 7> ChoghadiyaCycle { "Udveg", "Chal", "Labh", "Amrit",
        "Kaal", "Shubh", "Rog" };

    // The Chaldean order of the hora lords; the first hora of a day belongs to
    // the weekday's own lord, three places on per weekday.
    constexpr std::array<std::string_view, 7> HoraLords { "Sun", "Venus", "Mercury", "Moon",
        "Saturn", "Jupiter", "Mars" };

    // The eighth of the daylight (1-based, from sunrise) ruled by Rahu and by
    // Gulika, indexed by ISO weekday - 1 (Monday first).
    constexpr std::array<int, 7> RahukaalEighth { 2, 7, 5, 6, 4, 3, 8 };
    constexpr std::array<int, 7> GulikaEighth { 6, 5, 4, 3, 2, 1, 7 };

    bool isInauspiciousChoghadiya(std::string_view name)
    {
        return name == "Udveg" || name == "Kaal" || name == "Rog";
    }

    void requireWeekday(int isoWeekday)
    {
        if (isoWeekday < 1 || isoWeekday > 7)
            throw CalculationException(
                "Weekday must be 1 (Monday) to 7 (Sunday): " + std::to_string(isoWeekday));
    }

    constexpr int Wednesday = 3;

    void requireSpan(Instant start, Instant end)
    {
        if (end < start)
            throw CalculationException("A period cannot end before it starts: "
                + std::to_string((end - start).count()) + " ms long");
    }

    // The instant i/n of the way from start to end, to the nearest
    // millisecond; i = n gives the end itself.
    Instant fractionOf(Instant start, Instant end, int i, int n)
    {
        const auto length = (end - start).count();
        const auto part = (length * i + (length >= 0 ? n / 2 : -n / 2)) / n;
        return start + std::chrono::milliseconds(part);
    }

    std::vector<DayPeriod> choghadiyaSlots(
        Instant from, Instant to, std::string_view kind, const auto& indexOfSlot)
    {
        requireSpan(from, to);
        std::vector<DayPeriod> slots;
        slots.reserve(8);
        for (int i = 0; i < 8; ++i) {
            const std::string_view name = ChoghadiyaCycle[indexOfSlot(i)];
            slots.push_back({ std::string(name), std::string(kind), fractionOf(from, to, i, 8),
                fractionOf(from, to, i + 1, 8), !isInauspiciousChoghadiya(name) });
        }
        return slots;
    }

    DayPeriod eighthOfDay(Instant sunrise, Instant sunset, int eighth, const char* name)
    {
        requireSpan(sunrise, sunset);
        return { name, "Inauspicious", fractionOf(sunrise, sunset, eighth - 1, 8),
            fractionOf(sunrise, sunset, eighth, 8), false };
    }

} // namespace

std::vector<DayPeriod> dayChoghadiya(Instant sunrise, Instant sunset, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return choghadiyaSlots(
        sunrise, sunset, "Day Choghadiya", [&](int i) { return posMod(3 * isoWeekday + i, 7); });
}

std::vector<DayPeriod> nightChoghadiya(Instant sunset, Instant nextSunrise, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return choghadiyaSlots(sunset, nextSunrise, "Night Choghadiya",
        [&](int i) { return posMod(3 * isoWeekday + 5 - 2 * i, 7); });
}

std::vector<DayPeriod> horas(Instant sunrise, Instant sunset, int isoWeekday)
{
    requireWeekday(isoWeekday);
    requireSpan(sunrise, sunset);
    std::vector<DayPeriod> result;
    result.reserve(12);
    for (int i = 0; i < 12; ++i) {
        const std::string_view lord = HoraLords[posMod(3 * isoWeekday + i, 7)];
        result.push_back({ std::string(lord) + " Hora", "Hora", fractionOf(sunrise, sunset, i, 12),
            fractionOf(sunrise, sunset, i + 1, 12), lord != "Saturn" && lord != "Mars" });
    }
    return result;
}

DayPeriod rahukaal(Instant sunrise, Instant sunset, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return eighthOfDay(sunrise, sunset, RahukaalEighth[isoWeekday - 1], "Rahukaal");
}

DayPeriod gulikaKaal(Instant sunrise, Instant sunset, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return eighthOfDay(sunrise, sunset, GulikaEighth[isoWeekday - 1], "Gulika Kaal");
}

DayPeriod abhijitMuhurta(Instant sunrise, Instant sunset, int isoWeekday)
{
    requireWeekday(isoWeekday);
    requireSpan(sunrise, sunset);
    // The day's fifteen muhurtas: the eighth spans 7/15 to 8/15 of the day.
    return { "Abhijit Muhurta", "Auspicious", fractionOf(sunrise, sunset, 7, 15),
        fractionOf(sunrise, sunset, 8, 15), isoWeekday != Wednesday };
}

DayTimings dayTimingsFromEvents(
    const CivilDate& date, Instant sunrise, Instant sunset, Instant nextSunrise)
{
    if (!(sunrise < sunset && sunset < nextSunrise))
        throw CalculationException("Sunrise, sunset and the next sunrise are out of order");
    const int w = weekdayIndex(date) + 1;

    DayTimings timings;
    timings.choghadiya = dayChoghadiya(sunrise, sunset, w);
    const auto night = nightChoghadiya(sunset, nextSunrise, w);
    timings.choghadiya.insert(timings.choghadiya.end(), night.begin(), night.end());
    timings.rahukaal = rahukaal(sunrise, sunset, w);
    timings.gulika = gulikaKaal(sunrise, sunset, w);
    timings.abhijit = abhijitMuhurta(sunrise, sunset, w);
    timings.hora = horas(sunrise, sunset, w);
    return timings;
}

std::optional<DayPeriod> runningChoghadiya(const DayTimings& timings, Instant now)
{
    for (const auto* slots : { &timings.choghadiya, &timings.nightBefore })
        for (const DayPeriod& slot : *slots)
            if (slot.start <= now && now < slot.end) return slot;
    return std::nullopt;
}

DayTimings dayTimings(
    const EphemerisService& ephemeris, const CivilDate& date, const GeographicLocation& location)
{
    requireSupportedDate(date);
    const Instant sunrise = ephemeris.sunrise(date, location);
    const Instant sunset = ephemeris.sunset(date, location);
    return dayTimings(ephemeris, date, location, sunrise, sunset);
}

DayTimings dayTimings(const EphemerisService& ephemeris, const CivilDate& date,
    const GeographicLocation& location, Instant sunrise, Instant sunset)
{
    requireSupportedDate(date);
    const Instant nextSunrise = ephemeris.sunrise(addDays(date, 1), location);
    DayTimings timings = dayTimingsFromEvents(date, sunrise, sunset, nextSunrise);
    // The first supported day has no night before it within the range.
    const CivilDate before = addDays(date, -1);
    if (!isSupportedDate(before)) return timings;
    const Instant sunsetBefore = ephemeris.sunset(before, location);
    if (sunsetBefore < sunrise)
        timings.nightBefore = nightChoghadiya(sunsetBefore, sunrise, weekdayIndex(before) + 1);
    return timings;
}

} // namespace velari::engine
