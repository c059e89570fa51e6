// The assistant end to end: every question the assistant offers, typed into
// the chat screen over the real engine with three saved kundlis, in each
// interpretation language, with and without a kundli. Each gets an answer of
// the intent it is offered for, never the failure text, never the same answer
// again from the first question it offers; and every button and chart under
// the answer opens a page.

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "assistant/chat_prompts.h"
#include "assistant/guru_chat_controller.h"
#include "assistant/intent_parser.h"
#include "engine/text/bilingual_text.h"
#include "screens/drawing/chart_view.h"
#include "screens/guru/chat_message_list.h"
#include "screens/guru/guru_chat_screen.h"
#include "screens/guru/guru_reply_cards.h"
#include "screens/kit/controls/snackbar.h"
#include "tests/app/sample_profiles.h"
#include "tests/assistant/offered_tables.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace velari::screens {
namespace {

    using app::InterpretationLanguage;
    using I = app::ChatIntentType;

    // Starts from the shared sample profile, so a field not overwritten here keeps the sample's
    // value. Only the birth moment, the coordinates and the place label differ from it.
    app::KundliProfile kundli(const std::string& id, const std::string& name,
        engine::CivilDateTime birth, double latitude, double longitude, const std::string& place,
        int createdHour)
    {
        app::KundliProfile profile = app::testing::sampleProfile(id, name, createdHour);
        profile.birthDateTime = birth;
        profile.latitude = latitude;
        profile.longitude = longitude;
        profile.placeLabel = place;
        return profile;
    }

    // One parameter set of the suite: the interpretation language, and whether the three profiles
    // are saved before the screen is built.
    struct Run {
        InterpretationLanguage language;
        bool withKundli;
    };

    // GoogleTest needs parameter names that are unique and made of letters, digits or underscores.
    // Hindi with withKundli false gives "HindiWithoutKundli"; a language that is neither en nor hi
    // falls through to "Bilingual".
    std::string runName(const ::testing::TestParamInfo<Run>& info)
    {
        const char* language = info.param.language == InterpretationLanguage::en ? "English"
            : info.param.language == InterpretationLanguage::hi                  ? "Hindi"
                                                                                 : "Bilingual";
        return std::string(language) + (info.param.withKundli ? "WithKundli" : "WithoutKundli");
    }

    // Members are built in the order they are declared and destroyed in reverse. The services take
    // the controller, the engine and the router, and the chat takes the engine and the worker, so
    // those must stay declared above their users.
    class GuruAcceptance : public ::testing::TestWithParam<Run> {
    protected:
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());
        testing::FakeRouter router;
        app::JyotishService& engine = test::sharedTestAssetsService();
        test::TestScreenServices services { *app, engine, router };
        app::EngineExecutor worker;
        // The clock stands still at 10 March 2026, 06:00 UTC, so questions about today or this
        // month give the same answers on any day the test runs.
        assistant::GuruChatController chat { engine, worker,
            app::Clock([] {
                return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
            }),
            velari::test::testPlaceZones() };
        // Works out the intent a question should get, apart from the chat's own parsing. Its clock
        // is fixed at the same instant as the chat's; with different clocks the two could read a
        // relative date differently.
        const assistant::GuruIntentParser parser { app::Clock([] {
            return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
        }) };
        std::unique_ptr<GuruChatScreen> screen;

        // The order matters: profiles and language go into the controller first, the chat then
        // reads them in syncChatWithAppState, and the screen is built last over a chat that
        // already has its state.
        GuruAcceptance()
        {
            if (GetParam().withKundli) {
                app->saveProfile(kundli("asha", "Asha Verma", { 1990, 5, 17, 6, 30, 15, 0 },
                    28.6139, 77.209, "New Delhi", 12));
                app->saveProfile(kundli("ravi", "Ravi Kumar", { 1985, 11, 2, 22, 15, 0, 0 }, 19.076,
                    72.8777, "Mumbai", 11));
                app->saveProfile(kundli("meera", "Meera Iyer", { 2001, 2, 28, 13, 5, 0, 0 },
                    22.5726, 88.3639, "Kolkata", 10));
            }
            app::AppSettings settings = app->settings();
            settings.interpretationLanguage = GetParam().language;
            app->setDisplaySettings(settings);
            chat.syncChatWithAppState(*app);
            screen = std::make_unique<GuruChatScreen>(services, chat);
            testing::showAtWidth(screen.get(), 1000, 760);
            settle();
        }
        // The screen goes first, and what it left in the queues is drained while the chat, the
        // worker and the services still exist; the members are destroyed after this body.
        ~GuruAcceptance() override
        {
            screen.reset();
            settle();
        }

        // Work runs on two executors, the fixture's own worker and the shared instance. Both are
        // drained, and the last round of events delivers what the shared one posted back to this
        // thread.
        void settle()
        {
            test::settle(worker, 3);
            app::EngineExecutor::instance().waitForIdle();
            testing::processEvents();
        }

        // Sends through the screen and returns the reply.
        assistant::ChatMessage ask(const std::string& question)
        {
            screen->sendFromInput(QString::fromStdString(question));
            // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns without a value
            // and so needs a void function. After a timeout the last message is still returned,
            // and the caller's pending check reports it.
            EXPECT_TRUE(test::waitUntil([this] { return !chat.busy(); })) << question;
            settle();
            return chat.messages().back();
        }

        // Gives a null QString when nothing is showing. Qt compares that equal to "", which is how
        // the callers test for no message.
        [[nodiscard]] QString snackbar() const
        {
            SnackbarHost* host = SnackbarHost::of(screen.get());
            return host->isShowing() ? host->message() : QString();
        }

        // Something opened: a route, or a hand-off the shell follows.
        [[nodiscard]] bool opened(std::size_t routesBefore) const
        {
            // Routes are judged by growth, so the caller takes the count before the press. The
            // hand-offs are judged by being set at all, so one left from an earlier press would
            // count as a success unless clearHandOffs ran first.
            return router.routes.size() > routesBefore || app->pendingMatchPartnerA()
                || app->pendingPanchangTab() || app->pendingPrashnaQuestion();
        }

        void clearHandOffs()
        {
            app->clearPendingMatch();
            app->clearPendingPanchangTab();
            app->clearPendingPrashnaQuestion();
        }

        // Presses every button and taps every chart under the reply.
        void pressEverything(const assistant::ChatMessage& reply, const std::string& question)
        {
            GuruReplyExtras* extras = screen->replyExtras(reply.id);
            // A reply without extras must have no widget for them either. The null check on the
            // other path is fatal, but it leaves this helper alone, and the caller goes on with
            // the next question.
            if (!GuruReplyExtras::hasExtras(reply)) {
                EXPECT_EQ(extras, nullptr) << question;
                return;
            }
            ASSERT_NE(extras, nullptr) << question;
            // A local copy of the link buttons, so the calculator buttons can be appended and one
            // loop presses both kinds.
            std::vector<QPushButton*> buttons = extras->linkButtons();
            buttons.insert(buttons.end(), extras->calculatorButtons().begin(),
                extras->calculatorButtons().end());
            for (QPushButton* button : buttons) {
                clearHandOffs();
                // A message still showing from the previous button would otherwise fail the check
                // on this one.
                SnackbarHost::of(screen.get())->dismiss();
                const std::size_t before = router.routes.size();
                button->click();
                settle();
                EXPECT_TRUE(opened(before))
                    << "\"" << question << "\": " << button->text().toStdString()
                    << " opened nothing";
                // Opening a page is not enough: a press that also leaves a message, such as an
                // error, fails too.
                EXPECT_EQ(snackbar(), "") << question << ": " << button->text().toStdString();
            }
            for (MiniChartCard* card : extras->findChildren<MiniChartCard*>()) {
                clearHandOffs();
                const std::size_t before = router.routes.size();
                // QTest sends the click to the widget it is given, so the view's parent is named
                // as the target and hit at its centre.
                QWidget* chart = card->chartView()->parentWidget();
                QTest::mouseClick(chart, Qt::LeftButton, {}, chart->rect().center());
                settle();
                // A chart card needs the kundli, except a Prashna chart.
                if (GetParam().withKundli) {
                    EXPECT_TRUE(opened(before)) << "\"" << question << "\": a chart card";
                }
            }
            // Leaves no hand-off behind for the next question of the run.
            clearHandOffs();
        }
    };

    TEST_P(GuruAcceptance, EveryOfferedQuestionIsAnsweredAndEveryButtonOpensAPage)
    {
        const engine::InterpretationLocale locale = app->interpretationLocale();
        // Built in the run's own locale, as is the chart prompt below, since both are compared
        // with the reply as whole strings.
        const std::string failure = engine::bilingual(
            "Something went wrong. Please try again.", "कुछ गलत हुआ। कृपया पुनः प्रयास करें।", locale);
        const std::string chartPrompt = assistant::chartRequiredPrompt(locale);
        std::vector<std::string> questions;
        // Several tables may offer the same text. The set drops the repeats, while the vector
        // keeps the order in which the texts were first met.
        std::set<std::string> seen;
        for (const auto& item : assistant::test::offeredTexts())
            if (seen.insert(item.text).second) questions.push_back(item.text);
        // The starter questions of the screen's own language.
        for (const auto& group : assistant::starterPromptSet(
                 GetParam().withKundli, GetParam().language != InterpretationLanguage::en))
            for (const std::string& question : group.questions)
                if (seen.insert(question).second) questions.push_back(question);
        // With empty tables the loop below would pass without checking anything.
        ASSERT_GT(questions.size(), 40u);
        std::size_t buttons = 0;
        for (const std::string& question : questions) {
            if (assistant::isQuickActionText(question)) continue;
            // Each question starts a fresh conversation, because the expected intent is parsed
            // from the question alone, with no earlier turn to lean on.
            chat.clearChat();
            const I expected = parser.parse(question).best.type;
            const assistant::ChatMessage reply = ask(question);
            ASSERT_FALSE(reply.isUser) << question;
            EXPECT_FALSE(reply.pending) << question;
            EXPECT_NE(reply.text, failure) << "\"" << question << "\"";
            EXPECT_FALSE(reply.text.empty()) << question;
            // A question parsed as followUp takes its meaning from the conversation, so the intent
            // the chat settles on is not compared for it.
            if (expected != I::followUp) {
                ASSERT_TRUE(chat.lastIntent()) << question;
                EXPECT_EQ(chat.lastIntent()->type, expected) << "\"" << question << "\"";
            }
            // With a kundli no question is turned away for want of one.
            if (GetParam().withKundli) {
                EXPECT_NE(reply.text, chartPrompt) << question;
            } else if (assistant::requiresChart(expected)) {
                // Without a kundli, an intent that needs a chart must get exactly the prompt for
                // one. Other intents are free to answer in their own words here.
                EXPECT_EQ(reply.text, chartPrompt) << question;
            }
            EXPECT_EQ(reply.kundliId.has_value(), GetParam().withKundli) << question;
            // Counts replies that have extras, one for each reply however many buttons it shows.
            buttons += GuruReplyExtras::hasExtras(reply) ? 1 : 0;
            pressEverything(reply, question);

            // No loop: the first question it offers answers otherwise.
            const std::vector<std::string> offers = chat.followUps();
            for (const std::string& offer : offers)
                EXPECT_NE(offer, question) << "\"" << question << "\" offers itself";
            // The offers were copied above because asking replaces the chat's own list. The chat
            // is not cleared here, so the offered question is asked within the conversation that
            // offered it.
            if (!offers.empty() && !assistant::isQuickActionText(offers.front())) {
                const assistant::ChatMessage next = ask(offers.front());
                EXPECT_NE(next.text, failure) << "\"" << offers.front() << "\"";
                EXPECT_NE(next.text, reply.text) << "\"" << question << "\" offers \""
                                                 << offers.front() << "\", which answers alike";
            }
        }
        // The run reached the buttons at all.
        if (GetParam().withKundli) {
            // Guards against a run where replies carry no extras and pressEverything returns early
            // each time.
            EXPECT_GT(buttons, 20u);
        }
    }

    // Three languages, each with and without saved profiles, make six runs of the test.
    INSTANTIATE_TEST_SUITE_P(ThreeLanguagesWithAndWithoutKundli, GuruAcceptance,
        ::testing::Values(Run { InterpretationLanguage::en, true },
            Run { InterpretationLanguage::en, false }, Run { InterpretationLanguage::hi, true },
            Run { InterpretationLanguage::hi, false },
            Run { InterpretationLanguage::bilingual, true },
            Run { InterpretationLanguage::bilingual, false }),
        runName);

} // namespace
} // namespace velari::screens
