/*
 * Builds the yearly forecast of a natal chart and the texts it is made of. forecastYear checks the
 * date, casts the Varshaphal, the transit calendar and the mid-year transits, and then hands these
 * to the narrator and the free functions, which turn them into lines. Quarters are made in two
 * passes: labelled lines with events first, then the bare lord texts joined by index, so both must
 * come from the same Mudda periods. Capped lists keep the first entries in source order and drop
 * the rest.
 */
#include "engine/forecast/forecast_yearly.h"

#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/varshaphal_sahams.h"

#include <algorithm>
#include <array>

namespace velari::engine {

namespace {

    // Applies to each quarter separately, so a year can show up to twenty quarter events.
    constexpr std::size_t QuarterEventLimit = 5;
    // Counts sign ingresses alone; Sade Sati events are added outside this cap.
    constexpr std::size_t KeyIngressLimit = 12;
    constexpr std::size_t SahamLineLimit = 6;

} // namespace

// Each call of the lambda writes the whole sentence in one language, because word order differs
// too much between the two for a shared template.
std::string VarshaphalNarrator::munthaSummary(
    const VarshaphalYear& year, InterpretationLocale locale) const
{
    return composed(locale, [&](InterpretationLocale l) {
        const bool hindi = l == InterpretationLocale::hi;
        const std::string number = std::to_string(year.year);
        std::string out = hindi ? "वर्षफल " + number + ": मुंथा " + hindiName(year.munthaSign)
                + " राशि में (" + hindiHouseOrdinal(year.munthaHouse) + " भाव में), स्वामी "
                + hindiName(year.munthaLord) + ", वर्षेश " + hindiName(year.lagnaLord) + "।"
                                : "Varshaphal " + number + ": Muntha in " + year.munthaSign
                + " (house " + std::to_string(year.munthaHouse) + "), lord " + year.munthaLord
                + ", Varshesh " + year.lagnaLord + ".";
        // Returning here avoids a yoga label with nothing after it.
        if (year.tajikaYogas.empty()) return out;
        std::string names;
        for (const YogaResult& yoga : year.tajikaYogas)
            names += (names.empty() ? "" : ", ") + (hindi ? hindiName(yoga.name) : yoga.name);
        return out + (hindi ? " ताजिक योग: " + names + "।" : " Tajika yogas: " + names + ".");
    });
}

namespace {

    // The Mudda lords of each calendar quarter of `year` on `clock`: those
    // whose periods (UTC boundaries) overlap its three months.
    std::array<std::vector<std::string>, 4> muddaLordsByQuarter(
        const std::vector<MuddaPeriod>& muddaPeriods, int year, const OffsetClock& clock)
    {
        // Lords are listed in the order of the periods and repeats are kept, so a lord ruling two
        // periods that touch the same quarter appears twice.
        std::array<std::vector<std::string>, 4> lords;
        for (int q = 0; q < 4; ++q) {
            // Quarters start in months 1, 4, 7 and 10: for q = 1 the start is 3 * 1 + 1 = 4,
            // April. The clock turns local midnight into an instant, so it can be compared with
            // the UTC period boundaries.
            const Instant from = clock.instantOf({ year, 3 * q + 1, 1 });
            // The last quarter ends at 1 January of the next year, since the formula would give
            // month 13 for q = 3.
            const Instant to = q == 3 ? clock.instantOf({ year + 1, 1, 1 })
                                      : clock.instantOf({ year, 3 * q + 4, 1 });
            // Both spans are half-open: a period ending exactly at the quarter's start, or
            // starting exactly at its end, is left out. A period that crosses a quarter boundary
            // is listed on both sides.
            for (const MuddaPeriod& period : muddaPeriods)
                if (period.start < to && from < period.end)
                    lords[static_cast<std::size_t>(q)].push_back(period.lord);
        }
        return lords;
    }

    std::string muddaLordsText(const std::vector<std::string>& lords, InterpretationLocale l)
    {
        const bool hindi = l == InterpretationLocale::hi;
        std::string names;
        for (const std::string& lord : lords)
            names += (names.empty() ? "" : ", ") + (hindi ? hindiName(lord) : lord);
        // A quarter that no period overlaps shows a dash, so the label never stands alone.
        if (names.empty()) names = "—";
        return (hindi ? "मुद्दा दशा के स्वामी — " : "Mudda dasha lords — ") + names;
    }

    // Expects the quarter counted from 1, which is why quarterLines passes q + 1.
    std::string quarterLabel(int quarter, InterpretationLocale l)
    {
        const std::string number = std::to_string(quarter);
        return l == InterpretationLocale::hi ? "तिमाही " + number : "Q" + number;
    }

} // namespace

// Returns four lines even without any periods, so the position in the result identifies the
// quarter.
std::vector<std::string> VarshaphalNarrator::quarterLines(
    const std::vector<MuddaPeriod>& muddaPeriods, int year, const OffsetClock& clock,
    InterpretationLocale locale) const
{
    const auto lords = muddaLordsByQuarter(muddaPeriods, year, clock);
    std::vector<std::string> lines;
    for (int q = 0; q < 4; ++q)
        lines.push_back(composed(locale, [&](InterpretationLocale l) {
            return quarterLabel(q + 1, l) + ": "
                + muddaLordsText(lords[static_cast<std::size_t>(q)], l);
        }));
    return lines;
}

// Gives the same lords as quarterLines without the "Q1: " prefix. The order must stay the same,
// because forecastYear joins the two results by index.
std::vector<std::string> VarshaphalNarrator::quarterLordTexts(
    const std::vector<MuddaPeriod>& muddaPeriods, int year, const OffsetClock& clock,
    InterpretationLocale locale) const
{
    const auto lords = muddaLordsByQuarter(muddaPeriods, year, clock);
    std::vector<std::string> texts;
    for (const std::vector<std::string>& quarter : lords)
        texts.push_back(
            composed(locale, [&](InterpretationLocale l) { return muddaLordsText(quarter, l); }));
    return texts;
}

namespace {

    // The Hindi names and meanings of the sahams, in the table's order.
    struct HindiSaham {
        std::string_view name;
        std::string_view meaning;
    };
    // Rows are matched to SahamDefinitions by position and carry no English key. Adding, removing
    // or moving a saham there needs the same change here.
    constexpr std::array<HindiSaham, 12> HindiSahams { {
        { "पुण्य", "पुण्य और सौभाग्य।" },
        { "विद्या", "विद्या और शिक्षा।" },
        { "यश", "यश और प्रतिष्ठा।" },
        { "मित्र", "मित्र और सहयोगी।" },
        { "जल", "जल, यात्रा और भावनाएं।" },
        { "मांगल्य", "वैवाहिक सौभाग्य।" },
        { "विवाह", "विवाह और साझेदारी।" },
        { "संतान", "संतान और वंश।" },
        { "अर्थ", "धन और संसाधन।" },
        { "रोग", "स्वास्थ्य की चुनौतियां।" },
        { "कर्म", "व्यवसाय और कर्म।" },
        { "मृत्यु", "आयु और समापन।" },
    } };
    // Guards the subscript in hindiSaham by comparing sizes; it can't notice a different order.
    static_assert(HindiSahams.size() == SahamDefinitions.size());

    // Finds the name in the English table and returns the Hindi row at the same index, or null for
    // a name the table doesn't hold.
    const HindiSaham* hindiSaham(const std::string& name)
    {
        for (std::size_t i = 0; i < SahamDefinitions.size(); ++i)
            if (SahamDefinitions[i].name == name) return &HindiSahams[i];
        return nullptr;
    }

} // namespace

std::vector<std::string> VarshaphalNarrator::sahamLines(
    const VarshaphalYear& year, InterpretationLocale locale) const
{
    std::vector<std::string> lines;
    for (const Saham& saham : year.sahams) {
        // Keeps the first six in the order the Varshaphal lists them; there is no ranking by
        // importance.
        if (lines.size() == SahamLineLimit) break;
        lines.push_back(composed(locale, [&](InterpretationLocale l) {
            // Null covers two cases: the English half, and a saham without Hindi words. Both take
            // the English sentence below, so an unknown name still gets a complete line.
            const HindiSaham* hindi
                = l == InterpretationLocale::hi ? hindiSaham(saham.name) : nullptr;
            if (!hindi)
                return saham.name + " in " + saham.sign + " (house " + std::to_string(saham.house)
                    + "): " + saham.meaning;
            return std::string(hindi->name) + " सहम " + hindiName(saham.sign) + " राशि में ("
                + hindiHouseOrdinal(saham.house) + " भाव में): " + std::string(hindi->meaning);
        }));
    }
    return lines;
}

// Makes one quarter per given line, at most four; fewer lines give fewer quarters. The Mudda lords
// are left for the caller to fill in.
std::vector<ForecastQuarter> forecastQuarters(const std::vector<std::string>& quarterLines,
    const TransitCalendar& calendar, InterpretationLocale locale)
{
    std::vector<ForecastQuarter> quarters;
    for (std::size_t i = 0; i < quarterLines.size() && i < 4; ++i) {
        ForecastQuarter quarter { static_cast<int>(i + 1), quarterLines[i], {} };
        // Index 2 gives month 7, so the third quarter takes events of months 7, 8 and 9.
        const int firstMonth = 3 * static_cast<int>(i) + 1;
        for (const TransitEvent& event : calendar.events) {
            if (quarter.eventLines.size() == QuarterEventLimit) break;
            // Compares the month alone, so the calendar must hold a single year. The date is the
            // event's civil date, and the line leaves it out.
            if (event.date.month >= firstMonth && event.date.month < firstMonth + 3)
                quarter.eventLines.push_back(eventTextPair(event).resolve(locale));
        }
        quarters.push_back(std::move(quarter));
    }
    return quarters;
}

// Puts the Sade Sati events first and the ingresses after them; the two groups aren't merged by
// date.
std::vector<TransitEvent> keyTransitEvents(const TransitCalendar& calendar)
{
    std::vector<TransitEvent> events = calendar.sadeSatiEvents;
    std::size_t ingresses = 0;
    for (const TransitEvent& event : calendar.events) {
        if (event.type != TransitEventType::signIngress) continue;
        // The count is compared before it is raised: the first twelve ingresses see 0 to 11 and
        // are kept, the thirteenth sees 12 and ends the loop. Other event types were skipped above
        // and don't use up the limit.
        if (ingresses++ == KeyIngressLimit) break;
        events.push_back(event);
    }
    return events;
}

// Writes one line per key event in the same order, so a line and its event share an index in the
// finished forecast.
std::vector<std::string> keyEventLines(const TransitCalendar& calendar, InterpretationLocale locale)
{
    std::vector<std::string> lines;
    for (const TransitEvent& event : keyTransitEvents(calendar))
        lines.push_back(eventLine(event, locale));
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
    InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
    NodeType nodeType) const
{
    // Midnight of 1 July stands for the whole year: the date check, the transit snapshot and the
    // insights all use it.
    const CivilDateTime mid { year, 7, 1, 0, 0, 0, 0 };
    // Runs before any chart is cast, so an unusable year or clock throws without that work being
    // done.
    requireForecastDate(mid.date(), clock);

    YearlyForecast out;
    out.locale = locale;
    out.varshaphal = m_varshaphal.varshaphal(location, natal, year);
    out.calendar = m_events.yearCalendar(natal, year, clock, flags, nodeType);
    // Uses the same flags and node type as the calendar, so both describe the sky in the same
    // terms.
    const TransitSnapshot snapshot
        = m_gochar.currentTransits(location, natal, clock.instantOf(mid), flags, nodeType);
    const ChartInsights insights
        = m_insights.analyse(birth, natal, locale, mid, insightTransitsOf(snapshot));

    // The months before this year's solar return still run under the last
    // periods of the year before (none before the birth year).
    std::vector<MuddaPeriod> mudda = out.varshaphal.muddaPeriods;
    // With a solar return in October 2025, this year's periods don't reach the first three
    // quarters of 2025; the periods of 2024 fill them. They go in front to keep the list in time
    // order.
    if (year > birth.year) {
        const VarshaphalYear before = m_varshaphal.varshaphal(location, natal, year - 1);
        mudda.insert(mudda.begin(), before.muddaPeriods.begin(), before.muddaPeriods.end());
    }
    out.quarters = forecastQuarters(
        m_narrator.quarterLines(mudda, year, clock, locale), out.calendar, locale);
    const std::vector<std::string> lordTexts
        = m_narrator.quarterLordTexts(mudda, year, clock, locale);
    // Bounded by both sizes, so a quarter without a matching text keeps its empty lords instead of
    // reading past the end.
    for (std::size_t i = 0; i < out.quarters.size() && i < lordTexts.size(); ++i)
        out.quarters[i].muddaLords = lordTexts[i];
    out.keyTransitEvents = keyTransitEvents(out.calendar);
    out.keyEvents = keyEventLines(out.calendar, locale);
    out.munthaSummary = m_narrator.munthaSummary(out.varshaphal, locale);
    out.lifeAreas = insights.lifeAreas;
    out.sahamLines = m_narrator.sahamLines(out.varshaphal, locale);
    return out;
}

} // namespace velari::engine
