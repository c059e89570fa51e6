/*
 * Turns the results the home cards have loaded into the strings they show and copy. The functions
 * are plain: hour, instant, day, locale and time format all come in as arguments, so the same
 * input gives the same text. Engine strings are joined as std::string, and the two copy texts are
 * converted to QString once, at the end. Lines that exist in both languages are built per language
 * through the engine's bilingual helpers, while the panchang lines have one form for every locale.
 */
#include "screens/home/dashboard/home_card_texts.h"

#include "app/format/formatting.h"
#include "app/format/qt_text.h"
#include "app/places/place_clock.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"
#include "engine/timing/gochar_aspects.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velari::screens {

QString greetingFor(int localHour)
{
    // The tests run upwards, so the second one sees only hours from 12 on: 16 is still afternoon
    // and 17 is evening. The small hours count as morning, so 2 gives "Good morning".
    if (localHour < 12) return QStringLiteral("Good morning");
    if (localHour < 17) return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QString homeGreeting(int localHour, const std::optional<QString>& kundliName)
{
    const QString greeting = greetingFor(localHour);
    // The name is trimmed for the test and again for the result: " Asha " gives "Good morning,
    // Asha", and a name of spaces leaves no comma hanging.
    if (!kundliName || kundliName->trimmed().isEmpty()) return greeting;
    return greeting + QStringLiteral(", ") + kundliName->trimmed();
}

QString kundliCountText(std::size_t count)
{
    return QString::number(count) + QStringLiteral(" kundli")
        + (count == 1 ? QString() : QStringLiteral("s"));
}

QString recentKundlisHeading(std::size_t recent, std::size_t all)
{
    // The saved total decides here, not the number shown: a search that matches none of 7 kundlis
    // still reads "Recent kundlis (0 of 7)".
    if (all == 0) return QStringLiteral("Recent kundlis");
    return QStringLiteral("Recent kundlis (%1 of %2)").arg(recent).arg(all);
}

QString withRetryHint(const QString& error)
{
    QString sentence = error.trimmed();
    const QString hint = QStringLiteral("Click to retry.");
    // This return has to come before the look at the last character, since back() needs a string
    // that is not empty.
    if (sentence.isEmpty()) return hint;
    // A reason read from the engine or the system ("no documents folder")
    // has no full stop of its own; a Hindi one may end in a danda.
    static const QString Ends = QStringLiteral(".!?\u0964\u2026");
    // "no documents folder" becomes "no documents folder. Click to retry.", while a reason that
    // already ends in a closing mark gets only the space and the hint.
    if (!Ends.contains(sentence.back())) sentence += QLatin1Char('.');
    return sentence + QLatin1Char(' ') + hint;
}

namespace {

    using engine::InterpretationLocale;

    std::string transitPositionText(
        const engine::TransitPosition& position, InterpretationLocale locale)
    {
        const std::string house = std::to_string(position.houseFromLagna);
        // The lambda writes one language per call and tests l, the language it is handed, rather
        // than the caller's locale.
        return engine::composed(locale, [&](InterpretationLocale l) {
            if (l == InterpretationLocale::hi)
                return std::string(engine::hindiPlanetName(position.planet)) + " "
                    + engine::hindiName(position.sign) + " राशि में (भाव " + house + ")";
            return engine::transitBodyName(position.planet) + " in " + position.sign + " (H" + house
                + ")";
        });
    }

} // namespace

std::optional<std::string> transitHighlight(
    const std::vector<engine::TransitPosition>& positions, InterpretationLocale locale)
{
    const std::vector<engine::RankedAspect> strongest
        = engine::topNatalAspects(positions, 1, locale);
    // Only one aspect was asked for, with the locale, so its label is used as it comes.
    if (!strongest.empty()) return strongest.front().label;
    // Keeps positions.front() below from being read on an empty list.
    if (positions.empty()) return std::nullopt;
    const auto saturn = std::find_if(positions.begin(), positions.end(),
        [](const engine::TransitPosition& p) { return p.planet == engine::Planet::saturn; });
    return transitPositionText(saturn != positions.end() ? *saturn : positions.front(), locale);
}

std::vector<std::string> transitLinesOf(
    const std::vector<engine::TransitPosition>& positions, InterpretationLocale locale)
{
    // The order of the lines comes from this array, whatever the order of the positions.
    constexpr std::array Order { engine::Planet::moon, engine::Planet::saturn,
        engine::Planet::jupiter, engine::Planet::mars };
    std::vector<std::string> lines;
    for (const engine::Planet planet : Order) {
        const auto it = std::find_if(positions.begin(), positions.end(),
            [planet](const engine::TransitPosition& p) { return p.planet == planet; });
        // A planet missing from the positions is left out, so there may be fewer than four lines,
        // and none for an empty list.
        if (it == positions.end()) continue;
        const std::string house = std::to_string(it->houseFromLagna);
        lines.push_back(
            engine::bilingual(engine::transitBodyName(planet) + ": " + it->sign + " · H" + house,
                std::string(engine::hindiPlanetName(planet)) + ": " + engine::hindiName(it->sign)
                    + " · भाव " + house,
                locale));
    }
    return lines;
}

std::string sadeSatiLineOf(const engine::SadeSatiStatus& status, InterpretationLocale locale)
{
    return engine::sadeSatiStateLine(status.isActive, status.phase, locale);
}

std::string gocharCardLine(const engine::GocharLine& line, InterpretationLocale locale)
{
    return engine::composed(locale, [&](InterpretationLocale l) {
        const std::string text = line.textPair.resolve(l);
        // The flag tested below speaks of the Hindi reading alone, so any other language gets the
        // planet's name in front without a look at it.
        if (l != InterpretationLocale::hi)
            return engine::transitBodyName(line.planet) + ": " + text;
        // The Hindi reading mostly opens with its planet; it is not said twice.
        if (line.hindiOpensWithPlanet) return text;
        return std::string(engine::hindiPlanetName(line.planet)) + ": " + text;
    });
}

QString transitCopyText(const TransitSummary& summary)
{
    std::string text = "Today's Transits\n";
    // Missing parts leave no blank line. The highlight is missing when the optional is empty, the
    // Sade Sati line when its string is.
    if (summary.highlight) text += "Highlight: " + *summary.highlight + "\n";
    if (!summary.sadeSatiLine.empty()) text += summary.sadeSatiLine + "\n";
    for (const std::string& line : summary.transitLines)
        text += line + "\n";
    for (const std::string& line : summary.gocharLines)
        text += line + "\n";
    return app::toQString(text);
}

std::optional<engine::DayPeriod> currentPeriod(
    const std::vector<engine::DayPeriod>& periods, engine::Instant now)
{
    // The start belongs to a period and the end does not: with 12:00 to 13:30 followed by 13:30 to
    // 15:00, the instant 13:30 falls in the second. Should periods overlap, the first in the list
    // wins.
    for (const engine::DayPeriod& period : periods)
        if (period.start <= now && now < period.end) return period;
    return std::nullopt;
}

std::string panchangDayLine(const engine::Panchang& panchang)
{
    return panchang.weekday + " · " + engine::pakshaTithiLabel(panchang.tithi);
}

std::string panchangMonthLine(const engine::Panchang& panchang)
{
    return panchang.hinduMonth + " · " + panchang.ritu;
}

std::string panchangLimbsLine(const engine::Panchang& panchang)
{
    return panchang.yoga + " · " + panchang.karana + " · " + panchang.nakshatra + " P"
        + std::to_string(panchang.pada);
}

std::string currentPeriodLine(const engine::DayPeriod& period)
{
    return "Now: " + period.name + " (" + period.kind + ")";
}

std::string rahukaalLine(const PanchangSummary& summary, bool use24HourTime)
{
    const app::PlaceClock clock(summary.city, summary.clock, use24HourTime);
    // Start and end are passed on as optionals, so the line is built even without a rahukaal and
    // formatInZone() settles what stands for each missing time.
    const std::optional<engine::Instant> start
        = summary.rahukaal ? std::optional(summary.rahukaal->start) : std::nullopt;
    const std::optional<engine::Instant> end
        = summary.rahukaal ? std::optional(summary.rahukaal->end) : std::nullopt;
    return "Rahukaal: " + clock.formatInZone(start) + " – " + clock.formatInZone(end);
}

QString panchangCopyText(const PanchangSummary& summary, bool use24HourTime)
{
    const engine::Panchang& p = summary.panchang;
    const app::PlaceClock clock(summary.city, summary.clock, use24HourTime);
    std::string text = "Today's Panchang — " + summary.city.name + "\n";
    text += panchangDayLine(p) + "\n";
    text += panchangMonthLine(p) + "\n";
    // The copy splits the limbs over two lines, with the nakshatra under "Moon:", and so does not
    // use panchangLimbsLine().
    text += p.yoga + " · " + p.karana + "\n";
    text += "Moon: " + p.nakshatra + " P" + std::to_string(p.pada) + "\n";
    text += "Sunrise: " + clock.formatInZone(p.sunrise) + "\n";
    return app::toQString(text);
}

std::vector<CalendarEntry> upcomingEntries(const engine::VrataCalendar& vratas,
    const engine::FestivalCalendar& festivals, const engine::CivilDate& today)
{
    std::vector<CalendarEntry> entries;
    // An entry dated today is kept. No upper limit is applied here: how far ahead the result
    // reaches depends on the calendars passed in.
    for (const engine::VrataEntry& vrata : vratas.entries)
        if (vrata.date >= today) entries.push_back({ vrata.date, vrata.title });
    for (const engine::FestivalEntry& festival : festivals.entries)
        if (festival.date >= today) entries.push_back({ festival.date, festival.name });
    // The sort must be stable. Vratas were added first, so on a shared date they stay ahead of
    // festivals, which a plain sort would not guarantee.
    std::stable_sort(entries.begin(), entries.end(),
        [](const CalendarEntry& a, const CalendarEntry& b) { return a.date < b.date; });
    return entries;
}

QString calendarEntryText(const CalendarEntry& entry)
{
    return app::toQString(app::formatDisplayDate(entry.date) + " · " + entry.name);
}

engine::BilingualText panchangTip(const engine::Panchang& panchang)
{
    // Both languages share this label; only the word for today differs.
    const std::string label = engine::pakshaTithiLabel(panchang.tithi) + " · " + panchang.weekday;
    return { "Today: " + label, "आज: " + label };
}

engine::BilingualText forecastTip(const engine::DailyForecast& forecast)
{
    return forecast.headlinePair;
}

engine::BilingualText guruInvitationTip()
{
    return { "Ask Velari Guru for personalized daily guidance.",
        "व्यक्तिगत दैनिक मार्गदर्शन के लिए Velari Guru से पूछें।" };
}

std::vector<GuruChip> guruChips()
{
    // The label and the question sent may differ: "How is my day?" sends "How is my day today?".
    return {
        { { "How is my day?", "आज मेरा दिन कैसा रहेगा?" }, QStringLiteral("How is my day today?") },
        { { "Today's panchang", "आज का पंचांग" }, QStringLiteral("Today's panchang") },
        { { "Ask Velari Guru", "Velari Guru से पूछें" }, std::nullopt },
    };
}

} // namespace velari::screens
