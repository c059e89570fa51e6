/*
 * Turns an engine Panchang into display strings: label and value pairs for the day's cards, and
 * one plain text for the clipboard. It keeps no state, so each result depends on the arguments
 * alone. Sign names from every route pass through signNameOfLongitude, and clock times are written
 * by the PlaceClock handed in. A missing position, an unknown weekday or a longitude that is not
 * finite gives app::MissingTime as text, so callers need no error path for these.
 */
#include "screens/tools/panchang/panchang_day_text.h"

#include "app/format/formatting.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <cctype>
#include <cmath>

namespace velari::screens {

namespace {

    // The weekday is the lookup key and must be in lower case, because varaLord lowers its input
    // only. The views point to string literals, which live as long as the program.
    struct WeekdayLord {
        std::string_view weekday;
        std::string_view lord;
    };

    // The classical lords of the seven days (Surya Siddhanta's order of the
    // weekdays).
    constexpr std::array<WeekdayLord, 7> WeekdayLords { {
        { "sunday", "Sun" },
        { "monday", "Moon" },
        { "tuesday", "Mars" },
        { "wednesday", "Mercury" },
        { "thursday", "Jupiter" },
        { "friday", "Venus" },
        { "saturday", "Saturn" },
    } };

    // Looks the planet up with find, since a position may be absent from the map; the caller then
    // gets the placeholder text.
    std::string signOfEntry(const engine::Panchang& panchang, engine::Planet planet)
    {
        const auto it = panchang.positions.find(planet);
        if (it == panchang.positions.end()) return app::MissingTime;
        return signNameOfLongitude(it->second.longitude);
    }

    // The joiner sets the style: with pada 2, " P" gives "Rohini P2" for the cards and " Pada "
    // gives "Rohini Pada 2" for the copied text.
    std::string nakshatraWithPada(const engine::Panchang& panchang, std::string_view joiner)
    {
        return panchang.nakshatra + std::string(joiner) + std::to_string(panchang.pada);
    }

    std::string span(const engine::DayPeriod& period, const app::PlaceClock& clock)
    {
        return clock.formatInZone(period.start) + " – " + clock.formatInZone(period.end);
    }

} // namespace

std::string signNameOfLongitude(double longitudeDeg)
{
    // Must come first: converting NaN or infinity to an int is undefined, and the result would
    // index the name table.
    if (!std::isfinite(longitudeDeg)) return app::MissingTime;
    // Flooring before the modulo keeps the index a whole number from 0 to 11, also for negative
    // and large angles: -10 floors to -1 and wraps to 11 (Pisces), 370 floors to 12 and wraps to 0
    // (Aries).
    const int index = static_cast<int>(engine::fposMod(std::floor(longitudeDeg / 30.0), 12.0));
    return std::string(engine::SignNames[static_cast<std::size_t>(index)]);
}

std::string hinduMonthOf(const engine::Panchang& panchang)
{
    return panchang.hinduMonth;
}

std::string rituOf(const engine::Panchang& panchang)
{
    return panchang.ritu;
}

std::string sunSignOf(const engine::Panchang& panchang)
{
    return signOfEntry(panchang, engine::Planet::sun);
}

std::string moonSignOf(const engine::Panchang& panchang)
{
    return signOfEntry(panchang, engine::Planet::moon);
}

std::string varaLord(std::string_view weekday)
{
    std::string lower(weekday);
    // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast to unsigned char.
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the full name matches; "Sun" or a name with a blank around it falls through to the
    // placeholder.
    for (const auto& entry : WeekdayLords)
        if (entry.weekday == lower) return std::string(entry.lord);
    return app::MissingTime;
}

std::string formatLongitude(double longitudeDeg)
{
    // Degrees and minutes are both cut off, not rounded, so the minutes cannot reach 60 or push
    // the value into the next sign: 359.999 gives 29° Pisces 59'. Minutes are not padded, so 5
    // stays "5".
    const double within = engine::fposMod(longitudeDeg, 30.0);
    const int degrees = static_cast<int>(std::floor(within));
    const int minutes = static_cast<int>(std::floor((within - degrees) * 60.0));
    return std::to_string(degrees) + "° " + signNameOfLongitude(longitudeDeg) + " "
        + std::to_string(minutes) + "'";
}

namespace {

    // A limb's end to the nearest minute on the place's clock, with its date
    // when it falls after the panchang's day.
    std::string limbEndText(
        const engine::Panchang& panchang, engine::Instant end, const app::PlaceClock& clock)
    {
        if (!clock.place()) return app::MissingTime;
        // The rounding comes before the comparison with the panchang's date: an end at 23:59:40
        // becomes 00:00 of the next day and so carries that day's date.
        return app::formatDatedClockTime(
            clock.toPlaceTime(engine::nearestMinute(end)), panchang.date, clock.use24HourTime());
    }

} // namespace

std::vector<DayFact> summaryChips(const engine::Panchang& panchang, const app::PlaceClock& clock)
{
    std::vector<DayFact> chips { { "Hindu month", panchang.hinduMonth },
        { "Ritu", panchang.ritu } };
    // Ends are found to the second and shown to the nearest minute.
    if (panchang.tithiEnd)
        chips.push_back({ "Tithi ends", limbEndText(panchang, *panchang.tithiEnd, clock) });
    // Positions from here on depend on the optional chips: Yoga is third without a tithi end and
    // fourth with one. Find a chip by its label, not by its index.
    chips.push_back({ "Yoga", panchang.yoga });
    chips.push_back({ "Karana", panchang.karana });
    chips.push_back({ "Moon", nakshatraWithPada(panchang, " P") });
    if (panchang.nakshatraEnd)
        chips.push_back({ "Nakshatra ends", limbEndText(panchang, *panchang.nakshatraEnd, clock) });
    chips.push_back({ "Sun", sunSignOf(panchang) });
    chips.push_back({ "Moon sign", moonSignOf(panchang) });
    return chips;
}

std::vector<DayFact> essentialsRows(const engine::Panchang& panchang, const app::PlaceClock& clock)
{
    // The rows and their order are fixed; an absent value is shown as placeholder text and does
    // not drop its row.
    return {
        { "Vara", panchang.weekday },
        { "Tithi", engine::pakshaTithiLabel(panchang.tithi) },
        { "Yoga", panchang.yoga },
        { "Karana", panchang.karana },
        { "Sunrise", clock.formatInZone(panchang.sunrise) },
        { "Sunset", clock.formatInZone(panchang.sunset) },
        { "Moon Nakshatra", nakshatraWithPada(panchang, " P") },
        { "Paksha", panchang.tithi.isShukla ? "Shukla" : "Krishna" },
        { "Hindu month", hinduMonthOf(panchang) },
        { "Ritu", rituOf(panchang) },
        { "Sun sign", sunSignOf(panchang) },
        { "Moon sign", moonSignOf(panchang) },
        { "Vara lord", varaLord(panchang.weekday) },
    };
}

std::vector<DayFact> positionRows(const engine::Panchang& panchang)
{
    std::vector<DayFact> rows;
    // One row per computed body, in the map's own order, which the copied text follows too;
    // without positions the list is empty.
    for (const auto& [planet, position] : panchang.positions)
        rows.push_back(
            { std::string(engine::displayName(planet)), formatLongitude(position.longitude) });
    return rows;
}

std::string panchangCopyText(const std::string& placeName, const engine::Panchang& panchang,
    const std::optional<engine::DayTimings>& timings, const app::PlaceClock& clock,
    const engine::CivilDateTime& generatedAt)
{
    std::string text;
    const auto line = [&text](const std::string& content) { text += content + "\n"; };
    line("JYOTISH PANCHANG");
    line("Generated: " + app::formatDateTime(generatedAt, clock.use24HourTime()));
    line("Location: " + placeName);
    line("Date: " + app::formatDisplayDate(panchang.date));
    line("");
    line("Vara: " + panchang.weekday);
    line("Tithi: " + engine::pakshaTithiLabel(panchang.tithi));
    line("Hindu month: " + hinduMonthOf(panchang));
    line("Ritu: " + rituOf(panchang));
    line("Yoga: " + panchang.yoga);
    line("Karana: " + panchang.karana);
    line("Moon nakshatra: " + nakshatraWithPada(panchang, " Pada "));
    line("Sunrise: " + clock.formatInZone(panchang.sunrise));
    line("Sunset: " + clock.formatInZone(panchang.sunset));
    // Without timings the three periods and both tables are left out. An empty choghadiya or hora
    // list also drops its blank line and heading, so no heading stands alone.
    if (timings) {
        line("Rahukaal: " + span(timings->rahukaal, clock));
        line("Gulika Kaal: " + span(timings->gulika, clock));
        line("Abhijit Muhurta: " + span(timings->abhijit, clock));
        if (!timings->choghadiya.empty()) {
            line("");
            line("Choghadiya:");
            for (const auto& period : timings->choghadiya)
                line("• " + period.name + " (" + period.kind + "): " + span(period, clock));
        }
        if (!timings->hora.empty()) {
            line("");
            line("Hora:");
            for (const auto& hora : timings->hora)
                line("• " + hora.name + ": " + span(hora, clock));
        }
    }
    if (!panchang.positions.empty()) {
        line("");
        line("Planetary positions:");
        // Here the sign follows the whole degree text, while formatLongitude on the card puts it
        // between degrees and minutes. A change to one format does not reach the other.
        for (const auto& [planet, position] : panchang.positions)
            line(std::string(engine::displayName(planet)) + ": "
                + app::formatDegreesInSign(position.longitude) + " "
                + signNameOfLongitude(position.longitude));
    }
    return text;
}

std::string overlayLagnaLine(const engine::VedicChart& natal)
{
    // Only the sign of the ascendant counts: 45 degrees gives floor(1.5) = 1, so Taurus.
    return "Showing transits vs " + signNameOfLongitude(natal.houses.ascendant) + " lagna";
}

} // namespace velari::screens
