// Start-up's split load: everything but the saved kundlis first, the kundlis
// read on a lane later; what is written meanwhile survives their arrival.
#include "app/bootlog/boot_log.h"
#include "app/controller/app_controller.h"
#include "app/errors/storage_error.h"
#include "app/executor/engine_executor.h"
#include "tests/app/runner_application.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtCore/qtestsupport_core.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velari::app {
namespace {

    using testing::idsOf;
    using testing::sampleProfile;
    using testing::TempFolder;

    QCoreApplication& splitLoadApplication()
    {
        return testing::runnerApplication();
    }

    // Runs the lane dry and delivers its replies.
    void drain(EngineExecutor& lane)
    {
        // A reply delivered in one round may itself queue work or post events, so the lane is
        // emptied and the events delivered three times over.
        for (int i = 0; i < 3; ++i) {
            lane.waitForIdle();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // A statement on a connection of its own, beside the controller's.
    void executeBeside(const std::filesystem::path& file, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // Copied first, because error points to memory that sqlite3_free releases; it stays null
        // when the statement succeeds.
        const std::string text = error != nullptr ? error : "";
        sqlite3_free(error);
        // Closed before the check, since a failing ASSERT_EQ returns from the function at once.
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }

    // Runs a real store in a temporary folder with a lane of its own, and records signals by name
    // in one list, so a test can check their order across different signals.
    class SplitLoadTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            (void)splitLoadApplication();
            BootLog::init({ std::nullopt, m_logHome.path().string(), "/nonexistent" });
            auto storage = std::make_unique<StorageRepository>(
                [this] { return m_appSupport.path(); }, std::chrono::milliseconds(200));
            storage->initStorage();
            // Noted before the repository moves into the controller; executeBeside needs the path
            // to open a second connection.
            m_storeFile = storage->storeFile();
            m_controller = std::make_unique<AppController>(
                std::move(storage), [](engine::InterpretationLocale) {});
            for (auto [signal, name] :
                std::initializer_list<std::pair<void (AppController::*)(), const char*>> {
                    { &AppController::profilesArrived, "arrived" },
                    { &AppController::profilesReplaced, "replaced" },
                    { &AppController::profilesLoadFailed, "failed" },
                    { &AppController::profilesLoadStarted, "started" },
                    { &AppController::changed, "changed" } })
                QObject::connect(m_controller.get(), signal,
                    [this, name = std::string(name)] { m_signals.push_back(name); });
        }
        void TearDown() override
        {
            // Lets a read still under way finish before the controller and the repository it owns
            // are destroyed.
            m_lane.waitForIdle();
            m_controller.reset();
            BootLog::close();
        }
        AppController& controller() { return *m_controller; }
        StorageRepository& storage() { return m_controller->storage(); }
        // The split of start-up: all but the kundlis, read and adopted now.
        void adoptAllButTheKundlis()
        {
            controller().adoptAppStateWithoutProfiles(
                AppController::readAppStateWithoutProfiles(storage()));
            // Drops whatever adoption announced, so that a test's list starts with its own steps.
            m_signals.clear();
        }

        TempFolder m_appSupport;
        TempFolder m_logHome;
        std::filesystem::path m_storeFile;
        EngineExecutor m_lane;
        std::unique_ptr<AppController> m_controller;
        std::vector<std::string> m_signals;
    };

    TEST_F(SplitLoadTest, AllButTheKundlisComeFirstThenTheKundlisArriveFromTheLane)
    {
        AppSettings settings = DefaultAppSettings;
        // Flipped rather than set, so it differs from the default whatever that is; a controller
        // that ignored the state would fail the comparison below.
        settings.use24HourTime = !settings.use24HourTime;
        storage().saveDisplaySettings(settings);
        storage().saveChartStyle(ChartStyle::southIndian);
        storage().saveDefaultCity("Varanasi");
        storage().putProfile(sampleProfile("old", "Old", 9));
        storage().putProfile(sampleProfile("new", "New", 11));

        // Two kundlis are in the store by now, so an empty list here shows that this read skips
        // them, not that there were none.
        const StoredAppState state = AppController::readAppStateWithoutProfiles(storage());
        EXPECT_TRUE(state.profiles.empty());
        controller().adoptAppStateWithoutProfiles(state);
        EXPECT_FALSE(controller().profilesLoaded());
        EXPECT_EQ(controller().profilesLoadError(), std::nullopt);
        EXPECT_TRUE(controller().profiles().empty());
        EXPECT_EQ(controller().settings(), settings);
        EXPECT_EQ(controller().chartStyle(), ChartStyle::southIndian);
        EXPECT_EQ(controller().defaultCity(), "Varanasi");
        m_signals.clear();

        controller().loadProfilesOn(m_lane);
        // The event loop has not run since the call, so the reply cannot have been taken in yet,
        // however fast the lane was.
        EXPECT_FALSE(controller().profilesLoaded());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller().profilesLoaded(); }, 30000));
        // The third argument of sampleProfile sets the place in the list: 11 comes before 9,
        // though "old" was stored first.
        EXPECT_EQ(idsOf(controller().profiles()), (std::vector<std::string> { "new", "old" }));
        // A first load announces no start; a retry does, as the failed-read test shows.
        EXPECT_EQ(m_signals, (std::vector<std::string> { "arrived", "replaced", "changed" }));
    }

    TEST_F(SplitLoadTest, TheWholeLoadStillReadsEverythingAndCountsAsLoaded)
    {
        storage().putProfile(sampleProfile("a", "A", 9));
        // Reads on the calling thread: the list is there on return, with no lane and no event
        // loop.
        controller().loadAppState();
        EXPECT_TRUE(controller().profilesLoaded());
        EXPECT_EQ(idsOf(controller().profiles()), std::vector<std::string> { "a" });
        EXPECT_EQ(idsOf(AppController::readAppState(storage()).profiles),
            std::vector<std::string> { "a" });
    }

    TEST_F(SplitLoadTest, TheGateDecidesWhenTheReadListIsAdopted)
    {
        storage().putProfile(sampleProfile("a", "A", 9));
        adoptAllButTheKundlis();
        std::function<void()> adopt;
        // The gate keeps the function it is handed instead of calling it; adoption then waits
        // until the test does so.
        controller().loadProfilesOn(m_lane, [&](std::function<void()> a) { adopt = std::move(a); });
        drain(m_lane);
        EXPECT_FALSE(controller().profilesLoaded());
        EXPECT_TRUE(m_signals.empty());
        // Empty unless the gate was called, so this proves that the read did finish and only its
        // adoption was held back.
        ASSERT_TRUE(adopt);
        adopt();
        EXPECT_TRUE(controller().profilesLoaded());
        EXPECT_EQ(idsOf(controller().profiles()), std::vector<std::string> { "a" });
    }

    // The read may land after or before the writes made while it ran; either
    // way what was saved stays and what was deleted stays gone, and memory is
    // what the store holds.
    TEST_F(SplitLoadTest, SavesAndDeletesBeforeTheArrivalSurviveIt)
    {
        for (const bool readFirst : { true, false }) {
            SCOPED_TRACE(readFirst ? "read before the writes" : "read after the writes");
            for (const std::string id : { "a", "b", "c", "d", "e" })
                storage().removeProfile(id);
            storage().putProfile(sampleProfile("a", "A", 9));
            storage().putProfile(sampleProfile("b", "B", 10));
            storage().putProfile(sampleProfile("c", "C", 11));
            // In the second pass the controller already holds a loaded list; adopting the state
            // again has to turn it back to not loaded, which is checked before adopt runs.
            adoptAllButTheKundlis();
            std::function<void()> adopt;
            const auto gate = [&](std::function<void()> a) { adopt = std::move(a); };
            if (readFirst) {
                controller().loadProfilesOn(m_lane, gate);
                drain(m_lane); // read, held by the gate
            }
            // Between them these cover a new id, a changed one, a stored one deleted, and one both
            // saved and deleted before the list arrives.
            controller().saveProfile(sampleProfile("d", "D (wizard)", 12));
            controller().saveProfile(sampleProfile("a", "A renamed", 9));
            controller().deleteProfile("b");
            controller().saveProfile(sampleProfile("e", "E", 8));
            controller().deleteProfile("e");
            if (!readFirst) {
                controller().loadProfilesOn(m_lane, gate);
                drain(m_lane);
            }
            EXPECT_FALSE(controller().profilesLoaded());
            ASSERT_TRUE(adopt);
            adopt();
            ASSERT_TRUE(controller().profilesLoaded());
            // With the read first, the held list is a, b, c under old names. Adoption must add d,
            // keep the new name of a, drop b and leave e out, which gives d (12), c (11), a (9).
            EXPECT_EQ(idsOf(controller().profiles()), (std::vector<std::string> { "d", "c", "a" }));
            EXPECT_EQ(controller().profiles()[2].name, "A renamed");
            EXPECT_EQ(controller().profiles(), storage().loadProfiles());
        }
    }

    TEST_F(SplitLoadTest, ImportBeforeTheArrivalIsRefusedInPlainWordsAndChangesNothing)
    {
        storage().putProfile(sampleProfile("a", "A", 9));
        adoptAllButTheKundlis();
        // Same id as the stored row but another name, so an import that went through under the
        // replace policy would show as a changed name.
        KundliProfile same = sampleProfile("a", "A from a file", 9);
        // The inner catch checks the text and throws again, because EXPECT_THROW must still see
        // the exception leave the block.
        EXPECT_THROW(
            {
                try {
                    (void)controller().importProfiles({ same }, ImportConflictPolicy::replace);
                } catch (const ProfilesNotLoadedError& e) {
                    EXPECT_EQ(std::string(e.what()), profilesStillLoadingText());
                    throw;
                }
            },
            ProfilesNotLoadedError);
        EXPECT_TRUE(m_signals.empty());
        EXPECT_TRUE(controller().profiles().empty());
        ASSERT_EQ(storage().loadProfiles().size(), 1u);
        EXPECT_EQ(storage().loadProfiles()[0].name, "A");

        // Once the whole list is in, the same import sees the saved id.
        controller().loadProfilesOn(m_lane);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller().profilesLoaded(); }, 30000));
        const ImportResult result
            = controller().importProfiles({ same }, ImportConflictPolicy::skip);
        // The id is already in the list, so the skip policy counts it as 1 skipped and 0 imported,
        // and the store keeps its one row.
        EXPECT_EQ(result.skipped, 1);
        EXPECT_EQ(result.imported, 0);
        EXPECT_EQ(storage().loadProfiles().size(), 1u);
    }

    TEST_F(SplitLoadTest, AFailedReadIsToldNotTakenForAnEmptyListAndRetryReadsAgain)
    {
        storage().putProfile(sampleProfile("a", "A", 9));
        adoptAllButTheKundlis();
        // The table goes away under the controller: its read fails.
        executeBeside(m_storeFile, "ALTER TABLE \"profiles\" RENAME TO \"hidden\"");
        controller().loadProfilesOn(m_lane);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return controller().profilesLoadError().has_value(); }, 30000));
        EXPECT_FALSE(controller().profilesLoaded());
        EXPECT_EQ(*controller().profilesLoadError(),
            "Velari could not read your saved kundlis. Please try again.");
        EXPECT_EQ(m_signals, (std::vector<std::string> { "failed", "changed" }));
        // This id clashes with no stored one, so the refusal comes from the missing list alone.
        EXPECT_THROW((void)controller().importProfiles(
                         { sampleProfile("x", "X") }, ImportConflictPolicy::importAsNew),
            ProfilesNotLoadedError);

        // The rename kept the rows, so undoing it gives the retry the same kundli to find.
        executeBeside(m_storeFile, "ALTER TABLE \"hidden\" RENAME TO \"profiles\"");
        m_signals.clear();
        controller().retryProfilesLoad();
        // The old error is gone and the start announced before the event loop runs again; the list
        // itself follows later.
        EXPECT_EQ(controller().profilesLoadError(), std::nullopt);
        EXPECT_EQ(m_signals, (std::vector<std::string> { "started", "changed" }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller().profilesLoaded(); }, 30000));
        EXPECT_EQ(idsOf(controller().profiles()), std::vector<std::string> { "a" });
    }

    // The controller may go while its read still runs: the read finishes on
    // the lane and nothing is delivered.
    TEST_F(SplitLoadTest, AControllerDestroyedWhileItsReadRunsIsLeftAlone)
    {
        // Many rows make it likelier that the read is still running at the reset below; i % 24
        // keeps the time argument within 0 to 23.
        for (int i = 0; i < 200; ++i)
            storage().putProfile(sampleProfile("p" + std::to_string(i), "P", i % 24));
        adoptAllButTheKundlis();
        controller().loadProfilesOn(m_lane);
        m_controller.reset();
        // A reply meant for the destroyed controller would be delivered here.
        drain(m_lane);
        SUCCEED();
    }

} // namespace
} // namespace velari::app
