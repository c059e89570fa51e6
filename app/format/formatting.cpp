/*
 * Writes counts, quoted values, dates, offsets and angles as the texts people read. The date
 * functions each choose a pattern and leave the work to formatDatePattern, so they share its
 * English names and do no zone conversion. The 24-hour choice is passed in on each call, and no
 * state is kept between calls.
 */
#include "app/format/formatting.h"

#include "app/format/date_format.h"
#include "engine/forecast/forecast_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velari::app {

std::string groupedCount(std::size_t count)
{
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 39865, before the 8,
        // with three left.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string quotedValue(
    std::string_view text, bool inQuotes, std::optional<std::size_t> wholeLength)
{
    const std::string mark = inQuotes ? "\"" : "";
    std::size_t characters = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // inside a character
        // The cut is the byte where the 81st character starts, so no UTF-8 character is split;
        // shorter text keeps its full size as the cut.
        if (characters == MaxQuotedCharacters) cut = i;
        ++characters;
    }
    // A given whole length can only raise the count: a 60-character beginning of a value of
    // 30,000,000 is shown in full, then marked as cut with the larger number.
    const std::size_t length = std::max(characters, wholeLength.value_or(0));
    if (length <= MaxQuotedCharacters) return mark + std::string(text) + mark;
    return mark + std::string(text.substr(0, cut)) + "\u2026" + mark + " (" + groupedCount(length)
        + " characters)";
}

namespace {

    std::string twoDigits(int value)
    {
        return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
    }

} // namespace

std::string formatClockTime(const engine::CivilDateTime& dateTime, bool use24HourTime)
{
    return formatDatePattern(dateTime, use24HourTime ? "HH:mm" : "hh:mm a");
}

std::string formatDatedClockTime(
    const engine::CivilDateTime& at, const engine::CivilDate& day, bool use24HourTime)
{
    const std::string time = formatClockTime(at, use24HourTime);
    if (at.date() == day) return time;
    // The date added here has no year, so days a year apart read alike.
    return time + " (" + formatDatePattern(at, "d MMM") + ")";
}

std::string formatDateTime(const engine::CivilDateTime& dateTime, bool use24HourTime)
{
    return formatDatePattern(
        dateTime, use24HourTime ? "dd MMM yyyy, HH:mm" : "dd MMM yyyy, hh:mm a");
}

std::string formatDisplayDate(const engine::CivilDateTime& dateTime)
{
    return formatDatePattern(dateTime, "dd MMM yyyy");
}

std::string formatDisplayDate(const engine::CivilDate& date)
{
    return formatDatePattern(date, "dd MMM yyyy");
}

std::string formatWeekdayDate(const engine::CivilDate& date)
{
    return formatDatePattern(date, "EEE, dd MMM yyyy");
}

std::string formatBirthMoment(
    const engine::CivilDateTime& dateTime, std::optional<int> utcOffsetMinutes, bool use24HourTime)
{
    std::string text = formatDatePattern(
        dateTime, use24HourTime ? "dd MMM yyyy, HH:mm:ss" : "dd MMM yyyy, hh:mm:ss a");
    if (utcOffsetMinutes) text += " (" + formatUtcOffset(*utcOffsetMinutes) + ")";
    return text;
}

std::string formatEventLine(
    const engine::TransitEvent& event, engine::InterpretationLocale locale, const char* pattern)
{
    // The date is formatted before the pair is built, so both languages get the same date text.
    return engine::datedEventPair(formatDatePattern(event.date, pattern), event).resolve(locale);
}

std::string lifeAreaLabel(engine::LifeArea area)
{
    std::string label(engine::enumName(area));
    // Shifts the first letter by the ASCII distance between the cases, which holds only for a name
    // that starts with a lowercase ASCII letter.
    if (!label.empty()) label.front() = static_cast<char>(label.front() - 'a' + 'A');
    return label;
}

std::string formatOffsetHours(int minutes)
{
    const int magnitude = std::abs(minutes);
    // The sign is taken apart from the magnitude because -30 / 60 is 0 and would lose it; this way
    // -30 gives "-0:30".
    const std::string sign = minutes < 0 ? "-" : "";
    return sign + std::to_string(magnitude / 60) + ":" + twoDigits(magnitude % 60);
}

std::string formatUtcOffset(int minutes)
{
    const int magnitude = std::abs(minutes);
    std::string text
        = std::string("UTC") + (minutes < 0 ? "-" : "+") + std::to_string(magnitude / 60);
    // Minutes appear only when there are some: 330 gives "UTC+5:30" and -180 gives "UTC-3".
    if (magnitude % 60 != 0) text += ":" + twoDigits(magnitude % 60);
    return text;
}

std::string formatDegreesInSign(double longitudeDeg)
{
    // A non-finite longitude has no place in a sign; it must not reach an int.
    double y = std::isfinite(longitudeDeg) ? std::fmod(longitudeDeg, 30.0) : 0.0;
    // fmod keeps the sign of its input, so -10 becomes 20 and reads "20° 00'".
    if (y < 0) y += 30.0;
    if (y >= 30.0) y = 0.0; // fmod of a tiny negative can round up to 30
    const int degrees = static_cast<int>(std::floor(y));
    // Both parts round down, so 29.999 reads "29° 59'" and never reaches 30 degrees or 60 minutes.
    const int minutes = static_cast<int>(std::floor((y - degrees) * 60.0));
    return std::to_string(degrees) + "° " + twoDigits(minutes) + "'";
}

} // namespace velari::app
