/*
 * Checks where the links, chart cards and calculator buttons under a reply lead. Each test builds
 * a reply by hand or takes one from the chat, passes it to GuruChatActions, and reads the outcome
 * from three places: the fake router's routes, the controller's pending hand-offs and the snackbar
 * on the screen. Plain chart tabs open at once, while forecast and Lal Kitab pages open after a
 * computation on the shared executor, so those tests drain it before they look. The kundli is
 * taken from the reply and not from the chat's current selection.
 */
#include "screens/guru/guru_chat_actions.h"

#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "assistant/guru_chat_controller.h"
#include "engine/jyotish.h"
#include "screens/kit/controls/snackbar.h"
#include "screens/kit/navigation/analysis_pages.h"
#include "screens/kit/navigation/dasha_views.h"
#include "tests/app/sample_profiles.h"
#include "tests/screens/kit/widget_test_environment.h"
#include "tests/support/chart_fixture.h"
#include "tests/support/event_loop.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace velari::screens {
namespace {

    using app::DefaultChartTab;
    using app::GuruDeepLink;
    using app::testing::sampleProfile;
    using assistant::ChatMessage;
    using assistant::GuruChartCard;

    // An engine whose start fails: its ephemeris folder does not exist.
    std::unique_ptr<app::JyotishService> brokenEngine()
    {
        app::EphemerisFolders folders;
        folders.executableDir = "/nonexistent/velari-ephemeris";
        // The documents lookup throws, so it cannot stand in for the missing executable folder.
        // The engine is a separate object, which leaves the shared test engine as it is for the
        // other tests.
        folders.documentsDir
            = []() -> std::filesystem::path { throw std::runtime_error("no documents folder"); };
        return std::make_unique<app::JyotishService>(std::make_unique<engine::Jyotish>(), folders);
    }

    // The services and the actions are held by pointer so that a test can rebuild them over
    // another engine, or destroy them early. The screen is a bare QWidget, since the actions need
    // a widget to work on and not the real chat page.
    struct GuruChatActionsTest : ::testing::Test {
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = test::temporaryController(folder.path());
        testing::FakeRouter router;
        app::JyotishService* engine = &test::sharedTestAssetsService();
        std::unique_ptr<test::TestScreenServices> services;
        app::EngineExecutor worker;
        assistant::GuruChatController chat { *engine, worker,
            app::Clock([] {
                return engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
            }),
            velari::test::testPlaceZones() };
        std::unique_ptr<QWidget> screen = std::make_unique<QWidget>();
        std::unique_ptr<GuruChatActions> actions;

        GuruChatActionsTest()
        {
            app->saveProfile(sampleProfile("asha", "Asha", 12));
            app->saveProfile(sampleProfile("ravi", "Ravi", 11));
            app->saveProfile(sampleProfile("priya", "Priya", 10));
            // Replaces the chart computation with a context that holds just the profile, so the
            // chat can reply without casting a chart. The page computations started by the actions
            // do not pass through this source.
            chat.setChartSource([](const app::KundliProfile& profile, const app::ChartPreferences&,
                                    engine::InterpretationLocale, engine::Instant) {
                assistant::GuruChartContext context;
                context.profile = profile;
                return context;
            });
            // Comes after the profiles are saved and the chart source is set, so the chat takes
            // its state from a complete setup.
            chat.syncChatWithAppState(*app);
            useEngine(*engine);
            testing::showAtWidth(screen.get(), 600, 400);
        }
        // The shared executor outlives the test, so its remaining work is finished here, before
        // the members that work might use are destroyed.
        ~GuruChatActionsTest() override
        {
            app::EngineExecutor::instance().waitForIdle();
            test::settle(worker);
        }

        // The actions go first because they were built over the services that the next line
        // replaces. The chat keeps the engine it was constructed with; the new one reaches the
        // actions through the services.
        void useEngine(app::JyotishService& service)
        {
            actions.reset();
            services = std::make_unique<test::TestScreenServices>(*app, service, router);
            actions = std::make_unique<GuruChatActions>(*services, chat, *screen);
        }

        // A reply computed for the kundli with that id (none: without one).
        static ChatMessage replyFor(std::optional<std::string> kundliId)
        {
            // The message is made by hand and not sent through the chat, so its kundli can differ
            // from the chat's selection or be absent.
            ChatMessage message;
            message.id = "reply";
            message.text = "A reply";
            message.kundliId = std::move(kundliId);
            return message;
        }

        // Runs the chart computations dry and delivers their replies.
        void finishCharts()
        {
            // Waiting alone is not enough: the result comes back as an event on this thread, so a
            // page opens or a message appears only once events are processed.
            app::EngineExecutor::instance().waitForIdle();
            testing::processEvents();
        }

        [[nodiscard]] QString snackbar() const
        {
            SnackbarHost* host = SnackbarHost::of(screen.get());
            return host->isShowing() ? host->message() : QString();
        }
    };

    // These links need no computation, so the route is expected straight after the call, without
    // finishCharts.
    TEST_F(GuruChatActionsTest, EachChartLinkOpensItsTabAndSectionForTheRepliesKundli)
    {
        struct Case {
            GuruDeepLink link;
            // The analysis section named by the reply, if it names one. For chartAnalysis, 5 must
            // lead to the kp tile, while a reply without a number opens section 0.
            std::optional<int> analysisTab;
            DefaultChartTab tab;
            int section;
        };
        const std::vector<Case> cases {
            { GuruDeepLink::chartDasha, std::nullopt, DefaultChartTab::dasha,
                dasha_view::runningVimshottari },
            { GuruDeepLink::chartAnalysis, std::nullopt, DefaultChartTab::analysis, 0 },
            { GuruDeepLink::chartAnalysis, 5, DefaultChartTab::analysis, analysis_tile::kp },
            { GuruDeepLink::chartPlanets, std::nullopt, DefaultChartTab::planets, 0 },
            { GuruDeepLink::chartVargas, std::nullopt, DefaultChartTab::vargas, 0 },
            { GuruDeepLink::chartJaimini, std::nullopt, DefaultChartTab::analysis, 7 },
            { GuruDeepLink::chartBirthDetails, std::nullopt, DefaultChartTab::analysis, 10 },
            { GuruDeepLink::chartTransits, std::nullopt, DefaultChartTab::analysis, 3 },
        };
        for (const Case& c : cases) {
            router.routes.clear();
            // All three profiles are saved, and the route must carry the one the reply names.
            ChatMessage reply = replyFor("ravi");
            reply.analysisTab = c.analysisTab;
            actions->openDeepLink(reply, c.link);
            // Fatal, because front() on an empty list is undefined. It also catches a link that
            // opens two pages.
            ASSERT_EQ(router.routes.size(), 1u) << engine::enumName(c.link);
            const auto& route = router.routes.front();
            EXPECT_EQ(route.name, "chart");
            ASSERT_TRUE(route.profile);
            EXPECT_EQ(route.profile->id, "ravi");
            EXPECT_EQ(route.tab, c.tab) << engine::enumName(c.link);
            EXPECT_EQ(route.index, c.section) << engine::enumName(c.link);
        }
    }

    TEST_F(GuruChatActionsTest, AnOlderReplyOpensItsOwnKundliAfterTheChatSwitched)
    {
        // The chat is moved from the first listed profile to ravi, while the reply names priya. An
        // action that read the chat's selection would open ravi.
        chat.selectKundli(*app->profiles().begin());
        const ChatMessage older = replyFor("priya");
        for (const auto& profile : app->profiles())
            if (profile.id == "ravi") chat.selectKundli(profile);
        actions->openDeepLink(older, GuruDeepLink::chartDasha);
        actions->openChartCard(older, GuruChartCard { "Birth chart", {}, std::nullopt, "" });
        ASSERT_EQ(router.routes.size(), 2u);
        EXPECT_EQ(router.routes[0].profile->id, "priya");
        EXPECT_EQ(router.routes[1].profile->id, "priya");
        // A card with neither a varga nor a page of its own falls back to the charts tab.
        EXPECT_EQ(router.routes[1].tab, DefaultChartTab::charts);
    }

    // Nothing is expected before finishCharts: the link starts a computation, and the page follows
    // from its result.
    TEST_F(GuruChatActionsTest, TheChartPagesOpenOnceTheChartIsComputed)
    {
        struct Case {
            GuruDeepLink link;
            std::optional<int> year;
            const char* page;
        };
        for (const Case& c : std::vector<Case> {
                 { GuruDeepLink::yearlyForecast, 2028, "yearly" },
                 { GuruDeepLink::yearlyForecast, std::nullopt, "yearly" },
                 { GuruDeepLink::dailyForecast, std::nullopt, "daily" },
                 // The weekly link opens the daily page, which has the week.
                 { GuruDeepLink::weeklyForecast, std::nullopt, "daily" },
                 { GuruDeepLink::lalKitab, std::nullopt, "lal_kitab" },
             }) {
            router.routes.clear();
            ChatMessage reply = replyFor("asha");
            reply.year = c.year;
            actions->openDeepLink(reply, c.link);
            finishCharts();
            ASSERT_EQ(router.routes.size(), 1u) << engine::enumName(c.link);
            EXPECT_EQ(router.routes[0].name, c.page);
            EXPECT_EQ(router.routes[0].profile->id, "asha");
            // The year passes through unchanged: 2028 stays 2028, and a reply without a year gives
            // a route without one, with no default filled in on the way.
            EXPECT_EQ(router.routes[0].year, c.year);
        }
        EXPECT_EQ(snackbar(), "");
    }

    TEST_F(GuruChatActionsTest, ADeletedKundliIsNamedAndNothingOpens)
    {
        // The reply keeps just the id, so deleting the profile afterwards leaves it pointing at
        // nothing, as with an old message in the chat.
        const ChatMessage reply = replyFor("ravi");
        app->deleteProfile("ravi");
        for (const GuruDeepLink link :
            { GuruDeepLink::chartDasha, GuruDeepLink::yearlyForecast, GuruDeepLink::lalKitab,
                GuruDeepLink::compatibility, GuruDeepLink::matchWithPartner }) {
            // The same message is expected for each link, so the last one is dismissed first;
            // otherwise it would hide a link that says nothing.
            SnackbarHost::of(screen.get())->dismiss();
            actions->openDeepLink(reply, link);
            EXPECT_EQ(snackbar(), "This kundli is no longer saved.") << engine::enumName(link);
        }
        SnackbarHost::of(screen.get())->dismiss();
        GuruChartCard annual { "Varshaphal 2026", {}, std::nullopt, "" };
        // A card that names a page goes the way of that page's link, and so must give the same
        // message for a missing kundli.
        annual.opens = GuruDeepLink::yearlyForecast;
        actions->openChartCard(reply, annual);
        EXPECT_EQ(snackbar(), "This kundli is no longer saved.");
        SnackbarHost::of(screen.get())->dismiss();
        actions->openCalculatorLink(reply, "manglik");
        EXPECT_EQ(snackbar(), "This kundli is no longer saved.");
        // Drains the executor before the routes are checked, so that a computation started by
        // mistake would have opened its page by now.
        finishCharts();
        EXPECT_TRUE(router.routes.empty());
        EXPECT_FALSE(app->pendingMatchPartnerA());

        // The language changes while the same actions object lives on, so the message has to be
        // put into words when it is shown and not when the object is built.
        app::AppSettings settings = app->settings();
        settings.interpretationLanguage = app::InterpretationLanguage::hi;
        app->setDisplaySettings(settings);
        actions->openDeepLink(reply, GuruDeepLink::chartVargas);
        EXPECT_EQ(snackbar(), "यह कुंडली अब सहेजी नहीं है।");

        // The screens that read no kundli still open.
        actions->openDeepLink(reply, GuruDeepLink::marriageMuhurta);
        // The first route of the whole test, which also shows that the refused links before it
        // opened nothing.
        ASSERT_EQ(router.routes.size(), 1u);
        EXPECT_EQ(router.routes[0].id, tool_id::marriageMuhurta);
    }

    TEST_F(GuruChatActionsTest, AFailedChartIsShownAndOpensNothing)
    {
        const auto broken = brokenEngine();
        // Rebuilds the services and the actions over the failing engine. The chat still has the
        // working one, so the failure can come only from the page computation.
        useEngine(*broken);
        for (const GuruDeepLink link :
            { GuruDeepLink::yearlyForecast, GuruDeepLink::dailyForecast, GuruDeepLink::lalKitab }) {
            SnackbarHost::of(screen.get())->dismiss();
            actions->openDeepLink(replyFor("asha"), link);
            finishCharts();
            // Just the start of the message is compared, which leaves the details after it free to
            // vary. Dismissing before each link makes sure the text belongs to that link.
            EXPECT_TRUE(snackbar().startsWith("Jyotish init failed")) << snackbar().toStdString();
        }
        SnackbarHost::of(screen.get())->dismiss();
        GuruChartCard annual { "Varshaphal 2026", {}, std::nullopt, "" };
        annual.opens = GuruDeepLink::yearlyForecast;
        actions->openChartCard(replyFor("asha"), annual);
        finishCharts();
        EXPECT_TRUE(snackbar().startsWith("Jyotish init failed"));
        EXPECT_TRUE(router.routes.empty());
    }

    TEST_F(GuruChatActionsTest, AScreenClosedWhileTheChartIsComputedOpensNothing)
    {
        // Hold the engine lane until the screen is gone.
        std::promise<void> gate;
        // A shared_future can be copied into the lambda, which a plain future cannot.
        std::shared_future<void> open = gate.get_future().share();
        QObject holder;
        // The blocking job is queued first, so the chart job started below waits behind it. Its
        // own callbacks do nothing.
        app::EngineExecutor::instance().run(
            &holder, [open] { open.wait(); }, [] {}, [](const std::exception_ptr&) {});
        actions->openDeepLink(replyFor("asha"), GuruDeepLink::dailyForecast);
        // The order is the point of the test: the job is queued, then the actions and the screen
        // go, and only then is the gate opened. The gate must open before finishCharts, which
        // would otherwise wait for a job that cannot end.
        actions.reset();
        screen.reset();
        gate.set_value();
        finishCharts();
        // The computation still runs to its end, but its result has no one left to open a page
        // for.
        EXPECT_TRUE(router.routes.empty());
    }

    TEST_F(GuruChatActionsTest, WithoutAKundliOnlyTheScreensThatNeedNoneOpen)
    {
        const ChatMessage reply = replyFor(std::nullopt);
        // These links need a kundli and are dropped silently when the reply has none. That differs
        // from a deleted kundli, where the reader gets a message.
        for (const GuruDeepLink link : { GuruDeepLink::chartDasha, GuruDeepLink::chartAnalysis,
                 GuruDeepLink::chartPlanets, GuruDeepLink::chartVargas, GuruDeepLink::chartJaimini,
                 GuruDeepLink::chartBirthDetails, GuruDeepLink::chartTransits,
                 GuruDeepLink::yearlyForecast, GuruDeepLink::dailyForecast,
                 GuruDeepLink::weeklyForecast, GuruDeepLink::lalKitab,
                 GuruDeepLink::matchWithPartner, GuruDeepLink::calculator })
            actions->openDeepLink(reply, link);
        // The forecast links could have queued a computation, so the absence of routes means
        // something only after the executor is drained.
        finishCharts();
        EXPECT_TRUE(router.routes.empty());
        EXPECT_EQ(snackbar(), "");
        EXPECT_FALSE(app->pendingMatchPartnerA());

        actions->openDeepLink(reply, GuruDeepLink::compatibility);
        actions->openDeepLink(reply, GuruDeepLink::marriageMuhurta);
        actions->openDeepLink(reply, GuruDeepLink::panchang);
        actions->openDeepLink(reply, GuruDeepLink::prashna);
        // Four links, four routes, in the order of the calls. The checks below rely on that order.
        ASSERT_EQ(router.routes.size(), 4u);
        // The match tab with no partner preset.
        EXPECT_EQ(router.routes[0].name, "tab");
        // Without a kundli the compatibility link pushes the match tab itself. With one it sets a
        // pending partner and pushes no route.
        EXPECT_EQ(router.routes[0].index, GuruChatActions::MatchTab);
        EXPECT_FALSE(app->pendingMatchPartnerA());
        EXPECT_EQ(router.routes[1].name, "tool");
        EXPECT_EQ(router.routes[1].id, tool_id::marriageMuhurta);
        EXPECT_EQ(router.routes[2].name, "tab");
        EXPECT_EQ(router.routes[2].index, GuruChatActions::PanchangTab);
        // No question was asked: Prashna opens empty.
        EXPECT_EQ(router.routes[3].name, "tool");
        EXPECT_EQ(router.routes[3].id, tool_id::prashna);
        EXPECT_FALSE(app->pendingPrashnaQuestion());

        // Today's panchang is a hand-off the shell follows to its tab.
        actions->openDeepLink(reply, GuruDeepLink::panchangToday);
        // The optional must be set and hold 0; an unset one does not compare equal to 0. The route
        // count stays at four because the hand-off pushes nothing.
        EXPECT_EQ(app->pendingPanchangTab(), 0);
        EXPECT_EQ(router.routes.size(), 4u);
    }

    TEST_F(GuruChatActionsTest, TheMatchLinksPresetTheRepliesKundliAndItsOwnPartner)
    {
        // Compatibility presets the first partner alone and leaves the second open for the user to
        // choose.
        actions->openDeepLink(replyFor("asha"), GuruDeepLink::compatibility);
        ASSERT_TRUE(app->pendingMatchPartnerA());
        EXPECT_EQ(app->pendingMatchPartnerA()->id, "asha");
        EXPECT_FALSE(app->pendingMatchPartnerB());
        // Hand-offs stay until they are cleared, so what is left from this link would satisfy the
        // checks on the next.
        app->clearPendingMatch();

        ChatMessage older = replyFor("asha");
        older.matchPartnerId = "priya";
        ChatMessage newer = replyFor("asha");
        newer.matchPartnerId = "ravi";
        // The second partner comes from the reply's own matchPartnerId, here priya, who need not
        // be the partner of a later reply.
        actions->openDeepLink(older, GuruDeepLink::matchWithPartner);
        ASSERT_TRUE(app->pendingMatchPartnerB());
        EXPECT_EQ(app->pendingMatchPartnerA()->id, "asha");
        EXPECT_EQ(app->pendingMatchPartnerB()->id, "priya");
        app->clearPendingMatch();

        // A partner deleted since: the first partner alone.
        app->deleteProfile("priya");
        // The reply still names priya, but that id no longer finds a profile. The link keeps asha
        // and drops the second partner instead of failing.
        actions->openDeepLink(older, GuruDeepLink::matchWithPartner);
        EXPECT_EQ(app->pendingMatchPartnerA()->id, "asha");
        EXPECT_FALSE(app->pendingMatchPartnerB());
        // Both match links with a kundli work by hand-off alone, so no route was pushed in the
        // whole test.
        EXPECT_TRUE(router.routes.empty());
    }

    TEST_F(GuruChatActionsTest, ThePrashnaLinkHandsOverTheQuestionItsReplyAnswered)
    {
        chat.send("Should I accept this offer?");
        // The first answer has to be in before the next question is sent, so that each question is
        // followed by its own reply in the list.
        ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
        chat.send("What is lagna?");
        ASSERT_TRUE(test::waitUntil([this] { return !chat.busy(); }));
        const auto& messages = chat.messages();
        // Looks for the first user message instead of taking index 0, as a greeting may stand
        // before it.
        const auto first = std::find_if(
            messages.begin(), messages.end(), [](const ChatMessage& m) { return m.isUser; });
        ASSERT_NE(first, messages.end());
        // The entry after a question is its reply. It exists here because the second question and
        // its answer follow as well.
        const ChatMessage firstReply = *(first + 1);
        actions->openDeepLink(firstReply, GuruDeepLink::prashna);
        // The latest question in the chat is "What is lagna?". Getting the first one shows that
        // the question is found through the reply and not taken from the end of the chat.
        EXPECT_EQ(app->pendingPrashnaQuestion(), "Should I accept this offer?");
        // The shell opens Prashna for the waiting question: nothing is pushed here.
        EXPECT_TRUE(router.routes.empty());
    }

    TEST_F(GuruChatActionsTest, CalculatorsOpenWithTheRepliesKundliOrWithNone)
    {
        // Holds the three calculators that the cases expect to open. The unknown id is left out,
        // and its case must push no route.
        router.tools = { "calculator/manglik", "calculator/numerology", "calculator/ascendant" };
        struct Case {
            const char* id;
            std::optional<std::string> kundli;
            bool opens;
        };
        for (const Case& c : std::vector<Case> {
                 { "manglik", "ravi", true },
                 { "manglik", std::nullopt, true },
                 { "numerology", "asha", true },
                 { "numerology", std::nullopt, true },
                 { "ascendant", "asha", true }, // outside the label table, in the catalogue
                 { "no_such_calculator", "asha", false },
             }) {
            router.routes.clear();
            actions->openCalculatorLink(replyFor(c.kundli), c.id);
            if (!c.opens) {
                EXPECT_TRUE(router.routes.empty()) << c.id;
                // There is no route to inspect in this case, and reading routes[0] from an empty
                // list would be undefined.
                continue;
            }
            ASSERT_EQ(router.routes.size(), 1u) << c.id;
            EXPECT_EQ(router.routes[0].name, "tool");
            EXPECT_EQ(router.routes[0].id, QString("calculator/") + c.id);
            // Checked in both directions: a reply with a kundli hands it on, and one without still
            // opens the calculator, but with no profile attached.
            EXPECT_EQ(router.routes[0].profile.has_value(), c.kundli.has_value()) << c.id;
            if (c.kundli) {
                EXPECT_EQ(router.routes[0].profile->id, *c.kundli);
            }
        }
    }

    TEST_F(GuruChatActionsTest, AChartCardOpensThePageItsKindNames)
    {
        ChatMessage reply = replyFor("asha");
        reply.year = 2027;
        // The same chart goes into the cards below, so a difference in where they lead can come
        // only from the varga or the page they name.
        const engine::VedicChart chart = test::chartWith(10.0, {});
        actions->openChartCard(
            reply, GuruChartCard { "Navamsha", chart, engine::VargaType::d9, "" });
        actions->openChartCard(reply, GuruChartCard { "Birth chart", chart, std::nullopt, "" });
        ASSERT_EQ(router.routes.size(), 2u);
        // A d9 card leads to the vargas tab, at section 0. The card without a varga leads to the
        // charts tab.
        EXPECT_EQ(router.routes[0].tab, DefaultChartTab::vargas);
        EXPECT_EQ(router.routes[0].index, 0);
        EXPECT_EQ(router.routes[1].tab, DefaultChartTab::charts);

        // The card's page decides, in every language, not its title.
        GuruChartCard annual { "वर्षफल कुंडली", chart, std::nullopt, "" };
        // The page set here goes through the chart computation, so finishCharts is needed before
        // the route appears, unlike for the two cards above.
        annual.opens = GuruDeepLink::yearlyForecast;
        router.routes.clear();
        actions->openChartCard(reply, annual);
        finishCharts();
        ASSERT_EQ(router.routes.size(), 1u);
        EXPECT_EQ(router.routes[0].name, "yearly");
        // The reply's own year.
        EXPECT_EQ(router.routes[0].year, 2027);
        router.routes.clear();
        // The title speaks of an annual chart, but no page is set, so the card opens the charts
        // tab as a birth chart does.
        actions->openChartCard(reply, GuruChartCard { "Varshaphal 2027", chart, std::nullopt, "" });
        ASSERT_EQ(router.routes.size(), 1u);
        EXPECT_EQ(router.routes[0].tab, DefaultChartTab::charts);
        router.routes.clear();
        // The same annual card under a reply without a year: the route then has none either, and
        // nothing is read from the card.
        ChatMessage yearless = replyFor("asha");
        actions->openChartCard(yearless, annual);
        finishCharts();
        ASSERT_EQ(router.routes.size(), 1u);
        EXPECT_EQ(router.routes[0].year, std::nullopt);
    }

    TEST_F(GuruChatActionsTest, APrashnaChartCardHandsOverItsQuestionWithoutAKundli)
    {
        GuruChartCard prashna { "Prashna chart", {}, std::nullopt, "" };
        // This flag replaces the need for a kundli: the reply has none, and the card must still
        // open.
        prashna.opensPrashna = true;
        actions->openChartCard(replyFor(std::nullopt), prashna);
        // With no question on the card there is nothing to hand over, so the Prashna tool is
        // opened directly and the pending question stays unset.
        ASSERT_EQ(router.routes.size(), 1u);
        EXPECT_EQ(router.routes[0].id, tool_id::prashna);
        EXPECT_FALSE(app->pendingPrashnaQuestion());

        router.routes.clear();
        // With a question the card takes the other path: the text becomes the pending question and
        // no route is pushed. Doing both would open Prashna twice.
        prashna.question = "Will I move abroad?";
        actions->openChartCard(replyFor(std::nullopt), prashna);
        EXPECT_EQ(app->pendingPrashnaQuestion(), "Will I move abroad?");
        EXPECT_TRUE(router.routes.empty());
    }

} // namespace
} // namespace velari::screens
