/*
 * Builds the weekly and monthly forecasts, along with the event lists and strongest-transit texts
 * they share. Events come from whole-year calendars cut down to a span of days. A week adds a
 * transit text for each day and the antar period running at its start; a month is judged by its
 * 15th, which fixes its mudda period and numerology. Both headlines are composed last, from parts
 * already filled in. Texts are mostly kept as English and Hindi pairs until the end, then resolved
 * to the locale.
 */
#include "engine/forecast/forecast_period.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/interpretation/theme_tables.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/scan_control.h"

#include <algorithm>
#include <numeric>

namespace velari::engine {

namespace {

    // Day before month, without padding: 5 March ends in "5/3".
    std::string dayLabel(const CivilDate& day, InterpretationLocale locale)
    {
        return std::string(shortWeekdayName(weekdayIndex(day), locale)) + " "
            + std::to_string(day.day) + "/" + std::to_string(day.month);
    }

} // namespace

// Both end dates count. All matches are gathered and sorted before the cut to `limit`; cutting
// earlier could keep events of one calendar that sort after those of another. Ties keep the order
// of the calendars.
std::vector<TransitEvent> eventsBetween(const std::vector<TransitCalendar>& calendars,
    const CivilDate& first, const CivilDate& last, std::size_t limit)
{
    std::vector<TransitEvent> events;
    for (const TransitCalendar& calendar : calendars)
        for (const TransitEvent& event : calendar.events)
            if (event.date >= first && event.date <= last) events.push_back(event);
    std::stable_sort(events.begin(), events.end(), compareTransitEvents);
    if (events.size() > limit) events.resize(limit);
    return events;
}

// Selection, order and limit are those of eventsBetween; only the wording is added, so the lines
// match its events one for one.
std::vector<BilingualText> eventPairsBetween(const std::vector<TransitCalendar>& calendars,
    const CivilDate& first, const CivilDate& last, std::size_t limit)
{
    std::vector<BilingualText> lines;
    for (const TransitEvent& event : eventsBetween(calendars, first, last, limit))
        lines.push_back(eventLinePair(event));
    return lines;
}

// Resolves the pairs of eventPairsBetween, so the same events appear in the same order in either
// form.
std::vector<std::string> eventLinesBetween(const std::vector<TransitCalendar>& calendars,
    const CivilDate& first, const CivilDate& last, std::size_t limit, InterpretationLocale locale)
{
    std::vector<std::string> lines;
    for (const BilingualText& pair : eventPairsBetween(calendars, first, last, limit))
        lines.push_back(pair.resolve(locale));
    return lines;
}

// Ranks the transits by the natal ashtakavarga total of the sign each one stands in, keeps the
// best two and joins their lines from the Moon.
BilingualText strongestTransitsPair(const VedicChart& natal,
    const std::vector<TransitPosition>& transits, InterpretationLocale locale)
{
    const BinduCounts sav = AshtakavargaCalculator().calculateAshtakavarga(natal).sav;
    auto points = [&](const TransitPosition& t) {
        // A sign name that matches none of the twelve scores 0, so it ranks last instead of
        // indexing out of the table.
        const auto sign = signIndexOf(t.sign);
        return sign ? sav[static_cast<std::size_t>(*sign)] : 0;
    };
    // Sorts indices, leaving the caller's transits untouched. With points 25, 31 and 31 the order
    // becomes 1, 2, 0 and the first two are kept; the stable sort lets equal scores stay in
    // snapshot order.
    std::vector<std::size_t> order(transits.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return points(transits[a]) > points(transits[b]); });
    if (order.size() > 2) order.resize(2);

    std::vector<TransitPosition> strongest;
    for (std::size_t i : order)
        strongest.push_back(transits[i]);
    // Reached only when no transits were given, as the cut above leaves at least one otherwise.
    if (strongest.empty()) return { "Steady transit day.", "आज गोचर का दिन स्थिर है।" };
    const GocharAnalyzer analyzer;
    // The choice of two is made once, outside the lambda, so both languages speak of the same
    // transits.
    return perLanguage(locale, [&](InterpretationLocale l) {
        std::string joined;
        for (const GocharLine& line : analyzer.transitsFromMoon(natal, strongest, l))
            joined += (joined.empty() ? "" : " ") + line.text;
        return joined;
    });
}

std::string strongestTransitsText(const VedicChart& natal,
    const std::vector<TransitPosition>& transits, InterpretationLocale locale)
{
    return strongestTransitsPair(natal, transits, locale).resolve(locale);
}

WeeklyForecastEngine::WeeklyForecastEngine(
    const EphemerisService& ephemeris, const TransitEventCalculator& events)
    : m_gochar(ephemeris)
    , m_events(events)
{
}

WeeklyForecast WeeklyForecastEngine::forecastWeek(const CivilDateTime& birth,
    InterpretationLocale locale, const GeographicLocation& location, const VedicChart& natal,
    const CivilDate& date, const OffsetClock& clock, const CalculationFlags& flags,
    NodeType nodeType) const
{
    requireForecastDate(date, clock);
    WeeklyForecast out;
    // Any date is taken back to the start of its week, so every day of one week yields the same
    // span, first to last being seven days.
    out.weekStart = weekStart(date);
    const CivilDate first = out.weekStart.date();
    const CivilDate last = addDays(first, 6);

    // The chain is read at the start of the week, not at `date`. An antar that changes midweek is
    // therefore still named by the one running on the first day.
    const auto chain = m_multiLevel.runningDashaChain(
        out.weekStart, m_vimshottari.mahadashaList(natal, birth), DashaSystemType::vimshottari);
    const auto antar = std::find_if(chain.begin(), chain.end(), isAntarPeriod);
    out.locale = locale;
    // Without an antar period the pair and the line stay empty, and the headline consists of its
    // second part alone.
    if (antar != chain.end()) {
        out.antarPair = perLanguage(locale, [&](InterpretationLocale l) {
            if (l == InterpretationLocale::hi)
                return hindiName(antar->lord) + " अंतर्दशा: " + dashaLordTheme(antar->lord, l);
            return "Antar " + antar->lord + ": " + dashaLordTheme(antar->lord, l);
        });
        out.antarLine = out.antarPair.resolve(locale);
    }

    for (int i = 0; i < 7; ++i) {
        const CivilDate day = addDays(first, i);
        // Each day is judged at its midnight on the place's clock, not in UTC.
        const CivilDateTime midnight { day.year, day.month, day.day, 0, 0, 0, 0 };
        const TransitSnapshot snapshot
            = m_gochar.currentTransits(location, natal, clock.instantOf(midnight), flags, nodeType);
        const BilingualText text = strongestTransitsPair(natal, snapshot.transits, locale);
        // Kept in both languages because the headline falls back to it when the week has no
        // events.
        if (i == 0) out.firstDayPair = text;
        out.days.push_back({ dayLabel(day, locale), text.resolve(locale) });
    }

    // A week that runs into a new year takes the events of both years.
    std::vector<TransitCalendar> calendars { m_events.yearCalendar(
        natal, first.year, clock, flags, nodeType) };
    // A week from 29 December to 4 January needs both calendars. Within one year the second is
    // skipped, as it would list every event twice.
    if (last.year != first.year)
        calendars.push_back(m_events.yearCalendar(natal, last.year, clock, flags, nodeType));
    out.events = eventsBetween(calendars, first, last, 5);
    for (const TransitEvent& event : out.events)
        out.eventLines.push_back(eventLinePair(event).resolve(locale));

    // With no events the date is empty, and weekHeadlinePair does not read it.
    const std::string firstDate = out.events.empty() ? "" : isoDateText(out.events.front().date);
    // Must follow the antar, the daily loop and the events, since the headline reads all three
    // from `out`.
    out.headline = weekHeadlinePair(out, firstDate).resolve(locale);
    return out;
}

// Joins the antar text with the first event and its date or, in a week without events, with the
// first day's transits. It reads nothing but its arguments, so a caller can pass the date in
// another wording.
BilingualText weekHeadlinePair(const WeeklyForecast& week, const std::string& firstEventDate)
{
    // Each half in its own language; outside the bilingual locale both
    // halves of each part already hold the one language.
    const BilingualText second = week.events.empty()
        ? week.firstDayPair
        : datedEventPair(firstEventDate, week.events.front());
    // Trimming removes the leading space left by an empty antar half.
    return trimmedPair(
        { week.antarPair.en + " " + second.en, week.antarPair.hi + " " + second.hi });
}

MonthlyForecastEngine::MonthlyForecastEngine(
    const EphemerisService& ephemeris, const TransitEventCalculator& events)
    : m_varshaphal(ephemeris)
    , m_events(events)
{
}

// A varshaphal year runs from one solar return to the next, so the calendar year alone does not
// settle it. With a return in June, a moment in March 2025 belongs to the year begun in 2024,
// while the instant of the return itself already counts as the new one. The year before the birth
// year is never used: a moment ahead of the first return gets the birth year's own varshaphal.
VarshaphalYear MonthlyForecastEngine::varshaphalInForce(const GeographicLocation& location,
    const VedicChart& natal, const CivilDateTime& birth, Instant moment) const
{
    // The year is read in UTC, not on the place's clock.
    const int year = civilUtcOf(moment).year;
    VarshaphalYear current = m_varshaphal.varshaphal(location, natal, year);
    if (moment >= current.solarReturn || year - 1 < birth.year) return current;
    return m_varshaphal.varshaphal(location, natal, year - 1);
}

MonthlyForecast MonthlyForecastEngine::forecastMonth(const CivilDateTime& birth,
    InterpretationLocale locale, const GeographicLocation& location, int month,
    const VedicChart& natal, int year, const OffsetClock& clock, const CalculationFlags& flags,
    NodeType nodeType) const
{
    // Checked first, because the month goes into the dates built below.
    if (month < 1 || month > 12)
        throw CalculationException("Month out of range 1..12: " + std::to_string(month));
    // The 15th stands for the whole month: the varshaphal, the mudda period and the personal month
    // are all read there, even if one of them changes on another day.
    const CivilDateTime mid { year, month, 15, 0, 0, 0, 0 };
    requireForecastDate(mid.date(), clock);
    const Instant midInstant = clock.instantOf(mid);

    MonthlyForecast out;
    out.locale = locale;
    out.year = year;
    out.month = month;

    // Before the first return of the birth year the chain falls back to the
    // first period.
    const VarshaphalYear varshaphal = varshaphalInForce(location, natal, birth, midInstant);
    auto mudda = muddaPeriodAt(varshaphal.muddaPeriods, midInstant);
    if (!mudda && !varshaphal.muddaPeriods.empty()) mudda = varshaphal.muddaPeriods.front();
    // Stays empty when the varshaphal has no mudda periods; the headline then holds only the
    // numerology line.
    BilingualText muddaText;
    if (mudda) {
        muddaText = perLanguage(locale, [&](InterpretationLocale l) {
            return l == InterpretationLocale::hi
                ? "मुद्दा दशा के स्वामी " + hindiName(mudda->lord) + " इस माह का स्वर तय करते हैं।"
                : "Mudda lord " + mudda->lord + " colours this month.";
        });
        out.muddaLine = muddaText.resolve(locale);
    }

    // Works on civil dates alone, so neither the birth hour nor the clock affects it.
    const PersonalMonth personal
        = m_numerology.personalCycle(birth.date(), mid.date()).personalMonth;
    out.numerologyLine = personal.title + ": " + personal.text;

    // One calendar is enough, as a month never crosses a year. daysInMonth gives the last day, so
    // 29 February is included in a leap year, and at most three events are kept.
    const TransitCalendar calendar = m_events.yearCalendar(natal, year, clock, flags, nodeType);
    out.events = eventsBetween(
        { calendar }, { year, month, 1 }, { year, month, daysInMonth(year, month) }, 3);
    for (const TransitEvent& event : out.events)
        out.eventLines.push_back(eventLine(event, locale));

    // The mudda half is picked for each language, while the numerology line is appended as it
    // stands. Trimming drops the space left by an empty mudda text.
    out.headline = trimmedPair(perLanguage(locale, [&](InterpretationLocale l) {
        return (l == InterpretationLocale::hi ? muddaText.hi : muddaText.en) + " "
            + out.numerologyLine;
    })).resolve(locale);
    return out;
}

} // namespace velari::engine
