/*
 * Builds the plain text for ranked wedding days: the rating words and their colours, the copy and
 * share texts, the lines on days left out and the titles for an empty result. The functions keep
 * no state, so each result depends on its arguments alone. marriageDayText() is the shared
 * building block: the share text puts a heading above one day, the all-dates text repeats it for
 * each. Window times go through the PlaceClock passed in, so callers must pass the clock of the
 * ranked city.
 */
#include "screens/tools/muhurta/marriage_muhurta_text.h"

#include "app/format/formatting.h"

namespace velari::screens {

namespace {

    // A clock without a place gives an empty name, so the headings stay usable instead of reading
    // an empty optional.
    std::string cityName(const app::PlaceClock& clock)
    {
        return clock.place() ? clock.place()->name : std::string();
    }

} // namespace

// The moderate case leaves the switch for the final return, so a value outside the three
// enumerators also reads "Moderate".
std::string ratingLabel(engine::MarriageMuhurtaRating rating)
{
    switch (rating) {
    case engine::MarriageMuhurtaRating::strong:
        return "Strong";
    case engine::MarriageMuhurtaRating::good:
        return "Good";
    case engine::MarriageMuhurtaRating::moderate:
        break;
    }
    return "Moderate";
}

QColor ratingColour(engine::MarriageMuhurtaRating rating)
{
    switch (rating) {
    case engine::MarriageMuhurtaRating::strong:
        return QColor(0x2E, 0x7D, 0x32);
    case engine::MarriageMuhurtaRating::good:
        return QColor(0xE6, 0x51, 0x00);
    case engine::MarriageMuhurtaRating::moderate:
        break;
    }
    return QColor(0xF5, 0x7C, 0x00);
}

std::string coupleText(const std::string& nameA, const std::string& nameB)
{
    // With both names empty this returns the empty nameB, and marriageDatesText() then omits its
    // couple line.
    if (nameA.empty()) return nameB;
    if (nameB.empty()) return nameA;
    return nameA + " & " + nameB;
}

std::string marriageDayText(const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock)
{
    // Every line ends in a line feed, the last one too. marriageDatesText() adds one more, which
    // makes the blank line between days.
    std::string text = app::formatDisplayDate(day.date) + " · " + ratingLabel(day.rating) + "\n";
    for (const auto& window : day.bestWindows)
        text += "  " + window.period.name + " (" + window.period.kind
            + "): " + clock.formatInZone(window.period.start) + " – "
            + clock.formatInZone(window.period.end) + "\n";
    return text;
}

std::string marriageDayShareText(
    const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock)
{
    return "Marriage muhurta — " + cityName(clock) + "\n" + marriageDayText(day, clock);
}

std::string marriageDatesText(const std::vector<engine::MarriageMuhurtaDay>& days,
    const app::PlaceClock& clock, const std::string& couple, int spanDays)
{
    std::string text = "Marriage muhurta — " + cityName(clock) + "\n";
    if (!couple.empty()) text += "Couple: " + couple + "\n";
    text += "Scan: next " + std::to_string(spanDays) + " days\n\n";
    for (const auto& day : days)
        text += marriageDayText(day, clock) + "\n";
    return text;
}

std::string marriageTopLine(const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock)
{
    // front() needs at least one window. The first window is taken as the best; nothing is sorted
    // here.
    if (day.bestWindows.empty()) return {};
    const auto& best = day.bestWindows.front().period;
    return "Top: " + best.name + " · " + clock.formatInZone(best.start);
}

std::vector<std::string> exclusionLines(
    const std::vector<engine::ExcludedWeddingDays>& excluded, const engine::CivilDate& firstDay)
{
    std::vector<std::string> lines;
    for (const engine::ExcludedWeddingDays& left : excluded) {
        if (left.dates.empty()) continue;
        const std::string reason = engine::weddingExclusionText(left.reason);
        const engine::CivilDate& first = left.dates.front();
        const engine::CivilDate& last = left.dates.back();
        // Relies on ascending dates without duplicates. 2 to 5 Feb with 4 dates gives 3 + 1 = 4,
        // one run; 2 to 20 Feb with 5 dates gives 19, so the days lie apart.
        const bool oneRun = engine::daysFromCivil(last) - engine::daysFromCivil(first) + 1
            == static_cast<std::int64_t>(left.dates.size());
        // The order of the tests matters: a single date is also a run, so it must be caught before
        // the "from ... to" case, and one on the first day reads "until".
        if (oneRun && first == firstDay)
            lines.push_back(reason + " until " + app::formatDisplayDate(last));
        else if (left.dates.size() == 1)
            lines.push_back(reason + " on " + app::formatDisplayDate(first));
        else if (oneRun)
            lines.push_back(reason + " from " + app::formatDisplayDate(first) + " to "
                + app::formatDisplayDate(last));
        else
            lines.push_back(reason + " on " + std::to_string(left.dates.size()) + " days from "
                + app::formatDisplayDate(first) + " to " + app::formatDisplayDate(last));
    }
    return lines;
}

std::string noWeddingDatesTitle(int spanDays)
{
    return "No wedding dates in the next " + std::to_string(spanDays) + " days";
}

std::string noWeddingDatesTitle(const engine::CivilDate& first, const engine::CivilDate& last)
{
    return "No wedding dates from " + app::formatDisplayDate(first) + " to "
        + app::formatDisplayDate(last);
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace velari::screens
