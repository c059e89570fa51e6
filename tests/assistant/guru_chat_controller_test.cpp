/*
 * Runs whole chat turns through the controller with a fake parser and a fake chart source, but
 * with a real worker and real profile storage in a temporary folder. A test sends a question,
 * which puts the question and a pending placeholder in the message list, then settles the worker
 * and reads the answer, the remembered intents and the number of charts computed. Profiles and
 * settings saved in the app controller reach the chat through a sync, so a test must sync after
 * changing them. Tests of what happens during an answer close a gate that holds the worker in the
 * chart source, and must open it again before settling. The last test checks partner names without
 * a chat.
 */
#include "assistant/guru_chat_controller.h"

#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/executor/engine_executor.h"
#include "app/jyotish_service.h"
#include "app/reminders/notification_service.h"
#include "app/reminders/reminder_actions.h"
#include "app/reminders/reminder_scheduler.h"
#include "tests/app/full_disk.h"
#include "tests/app/sample_profiles.h"
#include "tests/support/event_loop.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_place_zones.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

namespace velari::assistant {
namespace {

    using app::testing::sampleProfile;
    using I = ChatIntentType;

    // Holds the worker inside the chart computation until the test opens it.
    class Gate {
    public:
        // Nobody is notified, since no thread waits for the gate to close; the next pass reads the
        // flag under the lock.
        void close()
        {
            std::lock_guard lock(m_mutex);
            m_open = false;
        }
        void open()
        {
            {
                std::lock_guard lock(m_mutex);
                m_open = true;
            }
            // The worker waiting for the opening and a test waiting for an arrival share this
            // condition variable, so notify_all is needed: notify_one could wake the wrong one.
            m_changed.notify_all();
        }
        // The count rises under the same lock that the wait releases, so a test that sees an
        // arrival knows the worker is held. With the gate open the wait returns without releasing
        // the lock and the count is back down before anyone can see it. A test must therefore
        // close the gate before awaitArrival, or it blocks for good.
        void pass()
        {
            std::unique_lock lock(m_mutex);
            ++m_waiting;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
            --m_waiting;
        }
        // Blocks until the worker waits at the gate.
        void awaitArrival()
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_waiting > 0; });
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        // Open at the start, so tests that don't use the gate run straight through it.
        bool m_open = true;
        int m_waiting = 0;
    };

    // A fake parser: each test question stands for one intent.
    IntentParseResult parseFake(const std::string& question, const engine::CivilDate&)
    {
        // Matched by the exact text, letter case included. A question not listed here gets the
        // fallback intent, so a new test question that needs another intent must be added to this
        // map.
        static const std::map<std::string, I> intents {
            { "What is my current dasha?", I::myRunningDasha },
            { "Yogas in my chart", I::myYogas },
            { "Which gemstone for me?", I::myGemstones },
            { "Do I have any doshas?", I::myDoshas },
            { "Remedy for manglik dosha", I::doshaRemedy },
            { "Tell me more", I::followUp },
            { "Tell me more about my dasha", I::followUp },
            { "What is manglik dosha?", I::explainTerm },
            { "Match me with Priya", I::compatibilityCheck },
        };
        IntentParseResult result;
        const auto found = intents.find(question);
        result.best.type = found == intents.end() ? I::fallback : found->second;
        // The hint is in lower case though the question says Priya, so finding the profile can't
        // rest on equal letter case.
        if (result.best.type == I::compatibilityCheck)
            result.best.slotMap = { { "partnerHint", "priya" } };
        return result;
    }

    // Members are destroyed in reverse order, so the gate and the counters go before the chat and
    // the worker. The chart source uses them, so a test must settle its work before it ends.
    struct ChatTest : ::testing::Test {
        QTemporaryDir folder;
        std::unique_ptr<app::AppController> app = velari::test::temporaryController(folder.path());
        app::EngineExecutor worker;
        // The chat reads this through a lambda, so a test moves time by assigning here. The start
        // is 11:30 on 10 March in New Delhi, well away from a change of date.
        engine::Instant clock = engine::instantFromCivilUtc({ 2026, 3, 10, 6, 0, 0, 0 });
        GuruChatController chat { app::JyotishService::instance(), worker,
            app::Clock([this] { return clock; }), velari::test::testPlaceZones() };
        Gate gate;
        // Atomic because the chart source runs on the worker while the test reads the count on its
        // own thread.
        std::atomic<int> charts { 0 };
        std::atomic<bool> chartFails { false };
        std::vector<std::string> chartIds; // read after the worker settled
        std::mutex chartIdsMutex;
        int notified = 0;

        ChatTest()
        {
            chat.setParser(parseFake);
            chat.setChartSource(
                [this](const app::KundliProfile& profile, const app::ChartPreferences&,
                    engine::InterpretationLocale, engine::Instant) {
                    // The gate comes before the counting, so a worker held here has not yet added
                    // to charts or chartIds.
                    gate.pass();
                    ++charts;
                    {
                        std::lock_guard lock(chartIdsMutex);
                        chartIds.push_back(profile.id);
                    }
                    // Thrown after the count went up: a failed computation still counts as one.
                    if (chartFails) throw std::runtime_error("no ephemeris");
                    GuruChartContext context;
                    context.profile = profile;
                    return context;
                });
            QObject::connect(&chat, &GuruChatController::changed, [this] { ++notified; });
        }

        void settle() { velari::test::settle(worker, 4); }

        void addProfiles(std::initializer_list<std::pair<const char*, const char*>> profiles)
        {
            for (const auto& [id, name] : profiles)
                app->saveProfile(sampleProfile(id, name));
            // Saving alone changes the app's storage and not the chat; this sync brings in the
            // profiles and, when none is selected, takes the first as the kundli.
            chat.syncChatWithAppState(*app);
        }

        // Needs at least one message, as back on an empty vector is undefined. The reference goes
        // stale when the list changes, so copy what must outlive the next send.
        const ChatMessage& last() const { return chat.messages().back(); }
    };

    TEST_F(ChatTest, StartsEmptyIdleWithDefaultsAndNewDelhi)
    {
        const app::Clock fixed = app::Clock::fixedAt(clock);
        // A controller of its own, because the fixture's chat already has a parser and a chart
        // source set.
        GuruChatController fresh(
            app::JyotishService::instance(), worker, fixed, velari::test::testPlaceZones());
        EXPECT_TRUE(fresh.messages().empty());
        EXPECT_FALSE(fresh.busy());
        EXPECT_EQ(fresh.settings(), app::DefaultAppSettings);
        EXPECT_TRUE(fresh.profiles().empty());
        EXPECT_FALSE(fresh.selectedKundli().has_value());
        EXPECT_EQ(fresh.storage(), nullptr);
        EXPECT_EQ(fresh.defaultCity(), "New Delhi");
        EXPECT_TRUE(fresh.followUps().empty());
        EXPECT_TRUE(fresh.recentIntents().empty());
        // Compares addresses: the controller must refer to the service it was given, not to a
        // copy.
        EXPECT_EQ(&fresh.engine(), &app::JyotishService::instance());
    }

    // "Tomorrow" counts from the date on the clock the question is about: at
    // 01:37 UTC on 17 December 2026 it is still the 16th in New York.
    TEST_F(ChatTest, RelativeDatesCountFromTheKundlisOrTheCitysDate)
    {
        clock = engine::instantFromCivilUtc({ 2026, 12, 17, 1, 37, 0, 0 });
        // Every parse of a turn, the question's and those of the questions it
        // offers, reads the same day.
        std::vector<engine::CivilDate> asked;
        // The parser may be called away from the test's thread, so the list of days is filled and
        // read under a lock.
        std::mutex askedMutex;
        const QuestionParser recording
            = [&](const std::string& question, const engine::CivilDate& today) {
                  std::lock_guard lock(askedMutex);
                  asked.push_back(today);
                  return parseFake(question, today);
              };
        auto expectAllAsked = [&](const engine::CivilDate& day) {
            std::lock_guard lock(askedMutex);
            // Without this check the loop would pass on an empty list and prove nothing. Clearing
            // at the end keeps the days of the first turn out of the check of the second.
            ASSERT_FALSE(asked.empty());
            for (const engine::CivilDate& each : asked)
                EXPECT_EQ(each, day);
            asked.clear();
        };
        chat.setParser(recording);
        // Offsets in minutes: at 01:37 UTC on the 17th, minus 300 gives 20:37 on the 16th in New
        // York, and plus 540 gives 10:37 on the 17th in Tokyo.
        const app::Place newYork { "New York", 40.7128, -74.0060, 0, -300, "America/New_York" };
        const app::Place tokyo { "Tokyo", 35.6762, 139.6503, 0, 540, "Asia/Tokyo" };
        chat.setCities([=] { return std::vector<app::Place> { tokyo, newYork }; });

        app::KundliProfile born = sampleProfile("ny", "Nia");
        born.latitude = newYork.latitude;
        born.longitude = newYork.longitude;
        // An offset at birth of four hours behind UTC, as in New York's summer, against five in
        // December. Both put the question on the 16th, at 21:37 or 20:37. Tokyo comes first in the
        // city list, so a date taken from there would be the 17th and fail.
        born.utcOffsetMinutes = -240;
        chat.selectKundli(born);
        chat.send("What is manglik dosha?");
        settle();
        expectAllAsked({ 2026, 12, 16 });

        // Without a kundli, the city's: the list's first when the default
        // city is not in it, Tokyo, where it is already the 17th.
        GuruChatController cityOnly(app::JyotishService::instance(), worker,
            app::Clock([this] { return clock; }), velari::test::testPlaceZones());
        cityOnly.setParser(recording);
        cityOnly.setCities([=] { return std::vector<app::Place> { tokyo, newYork }; });
        cityOnly.send("What is manglik dosha?");
        settle();
        expectAllAsked({ 2026, 12, 17 });
    }

    TEST_F(ChatTest, QuestionShowsAtOnceWithPlaceholderThatItsAnswerReplaces)
    {
        // Blank input is dropped before anything happens: no message, no placeholder and no
        // signal.
        chat.send(" \t\n ");
        EXPECT_TRUE(chat.messages().empty());
        EXPECT_EQ(notified, 0);

        chat.send("  What is manglik dosha?\n");
        // Checked before settling, so both messages must have been added inside send itself.
        ASSERT_EQ(chat.messages().size(), 2u);
        EXPECT_TRUE(chat.busy());
        EXPECT_EQ(chat.messages()[0].text, "What is manglik dosha?");
        EXPECT_TRUE(chat.messages()[0].isUser);
        // A UUID as text is 32 hex digits and 4 hyphens. Index 14 follows groups of 8 and 4 digits
        // with their hyphens (8 + 1 + 4 + 1) and holds the version digit.
        EXPECT_EQ(chat.messages()[0].id.size(), 36u);
        EXPECT_EQ(chat.messages()[0].id[14], '4'); // UUID version 4
        // A copy, since the answer takes this place in the list and the id must still be there to
        // compare with.
        const ChatMessage placeholder = chat.messages()[1];
        EXPECT_TRUE(placeholder.pending);
        EXPECT_TRUE(placeholder.text.empty());
        // One signal covers the question and its placeholder together.
        EXPECT_EQ(notified, 1);

        chat.send("Yogas in my chart"); // busy: ignored
        EXPECT_EQ(chat.messages().size(), 2u);

        settle();
        ASSERT_EQ(chat.messages().size(), 2u);
        EXPECT_FALSE(chat.busy());
        // The answer keeps the placeholder's id and the list stays at two, so a view can update
        // the entry in place.
        EXPECT_EQ(last().id, placeholder.id);
        EXPECT_FALSE(last().pending);
        EXPECT_NE(last().text.find("Manglik"), std::string::npos);
        EXPECT_EQ(chat.followUps(), last().followUps);
        ASSERT_TRUE(chat.lastIntent());
        EXPECT_EQ(chat.lastIntent()->type, I::explainTerm);
    }

    TEST_F(ChatTest, ChartQuestionWithoutKundliGetsThePromptWithoutComputingAChart)
    {
        chat.send("What is my current dasha?");
        settle();
        EXPECT_NE(last().text.find("please create or select a kundli first"), std::string::npos);
        // The missing kundli is noticed before the chart source is called, so the count stays at
        // zero.
        EXPECT_EQ(charts, 0);
    }

    TEST_F(ChatTest, ClearingMidAnswerDropsTheAnswerAndGreetsAgain)
    {
        addProfiles({ { "a", "Asha" } });
        gate.close();
        chat.send("What is my current dasha?");
        // Makes sure the worker is inside the computation; otherwise the chat might be cleared
        // before the work had begun.
        gate.awaitArrival();
        chat.clearChat();
        EXPECT_TRUE(chat.messages().empty());
        // Clearing empties the list but doesn't stop the worker, so the chat stays busy until the
        // job comes back.
        EXPECT_TRUE(chat.busy());
        gate.open();
        settle();
        EXPECT_FALSE(chat.busy());
        // The answer arrived after the clearing and had no place to go; it must not bring the old
        // conversation back. Being empty, the chat can then be greeted again.
        EXPECT_TRUE(chat.messages().empty());
        chat.addGreetingIfEmpty();
        ASSERT_EQ(chat.messages().size(), 1u);
        EXPECT_NE(last().text.find("Reading chart for Asha."), std::string::npos);
    }

    TEST_F(ChatTest, RecentIntentsKeepTheLastThreeAndOneEntryPerIntent)
    {
        addProfiles({ { "a", "Asha" } });
        // Four intents for three places: newest first, the list ends as doshas, gemstones, yogas,
        // and the dasha question has dropped out.
        for (const char* q : { "What is my current dasha?", "Yogas in my chart",
                 "Which gemstone for me?", "Do I have any doshas?" }) {
            chat.send(q);
            settle();
        }
        ASSERT_EQ(chat.recentIntents().size(), 3u);
        EXPECT_EQ(chat.recentIntents()[0].type, I::myDoshas);
        EXPECT_EQ(chat.recentIntents()[2].type, I::myYogas);
        // Already in the list at the end, so it moves to the front instead of being added: yogas,
        // doshas, gemstones.
        chat.send("Yogas in my chart");
        settle();
        ASSERT_EQ(chat.recentIntents().size(), 3u);
        EXPECT_EQ(chat.recentIntents()[0].type, I::myYogas);
        EXPECT_EQ(chat.recentIntents()[1].type, I::myDoshas);
        // The chart was computed once for all five questions.
        EXPECT_EQ(charts, 1);
    }

    TEST_F(ChatTest, FollowUpNamingDashaTargetsTheDashaQuestionOverTheLastOne)
    {
        addProfiles({ { "a", "Asha" } });
        chat.send("What is my current dasha?");
        settle();
        chat.send("Which gemstone for me?");
        settle();
        // The gemstone question is the later one, so taking the last intent would be wrong here:
        // the word dasha in the text must pick the older entry.
        const auto target = chat.resolveFollowUpTarget("Tell me more about my dasha");
        ASSERT_TRUE(target);
        EXPECT_EQ(target->type, I::myRunningDasha);
        // No topic word named: the last question.
        EXPECT_EQ(chat.resolveFollowUpTarget("more about savings")->type, I::myGemstones);
        chat.send("Tell me more about my dasha");
        settle();
        // Were follow-ups remembered, the next one would point at a follow-up instead of at a
        // question with a subject of its own.
        EXPECT_EQ(chat.lastIntent()->type, I::myGemstones); // follow-ups are not remembered
    }

    TEST_F(ChatTest, FollowUpNamingDashaAfterATermAnswerReadsTheKundlisDasha)
    {
        addProfiles({ { "a", "Asha" } });
        chat.send("What is dasha?");
        settle();
        const std::string term = chat.messages().back().text;
        chat.send("Tell me more about my dasha");
        settle();
        const std::string more = chat.messages().back().text;
        EXPECT_NE(more, term);
        // The first check would also pass on the request to select a kundli, so this one makes
        // sure that the new text isn't that.
        EXPECT_EQ(more.find("please create or select a kundli"), std::string::npos) << more;
    }

    TEST_F(ChatTest, RecentKundlisAreMostRecentFirstWithoutRepeats)
    {
        const auto a = sampleProfile("a", "A"), b = sampleProfile("b", "B"),
                   c = sampleProfile("c", "C"), d = sampleProfile("d", "D");
        for (const auto& p : { a, b, c, d })
            chat.selectKundli(p);
        // Four selections for three places: a, the oldest, is gone. Selecting b again moves it
        // from last to first and leaves d and c in their order.
        EXPECT_EQ(chat.recentKundliIds(), (std::vector<std::string> { "d", "c", "b" }));
        chat.selectKundli(b);
        EXPECT_EQ(chat.recentKundliIds(), (std::vector<std::string> { "b", "d", "c" }));
    }

    TEST_F(ChatTest, GreetingInEachLocale)
    {
        struct Case {
            app::InterpretationLanguage language;
            bool kundli;
            std::vector<std::string> parts;
        };
        const std::vector<Case> cases {
            { app::InterpretationLanguage::en, false,
                { "Namaste — I am Velari Guru, your offline Jyotish guide from Velari's "
                  "classical knowledge base.\n\nSelect a kundli for personalized answers, or "
                  "try panchang, Prashna, or a general question below." } },
            { app::InterpretationLanguage::hi, true,
                { "नमस्ते — मैं Velari Guru हूँ, Velari के शास्त्रीय ज्ञान से आपका ऑफ़लाइन ज्योतिष "
                  "मार्गदर्शक।\n\nAsha की कुंडली से उत्तर दूँगा। दशा, पंचांग, फल, मिलान या उपाय "
                  "पूछें।" } },
            { app::InterpretationLanguage::bilingual, true,
                { "Namaste — I am Velari Guru, your offline Jyotish guide from Velari's "
                  "classical knowledge base.\n\nReading chart for Asha. Ask about dasha, "
                  "panchang, forecasts, match, or remedies.\n\nAsha की कुंडली से उत्तर दूँगा। "
                  "दशा, पंचांग, फल, मिलान या उपाय पूछें।\n\nनमस्ते — मैं Velari Guru हूँ, Velari "
                  "के शास्त्रीय ज्ञान से आपका ऑफ़लाइन ज्योतिष मार्गदर्शक।\n\nReading chart for "
                  "Asha. Ask about dasha, panchang, forecasts, match, or remedies.\n\nAsha की "
                  "कुंडली से उत्तर दूँगा। दशा, पंचांग, फल, मिलान या उपाय पूछें।" } },
        };
        for (const Case& c : cases) {
            // Each case has its own folder and controller, so a profile or language saved in one
            // can't reach the next.
            QTemporaryDir dir;
            auto controller = velari::test::temporaryController(dir.path());
            app::AppSettings settings = controller->settings();
            settings.interpretationLanguage = c.language;
            controller->setDisplaySettings(settings);
            // Saved before the sync below, which is how the greeter comes to have a kundli and to
            // name Asha.
            if (c.kundli) controller->saveProfile(sampleProfile("a", "Asha"));
            GuruChatController greeter(app::JyotishService::instance(), worker,
                app::Clock([] { return engine::Instant {}; }), velari::test::testPlaceZones());
            greeter.syncChatWithAppState(*controller);
            greeter.addGreetingIfEmpty();
            greeter.addGreetingIfEmpty(); // once only
            ASSERT_EQ(greeter.messages().size(), 1u);
            EXPECT_EQ(greeter.messages()[0].text, c.parts[0]);
            // The chips depend on whether there is a kundli and not on the language: the Hindi and
            // bilingual cases expect the same English ones.
            const std::vector<std::string> chips = c.kundli
                ? std::vector<std::string> { "Summarize my chart", "Today's panchang",
                      "How is my day today?" }
                : std::vector<std::string> { "What is manglik dosha?", "Today's panchang",
                      "Should I travel tomorrow?" };
            EXPECT_EQ(greeter.messages()[0].followUps, chips);
            EXPECT_EQ(greeter.followUps(), chips);
        }
    }

    TEST_F(ChatTest, QuickActionsAnswerWithoutTheParserAndKeepTheLastQuestion)
    {
        chat.send("What is manglik dosha?");
        settle();
        // The spaces around it are trimmed before the text is compared with the quick actions, but
        // letter case counts, as the end of this test shows.
        chat.send("  Remind me before Ekadashi  ");
        settle();
        EXPECT_FALSE(chat.busy());
        // Index 2 because the first question and its answer hold 0 and 1.
        EXPECT_EQ(chat.messages()[2].text, "Remind me before Ekadashi");
        EXPECT_EQ(last().text, "Enable Guru reminders in Settings to schedule notifications.");
        EXPECT_TRUE(chat.followUps().empty());
        // A quick action isn't remembered as an intent, so a later follow-up still refers to the
        // manglik question.
        EXPECT_EQ(chat.lastIntent()->type, I::explainTerm);
        // Other letter case is a question for the parser.
        chat.send("remind me before ekadashi");
        settle();
        EXPECT_NE(last().text, "Enable Guru reminders in Settings to schedule notifications.");
        EXPECT_EQ(chat.lastIntent()->type, I::fallback);
    }

    // A tray that shows everything.
    class Presenter : public app::NotificationPresenter {
    public:
        [[nodiscard]] bool isAvailable() const override { return true; }
        void show(const QString&, const QString&) override { }
    };

    TEST_F(ChatTest, QuickActionWhoseSchedulingFailsShowsTheErrorAndFreesTheChat)
    {
        Presenter presenter;
        app::NotificationService service(app->storage(), &presenter);
        app::ReminderCalendars calendars;
        calendars.vratas = [](const engine::CivilDate&, const engine::CivilDate&,
                               const engine::GeographicLocation&,
                               const app::ZoneClock&) -> engine::VrataCalendar {
            // Fails inside the scheduling, so the error has to find its way back to the chat as a
            // reply and must not leave it busy.
            throw std::runtime_error("calendar failed");
        };
        chat.setReminderServices(
            &service, std::make_shared<app::ReminderScheduler>(service, calendars));
        chat.setCities([] {
            return std::vector<app::Place> { { "New Delhi", 28.6, 77.2, 216, 330 } };
        });
        app::AppSettings settings = app->settings();
        // With reminders off the chat would answer with the hint to enable them and never reach
        // the failing calendar.
        settings.guruRemindersEnabled = true;
        app->setDisplaySettings(settings);
        chat.syncChatWithAppState(*app);
        // The sync before may have signalled a change; from here the count covers the quick action
        // alone.
        notified = 0;
        chat.send("Remind me before Ekadashi");
        settle();
        EXPECT_FALSE(chat.busy());
        EXPECT_EQ(last().text, "Something went wrong. Please try again.");
        EXPECT_GE(notified, 1);
    }

    // A store opened read-only on a full disk: logging a remedy is a write,
    // and the chat says saving is off instead of that something went wrong.
    TEST_F(ChatTest, ARemedyLoggedWhileSavingIsOffSaysSo)
    {
        // Saved while the disk still has room, along with the settings, because nothing can be
        // written later in this test.
        addProfiles({ { "a", "Asha" } });
        app::AppSettings settings = app->settings();
        settings.remedyTrackerEnabled = true;
        app->setDisplaySettings(settings);
        // Closes the first controller and its store before the same folder is opened again. The
        // chat must not be used until the sync below connects it to the new controller.
        app.reset();
        const std::filesystem::path path(folder.path().toStdString());
        auto storage = std::make_unique<app::StorageRepository>([path] { return path; });
        {
            // Saving stays off once opened so, after the space is back too.
            app::testing::FullDisk disk;
            // Stops the test here if the full disk can't be produced, since the store would then
            // open for writing and the rest would mean nothing.
            ASSERT_TRUE(disk.full());
            storage->initStorage();
        }
        app = std::make_unique<app::AppController>(std::move(storage));
        app->loadAppState();
        ASSERT_TRUE(app->savingOff());
        chat.syncChatWithAppState(*app);
        chat.send(app::reminder_action::remedyDone);
        settle();
        EXPECT_FALSE(chat.busy());
        EXPECT_EQ(last().text, app::SavingOffText);
    }

    TEST_F(ChatTest, CacheHoldsOneStoredProfileUnderOnePreferenceLocaleAndDay)
    {
        addProfiles({ { "a", "Asha" } });
        // The same question each time, so a rise in charts comes from what changed in between and
        // not from the question.
        const auto ask = [this] {
            chat.send("What is my current dasha?");
            settle();
        };
        ask();
        ask();
        EXPECT_EQ(charts, 1);

        auto edited = *chat.selectedKundli();
        // The id stays the same and only the notes differ, yet the chart is computed again: the
        // cache goes by the stored profile, not by its id alone.
        edited.notes = "edited";
        app->saveProfile(edited);
        chat.syncChatWithAppState(*app);
        EXPECT_EQ(chat.selectedKundli()->notes, "edited");
        ask();
        EXPECT_EQ(charts, 2);

        app::ChartPreferences preferences = app->chartPreferences();
        // Flipped instead of set, so the preference is sure to differ whatever its default is.
        preferences.includeOuterPlanets = !preferences.includeOuterPlanets;
        app->setChartPreferences(preferences);
        chat.syncChatWithAppState(*app);
        ask();
        EXPECT_EQ(charts, 3);

        app::AppSettings settings = app->settings();
        settings.interpretationLanguage = app::InterpretationLanguage::hi;
        app->setDisplaySettings(settings);
        chat.syncChatWithAppState(*app);
        ask();
        EXPECT_EQ(charts, 4);

        // Nothing but the date changes: 24 hours later it is 11 March, and a chart computed for
        // the 10th no longer serves.
        clock += std::chrono::hours(24);
        ask();
        EXPECT_EQ(charts, 5);

        chat.selectKundli(*chat.selectedKundli()); // the same kundli keeps the cache
        ask();
        EXPECT_EQ(charts, 5);
    }

    TEST_F(ChatTest, DeletedKundliIsLetGoAndTheFirstProfileTaken)
    {
        addProfiles({ { "a", "Asha" }, { "b", "Bela" } });
        // The first profile, a, would be the default, so b is chosen to make the deleted kundli
        // the selected one.
        chat.selectKundli(sampleProfile("b", "Bela"));
        chat.send("What is my current dasha?");
        settle();
        app->deleteProfile("b");
        chat.syncChatWithAppState(*app);
        ASSERT_TRUE(chat.selectedKundli());
        // The chat held b and its computed chart, but after the sync it must fall back to a
        // profile that still exists.
        EXPECT_EQ(chat.selectedKundli()->id, "a");
        app->deleteProfile("a");
        chat.syncChatWithAppState(*app);
        EXPECT_FALSE(chat.selectedKundli());
        chat.send("What is my current dasha?");
        settle();
        // The prompt shows that a deleted kundli isn't answered from a chart still in the cache.
        EXPECT_NE(last().text.find("please create or select a kundli first"), std::string::npos);
    }

    TEST_F(ChatTest, KundliSelectedWhenAskedAnswersTheWholeQuestion)
    {
        addProfiles({ { "a", "Asha" }, { "b", "Bela" } });
        chat.selectKundli(sampleProfile("a", "Asha"));
        gate.close();
        chat.send("What is my current dasha?");
        gate.awaitArrival();
        // The selection changes while the chart for a is being computed. The turn has to finish
        // with a, as an answer mixing two people would be wrong.
        chat.selectKundli(sampleProfile("b", "Bela"));
        gate.open();
        settle();
        EXPECT_EQ(chartIds, (std::vector<std::string> { "a" }));
        // The answer carries the id of the kundli it was made from, while the new selection stays
        // in force for the next question.
        EXPECT_EQ(last().kundliId, "a");
        EXPECT_EQ(chat.selectedKundli()->id, "b");
    }

    TEST_F(ChatTest, ChartThatCannotBeComputedGivesTheErrorReplyNotThePrompt)
    {
        addProfiles({ { "a", "Asha" } });
        chartFails = true;
        chat.send("What is my current dasha?");
        settle();
        // A kundli is selected here, so asking the user to select one would mislead; the failure
        // needs its own reply.
        EXPECT_EQ(last().text, "Something went wrong. Please try again.");
        EXPECT_FALSE(chat.busy());
        EXPECT_TRUE(chat.followUps().empty()); // the chips stay as they were
        // A dosha remedy goes on without the chart.
        chat.send("Remedy for manglik dosha");
        settle();
        EXPECT_NE(last().text, "Something went wrong. Please try again.");
        EXPECT_FALSE(last().text.empty());
    }

    TEST(PartnerHint, ExactNameWinsOverNamesThatContainIt)
    {
        // The id me is passed as the selected kundli, so Priya Kapoor is the asker and can't be
        // her own partner.
        const std::vector<app::KundliProfile> profiles { sampleProfile("me", "Priya Kapoor"),
            sampleProfile("p1", "Priya"), sampleProfile("p2", "Priya Sharma"),
            sampleProfile("p3", "Dr. Amit"), sampleProfile("p4", "Amita") };
        struct Case {
            const char* hint;
            std::optional<std::string> partner;
        };
        // Priya is also part of Priya Sharma, but the exact name wins. Full stops and letter case
        // are ignored, so dr amit finds Dr. Amit. The bare amit is part of both Dr. Amit and Amita
        // and settles on neither, and kapoor fits the asker alone.
        for (const Case& c : { Case { "Priya", "p1" }, Case { "priya sharma", "p2" },
                 Case { "Dr. Amit", "p3" }, Case { "dr amit", "p3" }, Case { "amit", std::nullopt },
                 Case { "kapoor", std::nullopt }, Case { "nobody", std::nullopt } }) {
            IntentMatch match;
            match.type = I::compatibilityCheck;
            match.slotMap = { { "partnerHint", c.hint } };
            const IntentMatch resolved
                = GuruChatController::resolvePartnerHint(match, profiles, std::string("me"));
            EXPECT_EQ(resolved.slot("partner"), c.partner) << c.hint;
        }
        // The hint would find Priya in a compatibility check; under another intent the match must
        // come back without a partner.
        IntentMatch other;
        other.type = I::myRunningDasha;
        other.slotMap = { { "partnerHint", "priya" } };
        EXPECT_FALSE(GuruChatController::resolvePartnerHint(other, profiles, std::nullopt)
                         .hasSlot("partner"));
    }

} // namespace
} // namespace velari::assistant
