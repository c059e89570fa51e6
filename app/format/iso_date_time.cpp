/*
 * Reads ISO 8601 text in two stages. One pattern must match the whole text and splits it into
 * groups, then the numbers are checked for range; a failure at either stage gives nullopt. A
 * missing zone stays distinct from a zero offset, and the instant reader relies on that to choose
 * local time.
 */
#include "app/format/iso_date_time.h"

#include <regex>

namespace velari::app {

namespace {

    int toInt(const std::ssub_match& m)
    {
        return std::stoi(m.str());
    }

} // namespace

std::optional<IsoDateTime> parseIso8601(std::string_view text)
{
    // Calendar date, optional time with fraction, optional Z or numeric zone;
    // the separators may be left out as ISO 8601's basic format allows.
    static const std::regex Pattern(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ Tt](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)");
    const std::string s(text);
    std::smatch m;
    if (!std::regex_match(s, m, Pattern)) return std::nullopt;

    IsoDateTime result;
    auto& f = result.fields;
    f.year = toInt(m[1]);
    f.month = toInt(m[2]);
    f.day = toInt(m[3]);
    if (m[4].matched) f.hour = toInt(m[4]);
    if (m[5].matched) f.minute = toInt(m[5]);
    if (m[6].matched) f.second = toInt(m[6]);
    if (m[7].matched) {
        // Digits past the third are dropped, so a long fraction cannot overflow the conversion;
        // "5" is filled up to "500".
        std::string digits = m[7].str().substr(0, 3);
        digits.append(3 - digits.size(), '0');
        f.millisecond = std::stoi(digits);
    }
    // The pattern checks only digit counts, so 24:00 and a leap second's 60 are refused here.
    if (!engine::isValidDate(f.year, f.month, f.day) || f.hour > 23 || f.minute > 59
        || f.second > 59)
        return std::nullopt;

    if (m[8].matched) {
        if (m[9].matched) {
            const int hours = toInt(m[10]);
            const int minutes = m[11].matched ? toInt(m[11]) : 0;
            if (hours > 23 || minutes > 59) return std::nullopt;
            const int offset = hours * 60 + minutes;
            // "-05:30" gives 5 * 60 + 30 = 330, then -330.
            result.offsetMinutes = m[9].str() == "-" ? -offset : offset;
        } else {
            result.offsetMinutes = 0;
        }
    }
    return result;
}

std::optional<engine::Instant> parseIso8601Instant(std::string_view text)
{
    const auto parsed = parseIso8601(text);
    if (!parsed) return std::nullopt;
    if (parsed->offsetMinutes)
        return engine::instantFromCivilAtOffset(parsed->fields, *parsed->offsetMinutes);
    return engine::instantFromCivilLocal(parsed->fields);
}

} // namespace velari::app
