/*
 * Sends each offered question through a real chat controller, then each question offered in the
 * reply, and fails when an offer leads back to the reply it came from. The whole run is done
 * twice, with two saved kundlis and with none. Clock, place zones and chart source are fixed by
 * the fixture, so replies do not depend on the day of the run. The chat is cleared before each
 * exchange, since earlier messages are context for later ones.
 */
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "assistant/intent_parser.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/offered_tables.h"
#include "tests/support/event_loop.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velari::assistant {
namespace {

    using I = ChatIntentType;

    // Holds copies of everything, so a first answer can still be compared after the chat it came
    // from has been cleared.
    struct Answer {
        IntentMatch match; // what the question was read as
        ChatIntentType intent;
        std::string text;
        std::optional<DatePromptKind> prompt;
        std::vector<std::string> offers; // chips, did-you-mean and partner choices
        // Offers are left out of the comparison: the same text with different chips still counts
        // as the same reply.
        friend bool sameReply(const Answer& a, const Answer& b)
        {
            // While an answer is a stand-in, two questions that choose
            // different answers (another partner) read alike.
            return a.intent == b.intent && a.match.slotMap == b.match.slotMap && a.text == b.text
                && a.prompt == b.prompt;
        }
    };

    // Each offered question sent through the chat, with and without a
    // kundli, and each question its reply offers sent after it.
    class LoopTest : public ::testing::TestWithParam<bool> {
    protected:
        // Members are built in this order and destroyed in reverse: the folder must exist before
        // the controller that stores into it, and the worker must outlive the chat that uses it.
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = velari::test::temporaryController(folder.path());
        app::EngineExecutor worker;
        GuruChatController chat { app::JyotishService::instance(), worker,
            app::Clock([] {
                return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
            }),
            velari::test::testPlaceZones() };
        const GuruIntentParser parser;

        LoopTest()
        {
            // Hands back a context with just the profile filled in, whatever preferences, language
            // or instant are asked for.
            chat.setChartSource([](const app::KundliProfile& profile, const app::ChartPreferences&,
                                    engine::InterpretationLocale, engine::Instant) {
                GuruChartContext context;
                context.profile = profile;
                return context;
            });
            if (GetParam()) {
                app->saveProfile(app::testing::sampleProfile("me", "Asha"));
                app->saveProfile(app::testing::sampleProfile("p1", "Priya"));
            }
            // Comes after the saves, so that the state passed to the chat already holds both
            // profiles.
            chat.syncChatWithAppState(*app);
        }

        Answer ask(const std::string& question)
        {
            chat.send(question);
            velari::test::settle(worker, 3);
            // Were work still pending, the last message read below might not be the finished
            // reply.
            EXPECT_FALSE(chat.busy());
            const ChatMessage& reply = chat.messages().back();
            // Parsed apart from the chat and without its history, so a follow-up is recorded as a
            // follow-up and not as the subject it continues.
            const IntentMatch match = parser.parse(question).best;
            Answer answer { match, match.type, reply.text, reply.datePrompt, chat.followUps() };
            for (const auto* list : { &chat.didYouMean(), &chat.partnerChoices() })
                answer.offers.insert(answer.offers.end(), list->begin(), list->end());
            return answer;
        }
    };

    TEST_P(LoopTest, NoOfferBringsBackTheSameReplyAndNoChartlessQuestionIsTurnedAway)
    {
        const std::string prompt = chartRequiredPrompt(engine::InterpretationLocale::en);
        for (const test::OfferedText& item : test::offeredTexts()) {
            if (isQuickActionText(item.text)) continue;
            const ChatIntentType intent = parser.parse(item.text).best.type;
            chat.clearChat();
            const Answer first = ask(item.text);
            if (intent != I::followUp && !requiresChart(intent)) {
                EXPECT_NE(first.text, prompt) << "\"" << item.text << "\"";
            }
            for (const std::string& offer : first.offers) {
                if (isQuickActionText(offer)) continue;
                // Rebuilds the same starting point for each offer. With three chips, the third is
                // asked right after the original question, not after the first two chips.
                chat.clearChat();
                (void)ask(item.text);
                const Answer next = ask(offer);
                EXPECT_FALSE(sameReply(first, next))
                    << "\"" << item.text << "\" offers \"" << offer << "\", which answers alike";
            }
        }
    }

    INSTANTIATE_TEST_SUITE_P(WithAndWithoutKundli, LoopTest, ::testing::Bool(),
        [](const auto& info) { return info.param ? "WithKundli" : "WithoutKundli"; });

} // namespace
} // namespace velari::assistant
