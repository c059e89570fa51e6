/*
 * Builds the yearly forecast from a Varshaphal, a calendar of transit events and a reading taken
 * at mid-year, and turns them into short display lines. forecastYear drives the work: it gathers
 * the calculators' results, then passes them to the narrator and the free functions, which only
 * select and format. The quarter lines have to exist before forecastQuarters runs, because it
 * hangs the events on them. Where a list is limited, entries are taken from the front, so the
 * order of the input decides what is shown.
 */
#include "engine/timing/forecast_yearly.h"

#include "engine/timing/forecast_daily.h"
#include "engine/timing/forecast_texts.h"

#include <algorithm>

namespace velari::engine {

namespace {

    constexpr std::size_t QuarterEventLimit = 5;
    constexpr std::size_t KeyIngressLimit = 12;
    constexpr std::size_t SahamLineLimit = 6;

} // namespace

std::string VarshaphalNarrator::munthaSummary(const VarshaphalYear& year) const
{
    std::string out = "Varshaphal " + std::to_string(year.year) + ": Muntha in " + year.munthaSign
        + " (house " + std::to_string(year.munthaHouse) + "), lord " + year.munthaLord
        + ", Varshesh " + year.lagnaLord + ".";
    // Without yogas the summary ends at the Varshesh, so the reader never sees a heading with
    // nothing after it.
    if (year.tajikaYogas.empty()) return out;
    std::string names;
    for (const YogaResult& yoga : year.tajikaYogas)
        names += (names.empty() ? "" : ", ") + yoga.name;
    return out + " Tajika yogas: " + names + ".";
}

std::vector<std::string> VarshaphalNarrator::quarterLines(
    const std::vector<DashaPeriod>& muddaPeriods, int year, int utcOffsetMinutes) const
{
    std::vector<std::string> lines;
    for (int q = 0; q < 4; ++q) {
        // Each quarter runs from its first day up to, but not including, the first day of the
        // next. For q = 1 that is month 4 to month 7. The last quarter has to step into January of
        // the next year, since 3 * 3 + 4 would give month 13.
        const Instant from = instantFromCivilAtOffset({ year, 3 * q + 1, 1 }, utcOffsetMinutes);
        const Instant to = q == 3
            ? instantFromCivilAtOffset({ year + 1, 1, 1 }, utcOffsetMinutes)
            : instantFromCivilAtOffset({ year, 3 * q + 4, 1 }, utcOffsetMinutes);
        std::string lords;
        // Two spans overlap when each starts before the other ends. A period that crosses a
        // quarter boundary is therefore named in both quarters, while one that ends exactly at the
        // boundary belongs to the earlier quarter alone.
        for (const DashaPeriod& period : muddaPeriods)
            if (instantFromCivilUtc(period.start) < to && from < instantFromCivilUtc(period.end))
                lords += (lords.empty() ? "" : ", ") + period.lord;
        lines.push_back("Q" + std::to_string(q + 1) + ": Mudda dasha lords — "
            + (lords.empty() ? std::string("—") : lords));
    }
    return lines;
}

std::vector<std::string> VarshaphalNarrator::sahamLines(const VarshaphalYear& year) const
{
    std::vector<std::string> lines;
    for (const Saham& saham : year.sahams) {
        if (lines.size() == SahamLineLimit) break;
        lines.push_back(saham.name + " in " + saham.sign + " (house " + std::to_string(saham.house)
            + "): " + saham.meaning);
    }
    return lines;
}

std::vector<ForecastQuarter> forecastQuarters(
    const std::vector<std::string>& quarterLines, const TransitCalendar& calendar)
{
    std::vector<ForecastQuarter> quarters;
    for (std::size_t i = 0; i < quarterLines.size() && i < 4; ++i) {
        ForecastQuarter quarter { static_cast<int>(i + 1), quarterLines[i], {} };
        const int firstMonth = 3 * static_cast<int>(i) + 1;
        for (const TransitEvent& event : calendar.events) {
            if (quarter.eventLines.size() == QuarterEventLimit) break;
            // Only the month is compared, so the calendar must cover a single year. For the third
            // quarter firstMonth is 7, which admits months 7, 8 and 9.
            if (event.date.month >= firstMonth && event.date.month < firstMonth + 3)
                quarter.eventLines.push_back(event.description);
        }
        quarters.push_back(std::move(quarter));
    }
    return quarters;
}

std::vector<std::string> keyEventLines(const TransitCalendar& calendar)
{
    std::vector<std::string> lines;
    for (const TransitEvent& event : calendar.sadeSatiEvents)
        lines.push_back(eventLine(event));
    std::size_t ingresses = 0;
    for (const TransitEvent& event : calendar.events) {
        if (event.type != TransitEventType::signIngress) continue;
        // The post-increment lets twelve ingresses through and stops at the thirteenth. Other
        // event types are skipped before this test and do not use up the limit, nor do the Sade
        // Sati lines above, which are all kept.
        if (ingresses++ == KeyIngressLimit) break;
        lines.push_back(eventLine(event));
    }
    return lines;
}

YearlyForecastEngine::YearlyForecastEngine(
    const EphemerisService& ephemeris, const TransitEventCalculator& events)
    : m_varshaphal(ephemeris)
    , m_gochar(ephemeris)
    , m_events(events)
{
}

YearlyForecast YearlyForecastEngine::forecastYear(const CivilDateTime& birth,
    const GeographicLocation& location, const VedicChart& natal, int year,
    InterpretationLocale locale, int utcOffsetMinutes, const CalculationFlags& flags,
    NodeType nodeType) const
{
    const CivilDateTime mid { year, 7, 1, 0, 0, 0, 0 };
    requireForecastDate(mid.date(), utcOffsetMinutes);

    YearlyForecast out;
    out.varshaphal = m_varshaphal.varshaphal(location, natal, year);
    out.calendar = m_events.yearCalendar(natal, year, utcOffsetMinutes, flags, nodeType);
    // The life areas rest on the sky of this one moment, 1 July on the local clock, and not on an
    // average over the year.
    const TransitSnapshot snapshot = m_gochar.currentTransits(
        location, natal, instantFromCivilAtOffset(mid, utcOffsetMinutes), flags, nodeType);
    const ChartInsights insights
        = m_insights.analyse(birth, natal, locale, mid, insightTransitsOf(snapshot));

    // The months before this year's solar return still run under the last
    // periods of the year before (none before the birth year).
    std::vector<DashaPeriod> mudda = out.varshaphal.muddaPeriods;
    if (year > birth.year) {
        const VarshaphalYear before = m_varshaphal.varshaphal(location, natal, year - 1);
        // The whole earlier list can be added because quarterLines keeps only the periods that
        // overlap a quarter. It goes in front so that the first quarter names the older year's
        // lords first.
        mudda.insert(mudda.begin(), before.muddaPeriods.begin(), before.muddaPeriods.end());
    }
    out.quarters
        = forecastQuarters(m_narrator.quarterLines(mudda, year, utcOffsetMinutes), out.calendar);
    out.keyEvents = keyEventLines(out.calendar);
    out.munthaSummary = m_narrator.munthaSummary(out.varshaphal);
    out.lifeAreas = insights.lifeAreas;
    out.sahamLines = m_narrator.sahamLines(out.varshaphal);
    return out;
}

} // namespace velari::engine
