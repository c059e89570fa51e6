#include "assistant/intent_table.h"

#include "engine/common/enum_support.h"

namespace velari::assistant {

namespace {

    using I = ChatIntentType;
    using F = AnswerFamily;
    using L = GuruDeepLink;
    using M = MoreDetail;
    using P = DatePromptKind;
    using namespace offered;

    constexpr const char* CurrentDasha = "What is my current dasha?";
    constexpr const char* DashaChange = "When does my dasha change?";
    constexpr const char* ThisYear = "How is this year for me?";
    constexpr const char* ThisMonth = "How is this month for me?";
    constexpr const char* Week = "How is my week?";
    constexpr const char* Transits = "Current transits for me";
    constexpr const char* CareerOutlook = "Career outlook for my chart";
    constexpr const char* ChartRemedies = "Remedies for my chart";
    constexpr const char* AnyDoshas = "Do I have any doshas?";
    constexpr const char* MarriageDates = "Marriage muhurta dates";
    constexpr const char* MatchPartner = "Match compatibility with partner";
    constexpr const char* WeakPlanets = "Weak planets in my chart";
    constexpr const char* NavamsaLagna = "My navamsa lagna";
    constexpr const char* Yogas = "Yogas in my chart";
    constexpr const char* SadeSatiNow = "Am I in Sade Sati?";
    constexpr const char* SadeSatiEnd = "When does Sade Sati end?";
    constexpr const char* Festivals = "Festivals this month";
    constexpr const char* Varshaphal = "My varshaphal year";
    constexpr const char* GanaYoni = "My gana and yoni";
    constexpr const char* KpSeventh = "KP sub-lord of 7th cusp";
    constexpr const char* DashaReminder = "Remind me when dasha changes";
    constexpr const char* RemedyDone = "Mark today's remedy done";
    constexpr const char* RemedyDaily = "Remind me for remedies daily";
    constexpr const char* SaturnAlert = "Alert me when Saturn changes sign";
    constexpr const char* EkadashiReminder = "Remind me before Ekadashi";

    // The chips name the screens a reply links to only as its link buttons.
    constexpr IntentRow Rows[] = {
        { .intent = I::myRunningDasha,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { DashaChange, "Tell me more about my dasha", DashaReminder, DayToday },
            .deepLinks = { L::chartDasha },
            .canonicalQuestion = CurrentDasha,
            .more = M::runningDashaAtLength },
        { .intent = I::myDashaTimeline,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, DashaReminder, ThisYear, CareerOutlook },
            .deepLinks = { L::chartDasha },
            .canonicalQuestion = DashaChange,
            .more = M::runningDashaAtLength },
        { .intent = I::myDoshas,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { "Remedy for manglik dosha", "Tell me more about first dosha", Yogas },
            .deepLinks = { L::calculator },
            .calculatorOfDosha = true,
            .canonicalQuestion = AnyDoshas,
            .more = M::firstDosha },
        { .intent = I::doshaRemedy,
            .family = F::natalChart,
            .chips = { AnyDoshas, SummarizeChart, RemedyDone, RemedyDaily },
            .deepLinks = { L::calculator },
            .calculatorOfDosha = true,
            .canonicalQuestion = SummarizeChart },
        { .intent = I::myYogas,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, CareerOutlook },
            .canonicalQuestion = Yogas,
            .more = M::firstYoga },
        { .intent = I::planetPlacement,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, SummarizeChart },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::myNakshatra,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, "Where is my Moon?" },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::lifeAreaOutlook,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, Transits },
            .canonicalQuestion = SummarizeChart,
            .more = M::again },
        { .intent = I::todayGuidance,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { Week, Transits },
            .deepLinks = { L::dailyForecast },
            .canonicalQuestion = DayToday },
        { .intent = I::myMonthlyForecast,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { Week, ThisYear, Transits },
            .deepLinks = { L::dailyForecast },
            .canonicalQuestion = ThisMonth,
            .more = M::again },
        { .intent = I::myYearlyForecast,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { ThisMonth, DashaChange, Transits },
            .deepLinks = { L::yearlyForecast },
            .canonicalQuestion = ThisYear,
            .more = M::again },
        { .intent = I::myChartSummary,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, AnyDoshas, Transits },
            .deepLinks = { L::chartAnalysis, L::chartPlanets },
            .canonicalQuestion = SummarizeChart,
            .more = M::atLength },
        { .intent = I::myTransits,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { DayToday, CurrentDasha, SaturnAlert },
            .deepLinks = { L::chartTransits, L::chartAnalysis },
            .canonicalQuestion = Transits },
        { .intent = I::myRemedies,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { AnyDoshas, SummarizeChart, RemedyDone, RemedyDaily },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::weeklyGuidance,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { DayToday, ThisMonth },
            .deepLinks = { L::weeklyForecast, L::dailyForecast },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::myPlanetStrength,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, SummarizeChart },
            .deepLinks = { L::chartAnalysis, L::chartPlanets },
            .canonicalQuestion = SummarizeChart,
            .more = M::again },
        { .intent = I::myLalKitab,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, ThisYear },
            .deepLinks = { L::lalKitab },
            .canonicalQuestion = SummarizeChart,
            .more = M::again },
        { .intent = I::todayMuhurta,
            .family = F::timeAndPlace,
            .chips = { MarriageDates, DayToday },
            .deepLinks = { L::panchang, L::panchangToday },
            .canonicalQuestion = RahuKaal,
            .more = M::again },
        // The marriage muhurta screen is offered as the reply's link button.
        { .intent = I::marriageTiming,
            .family = F::timeAndPlace,
            .chips = { MatchPartner },
            .deepLinks = { L::marriageMuhurta },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::compatibilityCheck,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { MarriageDates, SummarizeChart },
            .deepLinks = { L::matchWithPartner, L::compatibility },
            .canonicalQuestion = MatchPartner },
        { .intent = I::myNumerology,
            .family = F::timeAndPlace,
            .chips = { SummarizeChart, ThisYear },
            .chipsWithoutKundli = { "Explain numerology", ThisYear },
            .deepLinks = { L::calculator },
            .calculatorIds = { "numerology" },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::myDateForecast,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .datePrompt = P::forecast,
            .chips = { DayToday, Week, Transits },
            .deepLinks = { L::dailyForecast },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::mySadeSati,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { SadeSatiEnd, Transits, ChartRemedies },
            .deepLinks = { L::chartAnalysis, L::dailyForecast },
            .canonicalQuestion = SadeSatiNow },
        // The vargas view is offered as the reply's link button.
        { .intent = I::myDivisional,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { SummarizeChart, CareerOutlook },
            .deepLinks = { L::chartVargas },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::myGemstones,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { ChartRemedies, AnyDoshas, WeakPlanets, RemedyDone, RemedyDaily },
            .deepLinks = { L::chartAnalysis },
            .calculatorIds = { "gemstone", "rudraksha" },
            .canonicalQuestion = "Which gemstone for me?" },
        { .intent = I::myPanchang,
            .family = F::timeAndPlace,
            .datePrompt = P::panchang,
            .chips = { Festivals, RahuKaal, EkadashiReminder },
            .deepLinks = { L::panchangToday, L::panchang },
            .canonicalQuestion = TodaysPanchang,
            .more = M::dayInDetail },
        { .intent = I::myFestival,
            .family = F::timeAndPlace,
            .datePrompt = P::festival,
            .chips = { TodaysPanchang, RahuKaal, EkadashiReminder },
            .deepLinks = { L::panchangToday, L::panchang },
            .canonicalQuestion = Festivals },
        { .intent = I::myTransitTimeline,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { Transits, ThisYear, CurrentDasha, SaturnAlert },
            .deepLinks = { L::chartTransits, L::chartAnalysis },
            .canonicalQuestion = "When does Saturn change house?" },
        { .intent = I::mySadeSatiTimeline,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { SadeSatiNow, Transits, ThisYear },
            .deepLinks = { L::chartTransits, L::chartAnalysis },
            .canonicalQuestion = SadeSatiEnd },
        { .intent = I::myVarshaphal,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .datePrompt = P::varshaphalYear,
            .chips = { ThisYear, Varshaphal, DashaChange },
            .deepLinks = { L::yearlyForecast, L::chartAnalysis },
            .canonicalQuestion = Varshaphal },
        { .intent = I::myYoginiDasha,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { CurrentDasha, DashaChange, ThisYear },
            .deepLinks = { L::chartDasha, L::calculator },
            .calculatorIds = { "yogini_dasha" },
            .canonicalQuestion = "Yogini dasha" },
        { .intent = I::myJaimini,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { SummarizeChart, NavamsaLagna, CareerOutlook },
            .deepLinks = { L::chartJaimini },
            .calculatorIds = { "atmakaraka", "ishta_devta" },
            .canonicalQuestion = "My atmakaraka" },
        { .intent = I::myAvakhada,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { MatchPartner, SummarizeChart, GanaYoni },
            .deepLinks = { L::chartBirthDetails, L::compatibility },
            .canonicalQuestion = GanaYoni },
        { .intent = I::myMuhurtaScan,
            .family = F::timeAndPlace,
            .chips = { RahuKaal, MarriageDates, TodaysPanchang },
            .deepLinks = { L::panchangToday, L::marriageMuhurta },
            .canonicalQuestion = "Best muhurta this week" },
        { .intent = I::myAshtakvarga,
            .family = F::natalChart,
            .needsKundli = true,
            .chips = { WeakPlanets, SummarizeChart, KpSeventh },
            .deepLinks = { L::chartAnalysis },
            .canonicalQuestion = "My SAV score",
            .analysisTab = 2 },
        { .intent = I::myKpQuery,
            .family = F::timeAndPlace,
            .needsKundli = true,
            .chips = { SummarizeChart, NavamsaLagna, WeakPlanets },
            .deepLinks = { L::chartAnalysis },
            .canonicalQuestion = KpSeventh,
            .analysisTab = 5 },
        { .intent = I::prashnaQuestion,
            .family = F::timeAndPlace,
            .chips = { TodaysPanchang, RahuKaal, SummarizeChart },
            .chipsWithoutKundli = { TodaysPanchang, RahuKaal, Manglik },
            .deepLinks = { L::prashna },
            .canonicalQuestion = "Should I travel tomorrow?" },
        { .intent = I::followUp,
            .family = F::followUp,
            .chips = { SummarizeChart, CurrentDasha, ChartRemedies },
            .chipsWithoutKundli = { Manglik, ExplainLagna },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::explainTerm,
            .family = F::term,
            .chips = { SummarizeChart, ReadKundli },
            .chipsWithoutKundli = { Manglik, ReadKundli },
            .canonicalQuestion = Manglik },
        { .intent = I::guideTopic,
            .family = F::guide,
            .chips = { ExplainLagna, CurrentDasha },
            .chipsWithoutKundli = { ExplainLagna, "What is nakshatra?" },
            .canonicalQuestion = SummarizeChart },
        { .intent = I::fallback,
            .family = F::capabilities,
            .chips = { SummarizeChart, ThisMonth, DayToday },
            .chipsWithoutKundli = { Manglik, ExplainLagna, ReadKundli },
            .canonicalQuestion = SummarizeChart },
    };

    static_assert(
        std::size(Rows) == engine::enumCount<ChatIntentType>(), "one row for every intent");
    static_assert(
        [] {
            for (std::size_t i = 0; i < std::size(Rows); ++i)
                if (static_cast<std::size_t>(Rows[i].intent) != i) return false;
            return true;
        }(),
        "the rows in the order of ChatIntentType");
    static_assert(
        [] {
            for (const IntentRow& row : Rows)
                if (row.chips.empty() || *row.canonicalQuestion == '\0') return false;
            return true;
        }(),
        "every intent offers chips and has a question that asks for it");

} // namespace

const IntentRow& intentRow(ChatIntentType intent)
{
    const auto index = static_cast<std::size_t>(intent);
    return index < std::size(Rows) ? Rows[index] : Rows[std::size(Rows) - 1];
}

std::span<const IntentRow> intentRows()
{
    return Rows;
}

} // namespace velari::assistant
