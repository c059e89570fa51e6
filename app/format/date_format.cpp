/*
 * Turns civil date and time fields into English text by walking a pattern from left to right. A
 * pattern that equals a known skeleton is first swapped for its full form, then read like any
 * other. Runs of one letter become fields, quoted text is copied, and other characters pass
 * through unchanged. The date-only overload goes through the same walk.
 */
#include "app/format/date_format.h"

#include <cstdio>
#include <cstdlib>

namespace velari::app {

namespace {

    struct Skeleton {
        std::string_view skeleton;
        std::string_view pattern;
    };

    // The en_US forms of the skeletons the screens use (CLDR).
    constexpr std::array<Skeleton, 7> Skeletons { {
        { "yMMMd", "MMM d, y" },
        { "yMMMMd", "MMMM d, y" },
        { "yMd", "M/d/y" },
        { "MMMd", "MMM d" },
        { "MMMEd", "EEE, MMM d" },
        { "yMMMEd", "EEE, MMM d, y" },
        { "MMMMEEEEd", "EEEE, MMMM d" },
    } };

    // Pads with zeros to at least width digits and never cuts; the sign is put on afterwards and
    // not counted, so -5 at width 4 gives "-0005".
    std::string padded(int value, std::size_t width)
    {
        std::string digits = std::to_string(std::abs(value));
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        return value < 0 ? "-" + digits : digits;
    }

    // Expects a month from 1 to 12, as it indexes the name table without a check.
    std::string field(const engine::CivilDateTime& t, char letter, std::size_t count)
    {
        switch (letter) {
        case 'y':
            // The second remainder keeps two-digit years non-negative: 2025 gives "25" and -1
            // gives "99".
            return count == 2 ? padded(((t.year % 100) + 100) % 100, 2) : padded(t.year, count);
        case 'M':
            if (count >= 4) return std::string(EnglishMonthNames[t.month - 1]);
            if (count == 3) return std::string(EnglishMonthNames[t.month - 1].substr(0, 3));
            return padded(t.month, count);
        case 'd':
            return padded(t.day, count);
        case 'E': {
            const auto name = EnglishWeekdayNames[engine::weekdayIndex(t.date())];
            return std::string(count >= 4 ? name : name.substr(0, 3));
        }
        case 'H':
            return padded(t.hour, count);
        case 'h': {
            // Hours 0 and 12 both read 12 on a 12-hour clock, and 13 reads 1.
            const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
            return padded(h12, count);
        }
        case 'm':
            return padded(t.minute, count);
        case 's':
            return padded(t.second, count);
        case 'a':
            return t.hour < 12 ? "AM" : "PM";
        default:
            // A letter with no meaning here is written back as often as it stood.
            return std::string(count, letter);
        }
    }

} // namespace

std::string formatDatePattern(const engine::CivilDateTime& dateTime, std::string_view pattern)
{
    // Only a whole pattern matches; read letter by letter, "yMMMd" would run together as
    // "2025Mar14".
    for (const auto& s : Skeletons)
        if (s.skeleton == pattern) {
            pattern = s.pattern;
            break;
        }

    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Quoted text; a doubled quote inside it is a quote too.
            ++i;
            // Without a closing quote, the rest of the pattern is literal text.
            while (i < pattern.size()) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // The length of the run picks the form: "MMM" is one field of count 3, not three
            // months.
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c)
                ++j;
            out += field(dateTime, c, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string formatDatePattern(const engine::CivilDate& date, std::string_view pattern)
{
    return formatDatePattern(engine::CivilDateTime { date.year, date.month, date.day }, pattern);
}

} // namespace velari::app
