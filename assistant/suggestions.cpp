#include "assistant/suggestions.h"

#include "app/reminders/reminder_actions.h"
#include "assistant/intent_parser.h"

#include <algorithm>

namespace velari::assistant {

namespace {

    using I = ChatIntentType;
    using L = GuruDeepLink;

    const char* const SummarizeChart = "Summarize my chart";
    const char* const CurrentDasha = "What is my current dasha?";
    const char* const DashaChange = "When does my dasha change?";
    const char* const DayToday = "How is my day today?";
    const char* const ThisYear = "How is this year for me?";
    const char* const ThisMonth = "How is this month for me?";
    const char* const Week = "How is my week?";
    const char* const Transits = "Current transits for me";
    const char* const CareerOutlook = "Career outlook for my chart";
    const char* const ChartRemedies = "Remedies for my chart";
    const char* const AnyDoshas = "Do I have any doshas?";
    const char* const Manglik = "What is manglik dosha?";
    const char* const ExplainLagna = "Explain lagna";
    const char* const ReadKundli = "How to read a kundli?";
    const char* const TodaysPanchang = "Today's panchang";
    const char* const RahuKaal = "Rahu Kaal today";
    const char* const MarriageDates = "Marriage muhurta dates";
    const char* const MatchPartner = "Match compatibility with partner";
    const char* const WeakPlanets = "Weak planets in my chart";
    const char* const NavamsaLagna = "My navamsa lagna";

} // namespace

const std::vector<ChatIntentType>& allChatIntents()
{
    static const std::vector<ChatIntentType> intents = [] {
        std::vector<ChatIntentType> all;
        for (int i = 0; i <= static_cast<int>(I::fallback); ++i)
            all.push_back(static_cast<ChatIntentType>(i));
        return all;
    }();
    return intents;
}

std::vector<std::string> followUpChipsFor(ChatIntentType intent, bool hasKundli)
{
    switch (intent) {
    case I::myRunningDasha:
        return { DashaChange, "Tell me more about my dasha", "Remind me when dasha changes",
            DayToday };
    case I::myDashaTimeline:
        return { CurrentDasha, "Remind me when dasha changes", ThisYear, CareerOutlook };
    case I::myDoshas:
        return { "Remedy for manglik dosha", "Tell me more about first dosha",
            "Yogas in my chart" };
    case I::doshaRemedy:
    case I::myRemedies:
        return { AnyDoshas, SummarizeChart, "Mark today's remedy done",
            "Remind me for remedies daily" };
    case I::myYogas:
        return { CurrentDasha, CareerOutlook };
    case I::planetPlacement:
    case I::myPlanetStrength:
        return { ChartRemedies, SummarizeChart };
    case I::myNakshatra:
        return { CurrentDasha, "Where is my Moon?" };
    case I::lifeAreaOutlook:
        return { CurrentDasha, Transits };
    case I::todayGuidance:
        return { Week, Transits };
    case I::myMonthlyForecast:
        return { Week, ThisYear, Transits };
    case I::myYearlyForecast:
        return { ThisMonth, DashaChange, Transits };
    case I::myChartSummary:
        return { CurrentDasha, AnyDoshas, Transits };
    case I::myTransits:
        return { DayToday, CurrentDasha, "Alert me when Saturn changes sign" };
    case I::weeklyGuidance:
        return { DayToday, ThisMonth };
    case I::myLalKitab:
        return { ChartRemedies, ThisYear };
    case I::todayMuhurta:
        return { MarriageDates, DayToday };
    case I::marriageTiming:
        // The marriage muhurta screen is offered as the reply's link button.
        return { MatchPartner };
    case I::compatibilityCheck:
        return { MarriageDates, SummarizeChart };
    case I::myNumerology:
        return { hasKundli ? SummarizeChart : "Explain numerology", ThisYear };
    case I::myDateForecast:
        return { DayToday, Week, Transits };
    case I::mySadeSati:
        return { "When does Sade Sati end?", Transits, ChartRemedies };
    case I::myDivisional:
        // The vargas view is offered as the reply's link button.
        return { SummarizeChart, CareerOutlook };
    case I::myGemstones:
        return { ChartRemedies, AnyDoshas, WeakPlanets, "Mark today's remedy done",
            "Remind me for remedies daily" };
    case I::myPanchang:
        return { "Festivals this month", RahuKaal, "Remind me before Ekadashi" };
    case I::myFestival:
        return { TodaysPanchang, RahuKaal, "Remind me before Ekadashi" };
    case I::myTransitTimeline:
        return { Transits, ThisYear, CurrentDasha, "Alert me when Saturn changes sign" };
    case I::mySadeSatiTimeline:
        return { "Am I in Sade Sati?", Transits, ThisYear };
    case I::myVarshaphal:
        return { ThisYear, "My varshaphal year", DashaChange };
    case I::myYoginiDasha:
        return { CurrentDasha, DashaChange, ThisYear };
    case I::myJaimini:
        return { SummarizeChart, NavamsaLagna, CareerOutlook };
    case I::myAvakhada:
        return { MatchPartner, SummarizeChart, "My gana and yoni" };
    case I::myMuhurtaScan:
        return { RahuKaal, MarriageDates, TodaysPanchang };
    case I::myAshtakvarga:
        return { WeakPlanets, SummarizeChart, "KP sub-lord of 7th cusp" };
    case I::myKpQuery:
        return { SummarizeChart, NavamsaLagna, WeakPlanets };
    case I::prashnaQuestion:
        return { TodaysPanchang, RahuKaal, hasKundli ? SummarizeChart : Manglik };
    case I::followUp:
        if (hasKundli) return { SummarizeChart, CurrentDasha, ChartRemedies };
        return { Manglik, ExplainLagna };
    case I::explainTerm:
        return { hasKundli ? SummarizeChart : Manglik, ReadKundli };
    case I::guideTopic:
        return { ExplainLagna, hasKundli ? CurrentDasha : "What is nakshatra?" };
    case I::fallback:
        break;
    }
    if (hasKundli) return { SummarizeChart, ThisMonth, DayToday };
    return { Manglik, ExplainLagna, ReadKundli };
}

std::vector<GuruDeepLink> deepLinksFor(ChatIntentType intent)
{
    switch (intent) {
    case I::myRunningDasha:
    case I::myDashaTimeline:
        return { L::chartDasha };
    case I::myPlanetStrength:
    case I::myChartSummary:
        return { L::chartAnalysis, L::chartPlanets };
    case I::myLalKitab:
        return { L::lalKitab };
    case I::myYearlyForecast:
        return { L::yearlyForecast };
    case I::myMonthlyForecast:
    case I::todayGuidance:
    case I::myDateForecast:
        return { L::dailyForecast };
    case I::weeklyGuidance:
        return { L::weeklyForecast, L::dailyForecast };
    case I::myDivisional:
        return { L::chartVargas };
    case I::myGemstones:
    case I::myAshtakvarga:
    case I::myKpQuery:
        return { L::chartAnalysis };
    case I::mySadeSati:
        return { L::chartAnalysis, L::dailyForecast };
    case I::compatibilityCheck:
        return { L::matchWithPartner, L::compatibility };
    case I::marriageTiming:
        return { L::marriageMuhurta };
    case I::todayMuhurta:
        return { L::panchang, L::panchangToday };
    case I::myPanchang:
    case I::myFestival:
        return { L::panchangToday, L::panchang };
    case I::myTransits:
    case I::myTransitTimeline:
    case I::mySadeSatiTimeline:
        return { L::chartTransits, L::chartAnalysis };
    case I::myVarshaphal:
        return { L::yearlyForecast, L::chartAnalysis };
    case I::myYoginiDasha:
        return { L::chartDasha, L::calculator };
    case I::myJaimini:
        return { L::chartJaimini };
    case I::myAvakhada:
        return { L::chartBirthDetails, L::compatibility };
    case I::myDoshas:
    case I::doshaRemedy:
    case I::myNumerology:
        return { L::calculator };
    case I::prashnaQuestion:
        return { L::prashna };
    case I::myMuhurtaScan:
        return { L::panchangToday, L::marriageMuhurta };
    default:
        return {};
    }
}

std::optional<std::string> calculatorIdForDosha(const std::optional<std::string>& dosha)
{
    if (!dosha) return "manglik";
    const std::string& key = *dosha;
    if (key == "manglik" || key == "mangal" || key == "kuja") return "manglik";
    if (key == "kaal_sarp" || key == "kaal-sarp" || key == "kaalsarpa") return "kaalsarpa";
    if (key == "pitra") return "pitra";
    if (key == "sade_sati" || key == "sade-sati" || key == "sadesati") return "sadesati";
    // Grahan, Guru Chandal, Shrapit, Gandmool and Vish have no calculator of
    // their own; a Manglik button would open the wrong one.
    return std::nullopt;
}

std::vector<std::string> calculatorIdsFor(ChatIntentType intent, const SlotMap& slotValues)
{
    switch (intent) {
    case I::myGemstones:
        return { "gemstone", "rudraksha" };
    case I::myYoginiDasha:
        return { "yogini_dasha" };
    case I::myJaimini:
        return { "atmakaraka", "ishta_devta" };
    case I::myNumerology:
        return { "numerology" };
    case I::myDoshas:
    case I::doshaRemedy: {
        IntentMatch probe;
        probe.slotMap = slotValues;
        if (auto id = calculatorIdForDosha(probe.slot("dosha"))) return { *id };
        return {};
    }
    default:
        return {};
    }
}

std::string canonicalQuestionFor(ChatIntentType intent)
{
    switch (intent) {
    case I::myRunningDasha:
        return CurrentDasha;
    case I::myDashaTimeline:
        return DashaChange;
    case I::myDoshas:
        return AnyDoshas;
    case I::myYogas:
        return "Yogas in my chart";
    case I::todayGuidance:
        return DayToday;
    case I::myMonthlyForecast:
        return ThisMonth;
    case I::myYearlyForecast:
        return ThisYear;
    case I::myTransits:
        return Transits;
    case I::myPanchang:
        return TodaysPanchang;
    case I::myFestival:
        return "Festivals this month";
    case I::mySadeSati:
        return "Am I in Sade Sati?";
    case I::mySadeSatiTimeline:
        return "When does Sade Sati end?";
    case I::myTransitTimeline:
        return "When does Saturn change house?";
    case I::prashnaQuestion:
        return "Should I travel tomorrow?";
    case I::compatibilityCheck:
        return MatchPartner;
    case I::myGemstones:
        return "Which gemstone for me?";
    case I::myVarshaphal:
        return "My varshaphal year";
    case I::myYoginiDasha:
        return "Yogini dasha";
    case I::myJaimini:
        return "My atmakaraka";
    case I::myAvakhada:
        return "My gana and yoni";
    case I::myMuhurtaScan:
        return "Best muhurta this week";
    case I::myAshtakvarga:
        return "My SAV score";
    case I::myKpQuery:
        return "KP sub-lord of 7th cusp";
    case I::explainTerm:
        return Manglik;
    case I::todayMuhurta:
        return RahuKaal;
    default:
        return SummarizeChart;
    }
}

std::vector<std::string> didYouMeanSuggestions(
    const std::vector<ChatIntentType>& alternatives, bool hasKundli)
{
    std::vector<std::string> questions;
    for (ChatIntentType intent : alternatives) {
        if (questions.size() >= 3) break;
        if (intent == I::followUp || intent == I::fallback) continue;
        std::string question = canonicalQuestionFor(intent);
        if (std::find(questions.begin(), questions.end(), question) == questions.end())
            questions.push_back(std::move(question));
    }
    if (!questions.empty()) return questions;
    if (hasKundli) return { SummarizeChart, DayToday, TodaysPanchang };
    return { Manglik, RahuKaal, TodaysPanchang };
}

namespace {

    // A chip whose answer reads the selected kundli: its intent reads the
    // chart, or it follows up on the chart's own answer.
    bool chipNeedsKundli(const std::string& chip)
    {
        namespace action = app::reminder_action;
        if (chip == action::dashaChange) return true;
        for (const char* quick : { action::saturnSign, action::jupiterSeventh, action::remedyDone,
                 action::remedyDaily, action::ekadashi })
            if (chip == quick) return false;
        static const GuruIntentParser parser;
        const IntentMatch match = parser.parse(chip).best;
        if (match.type == I::followUp)
            return chip.find("my ") != std::string::npos
                || chip.find("first ") != std::string::npos;
        return requiresChart(match.type);
    }

} // namespace

GuruReply buildReply(ChatIntentType intent, std::string text, bool hasKundli, ReplyParts parts)
{
    GuruReply reply;
    reply.text = std::move(text);
    reply.intent = intent;
    reply.followUps = followUpChipsFor(intent, hasKundli);
    // Without a kundli no chip that needs one; the greeting offers to create it.
    if (!hasKundli) {
        std::erase_if(reply.followUps, chipNeedsKundli);
        if (reply.followUps.empty()) reply.followUps = { Manglik, ExplainLagna, ReadKundli };
    }
    reply.didYouMean = std::move(parts.didYouMean);
    reply.partnerChoices = std::move(parts.partnerChoices);
    reply.cards = std::move(parts.cards);
    reply.deepLinks = deepLinksFor(intent);
    reply.calculatorIds = calculatorIdsFor(intent, parts.slotMap);
    reply.datePrompt = parts.datePrompt;
    reply.year = parts.year;
    reply.matchPartnerId = std::nullopt;
    reply.analysisTab = parts.analysisTab;
    return reply;
}

namespace {

    // The slotValues that decide which answer a question gets. Term and topic
    // only choose the reply of the term and guide answers.
    SlotMap decisiveSlots(const SlotMap& slotValues, ChatIntentType intent)
    {
        if (intent == I::explainTerm || intent == I::guideTopic) return slotValues;
        SlotMap kept;
        for (const auto& [name, value] : slotValues)
            if (name != "term" && name != "topic") kept.emplace_back(name, value);
        return kept;
    }

    // The quick actions run a reminder, never the parser.
    bool isQuickAction(const std::string& text)
    {
        namespace action = app::reminder_action;
        for (const char* quick : { action::saturnSign, action::jupiterSeventh, action::remedyDone,
                 action::remedyDaily, action::ekadashi, action::dashaChange })
            if (text == quick) return true;
        return false;
    }

    bool sameSlots(SlotMap a, SlotMap b)
    {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    }

} // namespace

bool repeatsAnswer(
    const IntentMatch& offered, ChatIntentType answered, const SlotMap& answeredSlots)
{
    if (offered.type != answered) return false;
    return sameSlots(
        decisiveSlots(offered.slotMap, answered), decisiveSlots(answeredSlots, answered));
}

GuruReply withoutRepeats(GuruReply reply, const SlotMap& answeredSlots, const QuestionRouter& route)
{
    if (!route) return reply;
    const ChatIntentType answered = reply.intent;
    std::erase_if(reply.followUps, [&](const std::string& chip) {
        return !isQuickAction(chip) && repeatsAnswer(route(chip), answered, answeredSlots);
    });
    std::erase_if(reply.didYouMean,
        [&](const std::string& question) { return route(question).type == answered; });
    return reply;
}

} // namespace velari::assistant
