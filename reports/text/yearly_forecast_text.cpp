/*
 * Lays out a finished yearly forecast as one text, from the Muntha summary through dates, periods
 * and quarters to the transit calendar. Sections whose list is empty are left out together with
 * their heading and the blank line before them. The calendar is the one part cut short, with a
 * closing line that tells how many events were dropped.
 */
#include "reports/text/result_texts.h"

#include "engine/common/text_util.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/interpretation/insights_engine.h"
#include "reports/format/report_formats.h"

#include <algorithm>

namespace velari::reports {

std::string yearlyForecastText(
    const engine::YearlyForecast& forecast, int year, std::string_view name, const TextFrame& frame)
{
    TextDocument doc;
    doc.line(std::string(ProductHeading) + " — YEARLY FORECAST " + std::to_string(year));
    doc.generatedLine(frame);
    const std::string forName = engine::trimmed(std::string(name));
    if (!forName.empty()) doc.keyValue("For", forName);

    doc.line();
    doc.line(forecast.munthaSummary);

    if (!forecast.keyEvents.empty()) {
        doc.line();
        doc.line("Key transit dates:");
        for (const std::string& line : forecast.keyEvents)
            doc.bullet(line);
    }
    const auto& mudda = forecast.varshaphal.muddaPeriods;
    if (!mudda.empty()) {
        doc.line();
        doc.line("Mudda Dasha:");
        // The period bounds are instants and become dates on the frame's clock, which can shift
        // the day: 20:00 UTC is already 01:30 of the next day on a clock at +5:30.
        for (const engine::MuddaPeriod& period : mudda)
            doc.bullet(period.lord + ": " + formatDateDmy(frame.clock.wallClock(period.start))
                + " – " + formatDateDmy(frame.clock.wallClock(period.end)));
    }
    if (!forecast.lifeAreas.empty()) {
        doc.line();
        doc.line("Life areas:");
        for (const engine::LifeAreaInsight& area : forecast.lifeAreas)
            doc.bullet(area.title + ": " + area.text);
    }
    // Needs no emptiness test, since each quarter brings its own blank line and there is no common
    // heading.
    for (const engine::ForecastQuarter& quarter : forecast.quarters) {
        doc.line();
        doc.line(quarter.muddaText); // begins with its quarter ("Q1: …")
        for (const std::string& line : quarter.eventLines)
            doc.line("  • " + line);
    }
    if (!forecast.sahamLines.empty()) {
        doc.line();
        doc.line("Tajika Sahams:");
        for (const std::string& line : forecast.sahamLines)
            doc.bullet(line);
    }
    const auto& events = forecast.calendar.events;
    if (!events.empty()) {
        doc.line();
        // The heading gives the full count, not the number listed. With 63 events it says 63, then
        // 50 bullets follow and the last line reads "… and 13 more".
        doc.line("Transit calendar (" + std::to_string(events.size()) + " events):");
        const std::size_t shown = std::min(events.size(), YearlyCalendarEventLimit);
        for (std::size_t i = 0; i < shown; ++i) {
            const engine::TransitEvent& event = events[i];
            doc.bullet(formatDateDmy(event.date) + " · "
                + std::string(engine::displayName(event.planet)) + ": " + event.description);
        }
        // With 50 events or fewer, shown equals the size and the line is omitted.
        if (events.size() > shown)
            doc.line("… and " + std::to_string(events.size() - shown) + " more");
    }
    doc.footer(frame);
    return doc.take();
}

} // namespace velari::reports
