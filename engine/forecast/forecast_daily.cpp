/*
 * Composes the forecast of one day from the transits, the chart insights and the running dashas.
 * forecastDay checks the date, casts the transit chart for that moment and passes it to
 * forecastFromSnapshot, which can also be called directly with a known snapshot. There the
 * insights come first, because the focus, watch, dasha, headline and advice texts draw on them.
 * Parts with nothing to say stay empty strings.
 */
#include "engine/forecast/forecast_daily.h"

#include "engine/forecast/forecast_texts.h"
#include "engine/text/bilingual_text.h"

namespace velari::engine {

namespace {

    // "Focus today: Career — ..." for one area, each half from the area's
    // own texts in that language.
    std::string areaLine(const std::optional<LifeAreaInsight>& area, const VedicChart& natal,
        const ChartInsights& insights, InterpretationLocale locale, bool strongest)
    {
        // The caller's ranking may find no area; the line is then left empty.
        if (!area) return {};
        return perLanguage(locale, [&](InterpretationLocale l) {
            // The insights already hold the areas in the forecast's locale. For another language
            // they are worked out again from the same yogas and doshas, and the area chosen by the
            // caller is kept.
            const auto areas = l == locale
                ? insights.lifeAreas
                : lifeAreaInsights(natal, insights.yogas, insights.doshas, l);
            // Relies on the list holding every area in enum order.
            const LifeAreaInsight& own = areas[enumIndex(area->area)];
            const bool hindi = l == InterpretationLocale::hi;
            const std::string lead = strongest ? (hindi ? "आज का केंद्र: " : "Focus today: ")
                                               : (hindi ? "सावधानी: " : "Watch: ");
            return lead + own.title + " — " + own.text;
        }).resolve(locale);
    }

} // namespace

// Keeps the snapshot's order. The braces fill InsightTransit by position, so its field order
// matters here.
std::vector<InsightTransit> insightTransitsOf(const TransitSnapshot& snapshot)
{
    std::vector<InsightTransit> out;
    out.reserve(snapshot.transits.size());
    for (const TransitPosition& t : snapshot.transits)
        out.push_back({ t.planet, t.sign, t.houseFromLagna, t.houseFromMoon });
    return out;
}

DailyForecastEngine::DailyForecastEngine(const EphemerisService& ephemeris)
    : m_gochar(ephemeris)
{
}

DailyForecast DailyForecastEngine::forecastDay(const CivilDateTime& birth,
    const CivilDateTime& date, InterpretationLocale locale, const GeographicLocation& location,
    const VedicChart& natal, const OffsetClock& clock, const CalculationFlags& flags,
    NodeType nodeType) const
{
    // Runs before the clock turns the date into an instant, so a bad date or offset throws before
    // a chart is cast.
    requireForecastDate(date.date(), clock);
    const TransitSnapshot snapshot
        = m_gochar.currentTransits(location, natal, clock.instantOf(date), flags, nodeType);
    return forecastFromSnapshot(birth, date, locale, natal, snapshot);
}

DailyForecast DailyForecastEngine::forecastFromSnapshot(const CivilDateTime& birth,
    const CivilDateTime& date, InterpretationLocale locale, const VedicChart& natal,
    const TransitSnapshot& snapshot) const
{
    const ChartInsights insights
        = m_insights.analyse(birth, natal, locale, date, insightTransitsOf(snapshot));

    DailyForecast out;
    const auto lines = m_analyzer.transitsFromMoon(natal, snapshot.transits, locale);
    // Takes the first four lines in the analyzer's order. Text and planet are added together, so
    // entry i of one list belongs to entry i of the other.
    for (std::size_t i = 0; i < lines.size() && i < 4; ++i) {
        out.transitLines.push_back(lines[i].text);
        // Either node type reads "Rahu", so the name does not depend on the node setting.
        const Planet planet = lines[i].planet;
        out.transitPlanets.emplace_back(planet == Planet::meanNode || planet == Planet::trueNode
                ? std::string_view("Rahu")
                : displayName(planet));
    }

    out.yoginiLine = runningYoginiLine(
        date, locale, mahadashas(m_yogini.dashaTimeline(natal, birth, false, false)));

    // The flag picks the end of the ranking: true for the focus line, false for the watch line.
    const auto best = strongestLifeArea(insights.lifeAreas, true);
    const auto worst = strongestLifeArea(insights.lifeAreas, false);
    out.focusLine = areaLine(best, natal, insights, locale, true);
    out.watchLine = areaLine(worst, natal, insights, locale, false);
    out.dashaSummary = insights.dashaSummary;

    // The headline joins the dasha summary and the first transit line once
    // per language, so the bilingual text reads English, then Hindi.
    const auto headlineIn = [&](InterpretationLocale l) {
        // Without transit lines the joining space is left dangling; trimmedPair removes it.
        return insights.dashaSummaryPair.resolve(l) + " "
            + (lines.empty() ? std::string() : lines.front().textPair.resolve(l));
    };
    out.headlinePair = trimmedPair(
        { headlineIn(InterpretationLocale::en), headlineIn(InterpretationLocale::hi) });
    out.headline = out.headlinePair.resolve(locale);

    // The lord of the first dasha row decides the advice. Only without one does the strongest area
    // stand in, and with neither the advice stays empty.
    const std::string lord = insights.dashaRows.empty() ? "" : insights.dashaRows.front().lord;
    if (!lord.empty())
        out.adviceLine = dashaThemeAdvice(lord, locale);
    else if (best)
        out.adviceLine = focusAdvice(best->area, locale);
    return out;
}

} // namespace velari::engine
