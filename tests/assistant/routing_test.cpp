/*
 * Sends the questions the assistant itself offers back through the intent parser and checks that
 * each lands on the intent it is offered for. The first test walks the tables of offered texts and
 * looks each one up in a map of expectations keyed by the exact wording. The second takes the
 * partner choices from a dispatched reply, parses them and resolves the names to profile ids. The
 * wording of an offer and what the parser understands therefore have to change together.
 */
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "assistant/intent_parser.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/offered_tables.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <map>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    // What each offered question is offered for. A text of the tables that is
    // missing here fails the test, so every new offer gets its expectation.
    const std::map<std::string, I>& expectations()
    {
        // Built on the first call and shared by later ones. Keys are matched to the letter,
        // punctuation included, so "Explain lagna" and "Explain lagna." need an entry each. A text
        // entered twice would silently keep just one of its intents.
        static const std::map<std::string, I> table {
            { "When does my dasha change?", I::myDashaTimeline },
            { "Tell me more about my dasha", I::followUp },
            { "Remind me when dasha changes", I::fallback }, // quick action
            { "How is my day today?", I::todayGuidance },
            { "What is my current dasha?", I::myRunningDasha },
            { "How is this year for me?", I::myYearlyForecast },
            { "Career outlook for my chart", I::lifeAreaOutlook },
            { "Remedy for manglik dosha", I::doshaRemedy },
            { "Tell me more about first dosha", I::followUp },
            { "Yogas in my chart", I::myYogas },
            { "Do I have any doshas?", I::myDoshas },
            { "Summarize my chart", I::myChartSummary },
            { "Mark today's remedy done", I::fallback }, // quick action
            { "Remind me for remedies daily", I::fallback }, // quick action
            { "Remedies for my chart", I::myRemedies },
            { "Where is my Moon?", I::planetPlacement },
            { "Current transits for me", I::myTransits },
            { "How is my week?", I::weeklyGuidance },
            { "How is this month for me?", I::myMonthlyForecast },
            { "Alert me when Saturn changes sign", I::fallback }, // quick action
            { "Marriage muhurta dates", I::marriageTiming },
            { "Match compatibility with partner", I::compatibilityCheck },
            { "Explain numerology", I::explainTerm },
            { "When does Sade Sati end?", I::mySadeSatiTimeline },
            { "Weak planets in my chart", I::myPlanetStrength },
            { "Festivals this month", I::myFestival },
            { "Rahu Kaal today", I::todayMuhurta },
            { "Remind me before Ekadashi", I::fallback }, // quick action
            { "Today's panchang", I::myPanchang },
            { "Am I in Sade Sati?", I::mySadeSati },
            { "My varshaphal year", I::myVarshaphal },
            { "My navamsa lagna", I::myDivisional },
            { "My gana and yoni", I::myAvakhada },
            { "KP sub-lord of 7th cusp", I::myKpQuery },
            { "What is manglik dosha?", I::explainTerm },
            { "How to read a kundli?", I::guideTopic },
            { "Explain lagna", I::explainTerm },
            { "What is nakshatra?", I::explainTerm },
            { "Which gemstone for me?", I::myGemstones },
            { "When does Saturn change house?", I::myTransitTimeline },
            { "Should I travel tomorrow?", I::prashnaQuestion },
            { "Yogini dasha", I::myYoginiDasha },
            { "My atmakaraka", I::myJaimini },
            { "Best muhurta this week", I::myMuhurtaScan },
            { "My SAV score", I::myAshtakvarga },
            { "Explain lagna.", I::explainTerm },
            { "What is lagna?", I::explainTerm },
            { "Explain dasha.", I::explainTerm },
            { "How to read dasha?", I::guideTopic },
            { "What is ayanamsa?", I::explainTerm },
            { "How is tomorrow for me?", I::myDateForecast },
            { "D10 for career", I::myDivisional },
            { "My numerology", I::myNumerology },
            { "What is Vimshottari dasha?", I::explainTerm },
            { "What is Shadbala?", I::explainTerm },
            { "Remedy for kaal sarp dosha", I::doshaRemedy },
            { "Should I accept this offer?", I::prashnaQuestion },
        };
        return table;
    }

    TEST(Routing, EveryOfferedQuestionReachesTheIntentItIsOfferedFor)
    {
        const GuruIntentParser parser;
        const auto offered = test::offeredTexts();
        // A floor on the number of texts: with an empty table the loop below would check nothing
        // and still pass.
        EXPECT_GT(offered.size(), 40u);
        for (const test::OfferedText& item : offered) {
            const auto expected = expectations().find(item.text);
            if (expected == expectations().end()) {
                // Records the failure and moves on, so a single run names all the texts that lack
                // an entry. The continue is needed because expected is the end iterator here and
                // must not be read below.
                ADD_FAILURE() << "no expectation for the " << item.source << " \"" << item.text
                              << "\"";
                continue;
            }
            // Quick actions are skipped only after the lookup, so they still need an entry, but
            // the fallback intent written there is not compared with anything.
            if (isQuickActionText(item.text)) continue;
            EXPECT_EQ(parser.parse(item.text).best.type, expected->second)
                << item.source << " \"" << item.text << "\"";
        }
    }

    TEST(Routing, PartnerChoicesNameTheirKundli)
    {
        using app::testing::sampleProfile;
        // The names are chosen to be awkward: "Priya" is also the start of "Priya Sharma", and
        // "Dr. Amit" has a full stop inside it.
        const std::vector<app::KundliProfile> profiles { sampleProfile("me", "Asha"),
            sampleProfile("p1", "Priya"), sampleProfile("p2", "Priya Sharma"),
            sampleProfile("p3", "Dr. Amit") };
        GuruRequest request;
        request.services.engine = &app::JyotishService::instance(); // never started here
        request.services.zones = velari::test::testPlaceZones();
        request.match.type = I::marriageTiming;
        request.question = "Marriage muhurta dates";
        // The asker's own profile is both the kundli and the first entry of the profiles. The
        // choices expected below leave it out, so nobody is offered a match with themselves.
        request.kundli = profiles.front();
        request.profiles = profiles;
        // The question names no partner, so the reply offers one choice for each other profile, in
        // the order of the list.
        const GuruReply reply = GuruEngine {}.dispatch(request);
        // Stops the test when the choices differ, because the loop below reads them by the index
        // of ids.
        ASSERT_EQ(reply.partnerChoices,
            (std::vector<std::string> { "Marriage muhurta with Priya",
                "Marriage muhurta with Priya Sharma", "Marriage muhurta with Dr. Amit" }));
        const GuruIntentParser parser;
        // In the order of the choices above: the id at i belongs to the name in choice i.
        const std::vector<std::string> ids { "p1", "p2", "p3" };
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Two steps, as the parser sees only the text and knows no profiles. It finds the
            // intent and the partner's name, and resolvePartnerHint then turns that name into a
            // profile id in the "partner" slot.
            const IntentMatch match = parser.parse(reply.partnerChoices[i]).best;
            EXPECT_EQ(match.type, I::marriageTiming) << reply.partnerChoices[i];
            // "Marriage muhurta with Priya Sharma" must give p2. Settling for the first profile
            // whose name begins the hint would give p1 instead. "me" is passed as the asker's own
            // id.
            EXPECT_EQ(GuruChatController::resolvePartnerHint(match, profiles, std::string("me"))
                          .slot("partner"),
                ids[i])
                << reply.partnerChoices[i];
        }
    }

} // namespace
} // namespace velari::assistant
