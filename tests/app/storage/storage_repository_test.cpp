/*
 * Tests the repository that keeps profiles and settings in one box store below the application's
 * support folder, from a first start to recovery after damage. A repository gets a function that
 * yields that folder, and initStorage has to run before anything is loaded or saved. The fixture
 * keeps the folder for the whole test, so opening a second repository acts as a restart over what
 * the first one left. The boot log goes to a separate folder, where tests look up what was
 * reported. putRaw plants records that the repository would not write itself.
 */
#include "app/storage/storage_repository.h"

#include "app/bootlog/boot_log.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace velari::app {
namespace {

    using testing::idsOf;
    using testing::readFile;
    using testing::sampleProfile;
    using testing::TempFolder;
    using Json = nlohmann::ordered_json;

    // Writes a row as a damaged or foreign program would, behind the repository.
    void putRaw(const std::filesystem::path& db, const std::string& table, const std::string& key,
        const std::string& value)
    {
        sqlite3* raw = nullptr;
        // The table must exist already, so a test opens a repository once before it plants rows.
        sqlite3_open(db.c_str(), &raw);
        sqlite3_stmt* st = nullptr;
        // A table name cannot be bound, so it is joined into the text; key and value are bound and
        // may hold any quotes.
        const std::string sql = "INSERT OR REPLACE INTO " + table + " (key, value) VALUES (?1, ?2)";
        sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }

    class StorageRepositoryTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // Runs before a test opens a repository, because initStorage already writes to the
            // log.
            BootLog::init({ std::nullopt, m_logHome.path().string(), "/nonexistent" });
        }
        void TearDown() override { BootLog::close(); }

        // Each call builds and initialises a new repository over the same folder. The function it
        // holds captures the fixture, so the repository must not outlive the test.
        std::unique_ptr<StorageRepository> openRepository()
        {
            auto repository
                = std::make_unique<StorageRepository>([this] { return m_appSupport.path(); });
            repository->initStorage();
            return repository;
        }
        std::string bootLog() const { return readFile(m_logHome.path() / "Velari" / "boot.log"); }
        std::filesystem::path storeFolder() const { return m_appSupport.path() / "storage"; }

        TempFolder m_appSupport;
        TempFolder m_logHome;
    };

    TEST_F(StorageRepositoryTest, AFirstStartCreatesTheFolderAndReadsDefaults)
    {
        auto repository = openRepository();
        EXPECT_TRUE(std::filesystem::is_directory(storeFolder()));
        EXPECT_EQ(repository->storeFile().parent_path(), storeFolder());
        EXPECT_TRUE(repository->loadProfiles().empty());
        EXPECT_EQ(repository->readDisplaySettings(), DefaultAppSettings);
        EXPECT_EQ(repository->readChartPreferences(), DefaultChartPreferences);
        EXPECT_EQ(repository->readChartStyle(), ChartStyle::northIndian);
        EXPECT_EQ(repository->readDefaultCity(), std::nullopt);

        const std::string log = bootLog();
        const std::vector<std::string> steps = { "storage: resolving directory",
            "storage: initialising box store (" + storeFolder().string() + ")",
            "storage: opening boxes", "storage: ready" };
        // Each search starts where the last one matched, so the steps must appear in this order.
        // The space before and the newline after make the text match up to the end of its line.
        std::size_t at = 0;
        for (const auto& step : steps) {
            at = log.find(" " + step + "\n", at);
            ASSERT_NE(at, std::string::npos) << step;
        }
    }

    TEST_F(StorageRepositoryTest, CallsBeforeTheBoxesAreOpenFailWithTheMissingBox)
    {
        // Built without initStorage, so no box is open and both a read and a write have to fail.
        StorageRepository repository([this] { return m_appSupport.path(); });
        try {
            (void)repository.loadProfiles();
            FAIL();
        } catch (const StorageError& e) {
            EXPECT_STREQ(e.what(), "Box \"profiles\" is not open");
        }
        EXPECT_THROW(repository.saveChartStyle(ChartStyle::southIndian), StorageError);
    }

    TEST_F(StorageRepositoryTest, AnUnusableDirectoryFailsStartUpWithAStorageError)
    {
        // The function throws a runtime_error, yet a StorageError must come out, so start-up code
        // has one type to handle.
        StorageRepository noDirectory(
            []() -> std::filesystem::path { throw std::runtime_error("no home"); });
        EXPECT_THROW(noDirectory.initStorage(), StorageError);

        // A plain file takes the name of the storage folder, so the folder cannot be created.
        testing::writeFile(m_appSupport.path() / "storage", "a file in the way");
        StorageRepository blocked([this] { return m_appSupport.path(); });
        EXPECT_THROW(blocked.initStorage(), StorageError);
    }

    TEST_F(StorageRepositoryTest, ProfilesAreReplacedByIdAndLoadNewestFirst)
    {
        auto repository = openRepository();
        // The last argument sets the order: 10, 11 and 9 load as b, a, c. The renamed "a" keeps
        // its 10 and so stays in the middle.
        repository->putProfile(sampleProfile("a", "Ten", 10));
        repository->putProfile(sampleProfile("b", "Eleven", 11));
        repository->putProfile(sampleProfile("c", "Nine", 9));
        KundliProfile renamed = sampleProfile("a", "Ten again", 10);
        repository->putProfile(renamed);
        repository->removeProfile("not stored");

        const auto profiles = repository->loadProfiles();
        EXPECT_EQ(idsOf(profiles), (std::vector<std::string> { "b", "a", "c" }));
        EXPECT_EQ(profiles[1], renamed);

        repository->removeProfile("b");
        // Read through a second repository while the first is still open, so the removal must have
        // reached the file and not just memory.
        EXPECT_EQ(idsOf(openRepository()->loadProfiles()), (std::vector<std::string> { "a", "c" }));
    }

    // A batch is written whole or not at all, whichever of its steps a bad
    // row in the middle fails: the field check before the transaction, the
    // encoding of the row as it is written, or the store refusing the row.
    TEST_F(StorageRepositoryTest, ABadRowInTheMiddleOfABatchLeavesNoneOfItStored)
    {
        struct Case {
            const char* what;
            std::function<void(KundliProfile&)> spoil;
            // Set where the row itself is valid and a trigger in the database does the refusing.
            bool refusedByTheStore = false;
        };
        // The blank name and the latitude above 90 fail the field check. The byte 0xff never
        // occurs in UTF-8, so that note fails when the row is encoded as JSON.
        const Case cases[] = {
            { "a blank name", [](KundliProfile& p) { p.name = " "; } },
            { "a latitude past the pole", [](KundliProfile& p) { p.latitude = 91; } },
            { "a note that is not UTF-8", [](KundliProfile& p) { p.notes = "bad \xff byte"; } },
            { "a row the store refuses", [](KundliProfile&) {}, true },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TempFolder home;
            StorageRepository repository([&home] { return home.path(); });
            repository.initStorage();
            // Stored ahead of the batch, to show that undoing the batch does not take earlier
            // profiles with it.
            repository.putProfile(sampleProfile("kept", "Kept", 8));
            if (c.refusedByTheStore) {
                sqlite3* db = nullptr;
                sqlite3_open(repository.storeFile().c_str(), &db);
                // A trigger is kept in the database file, so one made over this connection also
                // acts on the repository's. It refuses b50, the fifty-first row, so a batch
                // written in order has fifty rows to take back.
                ASSERT_EQ(sqlite3_exec(db,
                              "CREATE TRIGGER refuse BEFORE INSERT ON profiles WHEN NEW.key = "
                              "'b50' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                              nullptr, nullptr, nullptr),
                    SQLITE_OK);
                sqlite3_close(db);
            }
            std::vector<KundliProfile> batch;
            for (int i = 0; i < 100; ++i)
                batch.push_back(sampleProfile("b" + std::to_string(i), "P" + std::to_string(i)));
            c.spoil(batch[50]);
            // The steps that fail differ from case to case, so the type of the exception is left
            // open.
            EXPECT_ANY_THROW(repository.putProfiles(batch));
            EXPECT_EQ(idsOf(repository.loadProfiles()), std::vector<std::string> { "kept" });
            // The store takes the next batch: nothing of the failed one is held open.
            batch.erase(batch.begin() + 50);
            // Without the spoilt row 99 profiles remain, and with "kept" that makes 100. The
            // trigger is still there but no longer finds a b50 to refuse.
            repository.putProfiles(batch);
            EXPECT_EQ(repository.loadProfiles().size(), 100u);
        }
    }

    TEST_F(StorageRepositoryTest, SettingsRoundTripInTheirStoredForms)
    {
        auto repository = openRepository();
        AppSettings settings = DefaultAppSettings;
        settings.use24HourTime = true;
        settings.interpretationLanguage = InterpretationLanguage::hi;
        settings.reportPreset = "full";
        ChartPreferences preferences = DefaultChartPreferences;
        preferences.siderealMode = engine::SiderealMode::raman;
        preferences.includeOuterPlanets = true;
        repository->saveDisplaySettings(settings);
        repository->saveChartPreferences(preferences);
        repository->saveChartStyle(ChartStyle::southIndian);
        repository->saveDefaultCity("Pune");

        // The values are compared through a newly opened repository, so they have to come from the
        // store.
        auto reopened = openRepository();
        EXPECT_EQ(reopened->readDisplaySettings(), settings);
        EXPECT_EQ(reopened->readChartPreferences(), preferences);
        EXPECT_EQ(reopened->readChartStyle(), ChartStyle::southIndian);
        EXPECT_EQ(reopened->readDefaultCity(), "Pune");
        // Pins the stored text, which is "south" and not the enumerator's name; with another text,
        // existing stores would no longer be read the same way.
        EXPECT_EQ(reopened->readSettingsValue("chartStyle"), Json("south"));
        EXPECT_EQ(reopened->readSettingsValue("chartPreferences")->at("siderealMode"), "Raman");

        reopened->saveDefaultCity(std::nullopt);
        // Saving no city keeps the entry and stores a JSON null in it, while both readings give
        // nullopt to the caller of readDefaultCity.
        EXPECT_EQ(reopened->readSettingsValue("defaultCity"), Json(nullptr));
        EXPECT_EQ(reopened->readDefaultCity(), std::nullopt);
        reopened->clearDisplaySettings();
        reopened->clearChartPreferences();
        // Clearing differs from saving nothing: the entry itself is gone, so the raw read gives
        // nullopt and not a JSON null.
        EXPECT_EQ(reopened->readSettingsValue("displaySettings"), std::nullopt);
        EXPECT_EQ(reopened->readDisplaySettings(), DefaultAppSettings);
        EXPECT_EQ(reopened->readChartPreferences(), DefaultChartPreferences);
    }

    // Damaged records never lock the user out: start-up goes on with the rest,
    // the log names each record, and the record stays in the store as it was.
    TEST_F(StorageRepositoryTest, UnreadableRecordsAreSkippedNamedAndKept)
    {
        openRepository()->putProfile(sampleProfile("good", "Good"));
        const auto db = storeFolder() / "velari_boxes.sqlite3";
        Json noLatitude = sampleProfile("nolat", "No latitude").toJson();
        noLatitude.erase("latitude");
        // Three ways to be unreadable: JSON cut off in the middle, valid JSON that is not an
        // object, and an object without its latitude.
        putRaw(db, "profiles", "broken", "{\"id\": \"broken\", \"name\":");
        putRaw(db, "profiles", "number", "42");
        putRaw(db, "profiles", "nolat", noLatitude.dump());
        Json settings = DefaultAppSettings.toJson();
        // One field of the wrong type among good ones: it falls back to large below, while
        // use24HourTime is still read as true.
        settings["chartFontSize"] = 3;
        settings["use24HourTime"] = true;
        putRaw(db, "settings", "displaySettings", settings.dump());
        putRaw(db, "settings", "chartPreferences", "{not json");
        // This is valid JSON of the wrong type, unlike the text above it that does not parse, and
        // the log words the two cases differently.
        putRaw(db, "settings", "chartStyle", "7");

        auto repository = openRepository();
        EXPECT_EQ(idsOf(repository->loadProfiles()), std::vector<std::string> { "good" });
        const AppSettings read = repository->readDisplaySettings();
        EXPECT_TRUE(read.use24HourTime);
        EXPECT_EQ(read.chartFontSize, ChartFontSize::large);
        EXPECT_EQ(repository->readChartPreferences(), DefaultChartPreferences);
        EXPECT_EQ(repository->readChartStyle(), ChartStyle::northIndian);

        const std::string log = bootLog();
        for (const char* named : { "storage: skipped unreadable profile \"broken\"",
                 "storage: skipped unreadable profile \"number\"",
                 "storage: skipped unreadable profile \"nolat\"", "displaySettings.chartFontSize",
                 "storage: skipped unreadable setting \"chartPreferences\"",
                 "settings: chartStyle has the wrong type" }) {
            EXPECT_NE(log.find(named), std::string::npos) << named;
        }

        // Reading twice logs nothing new; the records are untouched.
        const std::size_t logSize = bootLog().size();
        (void)repository->loadProfiles();
        EXPECT_EQ(bootLog().size(), logSize);
        EXPECT_EQ(repository->readSettingsValue("chartStyle"), Json(7));
        // Looks past the repository at the stored text. The four entries are the good profile and
        // the three damaged ones, so skipping deleted nothing.
        BoxStore store(db);
        EXPECT_EQ(store.openBox("profiles").get("broken"), "{\"id\": \"broken\", \"name\":");
        EXPECT_EQ(store.openBox("profiles").size(), 4u);
    }

    TEST_F(StorageRepositoryTest, ARecordIsReadUnderItsKeySoItCanBeEditedAndDeleted)
    {
        // Opened and dropped at once, just to create the table that putRaw inserts into.
        openRepository();
        putRaw(storeFolder() / "velari_boxes.sqlite3", "profiles", "key-1",
            sampleProfile("other-id", "Moved").toJson().dump());
        auto repository = openRepository();
        const auto profiles = repository->loadProfiles();
        // The key wins over the id inside the record. removeProfile goes by the key, so a profile
        // loaded as "other-id" could not be deleted through its own id.
        ASSERT_EQ(idsOf(profiles), std::vector<std::string> { "key-1" });
        EXPECT_NE(bootLog().find("storage: profile \"key-1\" holds the id \"other-id\""),
            std::string::npos);
        repository->removeProfile(profiles[0].id);
        EXPECT_TRUE(repository->loadProfiles().empty());
    }

    // Damage inside an otherwise valid database file: what can be read is read.
    TEST_F(StorageRepositoryTest, ADamagedProfilesBoxGivesTheReadableProfiles)
    {
        {
            auto repository = openRepository();
            // The notes alone come to 300 times 300, or 90000 bytes, so the profiles spread over
            // many database pages and damage to some leaves others readable.
            for (int i = 0; i < 300; ++i) {
                KundliProfile p = sampleProfile("id-" + std::to_string(i), "Person");
                p.notes = std::string(300, 'n');
                repository->putProfile(p);
            }
        }
        const auto db = storeFolder() / "velari_boxes.sqlite3";
        {
            // Pages still in the log would be read in place of the ones overwritten below and
            // would hide the damage.
            BoxStore checkpoint(db); // folds the log into the file on close
        }
        std::string bytes = readFile(db);
        ASSERT_GT(bytes.size(), 40000u);
        // The first half keeps the file header and the first page with the schema, so the file
        // still looks like a database and some profiles remain to be found.
        for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i)
            bytes[i] = 'A';
        testing::writeFile(db, bytes);

        auto repository = openRepository();
        std::vector<KundliProfile> profiles;
        ASSERT_NO_THROW(profiles = repository->loadProfiles());
        // How many profiles survive depends on how the pages are laid out, so the test asks for
        // some but not all of them.
        EXPECT_GT(profiles.size(), 0u);
        EXPECT_LT(profiles.size(), 300u);
        ASSERT_TRUE(repository->recovery().has_value());
        // The number reported as recovered must agree with what the repository then loads.
        EXPECT_EQ(repository->recovery()->recoveredKundlis, profiles.size());
        EXPECT_NE(bootLog().find("storage: the store file is damaged ("), std::string::npos);
        EXPECT_NO_THROW((void)repository->readDisplaySettings());
    }

    TEST_F(StorageRepositoryTest, AGarbageStoreFileDoesNotStopStartUp)
    {
        std::filesystem::create_directories(storeFolder());
        // No SQLite header and no rows: unlike the half-damaged file above, this one has nothing
        // to recover.
        testing::writeFile(storeFolder() / "velari_boxes.sqlite3", std::string(4096, '\x5a'));
        auto repository = openRepository();
        EXPECT_TRUE(repository->loadProfiles().empty());
        repository->putProfile(sampleProfile("a", "After"));
        EXPECT_EQ(repository->loadProfiles().size(), 1u);
        EXPECT_NE(bootLog().find("storage: the store file is damaged ("), std::string::npos);
        // A recovery is reported because the file was damaged, even when the count of recovered
        // profiles is 0.
        ASSERT_TRUE(repository->recovery().has_value());
        EXPECT_EQ(repository->recovery()->recoveredKundlis, 0u);
        EXPECT_NE(bootLog().find("storage: ready"), std::string::npos);
    }

    // A writer killed in the middle of a stream of profile writes: every write
    // that returned is there and reads back whole.
    TEST_F(StorageRepositoryTest, ProfileWritesThatReturnedSurviveAKilledProcess)
    {
        openRepository(); // creates the folder and the store before the child starts
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        // The repository opened above is already closed, so no SQLite connection is carried across
        // the fork; the child opens its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ack[0]);
            try {
                StorageRepository repository([this] { return m_appSupport.path(); });
                repository.initStorage();
                for (int i = 0;; ++i) {
                    repository.putProfile(
                        sampleProfile("id-" + std::to_string(i), "Person " + std::to_string(i)));
                    // Sent after putProfile has returned, so a number in the pipe stands for a
                    // finished write. _exit ends the child without running the destructors of the
                    // fixture it copied from the parent.
                    if (write(ack[1], &i, sizeof i) != sizeof i) _exit(2);
                }
            } catch (...) {
                _exit(3);
            }
        }
        // While the parent held a write end, the draining loop after the kill would wait for more
        // numbers instead of ending.
        close(ack[1]);
        int last = -1;
        // Waits for 120 acknowledgements, so the kill falls into a running stream of writes; the
        // numbers start at 0, which makes last 119 here.
        for (int n = 0; n < 120; ++n)
            ASSERT_EQ(read(ack[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (int i = 0; read(ack[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);)
            last = i;
        close(ack[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto profiles = openRepository()->loadProfiles();
        // Ids run from 0 to last, hence last + 1. There may be one more, since the child can be
        // killed between a finished put and its acknowledgement.
        ASSERT_GE(profiles.size(), static_cast<std::size_t>(last + 1));
        std::set<std::string> ids;
        for (const auto& p : profiles)
            ids.insert(p.id);
        for (int i = 0; i <= last; ++i) {
            EXPECT_TRUE(ids.contains("id-" + std::to_string(i))) << "lost write " << i;
        }
        // A profile stored in part would be skipped and named in the log, so the missing message
        // shows that the rows came back whole.
        EXPECT_EQ(bootLog().find("skipped unreadable"), std::string::npos);
    }

} // namespace
} // namespace velari::app
