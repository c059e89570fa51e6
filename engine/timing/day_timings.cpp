#include "engine/timing/day_timings.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/timing/scan_control.h"

#include <array>
#include <cmath>
#include <string_view>

namespace velari::engine {

namespace {

    using std::chrono::duration_cast;
    using std::chrono::minutes;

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

    void requireLength(int lengthMinutes)
    {
        if (lengthMinutes < 0)
            throw CalculationException(
                "A period length cannot be negative: " + std::to_string(lengthMinutes));
    }

    // Whole minutes, rounded half away from zero.
    minutes roundedMinutes(double value)
    {
        return minutes(static_cast<long long>(std::round(value)));
    }

    std::vector<DayPeriod> choghadiyaSlots(
        Instant from, int lengthMinutes, std::string_view kind, const auto& indexOfSlot)
    {
        requireLength(lengthMinutes);
        const minutes slot = roundedMinutes(lengthMinutes / 8.0);
        std::vector<DayPeriod> slots;
        slots.reserve(8);
        Instant start = from;
        for (int i = 0; i < 8; ++i) {
            const std::string_view name = ChoghadiyaCycle[indexOfSlot(i)];
            slots.push_back({ std::string(name), std::string(kind), start, start + slot,
                !isInauspiciousChoghadiya(name) });
            start += slot;
        }
        return slots;
    }

    DayPeriod eighthOfDay(Instant sunrise, int dayMinutes, int eighth, const char* name)
    {
        requireLength(dayMinutes);
        const Instant start = sunrise + roundedMinutes((eighth - 1) * dayMinutes / 8.0);
        return { name, "Inauspicious", start, start + roundedMinutes(dayMinutes / 8.0), false };
    }

    int wholeMinutesBetween(Instant from, Instant to)
    {
        return static_cast<int>(duration_cast<minutes>(to - from).count());
    }

} // namespace

std::vector<DayPeriod> dayChoghadiya(Instant sunrise, int dayMinutes, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return choghadiyaSlots(sunrise, dayMinutes, "Day Choghadiya",
        [&](int i) { return posMod(3 * isoWeekday + i, 7); });
}

std::vector<DayPeriod> nightChoghadiya(Instant sunset, int nightMinutes, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return choghadiyaSlots(sunset, nightMinutes, "Night Choghadiya",
        [&](int i) { return posMod(3 * isoWeekday + 5 - 2 * i, 7); });
}

std::vector<DayPeriod> horas(Instant sunrise, int dayMinutes, int isoWeekday)
{
    requireWeekday(isoWeekday);
    requireLength(dayMinutes);
    const minutes slot = roundedMinutes(dayMinutes / 12.0);
    std::vector<DayPeriod> result;
    result.reserve(12);
    Instant start = sunrise;
    for (int i = 0; i < 12; ++i) {
        const std::string_view lord = HoraLords[posMod(3 * isoWeekday + i, 7)];
        result.push_back({ std::string(lord) + " Hora", "Hora", start, start + slot,
            lord != "Saturn" && lord != "Mars" });
        start += slot;
    }
    return result;
}

DayPeriod rahukaal(Instant sunrise, int dayMinutes, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return eighthOfDay(sunrise, dayMinutes, RahukaalEighth[isoWeekday - 1], "Rahukaal");
}

DayPeriod gulikaKaal(Instant sunrise, int dayMinutes, int isoWeekday)
{
    requireWeekday(isoWeekday);
    return eighthOfDay(sunrise, dayMinutes, GulikaEighth[isoWeekday - 1], "Gulika Kaal");
}

DayPeriod abhijitMuhurta(Instant sunrise, int dayMinutes)
{
    requireLength(dayMinutes);
    // The eighth of the day's fifteen muhurtas, centred on local midday.
    const Instant midday = sunrise + minutes(dayMinutes / 2);
    const minutes half = roundedMinutes(dayMinutes / 30.0);
    return { "Abhijit Muhurta", "Auspicious", midday - half, midday + half, true };
}

DayTimings dayTimingsFromEvents(
    const CivilDate& date, Instant sunrise, Instant sunset, Instant nextSunrise)
{
    if (!(sunrise < sunset && sunset < nextSunrise))
        throw CalculationException("Sunrise, sunset and the next sunrise are out of order");
    const int dayMinutes = wholeMinutesBetween(sunrise, sunset);
    const int nightMinutes = wholeMinutesBetween(sunset, nextSunrise);
    const int w = weekdayIndex(date) + 1;

    DayTimings timings;
    timings.choghadiya = dayChoghadiya(sunrise, dayMinutes, w);
    const auto night = nightChoghadiya(sunset, nightMinutes, w);
    timings.choghadiya.insert(timings.choghadiya.end(), night.begin(), night.end());
    timings.rahukaal = rahukaal(sunrise, dayMinutes, w);
    timings.gulika = gulikaKaal(sunrise, dayMinutes, w);
    timings.abhijit = abhijitMuhurta(sunrise, dayMinutes);
    timings.hora = horas(sunrise, dayMinutes, w);
    return timings;
}

DayTimings dayTimings(
    const EphemerisService& ephemeris, const CivilDate& date, const GeographicLocation& location)
{
    requireSupportedDate(date);
    const Instant sunrise = ephemeris.sunrise(date, location);
    const Instant sunset = ephemeris.sunset(date, location);
    const Instant nextSunrise = ephemeris.sunrise(addDays(date, 1), location);
    return dayTimingsFromEvents(date, sunrise, sunset, nextSunrise);
}

} // namespace velari::engine
