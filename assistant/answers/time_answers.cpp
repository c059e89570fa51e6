/*
 * Answers questions about a day, week, month or year, plus numerology, by turning slots into
 * dates, asking the SkySource for the matching calendar or forecast, and composing its lines into
 * sections and cards. Panchang and festivals work from a resolved place and its clock, while the
 * personal forecasts take their dates from the kundli's own clock. Answers other than numerology
 * catch standard exceptions and return a short text in the asked language, so a failure part way
 * through discards the cards and sections gathered so far. Detail levels mostly limit how many
 * lines are shown, and a concise reply also leaves out some sections.
 */
#include "assistant/answers/time_answers.h"

#include "app/format/date_format.h"
#include "app/format/formatting.h"
#include "app/profile/cast_kundli.h"
#include "assistant/answers/answer_text.h"
#include "assistant/answers/day_verdict.h"
#include "assistant/query_text.h"
#include "assistant/reply_composer.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_texts.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/text/bilingual_text.h"

#include <algorithm>
#include <charconv>

namespace velari::assistant {

namespace {

    using engine::bilingual;
    using engine::CivilDate;

    // Tests only that the slot is present. A slot whose value slotNumber cannot read still counts
    // here, while the number itself falls back to a default.
    bool hasKey(const SlotMap& slotValues, std::string_view name)
    {
        return std::any_of(slotValues.begin(), slotValues.end(),
            [&](const auto& slot) { return slot.first == name; });
    }

    // Takes a month from 1 to 12. The at() throws for anything else, 0 included, which is why the
    // callers clamp the month first.
    std::string monthName(int month)
    {
        return std::string(app::EnglishMonthNames.at(static_cast<std::size_t>(month - 1)));
    }

    // A time of day on the place's wall clock at that instant.
    std::string clockAt(engine::Instant instant, const ResolvedPlace& place, bool use24HourTime)
    {
        return app::formatClockTime(place.wallClock(instant), use24HourTime);
    }

    // Joins at most limit lines, one bullet each, with no trailing line break. No lines, or a
    // limit of 0, gives an empty string.
    std::string bullets(const std::vector<std::string>& lines, std::size_t limit)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size() && i < limit; ++i) {
            if (!text.empty()) text += "\n";
            text += bullet(lines[i]);
        }
        return text;
    }

    GuruDatedItem dated(std::string dateText, std::string description)
    {
        return GuruDatedItem { std::move(dateText), std::move(description) };
    }

    // Keeps one line per event in the same order, so an index into the result also fits the events
    // it came from.
    std::vector<std::string> eventLinesOf(
        const std::vector<engine::TransitEvent>& events, engine::InterpretationLocale locale)
    {
        std::vector<std::string> lines;
        lines.reserve(events.size());
        for (const engine::TransitEvent& event : events)
            lines.push_back(app::formatEventLine(event, locale, "yMMMd"));
        return lines;
    }

} // namespace

// Turns partial date slots into a full date. Without any of the three slots it is today; otherwise
// missing parts are filled in, and a date without a year that has already passed moves on by one
// year.
CivilDate dateFromSlots(const SlotMap& slotValues, const CivilDate& today)
{
    const CivilDate current = today;
    if (!hasKey(slotValues, "day") && !hasKey(slotValues, "month") && !hasKey(slotValues, "year"))
        return current;
    int month = answer_text::slotNumber(slotValues, "month").value_or(current.month);
    // Clamped before it is used, because daysInMonth and the date below need a real month.
    month = std::clamp(month, 1, 12);
    // A month or year without a day means the middle of the month: year 2027 asked in June gives
    // 15 June 2027.
    int day = answer_text::slotNumber(slotValues, "day").value_or(15);
    const int year = answer_text::slotNumber(slotValues, "year").value_or(current.year);
    // Must follow the month and year, since the length of February depends on both. Day 31 with
    // month 4 becomes 30.
    day = std::clamp(day, 1, engine::daysInMonth(year, month));
    const CivilDate date { year, month, day };
    // A named year is taken as asked, even in the past. Without one, today or a later date stands:
    // on 10 June, month 9 stays in the current year, while month 3 goes on to the next.
    if (hasKey(slotValues, "year") || !(date < current)) return date;
    const int next = current.year + 1;
    // The day is clamped again because the next year may have a shorter February: 29 February 2024
    // asked on 10 March 2024 becomes 28 February 2025.
    return CivilDate { next, month, std::clamp(day, 1, engine::daysInMonth(next, month)) };
}

// Finds the place from the default city and leaves the rest to answerPanchangAt, which catches its
// own failures. The catch here is needed for resolveLocation, which runs before that call begins.
AnswerResult answerPanchang(const SkySource& sky, const TimeQuestion& question,
    const std::string& defaultCity, bool muhurtaFocus)
{
    try {
        return answerPanchangAt(
            sky, question, resolveLocation(sky, defaultCity), PanchangAsked { muhurtaFocus });
    } catch (const std::exception&) {
        return textOnly(bilingual("Could not load panchang. Check city in Settings.",
            "पंचांग नहीं मिला। Settings में शहर जांचें।", question.locale));
    }
}

namespace {

    // The verdict's lines: the rating, each reason, the best window.
    std::string verdictText(const DayVerdict& verdict, const std::string& bestRange,
        engine::InterpretationLocale locale)
    {
        std::vector<answer_text::LinePair> lines { { "Verdict: " + ratingWord(verdict.rating),
            "निर्णय: " + ratingWord(verdict.rating) } };
        for (const answer_text::LinePair& reason : verdict.reasons)
            lines.push_back({ "• " + reason.en, "• " + reason.hi });
        // bestRange is read only when there is a best window, so the caller may pass an empty
        // string otherwise.
        if (verdict.best)
            lines.push_back({ "Best window: " + verdict.best->name + " " + bestRange,
                "श्रेष्ठ समय: " + verdict.best->name + " " + bestRange });
        else
            lines.push_back(
                { "No good choghadiya is left in the day.", "दिन में कोई शुभ चौघड़िया शेष नहीं।" });
        return answer_text::pairedLines(lines, locale);
    }

} // namespace

// True only when the question has both a birth word and a panchang word, in any order. "janam
// panchang" passes; either word alone does not.
bool asksForBirthPanchang(const std::string& question)
{
    const std::string normalised = normaliseQuery(question);
    bool birth = false;
    for (const char* word : { "birth", "janm", "janam", "जन्म" })
        birth = birth || containsWholeWord(normalised, word);
    if (!birth) return false;
    for (const char* word : { "panchang", "panchaang", "panchangam", "पंचांग" })
        if (containsWholeWord(normalised, word)) return true;
    return false;
}

// The English phrases pair "good" with a second word, so "good for travel" matches while a bare
// "good" does not. The Hindi words count on their own.
bool asksForDayVerdict(const std::string& question)
{
    const std::string normalised = normaliseQuery(question);
    for (const char* word : { "good for", "good day", "good to", "auspicious", "shubh", "accha",
             "achha", "acha", "favourable", "favorable", "शुभ", "अच्छा", "अच्छी" })
        if (containsWholeWord(normalised, word)) return true;
    return false;
}

// Reports the day's panchang for a known place, and on request adds Rahu Kaal, the choghadiya and
// a verdict. The plain facts are built first, and the optional parts are then added around them.
AnswerResult answerPanchangAt(const SkySource& sky, const TimeQuestion& question,
    const ResolvedPlace& place, const PanchangAsked& asked)
{
    const engine::InterpretationLocale locale = question.locale;
    // A verdict is worked out from the day timings, so asking for one turns on the whole timings
    // block even without the muhurta focus.
    const bool muhurtaFocus = asked.muhurtaFocus || asked.verdict;
    try {
        // An explicit date wins over the slots. Today is taken at the place, so near midnight it
        // can differ from the date elsewhere.
        const CivilDate date
            = asked.date.value_or(dateFromSlots(question.match.slotMap, place.today(question.now)));
        const engine::Panchang panchang = sky.panchangOfDate(date, place.location);
        const auto clock = [&](engine::Instant instant) {
            // A default Instant stands for a time the day does not have. It must be caught before
            // formatting, or it would be printed as if it were a real clock time.
            if (instant == engine::Instant {}) return std::string("—");
            return clockAt(instant, place, question.use24HourTime);
        };
        const std::string tithi = engine::pakshaTithiLabel(panchang.tithi);
        const std::string pada = std::to_string(panchang.pada);
        const std::string day = answer_text::shortDate(date);

        AnswerResult answer;
        answer.cards.emplace_back(dated(bilingual("Tithi", "तिथि", locale), tithi));
        answer.cards.emplace_back(dated(
            bilingual("Nakshatra", "नक्षत्र", locale), panchang.nakshatra + " (pada " + pada + ")"));
        std::vector<std::string> sections;
        sections.push_back(section("Chart fact",
            bilingual(place.place.name + " — " + day + "\nWeekday: " + panchang.weekday
                    + "\nTithi: " + tithi + "\nNakshatra: " + panchang.nakshatra + " (pada " + pada
                    + ")\nYoga: " + panchang.yoga + " · Karana: " + panchang.karana
                    + "\nHindu month: " + panchang.hinduMonth + " · Ritu: " + panchang.ritu
                    + "\nSunrise: " + clock(panchang.sunrise)
                    + " · Sunset: " + clock(panchang.sunset),
                place.place.name + " — " + day + "\nवार: " + panchang.weekday + "\nतिथि: " + tithi
                    + "\nनक्षत्र: " + panchang.nakshatra + " (पाद " + pada + ")\nयोग: "
                    + panchang.yoga + " · करण: " + panchang.karana + "\nमास: " + panchang.hinduMonth
                    + " · ऋतु: " + panchang.ritu + "\nसूर्योदय: " + clock(panchang.sunrise)
                    + " · सूर्यास्त: " + clock(panchang.sunset),
                locale),
            locale));
        if (muhurtaFocus) {
            // Built from the panchang already fetched, so both parts of the reply speak of the
            // same day and place.
            const engine::DayTimings timings = sky.dayTimingsOf(panchang, place.location);
            // Leaves through the catch below, so the reader gets the short failure text rather
            // than a muhurta answer with a dash for its range. The cards already added go with it.
            if (timings.rahukaal.start == engine::Instant {})
                throw std::runtime_error("the day has no Rahu Kaal");
            const std::string range
                = clock(timings.rahukaal.start) + " – " + clock(timings.rahukaal.end);
            answer.cards.emplace_back(dated(bilingual("Rahu Kaal", "राहुकाल", locale), range));
            sections.push_back(section("Guidance", "Rahu Kaal: " + range, locale));
            std::string slotsText;
            const std::size_t shown = answer_text::itemsByDetail(question.detail, 3, 5, 8);
            // Shows the first periods in the order given, at most 3, 5 or 8 by detail. The verdict
            // below gets the full timings, so its best window may be one that is not listed here.
            for (std::size_t i = 0; i < timings.choghadiya.size() && i < shown; ++i) {
                const engine::DayPeriod& period = timings.choghadiya[i];
                if (!slotsText.empty()) slotsText += "\n";
                slotsText
                    += "• " + period.name + ": " + clock(period.start) + " – " + clock(period.end);
            }
            if (!slotsText.empty())
                sections.push_back(section("Meaning", "Choghadiya:\n" + slotsText, locale));
            if (asked.verdict) {
                const DayVerdict verdict = dayVerdict(panchang, timings, question.now);
                // The range is formatted here because clock knows the place and the 12 or 24 hour
                // choice; verdictText receives only finished text.
                const std::string best = verdict.best
                    ? clock(verdict.best->start) + " – " + clock(verdict.best->end)
                    : std::string();
                // The verdict answers the question: it comes first.
                sections.insert(sections.begin(),
                    section("Guidance", verdictText(verdict, best, locale), locale));
            }
        }
        // Inserted after the verdict, and so placed above it: the final order is heading, verdict,
        // chart facts, timings.
        if (!asked.heading.empty()) sections.insert(sections.begin(), asked.heading);
        answer.text = composeReply(classicalIntro(locale), sections, std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual("Could not load panchang. Check city in Settings.",
            "पंचांग नहीं मिला। Settings में शहर जांचें।", locale));
    }
}

// Lists the festivals and vratas of one calendar month at the default city. Unlike dateFromSlots,
// a month without a year stays in the current year even when it has passed.
AnswerResult answerFestivals(
    const SkySource& sky, const TimeQuestion& question, const std::string& defaultCity)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const ResolvedPlace place = resolveLocation(sky, defaultCity);
        const CivilDate current = place.today(question.now);
        // The clamp also covers an out-of-range slot: 13 becomes 12 and 0 becomes 1, which
        // monthName and daysInMonth depend on.
        const int month = std::clamp(
            answer_text::slotNumber(question.match.slotMap, "month").value_or(current.month), 1,
            12);
        const int year
            = answer_text::slotNumber(question.match.slotMap, "year").value_or(current.year);
        const CivilDate first { year, month, 1 };
        // The last day comes from the month's real length, so February ends on 28 or 29 and the
        // range stays inside the month.
        const CivilDate last { year, month, engine::daysInMonth(year, month) };
        const engine::FestivalCalendar festivals
            = sky.festivals(first, last, place.location, place.clock.offsetClock());
        const engine::VrataCalendar vratas
            = sky.vratas(first, last, place.location, place.clock.offsetClock());

        // The limit applies to each list separately: at 6, up to six festivals and six vratas are
        // written.
        const std::size_t n = answer_text::itemsByDetail(question.detail, 3, 6, 10);
        AnswerResult answer;
        std::string festivalLines;
        for (std::size_t i = 0; i < festivals.entries.size() && i < n; ++i) {
            const engine::FestivalEntry& entry = festivals.entries[i];
            if (!festivalLines.empty()) festivalLines += "\n";
            festivalLines += "• " + answer_text::shortDate(entry.date) + " — " + entry.name;
            answer.cards.emplace_back(dated(answer_text::shortDate(entry.date), entry.name));
        }
        std::string vrataLines;
        for (std::size_t i = 0; i < vratas.entries.size() && i < n; ++i) {
            const engine::VrataEntry& entry = vratas.entries[i];
            if (!vrataLines.empty()) vrataLines += "\n";
            vrataLines += "• " + answer_text::shortDate(entry.date) + " — " + entry.title;
            // Vratas get at most three cards whatever the detail, while every festival written
            // above gets one. With a limit of 10 that is at most 13 cards.
            if (i < 3)
                answer.cards.emplace_back(dated(answer_text::shortDate(entry.date), entry.title));
        }
        const std::string period = monthName(month) + " " + std::to_string(year);
        answer.text = composeReply(classicalIntro(locale),
            { section("Chart fact",
                  bilingual("Festivals & vratas for " + place.place.name + " — " + period,
                      place.place.name + " — " + period + " के त्योहार/व्रत", locale),
                  locale),
                section("Meaning", festivalLines, locale),
                section("Guidance", vrataLines, locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not load festival calendar.", "त्योहार कैलेंडर नहीं मिला।", question.locale));
    }
}

// Forecasts the current moment rather than a whole date: the forecast is given the full wall-clock
// time on the kundli's clock. answerDateForecast uses noon instead.
AnswerResult answerToday(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const engine::DailyForecast day
            = sky.dailyForecast(natal, natal.wallClock(question.now), locale);
        // Concise replies pass empty strings in place of the advice and focus sections, which lets
        // one list keep the fixed order for every detail level.
        const bool concise = question.detail == GuruReplyDetail::concise;
        return textOnly(composeReply(chartIntro(natal.profile.name, locale),
            { section("Guidance", day.headline, locale),
                section("Chart fact", day.dashaSummary, locale),
                section("Transits", bullets(day.transitLines, 4), locale),
                concise ? std::string() : section("Meaning", day.adviceLine, locale),
                concise ? std::string() : section("Outlook", day.focusLine, locale),
                section("Guidance", day.watchLine, locale) },
            std::nullopt, question.detail));
    } catch (const std::exception&) {
        return textOnly(bilingual("Could not compute today's forecast. Try again shortly.",
            "आज का फल नहीं निकाला जा सका। थोड़ी देर बाद पुनः प्रयास करें।", locale));
    }
}

// Covers seven days from today, not the calendar week, by joining the end of this week's forecast
// to the start of the next. The headline, the antar line and the events come from the first of the
// two forecasts.
AnswerResult answerWeek(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const engine::CivilDate date = natal.today(question.now);
        const engine::WeeklyForecast week = sky.weeklyForecast(natal, date, locale);
        // The seven days from today: the rest of this week, then the start
        // of the next; days that read alike share one line.
        struct DayText {
            // First and last are both inclusive, and equal when the text holds for a single day.
            CivilDate first;
            CivilDate last;
            std::string text;
        };
        std::vector<DayText> spans;
        // Appends days from up to but not including to, counted from the forecast's weekStart. A
        // forecast with fewer days simply ends early.
        const auto add = [&](const engine::WeeklyForecast& ofWeek, int from, int to) {
            for (int i = from; i < to && i < static_cast<int>(ofWeek.days.size()); ++i) {
                const CivilDate day = engine::addDays(ofWeek.weekStart.date(), i);
                const std::string& text = ofWeek.days[static_cast<std::size_t>(i)].text;
                // Compares only with the span before, so equal texts merge only on neighbouring
                // days. As spans outlives each call, a run can continue from Sunday into the next
                // week's Monday.
                if (!spans.empty() && spans.back().text == text)
                    spans.back().last = day;
                else
                    spans.push_back({ day, day, text });
            }
        };
        // Days since Monday, also used as today's index in the week. On a Thursday it is 3: this
        // week gives days 3 to 6, and the next gives 0 to 2, seven in all.
        const int fromMonday = engine::weekdayIndex(date);
        add(week, fromMonday, 7);
        // On a Monday the first call already gave seven days, so no second forecast is needed.
        // Otherwise 7 - fromMonday days ahead is the next Monday: 4 days from a Thursday.
        if (fromMonday > 0 && !week.days.empty())
            add(sky.weeklyForecast(natal, engine::addDays(date, 7 - fromMonday), locale), 0,
                fromMonday);
        std::string days;
        // The limit counts spans, not days: with four alike days followed by three alike ones, a
        // limit of 2 still shows the full seven.
        const std::size_t shown = answer_text::itemsByDetail(question.detail, 2, 4, 7);
        for (std::size_t i = 0; i < spans.size() && i < shown; ++i) {
            if (!days.empty()) days += "\n";
            const DayText& span = spans[i];
            days += "• " + answer_text::shortDate(span.first)
                + (span.last == span.first ? std::string()
                                           : " – " + answer_text::shortDate(span.last))
                + ": " + span.text;
        }
        // Composed at the default length: the week keeps its four parts at
        // every detail.
        return textOnly(composeReply(chartIntro(natal.profile.name, locale),
            { section("Guidance", week.headline, locale),
                section("Chart fact", week.antarLine, locale), section("Transits", days, locale),
                section("Outlook", bullets(eventLinesOf(week.events, locale), week.events.size()),
                    locale) }));
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not compute weekly forecast.", "साप्ताहिक फल नहीं निकाला जा सका।", locale));
    }
}

// Forecasts one calendar month for the kundli. The month and year slots are read as in
// answerFestivals, with today taken from the kundli's clock.
AnswerResult answerMonth(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const CivilDate current = natal.today(question.now);
        const int month = std::clamp(
            answer_text::slotNumber(question.match.slotMap, "month").value_or(current.month), 1,
            12);
        const int year
            = answer_text::slotNumber(question.match.slotMap, "year").value_or(current.year);
        const engine::MonthlyForecast forecast = sky.monthlyForecast(natal, month, year, locale);
        const std::size_t n = answer_text::itemsByDetail(question.detail, 2, 3, 6);
        AnswerResult answer;
        const std::vector<std::string> eventLines = eventLinesOf(forecast.events, locale);
        // Uses the same limit and the same event order as the Transits bullets below, so each card
        // matches a line of the text.
        for (std::size_t i = 0; i < forecast.events.size() && i < n; ++i) {
            const engine::TransitEvent& event = forecast.events[i];
            answer.cards.emplace_back(dated(
                answer_text::shortDate(event.date), engine::eventTextPair(event).resolve(locale)));
        }
        const bool concise = question.detail == GuruReplyDetail::concise;
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Guidance",
                  monthName(month) + " " + std::to_string(year) + " — " + forecast.headline,
                  locale),
                section("Chart fact", forecast.muddaLine, locale),
                concise ? std::string() : section("Outlook", forecast.numerologyLine, locale),
                section("Transits", bullets(eventLines, n), locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not compute monthly forecast.", "मासिक फल नहीं निकाला जा सका।", locale));
    }
}

// Forecasts one year, the current one on the kundli's clock unless a slot names another. The year
// is passed on as given, without a range check.
AnswerResult answerYear(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const int year = answer_text::slotNumber(question.match.slotMap, "year")
                             .value_or(natal.today(question.now).year);
        const engine::YearlyForecast forecast = sky.yearlyForecast(natal, year, locale);
        const bool concise = question.detail == GuruReplyDetail::concise;
        // A concise reply takes the first two quarters in the forecast's order, whichever quarter
        // today falls in. The loop also stops early when the forecast has fewer.
        const std::size_t quarters = concise ? 2 : 4;
        AnswerResult answer;
        std::string outlook;
        for (std::size_t i = 0; i < forecast.quarters.size() && i < quarters; ++i) {
            const engine::ForecastQuarter& quarter = forecast.quarters[i];
            const std::string label = "Q" + std::to_string(quarter.quarter);
            const std::string& text = quarter.muddaLords;
            if (!outlook.empty()) outlook += "\n";
            outlook += "• " + label + ": " + text;
            answer.cards.emplace_back(GuruLabelValueCard { label, text });
        }
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Guidance", std::to_string(year) + " — " + forecast.munthaSummary, locale),
                section("Outlook", outlook, locale),
                section("Transits",
                    bullets(eventLinesOf(forecast.keyTransitEvents, locale),
                        answer_text::itemsByDetail(question.detail, 2, 4, 8)),
                    locale),
                concise ? std::string()
                        : section("Meaning", bullets(forecast.sahamLines, 3), locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual(
            "Could not compute yearly forecast.", "वार्षिक फल नहीं निकाला जा सका।", locale));
    }
}

// Forecasts a single named date. Relative to answerToday it adds cards, and it lets the detail
// level set the number of transit lines.
AnswerResult answerDateForecast(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question)
{
    const engine::InterpretationLocale locale = question.locale;
    try {
        const CivilDate date = dateFromSlots(question.match.slotMap, natal.today(question.now));
        // The slots give no time of day, so noon is used. The same date thus asks for the same
        // moment, whatever the hour of the question.
        const engine::DailyForecast day = sky.dailyForecast(
            natal, engine::CivilDateTime { date.year, date.month, date.day, 12 }, locale);
        const std::string shownDate = answer_text::shortDate(date);
        AnswerResult answer;
        answer.cards.emplace_back(dated(shownDate, day.headline));
        // The caution card is added only when there is something to warn about, so no card appears
        // with an empty description.
        if (!day.watchLine.empty())
            answer.cards.emplace_back(
                dated(bilingual("Caution", "सावधानी", locale), day.watchLine));
        const bool concise = question.detail == GuruReplyDetail::concise;
        answer.text = composeReply(chartIntro(natal.profile.name, locale),
            { section("Guidance", shownDate + " — " + day.headline, locale),
                section("Chart fact", day.dashaSummary, locale),
                section("Transits",
                    bullets(day.transitLines, answer_text::itemsByDetail(question.detail, 1, 2, 4)),
                    locale),
                concise ? std::string() : section("Meaning", day.adviceLine, locale),
                section("Guidance", day.watchLine, locale) },
            std::nullopt, question.detail);
        return answer;
    } catch (const std::exception&) {
        return textOnly(bilingual("Could not compute forecast for that date.",
            "उस तिथि का फल नहीं निकाला जा सका।", locale));
    }
}

// Reads the selected kundli's name and birth date. It has no catch of its own, so an exception
// from the SkySource reaches the caller.
AnswerResult answerNumerology(const SkySource& sky, const std::optional<app::KundliProfile>& kundli,
    const TimeQuestion& question, const CivilDate& today)
{
    const engine::InterpretationLocale locale = question.locale;
    std::string name = kundli ? kundli->name : std::string();
    const auto first = name.find_first_not_of(" \t\r\n");
    // Trims blanks at both ends. For two spaces, three letters and one space, first is 2 and the
    // last letter is at 4, so the length is 4 - 2 + 1 = 3. A name of blanks only has no first
    // letter and becomes empty.
    name = first == std::string::npos
        ? std::string()
        : name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
    // Covers both a missing kundli and a blank name. It also guards the code below, which reads
    // kundli without a check: a name that is not empty can only have come from one.
    if (name.empty()) {
        // No slot carries a name: the reply's numerology button opens the
        // page that reads any name.
        return textOnly(bilingual(
            "Select a kundli for numerology, or open the numerology page below for any name.",
            "अंक ज्योतिष के लिए कुंडली चुनें, या किसी भी नाम के लिए नीचे अंक ज्योतिष पेज खोलें।", locale));
    }
    const engine::NumerologyReport report
        = sky.numerology(kundli->birthDateTime.date(), name, today);
    const engine::NumerologyNarrative& narrative = report.narrative;
    // The name number is optional in the report; a dash keeps the line's three parts in place when
    // it is absent.
    const std::string nameNumber
        = report.chaldeanNumber ? std::to_string(*report.chaldeanNumber) : std::string("—");
    std::vector<std::string> sections {
        section("Chart fact",
            "Destiny " + std::to_string(report.lifePathNumber) + " (" + narrative.lifePathTitle
                + ") · Birthday " + std::to_string(narrative.birthDayNumber) + " · Name "
                + nameNumber,
            locale),
        section("Meaning", narrative.lifePathText, locale),
    };
    // The sections grow with detail: concise has two, detailed has four, and anything between has
    // three.
    if (question.detail != GuruReplyDetail::concise)
        sections.push_back(section("Guidance", narrative.personality, locale));
    if (question.detail == GuruReplyDetail::detailed)
        sections.push_back(section("Outlook", narrative.remedy, locale));
    return textOnly(
        composeReply(chartIntro(name, locale), sections, std::nullopt, question.detail));
}

} // namespace velari::assistant
