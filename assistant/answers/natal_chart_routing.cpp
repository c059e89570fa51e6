/*
 * Sends a question about the birth chart to the function that writes its answer, and wraps what
 * comes back in the common result type. The checks run in a fixed order: the intent's family, then
 * the one answer that works without a chart, then the presence of a chart, then the switch. An
 * empty optional tells the caller that no answer was produced here, which is different from an
 * answer saying that something was not found.
 */
#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "assistant/answer_routing.h"
#include "assistant/answers/compatibility_answer.h"
#include "assistant/answers/dasha_answers.h"
#include "assistant/answers/dosha_yoga_answers.h"
#include "assistant/answers/placement_answers.h"
#include "assistant/answers/remedy_answers.h"
#include "assistant/answers/special_system_answers.h"
#include "assistant/answers/summary_strength_answers.h"
#include "assistant/intent_table.h"

#include <stdexcept>

namespace velari::assistant {

namespace {

    using I = ChatIntentType;

    // Text and cards are moved out of the by-value argument; the remaining two members of the
    // result start empty.
    AnswerResult withCards(ChartAnswer answer)
    {
        return AnswerResult { std::move(answer.text), std::move(answer.cards), {}, {} };
    }

    // The returned callable holds a reference to the services, so it must not outlive the request
    // that owns them. The partner's chart is computed only when the callable is invoked, and a
    // null engine throws at that point, not here. Nothing in this function's callers below catches
    // it.
    PartnerChartSource partnerCharts(const AnswerServices& services)
    {
        return [&services](const app::KundliProfile& partner) {
            if (services.engine == nullptr)
                throw std::runtime_error("no engine to compute the partner's chart");
            return services.engine->chartForProfile(partner, services.preferences);
        };
    }

} // namespace

std::optional<AnswerResult> answerFromNatalChart(const GuruRequest& request)
{
    const IntentMatch& match = request.match;
    const auto locale = request.locale;
    const auto detail = request.detail;
    if (intentRow(match.type).family != AnswerFamily::natalChart) return std::nullopt;
    // The dosha remedy answers from the knowledge table without a chart.
    if (match.type == I::doshaRemedy)
        return textOnly(answerDoshaRemedy(match, request.chartContext, locale, request.remedyLog));
    // Every case below reads the context, so this check has to stay ahead of the switch and after
    // the dosha remedy.
    if (!request.chartContext) return std::nullopt;
    const GuruChartContext& context = *request.chartContext;

    switch (match.type) {
    case I::myRunningDasha:
        return textOnly(answerRunningDasha(context, locale, detail, request.expanded));
    case I::myDashaTimeline:
        return withCards(answerDashaTimeline(context, locale, detail));
    case I::myDoshas:
        return withCards(answerDoshas(context, match, locale, detail));
    case I::myYogas:
        return textOnly(answerYogas(context, match, locale, detail));
    case I::planetPlacement:
        return textOnly(answerPlanetPlacement(context, match, locale));
    case I::myNakshatra:
        return textOnly(answerNakshatra(context, locale));
    case I::lifeAreaOutlook:
        return textOnly(answerLifeArea(context, match, locale));
    case I::myChartSummary:
        return withCards(answerChartSummary(context, locale, detail, request.expanded));
    case I::myRemedies:
        // A named planet narrows the answer to that planet's remedy; otherwise the general list is
        // given, which also takes the remedy log.
        if (const auto planet = match.slot(slot_name::planet))
            return textOnly(answerPlanetRemedy(context, *planet, locale));
        return textOnly(answerRemedies(context, locale, request.remedyLog));
    case I::myPlanetStrength:
        return withCards(answerPlanetStrength(context, locale, detail));
    case I::myLalKitab:
        return textOnly(answerLalKitab(context, locale, detail));
    case I::myDivisional:
        return withCards(answerDivisional(context, match, locale, detail));
    case I::myGemstones:
        return withCards(answerGemstones(context, locale, request.remedyLog, detail));
    case I::myYoginiDasha:
        // The current moment is converted to the cast kundli's wall clock before it is passed on.
        return withCards(answerYoginiDasha(context, locale, detail,
            app::castKundliOf(context.profile, context.chart, request.services.preferences)
                .wallClock(request.services.now)));
    case I::myJaimini:
        return withCards(answerJaimini(context, locale, detail));
    case I::myAvakhada:
        return withCards(answerAvakhada(context, locale, detail));
    case I::myAshtakvarga:
        return withCards(answerAshtakavarga(context, locale, detail));
    case I::compatibilityCheck: {
        // Comparison needs the selected profile as well as its chart, so a chart alone is not
        // enough.
        if (!request.kundli) return std::nullopt;
        AnswerResult result;
        // This answer fills the reply member, where the other cases fill text or cards.
        result.reply = answerCompatibility(*request.kundli, context, match, request.profiles,
            locale, detail, partnerCharts(request.services), request.services.now);
        return result;
    }
    default:
        return std::nullopt;
    }
}

} // namespace velari::assistant
