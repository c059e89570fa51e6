// A full disk at start-up: an existing store opens for reading only, shows
// every kundli (those still only in its write-ahead log too), refuses every
// write in the user's words without changing a byte, and opens for writing
// once space is freed. The full disk is the file-size limit of a child
// process, so that it binds nothing else.
#include "app/storage/storage_repository.h"

#include "app/bootlog/boot_log.h"
#include "app/controller/app_controller.h"
#include "app/errors/user_message.h"
#include "app/executor/engine_executor.h"
#include "tests/app/full_disk.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace velari::app {
namespace {

    using testing::FullDisk;
    using testing::readFile;
    using testing::sampleProfile;
    using testing::TempFolder;

    constexpr std::size_t SavedKundlis = 40; // in the store file itself
    constexpr std::size_t LoggedKundlis = 7; // committed to the log only

    // What a Velari that ended without closing its store (killed, or the
    // power gone) leaves beside it.
    enum class Leftover { none, logAndIndex, logOnly };

    // Runs check in a child process and gives back what it returned: "ok" or
    // what went wrong. A pipe carries it, as no file can be written there.
    std::string saidByChild(const std::function<std::string()>& check)
    {
        int channel[2];
        if (pipe(channel) != 0) return "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            std::string said;
            try {
                said = check();
            } catch (const std::exception& e) {
                said = std::string("threw: ") + e.what();
            }
            const ssize_t written = write(channel[1], said.data(), said.size());
            _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
        }
        close(channel[1]);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(n));
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return said;
    }

    // The profiles the store file holds without its log, read by SQLite alone.
    std::size_t profilesInFileAlone(const std::filesystem::path& file)
    {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + file.string() + "?immutable=1";
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM profiles", -1, &st, nullptr);
        std::size_t count = 0;
        if (sqlite3_step(st) == SQLITE_ROW) count = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return count;
    }

    std::string refusal(const std::function<void()>& write)
    {
        try {
            write();
            return "went through";
        } catch (const StorageSavingOffError&) {
            const std::string text
                = userMessageForError(std::current_exception(), EngineStartStatus {});
            return text == SavingOffText ? "refused" : "refused with \"" + text + "\"";
        } catch (const std::exception& e) {
            return std::string("failed otherwise: ") + e.what();
        }
    }

    class StoreFullDiskTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            BootLog::init({ std::nullopt, m_logHome.path().string(), "/nonexistent" });
        }
        void TearDown() override { BootLog::close(); }

        std::unique_ptr<StorageRepository> repository() const
        {
            const auto support = m_support.path();
            return std::make_unique<StorageRepository>([support] { return support; });
        }
        std::filesystem::path storeFile() const
        {
            return m_support.path() / "storage" / "velari_boxes.sqlite3";
        }
        std::filesystem::path logFile() const
        {
            return m_support.path() / "storage" / "velari_boxes.sqlite3-wal";
        }

        // SavedKundlis in the file and a saved city; with a leftover, then
        // LoggedKundlis more committed by a process that never closed it.
        void makeStore(Leftover leftover)
        {
            {
                auto stored = repository();
                stored->initStorage();
                std::vector<KundliProfile> profiles;
                for (std::size_t i = 0; i < SavedKundlis; ++i)
                    profiles.push_back(
                        sampleProfile("saved-" + std::to_string(i), "Saved " + std::to_string(i)));
                stored->putProfiles(profiles);
                stored->saveDefaultCity("Pune");
            }
            if (leftover == Leftover::none) return;
            const std::string killed = saidByChild([this] {
                auto stored = repository();
                stored->initStorage();
                for (std::size_t i = 0; i < LoggedKundlis; ++i)
                    stored->putProfile(sampleProfile("logged-" + std::to_string(i), "Logged", 11));
                _exit(0); // no destructor runs: the commits stay in the log
                return std::string();
            });
            ASSERT_EQ(killed, "");
            if (leftover == Leftover::logOnly)
                std::filesystem::remove(storeFile().string() + "-shm");
        }

        TempFolder m_support;
        TempFolder m_logHome;
    };

    struct LeftoverCase {
        const char* what;
        Leftover leftover;
        std::size_t kundlis;
    };
    constexpr LeftoverCase LeftoverCases[] = {
        { "a store closed as it should be", Leftover::none, SavedKundlis },
        { "commits left in the log and its index", Leftover::logAndIndex,
            SavedKundlis + LoggedKundlis },
        { "commits left in the log without its index", Leftover::logOnly,
            SavedKundlis + LoggedKundlis },
    };

    TEST_F(StoreFullDiskTest, AStoreOnAFullDiskIsReadWholeRefusesWritesAndSavesOnceSpaceIsFreed)
    {
        for (const LeftoverCase& c : LeftoverCases) {
            SCOPED_TRACE(c.what);
            std::filesystem::remove_all(m_support.path() / "storage");
            makeStore(c.leftover);
            // The fixture's own check: the commits of the log are in no other place.
            ASSERT_EQ(profilesInFileAlone(storeFile()), SavedKundlis);
            const std::string fileBefore = readFile(storeFile());
            const std::string logBefore = readFile(logFile());
            ASSERT_EQ(logBefore.empty(), c.leftover == Leftover::none);

            const std::string result = saidByChild([&]() -> std::string {
                FullDisk disk;
                if (!disk.full()) return "no full disk could be made";
                auto stored = repository();
                stored->initStorage();
                if (!stored->savingOff()) return "saving is on";
                if (const auto n = stored->loadProfiles().size(); n != c.kundlis)
                    return "read " + std::to_string(n) + " kundlis";
                if (stored->readDefaultCity() != "Pune") return "the city was not read";
                const std::function<void()> writes[] = {
                    [&] { stored->putProfile(sampleProfile("new", "New")); },
                    [&] { stored->putProfiles({ sampleProfile("new", "New") }); },
                    [&] { stored->removeProfile("saved-0"); },
                    [&] { stored->saveDisplaySettings(DefaultAppSettings); },
                    [&] { stored->saveDefaultCity("Delhi"); },
                    [&] { stored->clearChartPreferences(); },
                };
                for (const auto& write : writes)
                    if (const std::string said = refusal(write); said != "refused") return said;
                if (readFile(storeFile()) != fileBefore || readFile(logFile()) != logBefore)
                    return "the store's files changed";
                try {
                    stored->resumeSaving();
                    return "opened for writing on a full disk";
                } catch (const StorageFullError&) {
                    // Still full: it stays open for reading.
                }
                if (!stored->savingOff() || stored->loadProfiles().size() != c.kundlis)
                    return "a failed retry lost the read-only store";
                disk.makeRoom();
                stored->resumeSaving();
                if (stored->savingOff()) return "saving is still off";
                stored->putProfile(sampleProfile("after", "After", 12));
                return "ok";
            });
            EXPECT_EQ(result, "ok");
            auto reopened = repository();
            reopened->initStorage();
            const auto profiles = reopened->loadProfiles();
            EXPECT_EQ(profiles.size(), c.kundlis + 1);
            EXPECT_EQ(profiles.front().id, "after");
        }
    }

    // Without a store there is nothing to show: the start fails as a full
    // disk, as it always has.
    TEST_F(StoreFullDiskTest, NoStoreOnAFullDiskStillFailsAsFull)
    {
        const std::string result = saidByChild([&]() -> std::string {
            FullDisk disk;
            try {
                repository()->initStorage();
                return "opened";
            } catch (const StorageSavingOffError&) {
                return "opened for reading";
            } catch (const StorageFullError&) {
                return "ok";
            }
        });
        EXPECT_EQ(result, "ok");
    }

    // The controller refuses at once: memory stays as it was and no screen
    // hears of a change.
    TEST_F(StoreFullDiskTest, EveryWriteOfTheControllerIsRefusedWhileSavingIsOff)
    {
        makeStore(Leftover::none);
        const std::string result = saidByChild([&]() -> std::string {
            FullDisk disk;
            auto stored = repository();
            stored->initStorage();
            AppController controller(std::move(stored));
            controller.loadAppState();
            if (!controller.savingOff()) return "saving is on";
            int changes = 0;
            QObject::connect(&controller, &AppController::changed, [&] { ++changes; });
            EngineExecutor lane;
            const KundliProfile first = controller.profiles().front();
            KundliProfile edited = first;
            edited.name = "Edited";
            AppSettings settings = controller.settings();
            settings.use24HourTime = !settings.use24HourTime;
            const std::function<void()> writes[] = {
                [&] { controller.saveProfile(sampleProfile("new", "New")); },
                [&] { controller.saveProfile(edited); },
                [&] { controller.deleteProfile(first.id); },
                [&] { controller.setChartStyle(ChartStyle::southIndian); },
                [&] { controller.setDisplaySettings(settings); },
                [&] { controller.resetChartPreferences(); },
                [&] { controller.setDefaultCity("Delhi"); },
                [&] {
                    (void)controller.importProfiles(
                        { sampleProfile("in", "In") }, ImportConflictPolicy::importAsNew);
                },
                // Refused before anything goes to the lane.
                [&] {
                    controller.importProfilesOn(lane, { sampleProfile("in", "In") },
                        ImportConflictPolicy::importAsNew, {}, {});
                },
            };
            for (const auto& write : writes)
                if (const std::string said = refusal(write); said != "refused") return said;
            if (changes != 0) return "a change was announced";
            if (controller.profiles().size() != SavedKundlis
                || controller.profiles().front().name != first.name)
                return "memory changed";
            if (controller.chartStyle() != ChartStyle::northIndian) return "the style changed";
            return "ok";
        });
        EXPECT_EQ(result, "ok");
    }

} // namespace
} // namespace velari::app
