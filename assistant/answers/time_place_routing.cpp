#include "app/profile/cast_kundli.h"
#include "assistant/answer_routing.h"
#include "assistant/answers/dasha_answers.h"
#include "assistant/answers/muhurta_answers.h"
#include "assistant/answers/sky_answers.h"
#include "assistant/answers/sky_source.h"
#include "assistant/answers/time_answers.h"
#include "assistant/intent_table.h"
#include "engine/chart/vedic_chart.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_yearly.h"

#include <memory>

namespace velari::assistant {

// The answers about days, years and the sky, over the engine and the user's
// chart preferences. Intents whose answer is not built here give none.
std::optional<AnswerResult> answerFromTimeAndPlace(const GuruRequest& request)
{
    using I = ChatIntentType;
    const I intent = request.match.type;
    if (intentRow(intent).family != AnswerFamily::timeAndPlace) return std::nullopt;
    if (request.services.engine == nullptr) throw std::logic_error("no engine for the answer");
    const EngineSkySource sky(
        *request.services.engine, request.services.preferences, request.services.cities);
    const TimeQuestion question { request.match, request.locale, request.detail,
        request.services.now, request.services.use24HourTime };

    if (intent == I::myPanchang || intent == I::todayMuhurta)
        return answerPanchang(sky, question, request.defaultCity, intent == I::todayMuhurta);
    if (intent == I::myFestival) return answerFestivals(sky, question, request.defaultCity);
    if (intent == I::myNumerology) {
        // Without a kundli the answer reads no date. The kundli's clock needs
        // no chart: its zone comes from the birth place.
        engine::CivilDate today;
        if (request.kundli)
            today = app::zoneClockOfBirth(*request.kundli).today(request.services.now);
        return answerNumerology(sky, request.kundli, question, today);
    }
    if (intent == I::myMuhurtaScan) return answerMuhurtaScan(sky, question, request.defaultCity);
    if (intent == I::marriageTiming && request.match.hasSlot(slot_name::event)) {
        // "When will I marry?": from the kundli's dashas; without a kundli
        // only a Prashna can answer.
        if (!request.kundli || !request.chartContext)
            return answerPrashna(sky, request.question, request.defaultCity, question);
        const app::CastKundli natal = app::castKundliOf(
            *request.kundli, request.chartContext->chart, request.services.preferences);
        ChartAnswer timing
            = answerEventTiming(*request.chartContext, *request.match.slot(slot_name::event),
                natal.wallClock(request.services.now), request.locale, request.detail);
        return AnswerResult { std::move(timing.text), std::move(timing.cards), {}, {} };
    }
    if (intent == I::marriageTiming)
        return answerMarriageTiming(sky, question, request.chartContext, request.kundli,
            request.profiles, request.defaultCity);
    if (intent == I::prashnaQuestion)
        return answerPrashna(sky, request.question, request.defaultCity, question);

    // The forecasts read the selected kundli's chart, which the dispatcher
    // guarantees for them.
    if (!request.kundli || !request.chartContext) return std::nullopt;
    // The chart context was cast under these preferences: the chat's cache
    // keys it by them.
    const app::CastKundli natal = app::castKundliOf(
        *request.kundli, request.chartContext->chart, request.services.preferences);
    switch (intent) {
    case I::todayGuidance:
        return answerToday(sky, natal, question);
    case I::weeklyGuidance:
        return answerWeek(sky, natal, question);
    case I::myMonthlyForecast:
        return answerMonth(sky, natal, question);
    case I::myYearlyForecast:
        return answerYear(sky, natal, question);
    case I::myKpQuery:
        return answerKpQuery(sky, natal, question, request.question);
    case I::myVarshaphal:
        return answerVarshaphal(sky, natal, question);
    case I::myTransits:
        return answerTransits(sky, natal, question);
    case I::mySadeSati:
        return answerSadeSati(sky, natal, question);
    case I::mySadeSatiTimeline:
        return answerSadeSatiTimeline(sky, natal, question, request.question);
    case I::myTransitTimeline:
        return answerTransitTimeline(sky, natal, question, request.question);
    default:
        return answerDateForecast(sky, natal, question);
    }
}

} // namespace velari::assistant
