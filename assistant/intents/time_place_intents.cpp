/*
 * Answers questions about days, years, the sky and auspicious times, and lists the intents that
 * lead to them in a compile-time table. Each routine first calls skyQuestionOf, which insists on
 * an engine and bundles the sky source with the question's settings. Forecasts then go through
 * forecastOf or forecastOfTyped, which add the selected kundli cast from its existing chart.
 * Panchang, muhurta, festival and Prashna answers work from the user's default city instead, and
 * numerology and marriage accept a request with or without a kundli. The rows leave through
 * timeAndPlaceIntents.
 */
#include "app/profile/cast_kundli.h"
#include "assistant/answer_routing.h"
#include "assistant/answers/dasha_answers.h"
#include "assistant/answers/muhurta_answers.h"
#include "assistant/answers/sky_answers.h"
#include "assistant/answers/sky_source.h"
#include "assistant/answers/time_answers.h"
#include "assistant/intent_table.h"
#include "assistant/intents/intent_words.h"
#include "engine/chart/vedic_chart.h"

#include <stdexcept>

// The intents answered about days, years and the sky, over the engine and
// the user's chart preferences: KP, Prashna, numerology, Varshaphal, the
// forecasts, panchang and muhurta, marriage dates, transits, Sade Sati and
// festivals.
namespace velari::assistant {

namespace {

    using I = ChatIntentType;
    using F = AnswerFamily;
    using L = GuruDeepLink;
    using M = MoreDetail;
    using P = DatePromptKind;
    using namespace offered;
    using namespace words;

    // The sky the answers read and the question as they take it.
    struct SkyQuestion {
        // Held by value as the concrete type, while the answer functions see it through the
        // SkySource interface. It lives as long as the SkyQuestion, a local in each routine, so an
        // answer must not keep a reference to it.
        EngineSkySource sky;
        // Carries the match, locale, detail, current time and clock style together, so the answer
        // functions need one parameter for them. The text the user typed is not part of it and is
        // passed separately where needed.
        TimeQuestion question;
    };

    // Every answer of the family needs the engine, whatever else it reads.
    SkyQuestion skyQuestionOf(const GuruRequest& request)
    {
        // This must come before the engine is dereferenced below. A missing engine raises an
        // exception, whereas a missing kundli or chart gives an empty optional, so callers can
        // tell a setup error from a request that simply has no chart.
        if (request.services.engine == nullptr) throw std::logic_error("no engine for the answer");
        // The current time is copied in from the request once, so everything that reads this
        // question works from the same instant, even if the answer is being built across midnight.
        return SkyQuestion {
            EngineSkySource(*request.services.engine, zonesOf(request.services),
                request.services.preferences, request.services.cities),
            TimeQuestion { request.match, request.locale, request.detail, request.services.now,
                request.services.use24HourTime },
        };
    }

    using NatalSkyRoutine
        = AnswerResult (*)(const SkySource&, const app::CastKundli&, const TimeQuestion&);

    // A forecast reads the selected kundli's chart, which the dispatcher
    // guarantees for it. The chart context was cast under these preferences:
    // the chat's cache keys it by them.
    template <NatalSkyRoutine Answer>
    std::optional<AnswerResult> forecastOf(const GuruRequest& request)
    {
        // Built before the chart is checked, so a request lacking both engine and chart ends in
        // the exception, not in an empty result.
        const SkyQuestion asked = skyQuestionOf(request);
        // Both values are dereferenced below, so both are tested even though the dispatcher
        // promises them. Without the test, a row that used this template but forgot needsKundli
        // would dereference nothing.
        if (!request.kundli || !request.chartContext) return std::nullopt;
        // The chart already in the context is reused: castKundliOf is given zones, profile, chart
        // and preferences, but no engine. Passing preferences other than those the chart was cast
        // under would pair the chart with settings that don't belong to it.
        const app::CastKundli natal = app::castKundliOf(asked.sky.zones(), *request.kundli,
            request.chartContext->chart, request.services.preferences);
        // The sky, the natal kundli and the question are locals passed by reference. The result
        // must therefore hold its own data, as all three are gone once this function returns.
        return Answer(asked.sky, natal, asked.question);
    }

    using TypedNatalSkyRoutine = AnswerResult (*)(
        const SkySource&, const app::CastKundli&, const TimeQuestion&, const std::string&);

    // The same for the answers that also read the question as typed.
    template <TypedNatalSkyRoutine Answer>
    std::optional<AnswerResult> forecastOfTyped(const GuruRequest& request)
    {
        // The steps and their order match forecastOf. A separate template is needed because the
        // answer's type differs by one parameter, and a template argument of function pointer type
        // must match exactly.
        const SkyQuestion asked = skyQuestionOf(request);
        if (!request.kundli || !request.chartContext) return std::nullopt;
        // Cast from the same context and preferences as in forecastOf, so typed and untyped
        // answers about one kundli rest on the same chart.
        const app::CastKundli natal = app::castKundliOf(asked.sky.zones(), *request.kundli,
            request.chartContext->chart, request.services.preferences);
        // Two different things are called question here: asked.question is the bundle of match and
        // settings, request.question the text as typed. The transit timeline, Sade Sati timeline
        // and KP rows use this form.
        return Answer(asked.sky, natal, asked.question, request.question);
    }

    // Needs no kundli, so it is a plain routine and not a forecastOf instance. The place comes
    // from the request's default city.
    std::optional<AnswerResult> panchangReply(const GuruRequest& request)
    {
        const SkyQuestion asked = skyQuestionOf(request);
        // The last argument is the only difference from dayMuhurtaReply. With false, the answer is
        // asked for without the day's Rahu Kaal and choghadiya.
        return answerPanchang(asked.sky, asked.question, request.defaultCity, false);
    }

    // The day with its Rahu Kaal and choghadiya.
    std::optional<AnswerResult> dayMuhurtaReply(const GuruRequest& request)
    {
        // The same sky and question as for the plain panchang, so both intents describe one day
        // from the same data.
        const SkyQuestion asked = skyQuestionOf(request);
        // With true, the same answer function also covers the day's timings. A change to
        // answerPanchang therefore affects both the myPanchang and todayMuhurta intents.
        return answerPanchang(asked.sky, asked.question, request.defaultCity, true);
    }

    // Works without a kundli, as its row leaves needsKundli unset. The row does set a date prompt
    // of the festival kind.
    std::optional<AnswerResult> festivalsReply(const GuruRequest& request)
    {
        const SkyQuestion asked = skyQuestionOf(request);
        // The default city is passed because no birth place is at hand: the request's kundli is
        // not consulted, even when one is selected.
        return answerFestivals(asked.sky, asked.question, request.defaultCity);
    }

    // Serves users with and without a kundli, so it can't use forecastOf, which gives no answer
    // when the kundli is missing. Its row has a second set of chips for the case without one.
    std::optional<AnswerResult> numerologyReply(const GuruRequest& request)
    {
        const SkyQuestion asked = skyQuestionOf(request);
        // Without a kundli the answer reads no date. The kundli's clock needs
        // no chart: its zone comes from the birth place.
        engine::CivilDate today;
        // The date is taken on the birth place's clock, not in UTC. If it is 20:00 UTC on the 1st
        // and the birth place is at UTC+5:30, the clock there reads 01:30 on the 2nd, so today
        // becomes the 2nd.
        if (request.kundli)
            today = app::zoneClockOfBirth(asked.sky.zones(), *request.kundli)
                        .today(request.services.now);
        // The kundli is passed on untested and may be absent, in which case today was never set
        // from a clock. The answer must look at the kundli before it uses the date.
        return answerNumerology(asked.sky, request.kundli, asked.question, today);
    }

    // Shares its inputs with the festival answer: sky, question and default city, with no kundli.
    // A scan therefore can't be fitted to the user's own chart, whichever phrasing was used.
    std::optional<AnswerResult> muhurtaScanReply(const GuruRequest& request)
    {
        const SkyQuestion asked = skyQuestionOf(request);
        // Which days to scan isn't worked out here. The answer has the match and the current time
        // inside asked.question to go by.
        return answerMuhurtaScan(asked.sky, asked.question, request.defaultCity);
    }

    // Answers from the typed question, the current time and the default city, not from a birth
    // chart. Its row therefore leaves needsKundli unset and swaps the chart summary chip for
    // another when there is no kundli.
    std::optional<AnswerResult> prashnaReply(const GuruRequest& request)
    {
        const SkyQuestion asked = skyQuestionOf(request);
        // The typed text comes before the city here and the settings come last, unlike in the
        // other city-based answers. marriageReply makes the same call when it has to fall back on
        // a Prashna.
        return answerPrashna(asked.sky, request.question, request.defaultCity, asked.question);
    }

    // "When will I marry?" asks the kundli's dashas for a life event's time;
    // without a kundli only a Prashna can answer. Otherwise the question asks
    // for the marriage muhurta days.
    std::optional<AnswerResult> marriageReply(const GuruRequest& request)
    {
        // All three outcomes below use this sky or question except the event timing, which takes
        // only its zones. The engine is still required for that path, since this line runs first.
        const SkyQuestion asked = skyQuestionOf(request);
        // The event slot tells the two kinds of question apart. The phrasing of whenWords with
        // eventWords names it, at priority 134; the one on marriageMuhurtaWords, at 126, doesn't
        // and ends here. Kundli and chart are passed without a test, because the row asks for
        // neither, so the answer must allow for their absence.
        if (!request.match.hasSlot(slot_name::event))
            return answerMarriageTiming(asked.sky, asked.question, request.chartContext,
                request.kundli, request.profiles, request.defaultCity);
        // An event was asked about, but its timing is read from the chart, so both kundli and
        // chart are needed past this point. Unlike forecastOf, which returns nothing in this case,
        // the routine still replies.
        if (!request.kundli || !request.chartContext)
            return answerPrashna(asked.sky, request.question, request.defaultCity, asked.question);
        // Needed only for its clock: the cast kundli turns the request's current instant into
        // local time below. The timing itself reads the chart context.
        const app::CastKundli natal = app::castKundliOf(asked.sky.zones(), *request.kundli,
            request.chartContext->chart, request.services.preferences);
        // The slot may be dereferenced because the branch above returned when it was missing. It
        // holds whichever event was matched, so the answer isn't limited to marriage even though
        // the intent is marriageTiming.
        ChartAnswer timing
            = answerEventTiming(*request.chartContext, *request.match.slot(slot_name::event),
                natal.wallClock(request.services.now), request.locale, request.detail);
        // Text and cards are moved into the first two members, and the last two stay empty. The
        // natal intents do the same in withChartCards, but that helper has internal linkage there
        // and can't be called from here.
        return AnswerResult { std::move(timing.text), std::move(timing.cards), {}, {} };
    }

    // A phrasing reads { keyword groups, priority, rank, slot key }.
    constexpr IntentRow TimeAndPlaceRows[] = {
        { .intent = I::todayGuidance,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { Week, Transits },
            .deepLinks = { L::dailyForecast },
            .canonicalQuestion = DayToday,
            .phrasings = {
                { { todayWords, forecastWords }, 100, 59 },
                { { possessiveWords, todayWords }, 98, 60 },
                { { todayWords, outlookWords }, 96, 87 },
            },
            .answer = forecastOf<answerToday> },
        { .intent = I::myMonthlyForecast,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { Week, ThisYear, Transits },
            .deepLinks = { L::dailyForecast },
            .canonicalQuestion = ThisMonth,
            .more = M::again,
            .phrasings = {
                { { possessiveWords, monthWords }, 100, 45 },
                { { monthWords, forecastWords }, 99, 46 },
                { { monthWords, outlookWords }, 98, 85 },
            },
            .followUpWords = { "month", "monthly" },
            .answer = forecastOf<answerMonth> },
        { .intent = I::myYearlyForecast,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { ThisMonth, DashaChange, Transits },
            .deepLinks = { L::yearlyForecast },
            .canonicalQuestion = ThisYear,
            .more = M::again,
            .phrasings = {
                { { possessiveWords, yearWords }, 102, 43 },
                { { yearWords, forecastWords }, 101, 44 },
                { { yearWords, outlookWords }, 100, 86 },
            },
            .followUpWords = { "year", "varshaphal", "annual" },
            .answer = forecastOf<answerYear> },
        { .intent = I::myTransits,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { DayToday, CurrentDasha, SaturnAlert },
            .deepLinks = { L::chartTransits, L::chartAnalysis },
            .canonicalQuestion = Transits,
            .phrasings = {
                { { possessiveWords, transitWords }, 99, 53 },
                { { transitWords, forecastWords }, 97, 54 },
                { { runningWords, transitWords }, 96, 80 },
                { { todayWords, transitWords }, 95, 81 },
            },
            .answer = forecastOf<answerTransits> },
        { .intent = I::weeklyGuidance,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { DayToday, ThisMonth },
            .deepLinks = { L::weeklyForecast, L::dailyForecast },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { weekWords, forecastWords }, 98, 51 },
                { { possessiveWords, weekWords }, 97, 52 },
                { { weekWords, outlookWords }, 96, 84 },
            },
            .answer = forecastOf<answerWeek> },
        { .intent = I::todayMuhurta,
            .family = F::timeAndPlace,
            .chips = { MarriageDates, DayToday },
            .deepLinks = { L::panchang, L::panchangToday },
            .canonicalQuestion = RahuKaal,
            .more = M::again,
            .phrasings = {
                { { dayTimingWords }, 123, 21 },
                { { todayWords, dayTimingWords }, 122, 22 },
                { { todayWords, auspiciousWords }, 124, 75 },
                { { weekdayWords, auspiciousWords }, 121, 76 },
                { { dateWords, auspiciousWords }, 120, 77 },
            },
            .followUpWords = { "rahukaal", "choghadiya", "muhurta", "hora" },
            .answer = dayMuhurtaReply },
        // The marriage muhurta screen is offered as the reply's link button.
        { .intent = I::marriageTiming,
            .family = F::timeAndPlace,
            .readsChartWhenSelected = true,
            .takesPartner = true,
            .chips = { MatchPartner },
            .deepLinks = { L::marriageMuhurta },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { marriageMuhurtaWords }, 126, 11 },
                { { whenWords, eventWords }, 134, 74, slot_name::event },
            },
            .followUpWords = { "marriage", "wedding", "muhurta", "vivah", "shaadi" },
            .answer = marriageReply },
        { .intent = I::myNumerology,
            .family = F::timeAndPlace,
            .chips = { SummarizeChart, ThisYear },
            .chipsWithoutKundli = { "Explain numerology", ThisYear },
            .deepLinks = { L::calculator },
            .calculatorIds = { "numerology" },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { numerologyWords }, 125, 12 },
                { { possessiveWords, numerologyWords }, 124, 13 },
            },
            .followUpWords = { "numerology", "life path", "number" },
            .answer = numerologyReply },
        { .intent = I::myDateForecast,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .datePrompt = P::forecast,
            .chips = { DayToday, Week, Transits },
            .deepLinks = { L::dailyForecast },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { possessiveWords, dateWords }, 121, 14 },
                { { dateWords, forecastWords }, 100, 78 },
                { { dateWords, outlookWords }, 99, 79 },
            },
            .followUpWords = { "tomorrow", "that date", "forecast for", "on the" },
            .answer = forecastOf<answerDateForecast> },
        { .intent = I::mySadeSati,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { SadeSatiEnd, Transits, ChartRemedies },
            .deepLinks = { L::chartAnalysis, L::dailyForecast },
            .canonicalQuestion = SadeSatiNow,
            .phrasings = {
                { { possessiveWords, sadeSatiWords }, 120, 15 },
                { { sadeSatiWords }, 119, 16 },
            },
            .followUpWords = { "sade sati", "sadesati", "shani", "saturn" },
            .answer = forecastOf<answerSadeSati> },
        { .intent = I::myPanchang,
            .family = F::timeAndPlace,
            .datePrompt = P::panchang,
            .chips = { Festivals, RahuKaal, EkadashiReminder },
            .deepLinks = { L::panchangToday, L::panchang },
            .canonicalQuestion = TodaysPanchang,
            .more = M::dayInDetail,
            .phrasings = {
                { { panchangWords }, 126, 7 },
                { { todayWords, panchangWords }, 125, 8 },
            },
            .followUpWords = { "panchang", "tithi", "nakshatra", "rahukaal", "पंचांग" },
            .answer = panchangReply },
        { .intent = I::myFestival,
            .family = F::timeAndPlace,
            .datePrompt = P::festival,
            .chips = { TodaysPanchang, RahuKaal, EkadashiReminder },
            .deepLinks = { L::panchangToday, L::panchang },
            .canonicalQuestion = Festivals,
            .phrasings = {
                { { festivalWords }, 127, 6 },
            },
            .followUpWords = { "festival", "ekadashi", "vrata", "त्योहार" },
            .answer = festivalsReply },
        { .intent = I::myTransitTimeline,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { Transits, ThisYear, CurrentDasha, SaturnAlert },
            .deepLinks = { L::chartTransits, L::chartAnalysis },
            .canonicalQuestion = "When does Saturn change house?",
            .phrasings = {
                { { possessiveWords, whenWords }, 129, 4 },
            },
            .followUpWords = { "transit", "when does", "enter", "leave", "house" },
            .answer = forecastOfTyped<answerTransitTimeline> },
        { .intent = I::mySadeSatiTimeline,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { SadeSatiNow, Transits, ThisYear },
            .deepLinks = { L::chartTransits, L::chartAnalysis },
            .canonicalQuestion = SadeSatiEnd,
            .phrasings = {
                { { sadeSatiWhenWords }, 131, 3 },
            },
            .followUpWords = { "sade sati", "when", "end", "start" },
            .answer = forecastOfTyped<answerSadeSatiTimeline> },
        { .intent = I::myVarshaphal,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .datePrompt = P::varshaphalYear,
            .chips = { ThisYear, Varshaphal, DashaChange },
            .deepLinks = { L::yearlyForecast, L::chartAnalysis },
            .canonicalQuestion = Varshaphal,
            .phrasings = {
                { { possessiveWords, varshaphalWords }, 114, 29 },
                { { varshaphalWords }, 113, 30 },
            },
            .followUpWords = { "varshaphal", "solar return", "mudda", "muntha", "वर्षफल" },
            .answer = forecastOf<answerVarshaphal> },
        { .intent = I::myMuhurtaScan,
            .family = F::timeAndPlace,
            .chips = { RahuKaal, MarriageDates, TodaysPanchang },
            .deepLinks = { L::panchangToday, L::marriageMuhurta },
            .canonicalQuestion = "Best muhurta this week",
            .phrasings = {
                { { muhurtaScanWords }, 117, 37 },
                { { possessiveWords, muhurtaScanWords }, 116, 38 },
            },
            .followUpWords = { "best day", "best muhurta", "auspicious", "शुभ" },
            .answer = muhurtaScanReply },
        { .intent = I::myKpQuery,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { SummarizeChart, NavamsaLagna, WeakPlanets },
            .deepLinks = { L::chartAnalysis },
            .canonicalQuestion = KpSeventh,
            .analysisTab = 5,
            .phrasings = {
                { { possessiveWords, kpWords }, 107, 41 },
                { { kpWords }, 106, 42 },
            },
            .followUpWords = { "kp", "sub lord", "cusp", "केपी" },
            .answer = forecastOfTyped<answerKpQuery> },
        { .intent = I::prashnaQuestion,
            .family = F::timeAndPlace,
            .chips = { TodaysPanchang, RahuKaal, SummarizeChart },
            .chipsWithoutKundli = { TodaysPanchang, RahuKaal, Manglik },
            .deepLinks = { L::prashna },
            .canonicalQuestion = "Should I travel tomorrow?",
            .phrasings = {
                { { prashnaWords }, 132, 2 },
            },
            .followUpWords = { "should i", "will i", "prashna", "प्रश्न" },
            .answer = prashnaReply },
    };
    // Fails the build if a row is incomplete. Rows that set needsKundli use forecastOf or
    // forecastOfTyped, and the rest use plain routines; keep the two in step, or a user without a
    // kundli reaches a template that returns nothing. Longer phrasings don't always have the
    // higher priority: dayTimingWords alone has 123, but with todayWords 122. Ranks are unique
    // across this table and the natal one, which keeps phrasings of equal priority apart, such as
    // the two at 126 with ranks 11 and 7.
    static_assert(
        entriesComplete(TimeAndPlaceRows), "every entry offers chips, a question and an answer");

} // namespace

// The counterpart of natalChartIntents for this family: every row here is marked timeAndPlace, and
// the table can't be reached by name from outside.
std::span<const IntentRow> timeAndPlaceIntents()
{
    // Returns a view without copying. The table is a constant with static storage, so the view
    // stays valid for the whole run and its rows can't be changed through it.
    return TimeAndPlaceRows;
}

} // namespace velari::assistant
