#include "screens/tools/muhurta/marriage_muhurta_text.h"

#include "app/format/formatting.h"

namespace velari::screens {

namespace {

    std::string cityName(const app::PlaceClock& clock)
    {
        return clock.place() ? clock.place()->name : std::string();
    }

} // namespace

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
    if (nameA.empty()) return nameB;
    if (nameB.empty()) return nameA;
    return nameA + " & " + nameB;
}

std::string marriageDayText(const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock)
{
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
    if (day.bestWindows.empty()) return {};
    const auto& best = day.bestWindows.front().period;
    return "Top: " + best.name + " · " + clock.formatInZone(best.start);
}

} // namespace velari::screens
