// Questions as people type them, in English, Devanagari and romanised Hindi:
// each reaches its own intent with the slots its answer reads.

#include "assistant/intent_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;
    using Slots = std::vector<std::pair<std::string, std::string>>;

    // Monday 15 June 2026, 12:00 UTC: Friday is the 19th, the weekend's
    // Saturday the 20th.
    const engine::Instant MondayNoon = engine::instantFromCivilUtc({ 2026, 6, 15, 12, 0, 0, 0 });

    // One row of a table. It states a minimum: a slot found by the parser but listed in neither
    // vector does not fail the row, so a slot that must stay away has to be named in absent. The
    // default for absent lets a row end after its expected slots.
    struct Phrasing {
        const char* question;
        ChatIntentType intent;
        Slots expected; // each must be found with this value
        std::vector<std::string> absent = {}; // slots that must not be found
    };

    // Every table of this suite is checked here, so a rule added to this loop applies to all
    // scripts at once. The checks are EXPECT and not ASSERT: a row that fails does not hide the
    // rows after it.
    void expectPhrasings(const std::vector<Phrasing>& table)
    {
        // The clock stands still at MondayNoon, so "tomorrow" and "next Friday" resolve to the
        // same dates on whatever day the tests run. One parser serves the whole table.
        const GuruIntentParser parser(app::Clock::fixedAt(MondayNoon));
        for (const Phrasing& row : table) {
            // All rows fail at the same few source lines, so the question has to be carried into
            // the failure message to tell them apart.
            SCOPED_TRACE(row.question);
            // Only the winning match is looked at. Its score and the candidates it beat are not
            // checked here.
            const IntentMatch match = parser.parse(row.question).best;
            // Comparing through enumName makes a failure print names instead of raw enum values.
            EXPECT_EQ(app::enumName(match.type), app::enumName(row.intent));
            // A slot that is missing compares as "(none)", a value no row expects, so it fails as
            // a plain mismatch. The slot's name is streamed because the message would otherwise
            // show two values without saying which slot they belong to.
            for (const auto& [name, value] : row.expected)
                EXPECT_EQ(match.slot(name).value_or("(none)"), value) << name;
            for (const std::string& name : row.absent)
                EXPECT_FALSE(match.hasSlot(name)) << name;
        }
    }

    // Slot values are text and are compared as text: the month is "6", and "06" would fail. The
    // day is the 15th of MondayNoon plus one, so moving that instant means changing all three date
    // constants.
    const Slots Tomorrow { { "day", "16" }, { "month", "6" }, { "year", "2026" } };
    // "Next Friday" said on Monday the 15th is the coming one, four days on, and not the 26th of
    // the week after.
    const Slots Friday { { "day", "19" }, { "month", "6" }, { "year", "2026" } };
    // A weekend is expected as a single date, its Saturday, five days after MondayNoon. Sunday the
    // 21st appears in no slot.
    const Slots Weekend { { "day", "20" }, { "month", "6" }, { "year", "2026" } };

    TEST(Phrasings, EverydayEnglish)
    {
        // Numeric dates are read day first: 5/3/2026 gives day 5 and month 3. 31/2/2026 does not
        // exist, so the row keeps its intent but must carry none of the three date slots, rather
        // than a date rolled over into March.
        expectPhrasings({
            { "How is my career?", I::lifeAreaOutlook, { { "lifeArea", "career" } } },
            { "How is my marriage?", I::lifeAreaOutlook, { { "lifeArea", "marriage" } } },
            { "Current transits", I::myTransits, {} },
            { "Best dates for marriage", I::marriageTiming, {}, { "event" } },
            { "Do I have guru chandal dosha?", I::myDoshas, { { "dosha", "guru_chandal" } } },
            { "Remedies for Saturn", I::myRemedies, { { "planet", "saturn" } } },
            { "What does tomorrow look like for me?", I::myDateForecast, Tomorrow },
            { "How will this weekend be for me?", I::myDateForecast, Weekend },
            { "is next Friday good for signing a contract", I::todayMuhurta, Friday },
            { "Forecast for 5/3/2026", I::myDateForecast,
                { { "day", "5" }, { "month", "3" }, { "year", "2026" } } },
            { "Forecast for 31/2/2026", I::myDateForecast, {}, { "day", "month", "year" } },
            { "When will I get married?", I::marriageTiming, { { "event", "marriage" } } },
            { "When will I get a job?", I::marriageTiming, { { "event", "career" } } },
            { "When will I have a child?", I::marriageTiming, { { "event", "children" } } },
            { "When will I buy a house?", I::marriageTiming, { { "event", "house" } } },
            { "Prashna: when will I get married?", I::prashnaQuestion, {} },
            { "Should I travel tomorrow?", I::prashnaQuestion, {} },
            { "What is dasha?", I::explainTerm, { { "term", "dasha" } } },
            { "What is mahadasha?", I::explainTerm, { { "term", "mahadasha" } } },
            { "What is tithi?", I::explainTerm, { { "term", "tithi" } } },
            { "What is karana?", I::explainTerm, { { "term", "karana" } } },
            { "What is nakshatra?", I::explainTerm, { { "term", "nakshatra" } } },
            { "What is navamsa?", I::explainTerm, { { "term", "navamsa" } } },
            { "Rahu kaal today", I::todayMuhurta, {} },
            { "When is my marriage muhurta?", I::marriageTiming, {}, { "event" } },
        });
    }

    // Planets, doshas, yogas, events and life areas come back as the same Latin keys as in the
    // English table, but the term slot keeps the script it was typed in: "दशा क्या है" gives
    // "दशा", not "dasha".
    TEST(Phrasings, Devanagari)
    {
        // The word for Friday, शुक्रवार, begins with the name of Venus, शुक्र. The last row
        // therefore forbids a planet slot, while "शुक्र कमजोर है क्या" must still find venus.
        // Compounds such as राजयोग and राहुकाल are listed both joined and with a blank, and both
        // spellings must give the same result.
        expectPhrasings({
            { "मेरी कुंडली में राजयोग है?", I::myYogas, { { "yoga", "raj_yoga" } } },
            { "मेरी कुंडली में राज योग है?", I::myYogas, { { "yoga", "raj_yoga" } } },
            { "आज चौघड़िया", I::todayMuhurta, {} },
            { "मेरा चंद्र राशि", I::planetPlacement, { { "planet", "moon" } } },
            { "शुक्र कमजोर है क्या", I::myPlanetStrength, { { "planet", "venus" } } },
            { "आज राहु काल कब है", I::todayMuhurta, {} },
            { "आज राहुकाल कब है", I::todayMuhurta, {} },
            { "क्या मैं मांगलिक हूँ?", I::myDoshas, { { "dosha", "manglik" } } },
            { "क्या मुझे मांगलिक दोष है?", I::myDoshas, { { "dosha", "manglik" } } },
            { "मेरा नक्षत्र क्या है", I::myNakshatra, {} },
            { "मेरी महादशा कौन सी चल रही है", I::myRunningDasha, {} },
            { "आज का पंचांग", I::myPanchang, {} },
            { "अगली पूर्णिमा कब है", I::myFestival, {} },
            { "क्या आज गृह प्रवेश के लिए शुभ है", I::todayMuhurta, {} },
            { "मेरी कुंडली का सार", I::myChartSummary, {} },
            { "मेरी साढ़े साती कब खत्म होगी", I::mySadeSatiTimeline, {} },
            { "शनि के उपाय", I::myRemedies, { { "planet", "saturn" } } },
            { "मेरे लिए कल कैसा रहेगा", I::myDateForecast, Tomorrow },
            { "मेरा करियर कैसा रहेगा", I::lifeAreaOutlook, { { "lifeArea", "career" } } },
            { "मेरी शादी कब होगी", I::marriageTiming, { { "event", "marriage" } } },
            { "दशा क्या है", I::explainTerm, { { "term", "दशा" } } },
            { "तिथि क्या है", I::explainTerm, { { "term", "तिथि" } } },
            { "मेरा गोचर", I::myTransits, {} },
            { "मंगल दोष के उपाय", I::doshaRemedy, { { "dosha", "manglik" } } },
            { "अगले शुक्रवार को गृह प्रवेश शुभ है?", I::todayMuhurta, Friday, { "planet" } },
        });
    }

    // The word "kal" has two readings here. In "kal ka din kaisa rahega" it means tomorrow and
    // must give the 16th; in "aaj rahu kal kab hai" it is a spelling of kaal, so a day slot there
    // would mean that the question about today was answered for tomorrow.
    TEST(Phrasings, RomanisedHindi)
    {
        // As in Devanagari, "shukravar" holds "shukra" and must not set a planet. A remedy
        // question splits by what it names: "shani ke upay" goes to myRemedies with a planet,
        // "manglik dosh ke upay" to doshaRemedy with a dosha.
        expectPhrasings({
            { "mera dasha kaunsa chal raha hai", I::myRunningDasha, {} },
            { "agli purnima kab hai", I::myFestival, {} },
            { "kya aaj griha pravesh ke liye shubh hai", I::todayMuhurta, {} },
            { "meri kundli ka saar", I::myChartSummary, {} },
            { "aaj ka panchang", I::myPanchang, {} },
            { "aaj rahu kaal kab hai", I::todayMuhurta, {}, { "day" } },
            { "aaj rahu kal kab hai", I::todayMuhurta, {}, { "day" } },
            { "kya main manglik hoon", I::myDoshas, { { "dosha", "manglik" } } },
            { "meri shaadi kab hogi", I::marriageTiming, { { "event", "marriage" } } },
            { "naukri kab milegi", I::marriageTiming, { { "event", "career" } } },
            { "mera nakshatra kya hai", I::myNakshatra, {} },
            { "shani ke upay", I::myRemedies, { { "planet", "saturn" } } },
            { "kal ka din kaisa rahega", I::myDateForecast, Tomorrow },
            { "mera career kaisa rahega", I::lifeAreaOutlook, { { "lifeArea", "career" } } },
            { "meri sade sati kab khatam hogi", I::mySadeSatiTimeline, {} },
            { "shukra kamzor hai kya", I::myPlanetStrength, { { "planet", "venus" } } },
            { "mere yog kaun se hain", I::myYogas, {} },
            { "kya mujhe kaal sarp dosh hai", I::myDoshas, { { "dosha", "kaal_sarp" } } },
            { "dasha kya hai", I::explainTerm, { { "term", "dasha" } } },
            { "mera gochar", I::myTransits, {} },
            { "aaj ka rashifal", I::todayGuidance, {} },
            { "navamsa kya hai", I::explainTerm, { { "term", "navamsa" } } },
            { "meri kundli me raj yog hai kya", I::myYogas, { { "yoga", "raj_yoga" } } },
            { "manglik dosh ke upay", I::doshaRemedy, { { "dosha", "manglik" } } },
            { "agle shukravar ko griha pravesh shubh hai", I::todayMuhurta, Friday, { "planet" } },
        });
    }

} // namespace
// Typed as people type: letters wrong, missing, extra or swapped,
// apostrophes left out, fillers and shorthands.
TEST(Phrasings, TyposFillersAndShorthands)
{
    // Slots must hold the corrected word and not the typed one: "nakshtra" gives the term
    // "nakshatra". Fillers must not leak into a slot either, so "with priya plz" gives exactly
    // "priya". Both spellings of "what's today's" must leave the day slot unset.
    expectPhrasings({
        { "my compatibilty with priya plz", I::compatibilityCheck, { { "partnerHint", "priya" } } },
        { "When will I get marrige?", I::marriageTiming, { { "event", "marriage" } } },
        { "when will i get marrid", I::marriageTiming, { { "event", "marriage" } } },
        { "when will i get a naukry", I::marriageTiming, { { "event", "career" } } },
        { "how is my carreer", I::lifeAreaOutlook, { { "lifeArea", "career" } } },
        { "whats todays panchang", I::myPanchang, {}, { "day" } },
        { "what's today's panchang?", I::myPanchang, {}, { "day" } },
        { "can u just tell me my dasha asap", I::myRunningDasha, {} },
        { "rahu kaal tmrw pls", I::todayMuhurta, Tomorrow },
        { "What is nakshtra?", I::explainTerm, { { "term", "nakshatra" } } },
        { "kindly show my navamsha chart", I::myDivisional, { { "varga", "d9" } } },
        { "remedis for saturn plz", I::myRemedies, { { "planet", "saturn" } } },
        { "मेरी कुंडली के उपाय बताओ जी", I::myRemedies, {} },
        { "bhai meri shaadi kab hogi", I::marriageTiming, { { "event", "marriage" } } },
        { "mera nakshtra kya hai ji", I::myNakshatra, {} },
        { "Is there any dosha in my chart?", I::myDoshas, {} },
    });
}

// The tables above compare intents and slots only, so a tolerance for typing errors that rated a
// guess as high as an exact word would pass them all. This test pins the order of the scores.
TEST(Phrasings, AMisspeltWordScoresBelowTheWordTypedRight)
{
    const GuruIntentParser parser(app::Clock::fixedAt(MondayNoon));
    const IntentMatch right = parser.parse("When will I get married?").best;
    const IntentMatch misspelt = parser.parse("When will I get marrid?").best;
    // The two scores can only be compared fairly when both questions land on the same intent.
    EXPECT_EQ(misspelt.type, right.type);
    // Strictly less: a tie fails as well.
    EXPECT_LT(misspelt.score, right.score);
}

// Matching, numerology, the Moon sign, spans and Varshaphal in the words
// of each script; a term asked about in Hindi; remedies before strength.
TEST(Phrasings, EverydayWordsInThreeScripts)
{
    // A partner's name is found on either side of its marker, before "ke saath" and after "with",
    // and is lowered in Latin script: "Reena Verma" gives "reena verma". "Remedy for weak Saturn"
    // holds a word of the strength questions, yet must reach the remedies. "sade sati kya hoti
    // hai" is explained through the dosha slot, not the term slot. "aaj ka din kaisa rahega" goes
    // to todayGuidance, although the same sentence with "kal" is a date forecast.
    expectPhrasings({
        { "kundli milao priya ke saath", I::compatibilityCheck, { { "partnerHint", "priya" } } },
        { "Reena Verma ke saath gun milan", I::compatibilityCheck,
            { { "partnerHint", "reena verma" } } },
        { "रीना वर्मा के साथ कुंडली मिलाओ", I::compatibilityCheck, { { "partnerHint", "रीना वर्मा" } } },
        { "Match my kundli with Karan", I::compatibilityCheck, { { "partnerHint", "karan" } } },
        { "ank jyotish", I::myNumerology, {} },
        { "mera namank kya hai", I::myNumerology, {} },
        { "मेरा अंक ज्योतिष", I::myNumerology, {} },
        { "मेरा मूलांक क्या है", I::myNumerology, {} },
        { "What is my moon sign?", I::planetPlacement, { { "planet", "moon" } } },
        { "meri chandra rashi kya hai", I::planetPlacement, { { "planet", "moon" } } },
        { "meri janam rashi", I::planetPlacement, { { "planet", "moon" } } },
        { "मेरी चंद्र राशि क्या है", I::planetPlacement, { { "planet", "moon" } } },
        { "agle hafte kaisa rahega", I::weeklyGuidance, {} },
        { "अगले हफ्ते मेरे लिए कैसा रहेगा", I::weeklyGuidance, {} },
        { "is mahine kaisa rahega", I::myMonthlyForecast, {} },
        { "इस महीने कैसा रहेगा", I::myMonthlyForecast, {} },
        { "is saal kaisa rahega", I::myYearlyForecast, {} },
        { "इस साल कैसा रहेगा", I::myYearlyForecast, {} },
        { "varshfal", I::myVarshaphal, {} },
        { "mera varshphal", I::myVarshaphal, {} },
        { "मेरा वर्षफल", I::myVarshaphal, {} },
        { "nakshatra kya hota hai", I::explainTerm, { { "term", "nakshatra" } } },
        { "तिथि क्या होती है", I::explainTerm, { { "term", "तिथि" } } },
        { "sade sati kya hoti hai", I::explainTerm, { { "dosha", "sade_sati" } } },
        { "Remedy for weak Saturn", I::myRemedies, { { "planet", "saturn" } } },
        { "kamzor mangal ka upay", I::myRemedies, { { "planet", "mars" } } },
        { "कमजोर शनि के उपाय", I::myRemedies, { { "planet", "saturn" } } },
        { "Which limb is it today?", I::myPanchang, {} },
        { "आज का दिन कैसा रहेगा", I::todayGuidance, {} },
        { "aaj ka din kaisa rahega", I::todayGuidance, {} },
    });
}

} // namespace velari::assistant
