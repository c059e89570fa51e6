/*
 * Builds the replies to questions about the selected kundli's birth chart and lists, in one
 * compile-time table, the phrasings, chips, links and answer routine of each such intent. A row's
 * answer pointer is usually a small adapter wrapped in fromChart, which turns away a request
 * without a chart before the adapter runs. The adapter unpacks from the request just the locale,
 * detail, match or remedy log its answer function takes, and shapes the result through textOnly or
 * withChartCards. Dosha remedies and compatibility bypass fromChart because they treat the chart
 * differently. The rows leave through natalChartIntents as a read-only view.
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
#include "assistant/intents/intent_words.h"

#include <stdexcept>

// The intents answered from the selected kundli's natal chart: dashas,
// doshas, yogas, placements, life areas, the summary, strengths, remedies,
// gemstones, Lal Kitab, divisional charts, Yogini, Jaimini, Avakhada,
// Ashtakavarga and compatibility.
namespace velari::assistant {

namespace {

    using I = ChatIntentType;
    using F = AnswerFamily;
    using L = GuruDeepLink;
    using M = MoreDetail;
    using namespace offered;
    using namespace words;

    using ChartRoutine = AnswerResult (*)(const GuruRequest&, const GuruChartContext&);

    // An answer read from the chart: none while the kundli's chart is not
    // there.
    template <ChartRoutine Answer> std::optional<AnswerResult> fromChart(const GuruRequest& request)
    {
        // The check comes before the dereference below, so an adapter can take its context by
        // reference and need not test it. An empty optional tells the caller that no answer was
        // made, as distinct from an answer with empty text.
        if (!request.chartContext) return std::nullopt;
        // Answer is a template argument, so each instantiation is an ordinary function taking only
        // the request. That gives it the same signature as doshaRemedyReply and
        // compatibilityReply, and all three kinds fit the table's answer field.
        return Answer(request, *request.chartContext);
    }

    // Turns an answer made of text and cards into the result the table's routines return. The
    // parameter is taken by value so that its strings and cards can be moved out rather than
    // copied.
    AnswerResult withChartCards(ChartAnswer answer)
    {
        // The initialisation is positional: text and cards fill the first two members and the last
        // two stay empty. Reordering the members of AnswerResult would need a change here. An
        // answer with more than text and cards to deliver has to build its result itself, as
        // compatibilityReply does.
        return AnswerResult { std::move(answer.text), std::move(answer.cards), {}, {} };
    }

    // The expanded flag is passed beside the detail level, which only this adapter and
    // summaryReply do. The other adapters drop the flag, so it can't influence their answers.
    AnswerResult runningDashaReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return textOnly(
            answerRunningDasha(context, request.locale, request.detail, request.expanded));
    }

    // Takes no match, so the timeline depends on the chart, locale and detail alone. Which
    // phrasing led here, for example one with whenWords or one with dashaTimelineWords, makes no
    // difference to the reply.
    AnswerResult dashaTimelineReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(answerDashaTimeline(context, request.locale, request.detail));
    }

    // The match goes along because the intent has two kinds of phrasing: one asks about doshas in
    // general, the other contains a DoshaKeys word and names the dosha slot.
    AnswerResult doshasReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(answerDoshas(context, request.match, request.locale, request.detail));
    }

    // The dosha remedy answers from the knowledge table, with or without a
    // chart.
    std::optional<AnswerResult> doshaRemedyReply(const GuruRequest& request)
    {
        // The chart context is handed over unchecked and may be empty, so answerDoshaRemedy has to
        // cope with that. Wrapping this routine in fromChart would silence it for users without a
        // kundli, whom its row admits by setting readsChartWhenSelected and leaving needsKundli
        // unset.
        return textOnly(answerDoshaRemedy(
            request.match, request.chartContext, request.locale, request.remedyLog));
    }

    // Like doshasReply this passes the match, since a phrasing can name one yoga through its slot,
    // but the result here is text without cards.
    AnswerResult yogasReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return textOnly(answerYogas(context, request.match, request.locale, request.detail));
    }

    // Two of the row's phrasings name the planet slot, but the one built on moonSignWords names
    // none. The answer function therefore can't count on finding a planet in the match.
    AnswerResult placementReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return textOnly(answerPlanetPlacement(context, request.match, request.locale));
    }

    // Neither the match nor the detail level is passed, so for one chart and locale the reply is
    // built from the same inputs however the question was put.
    AnswerResult nakshatraReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return textOnly(answerNakshatra(context, request.locale));
    }

    // Both phrasings of the row name the lifeArea slot, and the match carries it to the answer. A
    // new phrasing without that slot would reach answerLifeArea with no area named.
    AnswerResult lifeAreaReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return textOnly(answerLifeArea(context, request.match, request.locale));
    }

    // Takes both the detail level and the expanded flag, as runningDashaReply does, but returns
    // cards with its text.
    AnswerResult summaryReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(
            answerChartSummary(context, request.locale, request.detail, request.expanded));
    }

    // A planet named asks for that planet's remedies.
    AnswerResult remediesReply(const GuruRequest& request, const GuruChartContext& context)
    {
        // The slot decides between two answers. A phrasing of remedyWords with PlanetKeys names
        // the planet slot and leads to that planet's remedies; the phrasings on possessiveWords
        // with remedyWords, or on chartRemedyWords alone, name no slot and fall through to the
        // general list.
        if (const auto planet = request.match.slot(slot_name::planet))
            return textOnly(answerPlanetRemedy(context, *planet, request.locale));
        // Only the general answer receives the remedy log. The planet branch above has returned by
        // now, so what the log holds has no bearing on a question about one planet.
        return textOnly(answerRemedies(context, request.locale, request.remedyLog));
    }

    // The match is not passed, so the answer can't narrow itself to one planet: a question that
    // names a planet gets the same inputs as one that doesn't.
    AnswerResult strengthReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(answerPlanetStrength(context, request.locale, request.detail));
    }

    // Depends on chart, locale and detail only. Its result passes through textOnly, so unlike the
    // strength answer above it brings no cards into the reply.
    AnswerResult lalKitabReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return textOnly(answerLalKitab(context, request.locale, request.detail));
    }

    // The match is passed although neither phrasing of the row names a slot key, so
    // answerDivisional must also work with a match that has no slot filled.
    AnswerResult divisionalReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(
            answerDivisional(context, request.match, request.locale, request.detail));
    }

    // Note the argument order: the remedy log comes before the detail level here, while in most of
    // these answers the detail directly follows the locale.
    AnswerResult gemstonesReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(
            answerGemstones(context, request.locale, request.remedyLog, request.detail));
    }

    // Unlike the other chart adapters, this one needs the current time. It reads
    // request.services.now and converts it to the kundli's own wall clock before asking for the
    // dasha.
    AnswerResult yoginiReply(const GuruRequest& request, const GuruChartContext& context)
    {
        // Profile and chart both come from the context, not from request.kundli, so the check in
        // fromChart covers everything read here. The cast kundli is a temporary that lives only
        // for this statement; just the clock reading is kept.
        const auto wallClock = app::castKundliOf(
            zonesOf(request.services), context.profile, context.chart, request.services.preferences)
                                   .wallClock(request.services.now);
        // The time is passed as a wall-clock reading, not as the request's raw instant. Handing
        // over request.services.now directly would leave out the kundli's time zone.
        return withChartCards(
            answerYoginiDasha(context, request.locale, request.detail, wallClock));
    }

    // Another answer drawn from chart, locale and detail alone. The words that led here, such as
    // those in jaiminiWords, are not passed on, so the answer can't tell which of them was used.
    AnswerResult jaiminiReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(answerJaimini(context, request.locale, request.detail));
    }

    // Reads the user's own chart and nothing about a partner, although the row offers a matching
    // chip and a compatibility link. Comparing two charts is left to compatibilityReply.
    AnswerResult avakhadaReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(answerAvakhada(context, request.locale, request.detail));
    }

    // The row sets analysisTab to 2 next to its chartAnalysis link. That number belongs to the
    // link and is not passed to the answer.
    AnswerResult ashtakavargaReply(const GuruRequest& request, const GuruChartContext& context)
    {
        return withChartCards(answerAshtakavarga(context, request.locale, request.detail));
    }

    // Returns a function that computes a partner's chart on demand, so answerCompatibility can ask
    // for one without knowing the engine. No chart is computed until the returned function is
    // called.
    PartnerChartSource partnerCharts(const AnswerServices& services)
    {
        // The services are captured by reference, so the returned function must not outlive them.
        // compatibilityReply keeps to this by creating it as an argument of the call that uses it.
        // The engine test sits inside the function, so a missing engine raises an error only when
        // a partner's chart is requested.
        return [&services](const app::KundliProfile& partner) {
            if (services.engine == nullptr)
                throw std::runtime_error("no engine to compute the partner's chart");
            // The partner's chart is computed with the same zones and preferences as the rest of
            // the request. Using other preferences here would compare two charts worked out under
            // different settings.
            return services.engine->chartForProfile(
                zonesOf(services), partner, services.preferences);
        };
    }

    // The compatibility answer makes its whole reply itself.
    std::optional<AnswerResult> compatibilityReply(const GuruRequest& request)
    {
        // This test is stricter than the one in fromChart: the profile is dereferenced below as
        // well as the chart, so both must be there. If either is absent, no answer is made.
        if (!request.chartContext || !request.kundli) return std::nullopt;
        // Only the reply member is set, and the others keep their defaults. Text and cards are
        // therefore not filled in as they are by withChartCards.
        AnswerResult result;
        // Besides the user's own kundli and chart, the answer gets the saved profiles, the match
        // and a way to compute a chart, which is what it has to find a partner with. The clock
        // goes in as the request's plain instant, not converted to a wall clock as in yoginiReply.
        result.reply = answerCompatibility(*request.kundli, *request.chartContext, request.match,
            request.profiles, request.locale, request.detail, partnerCharts(request.services),
            request.services.now);
        return result;
    }

    // A phrasing reads { keyword groups, priority, rank, slot key }.
    constexpr IntentRow NatalChartRows[] = {
        { .intent = I::myRunningDasha,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { DashaChange, { "Tell me more about my dasha", ChipSubject::chartFollowUp },
                DashaReminder, DayToday },
            .deepLinks = { L::chartDasha },
            .canonicalQuestion = CurrentDasha,
            .more = M::runningDashaAtLength,
            .phrasings = {
                { { possessiveWords, dashaWords }, 110, 49 },
                { { runningWords, dashaWords }, 105, 50 },
                { { dashaWords }, 55, 73 },
            },
            .followUpWords = { "dasha", "mahadasha", "antardasha" },
            .answer = fromChart<runningDashaReply> },
        { .intent = I::myDashaTimeline,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, DashaReminder, ThisYear, CareerOutlook },
            .deepLinks = { L::chartDasha },
            .canonicalQuestion = DashaChange,
            .more = M::runningDashaAtLength,
            .phrasings = {
                { { whenWords, dashaWords }, 128, 5 },
                { { possessiveWords, dashaTimelineWords }, 104, 27 },
                { { dashaTimelineWords }, 103, 28 },
            },
            .followUpWords = { "dasha", "mahadasha", "antardasha" },
            .answer = fromChart<dashaTimelineReply> },
        { .intent = I::myDoshas,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { { "Remedy for manglik dosha", ChipSubject::doshaRemedy },
                { "Tell me more about first dosha", ChipSubject::firstDosha }, Yogas },
            .deepLinks = { L::calculator },
            .calculatorOfDosha = true,
            .canonicalQuestion = AnyDoshas,
            .more = M::firstDosha,
            .phrasings = {
                { { possessiveWords, doshaWords }, 85, 65 },
                { { possessiveWords, DoshaKeys }, 84, 66, slot_name::dosha },
            },
            .answer = fromChart<doshasReply> },
        { .intent = I::doshaRemedy,
            .family = F::natalChart,
            .readsChartWhenSelected = true,
            .chips = { AnyDoshas, SummarizeChart, RemedyDone, RemedyDaily },
            .deepLinks = { L::calculator },
            .calculatorOfDosha = true,
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { remedyWords, DoshaKeys }, 120, 47, slot_name::dosha },
                { { remedyWords, doshaWords }, 115, 48, slot_name::dosha },
            },
            .answer = doshaRemedyReply },
        { .intent = I::myYogas,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, CareerOutlook },
            .canonicalQuestion = Yogas,
            .more = M::firstYoga,
            .phrasings = {
                { { possessiveWords, yogaWords }, 83, 67 },
                { { possessiveWords, YogaKeys }, 82, 68, slot_name::yoga },
            },
            .answer = fromChart<yogasReply> },
        { .intent = I::planetPlacement,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, SummarizeChart },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { possessiveWords, placementWords, PlanetKeys }, 95, 61, slot_name::planet },
                { { possessiveWords, PlanetKeys }, 93, 62, slot_name::planet },
                { { moonSignWords }, 97, 83 },
            },
            .answer = fromChart<placementReply> },
        { .intent = I::myNakshatra,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, "Where is my Moon?" },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { possessiveWords, nakshatraWords }, 80, 69 },
            },
            .answer = fromChart<nakshatraReply> },
        { .intent = I::lifeAreaOutlook,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, Transits },
            .canonicalQuestion = SummarizeChart,
            .more = M::again,
            .phrasings = {
                { { possessiveWords, LifeAreaKeys, outlookWords }, 90, 63, slot_name::lifeArea },
                { { LifeAreaKeys, forecastWords }, 88, 64, slot_name::lifeArea },
            },
            .answer = fromChart<lifeAreaReply> },
        { .intent = I::myChartSummary,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, AnyDoshas, Transits },
            .deepLinks = { L::chartAnalysis, L::chartPlanets },
            .canonicalQuestion = SummarizeChart,
            .more = M::atLength,
            .phrasings = {
                { { possessiveWords, summaryWords }, 96, 55 },
                { { summaryWords }, 94, 56 },
            },
            .answer = fromChart<summaryReply> },
        { .intent = I::myRemedies,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { AnyDoshas, SummarizeChart, RemedyDone, RemedyDaily },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { possessiveWords, remedyWords }, 92, 57 },
                { { chartRemedyWords }, 91, 58 },
                { { remedyWords, PlanetKeys }, 93, 82, slot_name::planet },
            },
            .answer = fromChart<remediesReply> },
        { .intent = I::myPlanetStrength,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, SummarizeChart },
            .deepLinks = { L::chartAnalysis, L::chartPlanets },
            .canonicalQuestion = SummarizeChart,
            .more = M::again,
            .phrasings = {
                { { possessiveWords, strengthWords }, 106, 25 },
                { { strengthWords }, 105, 26 },
            },
            .followUpWords = { "strength", "shadbala", "weak", "strong" },
            .answer = fromChart<strengthReply> },
        { .intent = I::myLalKitab,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, ThisYear },
            .deepLinks = { L::lalKitab },
            .canonicalQuestion = SummarizeChart,
            .more = M::again,
            .phrasings = {
                { { possessiveWords, lalKitabWords }, 108, 23 },
                { { lalKitabWords }, 107, 24 },
            },
            .followUpWords = { "lal kitab", "lk", "debt", "rin" },
            .answer = fromChart<lalKitabReply> },
        { .intent = I::compatibilityCheck,
            .family = F::natalChart,
            .needsKundli = true,
            .takesPartner = true,
            .chips = { MarriageDates, SummarizeChart },
            .deepLinks = { L::matchWithPartner, L::compatibility },
            .canonicalQuestion = MatchPartner,
            .phrasings = {
                { { compatibilityWords }, 128, 9 },
                { { possessiveWords, compatibilityWords }, 127, 10 },
            },
            .followUpWords = { "match", "compatible", "partner", "ashtakoot" },
            .answer = compatibilityReply },
        // The vargas view is offered as the reply's link button.
        { .intent = I::myDivisional,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { SummarizeChart, CareerOutlook },
            .deepLinks = { L::chartVargas },
            .canonicalQuestion = SummarizeChart,
            .phrasings = {
                { { possessiveWords, vargaWords }, 118, 17 },
                { { vargaWords }, 117, 18 },
            },
            .followUpWords = { "navamsa", "d9", "d10", "divisional", "varga" },
            .answer = fromChart<divisionalReply> },
        { .intent = I::myGemstones,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, AnyDoshas, WeakPlanets, RemedyDone, RemedyDaily },
            .deepLinks = { L::chartAnalysis },
            .calculatorIds = { "gemstone", "rudraksha" },
            .canonicalQuestion = "Which gemstone for me?",
            .phrasings = {
                { { possessiveWords, gemstoneWords }, 116, 19 },
                { { gemstoneWords }, 115, 20 },
            },
            .followUpWords = { "gemstone", "rudraksha", "ratna", "gem" },
            .answer = fromChart<gemstonesReply> },
        { .intent = I::myYoginiDasha,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, DashaChange, ThisYear },
            .deepLinks = { L::chartDasha, L::calculator },
            .calculatorIds = { "yogini_dasha" },
            .canonicalQuestion = "Yogini dasha",
            .phrasings = {
                { { possessiveWords, yoginiWords }, 112, 31 },
                { { yoginiWords, dashaWords }, 111, 32 },
            },
            .followUpWords = { "yogini", "योगिनी" },
            .answer = fromChart<yoginiReply> },
        { .intent = I::myJaimini,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { SummarizeChart, NavamsaLagna, CareerOutlook },
            .deepLinks = { L::chartJaimini },
            .calculatorIds = { "atmakaraka", "ishta_devta" },
            .canonicalQuestion = "My atmakaraka",
            .phrasings = {
                { { possessiveWords, jaiminiWords }, 110, 33 },
                { { jaiminiWords }, 109, 34 },
            },
            .followUpWords = { "jaimini", "atmakaraka", "karakamsha", "ishta", "जैमिनी" },
            .answer = fromChart<jaiminiReply> },
        { .intent = I::myAvakhada,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { MatchPartner, SummarizeChart, GanaYoni },
            .deepLinks = { L::chartBirthDetails, L::compatibility },
            .canonicalQuestion = GanaYoni,
            .phrasings = {
                { { possessiveWords, avakhadaWords }, 108, 35 },
                { { avakhadaWords }, 107, 36 },
            },
            .followUpWords = { "avakhada", "gana", "yoni", "nadi", "अवखंड", "गण" },
            .answer = fromChart<avakhadaReply> },
        { .intent = I::myAshtakvarga,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { WeakPlanets, SummarizeChart, KpSeventh },
            .deepLinks = { L::chartAnalysis },
            .canonicalQuestion = "My SAV score",
            .analysisTab = 2,
            .phrasings = {
                { { possessiveWords, ashtakvargaWords }, 109, 39 },
                { { ashtakvargaWords }, 108, 40 },
            },
            .followUpWords = { "ashtakvarga", "sav", "bindu", "अष्टकवर्ग" },
            .answer = fromChart<ashtakavargaReply> },
    };
    // Evaluated at compile time, so an incomplete row stops the build instead of surfacing in a
    // chat. Designated initialisers must follow the declaration order of IntentRow, and fields
    // left out keep their defaults. Several phrasings of one row can fit a question:
    // possessiveWords with dashaWords fits myRunningDasha at priority 110 and also at 55.
    // Priorities repeat between rows, as 128 does for dasha timelines and compatibility, but ranks
    // don't: those two have 5 and 9. A new phrasing needs a rank unused in both this table and the
    // time and place table.
    static_assert(
        entriesComplete(NatalChartRows), "every entry offers chips, a question and an answer");

} // namespace

// Gives other code its only way to these rows, since the table itself has internal linkage.
std::span<const IntentRow> natalChartIntents()
{
    // The span owns nothing and points at the table. That is sound because the table has static
    // storage and lasts as long as the program, so callers may keep the span.
    return NatalChartRows;
}

} // namespace velari::assistant
