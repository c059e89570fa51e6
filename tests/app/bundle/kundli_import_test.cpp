/*
 * Follows profiles from a bundle into a store that already holds some: conflict policies, failed
 * writes, bad entries, summary texts and field limits. The fixture saves three profiles through an
 * AppController over a store in a temporary folder. Tests then compare the counts in ImportResult,
 * the controller's list in memory and a fresh loadProfiles. Writes are made to fail with a lock or
 * an SQLite trigger, after which store and memory must be as before. Imports on a lane run on an
 * EngineExecutor and reply through Qt's event loop, so the lane must be drained before their
 * results are checked.
 */
#include "app/bundle/kundli_import.h"

#include "app/bootlog/boot_log.h"
#include "app/bundle/kundli_bundle.h"
#include "app/controller/app_controller.h"
#include "app/executor/engine_executor.h"
#include "tests/app/runner_application.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/store_lock.h"
#include "tests/app/temp_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>
#include <set>

namespace velari::app {
namespace {

    using testing::sampleProfile;
    using testing::TempFolder;
    using Json = nlohmann::ordered_json;

    // Starts each test with Asha, Bhanu and Chetan saved, both in the store and in the controller.
    // Counts in the tests therefore begin at three, not at zero.
    class KundliImportTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // Replies from an import's lane come back through it, whichever
            // test of the suite runs first.
            (void)testing::runnerApplication();
            BootLog::init({ std::nullopt, m_logHome.path().string(), "/nonexistent" });
            auto storage = std::make_unique<StorageRepository>(
                [this] { return m_appSupport.path(); }, std::chrono::milliseconds(200));
            // The store must be set up and its file path noted before the repository is moved into
            // the controller, since the local pointer is empty afterwards. The path is kept
            // because some tests lock the file or open it with SQLite themselves.
            storage->initStorage();
            m_storeFile = storage->storeFile();
            m_controller = std::make_unique<AppController>(std::move(storage));
            for (const KundliProfile& p : m_saved)
                m_controller->saveProfile(p);
        }
        // Runs before the members are destroyed, so the log is closed while its folder still
        // exists.
        void TearDown() override { BootLog::close(); }
        // The saved profiles are all still there, unchanged.
        void expectSavedIntact()
        {
            // Reads from the store rather than from memory and compares whole profiles, so an
            // altered note counts as a loss. Further profiles beside the saved ones are allowed.
            const auto profiles = m_controller->storage().loadProfiles();
            for (const KundliProfile& saved : m_saved) {
                const auto found = std::find(profiles.begin(), profiles.end(), saved);
                EXPECT_NE(found, profiles.end()) << "lost or changed " << saved.id;
            }
        }

        // Members are destroyed in reverse order, so the controller goes before the folder its
        // repository works in. Keep the folders declared ahead of it.
        TempFolder m_appSupport;
        TempFolder m_logHome;
        std::filesystem::path m_storeFile;
        std::unique_ptr<AppController> m_controller;
        // The last argument sets the hour of creation, here 9, 10 and 11. The store lists the
        // newest first, so these load as Chetan, Bhanu, Asha.
        const std::vector<KundliProfile> m_saved { sampleProfile("s1", "Asha", 9),
            sampleProfile("s2", "Bhanu", 10), sampleProfile("s3", "Chetan", 11) };
    };

    TEST_F(KundliImportTest, EachPolicyTreatsAlreadySavedProfilesItsWay)
    {
        // The same ids with other notes: the notes later tell whether a stored profile is the
        // original or came from the import.
        std::vector<KundliProfile> incoming;
        for (KundliProfile p : m_saved) {
            p.notes = "from the file";
            incoming.push_back(p);
        }

        ImportResult skipped = m_controller->importProfiles(incoming, ImportConflictPolicy::skip);
        EXPECT_EQ(importSummaryText(skipped), "3 skipped");
        expectSavedIntact();

        // Each incoming profile gets a fresh id, so nothing collides and three saved plus three
        // new make six.
        ImportResult asNew
            = m_controller->importProfiles(incoming, ImportConflictPolicy::importAsNew);
        EXPECT_EQ(importSummaryText(asNew), "3 added");
        ASSERT_EQ(m_controller->profiles().size(), 6u);
        // Describes a random UUID: the 4 that opens the third group is its version, and 8, 9, a or
        // b opening the fourth is its variant.
        const std::regex uuidV4(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        std::set<std::string> ids;
        for (const KundliProfile& p : m_controller->profiles()) {
            ids.insert(p.id);
            if (p.notes == "from the file") {
                EXPECT_TRUE(std::regex_match(p.id, uuidV4)) << p.id;
            }
        }
        // A set drops repeats, so six ids here mean that no new id equals a saved one or another
        // new one.
        EXPECT_EQ(ids.size(), 6u);
        expectSavedIntact();

        ImportResult replaced
            = m_controller->importProfiles(incoming, ImportConflictPolicy::replace);
        // The incoming ids match the three originals. The three copies added before already carry
        // the changed notes, so afterwards all six profiles hold them.
        EXPECT_EQ(importSummaryText(replaced), "3 replaced");
        EXPECT_EQ(m_controller->profiles().size(), 6u);
        for (const KundliProfile& p : m_controller->profiles())
            EXPECT_EQ(p.notes, "from the file");
    }

    TEST_F(KundliImportTest, ARepeatedIdWithinOneImportCountsAsExisting)
    {
        const KundliProfile first = sampleProfile("n1", "First");
        KundliProfile again = first;
        again.name = "Again";
        // The first n1 is new and is added; the second meets the one just taken in and is skipped,
        // although the store held no n1 when the import began.
        EXPECT_EQ(importSummaryText(
                      m_controller->importProfiles({ first, again }, ImportConflictPolicy::skip)),
            "1 added, 1 skipped");
        // Now n1 is saved, so both entries count as replacements and the total stays at three plus
        // one.
        EXPECT_EQ(importSummaryText(m_controller->importProfiles(
                      { again, first }, ImportConflictPolicy::replace)),
            "2 replaced");
        EXPECT_EQ(m_controller->profiles().size(), 4u);
    }

    // A store locked by another writer: the import fails as a whole, and
    // neither the store nor the controller's profiles change.
    TEST_F(KundliImportTest, AFailedCommitChangesNothingInStoreOrMemory)
    {
        // The import mixes a replacement with a new profile, so that neither kind of write may
        // slip through when the commit fails.
        KundliProfile changed = m_saved[0];
        changed.name = "Changed";
        const std::vector<KundliProfile> before = m_controller->profiles();
        int notified = 0;
        // Connected after the fixture's own saves, so the counter sees only signals caused by the
        // import. A failed one must send none, or listeners would refresh for nothing.
        QObject::connect(m_controller.get(), &AppController::changed, [&] { ++notified; });
        {
            // Held only inside this block, so the store is free again when it is read back below.
            testing::StoreLock lock(m_storeFile);
            ASSERT_TRUE(lock.held());
            EXPECT_THROW((void)m_controller->importProfiles({ changed, sampleProfile("n1", "New") },
                             ImportConflictPolicy::replace),
                StorageTimeoutError);
        }
        EXPECT_EQ(m_controller->profiles(), before);
        EXPECT_EQ(notified, 0);
        EXPECT_EQ(m_controller->storage().loadProfiles(), before);
        expectSavedIntact();
    }

    // Runs what the lane holds and delivers its replies.
    void drainImportLane(EngineExecutor& lane)
    {
        // The lane first finishes its work, then the replies it posted are delivered on this
        // thread. The second round covers work that a delivered reply puts on the lane in turn.
        for (int i = 0; i < 2; ++i) {
            lane.waitForIdle();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The import on a lane: the call returns before anything is written and
    // memory is untouched until the commit's reply; then the profiles are in
    // the store and in memory, and the counts arrive. A commit the store
    // refuses reaches onFailed and leaves store and memory as they were.
    TEST_F(KundliImportTest, AnImportOnALaneTakesTheProfilesOnlyOnceCommitted)
    {
        EngineExecutor lane;
        // Asha is already saved and will be skipped, while the other two are new. That gives the
        // two imported and one skipped expected below.
        std::vector<KundliProfile> incoming { m_saved[0], sampleProfile("n1", "Deepa", 12),
            sampleProfile("n2", "Esha", 13) };
        std::optional<ImportResult> done;
        std::exception_ptr failure;
        m_controller->importProfilesOn(
            lane, incoming, ImportConflictPolicy::skip, [&](const ImportResult& r) { done = r; },
            [&](const std::exception_ptr& e) { failure = e; });
        // The reply needs this thread's event loop, which has not run since the call, so memory
        // must still be unchanged however fast the lane was.
        EXPECT_EQ(m_controller->profiles().size(), m_saved.size());
        drainImportLane(lane);
        ASSERT_TRUE(done.has_value());
        EXPECT_FALSE(failure);
        EXPECT_EQ(done->imported, 2);
        EXPECT_EQ(done->skipped, 1);
        EXPECT_EQ(m_controller->profiles().size(), m_saved.size() + 2);
        EXPECT_EQ(m_controller->storage().loadProfiles().size(), m_saved.size() + 2);

        {
            sqlite3* db = nullptr;
            // A connection of its own puts a trigger into the store that refuses just the row n4.
            // It is closed again before the next import starts.
            sqlite3_open(m_storeFile.c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db,
                          "CREATE TRIGGER refuse BEFORE INSERT ON profiles WHEN NEW.key = 'n4' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                          nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(db);
        }
        // Clears the result of the first import; otherwise a value left from it would look like a
        // success of the second.
        done.reset();
        // The store would take n3 but not n4. Both counts staying at two above the saved ones
        // shows that n3 was not kept either.
        m_controller->importProfilesOn(
            lane, { sampleProfile("n3", "Farah", 14), sampleProfile("n4", "Gita", 15) },
            ImportConflictPolicy::skip, [&](const ImportResult& r) { done = r; },
            [&](const std::exception_ptr& e) { failure = e; });
        drainImportLane(lane);
        EXPECT_FALSE(done.has_value());
        ASSERT_TRUE(failure);
        // The callback receives a stored exception, which has to be thrown again before its type
        // can be checked.
        EXPECT_THROW(std::rethrow_exception(failure), StorageError);
        EXPECT_EQ(m_controller->profiles().size(), m_saved.size() + 2);
        EXPECT_EQ(m_controller->storage().loadProfiles().size(), m_saved.size() + 2);
        expectSavedIntact();
    }

    // The whole bundle is one transaction: a row the store refuses half-way
    // (here a trigger stands in for any failing write) leaves none of the rows
    // before it stored.
    TEST_F(KundliImportTest, ABundleIsStoredInOneTransactionOrNotAtAll)
    {
        {
            sqlite3* db = nullptr;
            sqlite3_open(m_storeFile.c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db,
                          "CREATE TRIGGER refuse BEFORE INSERT ON profiles WHEN NEW.key = 'n50' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                          nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(db);
        }
        // The list runs from n0 to n99, so fifty profiles stand before the refused n50 and
        // forty-nine after it. None of them may be found in the store or in memory afterwards.
        std::vector<KundliProfile> incoming;
        for (int i = 0; i < 100; ++i)
            incoming.push_back(sampleProfile("n" + std::to_string(i), "P" + std::to_string(i)));
        EXPECT_THROW(
            (void)m_controller->importProfiles(incoming, ImportConflictPolicy::skip), StorageError);
        EXPECT_EQ(m_controller->storage().loadProfiles().size(), m_saved.size());
        EXPECT_EQ(m_controller->profiles().size(), m_saved.size());
    }

    // After a commit the profiles in memory are what a reload would give.
    TEST_F(KundliImportTest, MemoryAfterAnImportMatchesTheStore)
    {
        // The hours 8 and 23 fall before and after all the saved ones, and 10 equals Bhanu's.
        // Memory must therefore settle equal times the same way as the store does.
        std::vector<KundliProfile> incoming { sampleProfile("x1", "Early", 8),
            sampleProfile("x2", "Late", 23), sampleProfile("x3", "Same", 10) };
        KundliProfile replaced = m_saved[1];
        replaced.notes = "replaced";
        incoming.push_back(replaced);
        const ImportResult result
            = m_controller->importProfiles(incoming, ImportConflictPolicy::replace);
        EXPECT_EQ(importSummaryText(result), "3 added, 1 replaced");
        // Comparing the vectors checks the order as well as the content.
        EXPECT_EQ(m_controller->profiles(), m_controller->storage().loadProfiles());
    }

    // The same on the lane, where the new list is put in order off the
    // window's thread, for each policy: earlier, later and equal creation
    // times, an id saved already and one given twice in the file.
    TEST_F(KundliImportTest, MemoryAfterAnImportOnTheLaneMatchesTheStoreUnderEachPolicy)
    {
        for (const ImportConflictPolicy policy : { ImportConflictPolicy::skip,
                 ImportConflictPolicy::replace, ImportConflictPolicy::importAsNew }) {
            SCOPED_TRACE(static_cast<int>(policy));
            // Each policy gets a folder and a controller of its own, so that no round sees the
            // profiles of the one before. The folder is declared first because the repository asks
            // for its path through a reference.
            const TempFolder folder;
            auto storage = std::make_unique<StorageRepository>([&folder] { return folder.path(); });
            storage->initStorage();
            AppController controller(std::move(storage));
            for (const KundliProfile& p : m_saved)
                controller.saveProfile(p);
            KundliProfile replaced = m_saved[1];
            replaced.notes = "replaced";
            KundliProfile twice = sampleProfile("x1", "Early again", 8);
            // Six entries: x1 appears twice, one has Bhanu's id, and x3 and x4 share his hour of
            // creation, so three profiles compete for the same place in the order.
            const std::vector<KundliProfile> incoming { sampleProfile("x1", "Early", 8),
                sampleProfile("x2", "Late", 23), sampleProfile("x3", "Same", 10), replaced, twice,
                sampleProfile("x4", "Same too", 10) };
            EngineExecutor lane;
            std::optional<ImportResult> done;
            // No failure callback is given. A failed import would show up as a missing result in
            // the check after draining.
            controller.importProfilesOn(
                lane, incoming, policy, [&](const ImportResult& r) { done = r; }, {});
            drainImportLane(lane);
            ASSERT_TRUE(done.has_value());
            EXPECT_EQ(controller.profiles(), controller.storage().loadProfiles());
            // As new, all six entries are added to the three saved, which makes nine. Under the
            // other policies Bhanu's entry and the second x1 add nothing, so only x1 to x4 come on
            // top and the total is seven.
            EXPECT_EQ(controller.profiles().size(),
                policy == ImportConflictPolicy::importAsNew ? 9u : 7u);
        }
    }

    // A save made while the import runs is kept beside the imported profiles,
    // and the list the import read from stays as it was.
    TEST_F(KundliImportTest, ASaveWhileAnImportRunsIsKeptBesideTheImportedProfiles)
    {
        // Keeps hold of the list as it is now, to show later that neither the import nor the edits
        // change it in place.
        const auto before = m_controller->sharedProfiles();
        EngineExecutor lane;
        bool done = false;
        m_controller->importProfilesOn(lane,
            { sampleProfile("n1", "Deepa", 12), sampleProfile("n2", "Esha", 8) },
            ImportConflictPolicy::skip, [&](const ImportResult&) { done = true; }, {});
        // The save and the deletion happen before the import's reply can be delivered on this
        // thread. Putting in a list worked out from the earlier state would lose w1 and bring s1
        // back.
        m_controller->saveProfile(sampleProfile("w1", "Written meanwhile", 11, 30));
        m_controller->deleteProfile("s1");
        EXPECT_EQ(*before, (std::vector<KundliProfile> { m_saved[2], m_saved[1], m_saved[0] }));
        drainImportLane(lane);
        ASSERT_TRUE(done);
        const auto stored = m_controller->storage().loadProfiles();
        EXPECT_EQ(m_controller->profiles(), stored);
        std::vector<std::string> ids;
        for (const KundliProfile& p : stored)
            ids.push_back(p.id);
        // Newest first: n1 at 12:00, w1 at 11:30, s3 at 11:00, s2 at 10:00 and n2 at 8:00. The
        // deleted s1 stays away.
        EXPECT_EQ(ids, (std::vector<std::string> { "n1", "w1", "s3", "s2", "n2" }));
    }

    TEST_F(KundliImportTest, AProfileWithABlankNameIsRefusedWithTheNameText)
    {
        KundliProfile blank = sampleProfile("b1", " \t\u00a0");
        blank.name = " \t\xc2\xa0"; // blanks and a no-break space
        // The blank name fails alone and the good profile is still stored. As there is no name to
        // show, the error begins with "(no name)".
        const ImportResult result = m_controller->importProfiles(
            { blank, sampleProfile("g1", "Good") }, ImportConflictPolicy::skip);
        EXPECT_EQ(importSummaryText(result), "1 added, 1 failed");
        EXPECT_EQ(
            result.errors, std::vector<std::string> { "(no name): Enter a name for this kundli." });
        // Storing one is refused as well, with the same text.
        try {
            // Goes past the import straight to the store, which has to keep the same rule by
            // itself.
            m_controller->storage().putProfile(blank);
            ADD_FAILURE() << "stored a profile without a name";
        } catch (const ProfileReadError& e) {
            EXPECT_STREQ(e.what(), EmptyProfileNameText);
        }
        // And in a file, the item is named.
        Json list
            = Json::array({ sampleProfile("f1", "").toJson(), sampleProfile("f2", "Ok").toJson() });
        // The reader names an entry by its position, so a nameless one is still found in the file.
        // Its neighbour stays readable, which is why the errors are returned and not thrown.
        const BundleContents contents = readKundliBundleContents(list.dump());
        EXPECT_EQ(contents.itemErrors,
            std::vector<std::string> { "Entry 1: Enter a name for this kundli." });
    }

    TEST(ImportSummary, NamesEveryFailedItemWithItsReason)
    {
        ImportResult result;
        result.imported = 2;
        // Adds both texts to the errors and raises the failed count by two. With the one added by
        // hand below, the summary must say three.
        addUnreadableItems(result, { "Item 2: not an object", "Item 5: latitude is missing" });
        result.failed += 1;
        result.errors.push_back("Ravi: the birth date 1990-2-30 is not a calendar date");
        const ImportSummary summary = importSummary(result);
        EXPECT_EQ(summary.text, "2 added, 3 failed");
        // The details keep the order in which the errors were added: entries the file reader
        // refused first, then those the import refused.
        EXPECT_EQ(summary.details,
            (std::vector<std::string> { "Item 2: not an object", "Item 5: latitude is missing",
                "Ravi: the birth date 1990-2-30 is not a calendar date" }));
    }

    TEST_F(KundliImportTest, ABadProfileFailsAloneAndIsNamed)
    {
        KundliProfile bad = m_saved[1];
        // The id is that of the saved Bhanu and the policy is replace, so the bad value would
        // overwrite a saved profile if it were not checked first. It must cost only its own entry.
        bad.latitude = 123.0;
        const KundliProfile good = sampleProfile("n1", "Good");
        const ImportResult result
            = m_controller->importProfiles({ bad, good }, ImportConflictPolicy::replace);
        EXPECT_EQ(importSummaryText(result), "1 added, 1 failed");
        EXPECT_EQ(result.errors,
            std::vector<std::string> { "Bhanu: latitude must be between -90.0 and 90.0, got 123" });
        expectSavedIntact();
    }

    TEST(ImportSummaryText, NamesOnlyTheCountersAboveZero)
    {
        struct Case {
            ImportResult result;
            const char* text;
        };
        // The four numbers are imported, replaced, skipped and failed, in that order. Counters at
        // zero are left out, and when all are zero a sentence takes the place of an empty text.
        const Case cases[] = {
            { {}, "No kundlis imported" },
            { { 2, 0, 0, 0, {} }, "2 added" },
            { { 2, 1, 3, 1, {} }, "2 added, 1 replaced, 3 skipped, 1 failed" },
            { { 0, 0, 4, 2, {} }, "4 skipped, 2 failed" },
        };
        for (const auto& c : cases)
            EXPECT_EQ(importSummaryText(c.result), c.text);
    }

    TEST(ImportSummaryText, UnreadableFileItemsCountAsFailed)
    {
        ImportResult result { 1, 0, 0, 0, {} };
        // Raises the failed count and adds the text together. The two must stay in step, as the
        // test with fuzzed files compares them.
        addUnreadableItems(result, { "Item 2: not an object" });
        EXPECT_EQ(importSummaryText(result), "1 added, 1 failed");
        EXPECT_EQ(result.errors, std::vector<std::string> { "Item 2: not an object" });
    }

    TEST(CountExistingProfiles, CountsIncomingIdsThatAreSaved)
    {
        // Entries are counted, not distinct ids: "a" arrives twice and is saved, so it counts two.
        // "x" is not saved, and "b" is saved but not incoming.
        EXPECT_EQ(countExistingProfiles(
                      { sampleProfile("a", "A"), sampleProfile("x", "X"), sampleProfile("a", "A") },
                      { sampleProfile("a", "A"), sampleProfile("b", "B") }),
            2);
    }

    // Whatever a file holds, the reader answers clearly and an import of what it
    // accepted loses no saved kundli.
    TEST_F(KundliImportTest, FuzzedFilesGiveClearResultsAndLoseNothing)
    {
        const std::string validBundle = encodeKundliBundle({ sampleProfile("f1", "Fuzz") }, {});
        // Uses the id of a saved profile, so that accepting the absurd latitude under the replace
        // policy would damage a profile the test then looks for.
        Json sameIdBadValues = m_saved[0].toJson();
        sameIdBadValues["latitude"] = 1e300;
        Json sameIdStringLatitude = m_saved[1].toJson();
        sameIdStringLatitude["latitude"] = "NaN";
        Json hugeYear = sampleProfile("f2", "Huge").toJson();
        hugeYear["birthYear"] = 1e308;
        Json huge = sampleProfile("f3", "Huge number").toJson();
        // Whole and finite, but far beyond the range of an int.
        huge["utcOffsetMinutes"] = 123456789012345678.0;
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');

        struct Case {
            std::string label;
            std::string text;
        };
        // From broken text through wrong shapes and impossible values to two files that must
        // import. The duplicate entries equal a saved profile exactly, so replacing it with them
        // changes nothing.
        const std::vector<Case> cases = {
            { "empty", "" },
            { "truncated bundle", validBundle.substr(0, validBundle.size() / 2) },
            { "number", "42" },
            { "boolean", "true" },
            { "string", "\"velari-kundli-bundle\"" },
            { "object of nothing", "{}" },
            { "profiles not a list", R"({"format": "velari-kundli-bundle", "profiles": "all"})" },
            { "list of scalars", "[1, \"two\", null, []]" },
            { "number too large for a double", R"([{"latitude": 1e400}])" },
            { "NaN-like text", R"([{"latitude": NaN}])" },
            { "same id, absurd latitude", Json::array({ sameIdBadValues }).dump() },
            { "same id, latitude as text", Json::array({ sameIdStringLatitude }).dump() },
            { "huge birth year", Json::array({ hugeYear }).dump() },
            { "huge offset", Json::array({ huge }).dump() },
            { "deep nesting", deep },
            { "duplicate ids", Json::array({ m_saved[2].toJson(), m_saved[2].toJson() }).dump() },
            { "valid", validBundle },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            try {
                const BundleContents contents = readKundliBundleContents(c.text);
                // All policies run one after another on the same controller, and profiles added by
                // one case remain for the next. The checks therefore look only at the result and
                // at the saved profiles, not at totals.
                for (const auto policy : enumValues<ImportConflictPolicy>()) {
                    const ImportResult result
                        = m_controller->importProfiles(contents.profiles, policy);
                    // Each failed profile must have brought exactly one error text, or the summary
                    // would count failures it cannot explain.
                    EXPECT_EQ(result.failed, static_cast<int>(result.errors.size()));
                    EXPECT_FALSE(importSummaryText(result).empty());
                    if (policy != ImportConflictPolicy::replace) expectSavedIntact();
                }
            } catch (const BundleFormatError& e) {
                // Some real text is required, not a particular wording. An exception of any type
                // other than the two caught here leaves the loop and fails the test.
                EXPECT_GT(std::string(e.what()).size(), 10u);
            } catch (const ProfileReadError& e) {
                EXPECT_GT(std::string(e.what()).size(), 10u);
            }
            // Replace with duplicates of saved profiles writes equal values, so
            // the saved ones are intact in every case.
            expectSavedIntact();
        }
    }

    TEST_F(KundliImportTest, TenThousandProfilesRoundTripThroughAFile)
    {
        std::vector<KundliProfile> many;
        many.reserve(10000);
        // The remainders keep hour and minute in range. They repeat after 120 profiles, so many of
        // the ten thousand share a time of creation.
        for (int i = 0; i < 10000; ++i)
            many.push_back(sampleProfile(
                "m" + std::to_string(i), "Person " + std::to_string(i), i % 24, i % 60));
        const auto file = m_appSupport.path() / "many.json";
        testing::writeFile(file, encodeKundliBundle(many, {}));
        const BundleContents contents = readKundliBundleFile(file);
        // The file must return the profiles in the order they were written, as the vectors are
        // compared element by element.
        ASSERT_EQ(contents.profiles, many);
        const ImportResult result
            = m_controller->importProfiles(contents.profiles, ImportConflictPolicy::skip);
        // Counts in the summary are grouped by thousands. With the three saved before, the list
        // then holds 10,003.
        EXPECT_EQ(importSummaryText(result), "10,000 added");
        EXPECT_EQ(m_controller->profiles().size(), 10003u);
        expectSavedIntact();
    }

} // namespace
} // namespace velari::app

namespace velari::app {
namespace {

    // Profiles with each field at one end of its range, the other fields
    // plain: what the wizard or an import may store.
    std::vector<KundliProfile> profilesAtTheEndsOfTheirRanges()
    {
        using R = ProfileFieldRanges;
        std::vector<KundliProfile> ends;
        // Takes a plain sample, lets the caller move one field to its limit and stores the copy.
        // The "end-" in the id lets the test pick these profiles out from the fixture's own.
        const auto add = [&](const char* what, auto&& change) {
            KundliProfile p = testing::sampleProfile(std::string("end-") + what, what);
            change(p);
            ends.push_back(p);
        };
        add("lat-min", [](KundliProfile& p) { p.latitude = R::latitudeDeg.min; });
        add("lat-max", [](KundliProfile& p) { p.latitude = R::latitudeDeg.max; });
        add("lon-min", [](KundliProfile& p) { p.longitude = R::longitudeDeg.min; });
        add("lon-max", [](KundliProfile& p) { p.longitude = R::longitudeDeg.max; });
        add("alt-min", [](KundliProfile& p) { p.altitude = R::altitudeM.min; });
        add("alt-max", [](KundliProfile& p) { p.altitude = R::altitudeM.max; });
        add("off-min", [](KundliProfile& p) { p.utcOffsetMinutes = R::utcOffsetMinutes.min; });
        add("off-max", [](KundliProfile& p) { p.utcOffsetMinutes = R::utcOffsetMinutes.max; });
        // Takes the first moment of the earliest year, and the case below the last second of the
        // latest, so the other date parts sit at their ends as well.
        add("year-min", [](KundliProfile& p) {
            p.birthDateTime = { R::birthYear.min, 1, 1, 0, 0, 0, 0 };
        });
        add("year-max", [](KundliProfile& p) {
            p.birthDateTime = { R::birthYear.max, 12, 31, 23, 59, 59, 0 };
        });
        add("name-max", [](KundliProfile& p) {
            // Devanagari letters of three bytes each: the limit is in characters.
            p.name.clear();
            for (std::size_t i = 0; i < R::maxNameLength; ++i)
                p.name += "\xE0\xA4\xB0";
        });
        add("label-max",
            [](KundliProfile& p) { p.placeLabel = std::string(R::maxPlaceLabelLength, 'x'); });
        add("notes-max", [](KundliProfile& p) { p.notes = std::string(R::maxNotesLength, 'n'); });
        return ends;
    }

    // Whatever the app may store, a bundle of it imports back whole: the
    // store takes it, the export writes it and the import reads it equal.
    TEST_F(KundliImportTest, EveryFieldAtBothEndsOfItsRangeRoundTripsThroughExportAndImport)
    {
        const std::vector<KundliProfile> ends = profilesAtTheEndsOfTheirRanges();
        for (const KundliProfile& p : ends) {
            SCOPED_TRACE(p.id);
            // The limits themselves belong to the allowed range, so no problem may be found at
            // either end.
            EXPECT_EQ(profileFieldProblem(p), std::nullopt);
        }
        const ImportResult stored = m_controller->importProfiles(ends, ImportConflictPolicy::skip);
        EXPECT_EQ(stored.failed, 0) << (stored.errors.empty() ? "" : stored.errors[0]);
        std::vector<KundliProfile> saved;
        // The store also returns the three profiles of the fixture. Only those with the "end-"
        // prefix are kept for the export.
        for (const KundliProfile& p : m_controller->storage().loadProfiles())
            if (p.id.starts_with("end-")) saved.push_back(p);
        ASSERT_EQ(saved.size(), ends.size());

        const auto file = m_appSupport.path() / "ends.json";
        testing::writeFile(file, encodeKundliBundle(saved, {}));
        const BundleContents back = readKundliBundleFile(file);
        EXPECT_EQ(back.itemErrors, std::vector<std::string> {});
        // The store lists by time of creation, while the originals stand in the order they were
        // made. Sorting both by name makes the two lists comparable.
        EXPECT_EQ(sortedProfiles(back.profiles, ProfileSortOrder::nameAsc),
            sortedProfiles(ends, ProfileSortOrder::nameAsc));
        const ImportResult again
            = m_controller->importProfiles(back.profiles, ImportConflictPolicy::replace);
        // All ids exist by now, so none is added: two ends for each of five fields and three
        // maximum lengths make 13 replaced.
        EXPECT_EQ(importSummaryText(again), std::to_string(ends.size()) + " replaced");
    }

    // One step past an end is refused by the store and by the import alike,
    // each naming the field.
    TEST_F(KundliImportTest, OneStepPastAnEndIsRefusedByStoreAndImportNamingTheField)
    {
        using R = ProfileFieldRanges;
        // The field is the key as it is spelled in the JSON, which the message must contain. The
        // change spoils just that one value.
        struct Case {
            const char* field;
            std::function<void(KundliProfile&)> change;
        };
        // Values just outside the range, such as -841 minutes where -840 is the end, 999 where
        // years begin at 1000, and a text one character over its maximum.
        const Case cases[] = {
            { "latitude", [](KundliProfile& p) { p.latitude = 90.000001; } },
            { "longitude", [](KundliProfile& p) { p.longitude = -180.5; } },
            { "altitude", [](KundliProfile& p) { p.altitude = R::altitudeM.max + 1; } },
            { "utcOffsetMinutes", [](KundliProfile& p) { p.utcOffsetMinutes = -841; } },
            { "birthYear", [](KundliProfile& p) { p.birthDateTime.year = 999; } },
            { "notes",
                [](KundliProfile& p) { p.notes = std::string(R::maxNotesLength + 1, 'n'); } },
            { "name", [](KundliProfile& p) { p.name = std::string(R::maxNameLength + 1, 'a'); } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.field);
            KundliProfile p = sampleProfile("past", "Past");
            c.change(p);
            const auto problem = profileFieldProblem(p);
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find(c.field), std::string::npos) << *problem;
            // The store checks the profile again by itself, so a caller that skips
            // profileFieldProblem cannot save it either.
            EXPECT_THROW(m_controller->storage().putProfile(p), ProfileReadError);
            // The good second entry keeps the reader from throwing, so that the error of the first
            // can be read from itemErrors.
            const BundleContents contents = readKundliBundleContents(
                Json::array({ p.toJson(), sampleProfile("ok", "Ok").toJson() }).dump());
            ASSERT_EQ(contents.itemErrors.size(), 1u);
            // The entry and its reason come first, however long the name.
            EXPECT_EQ(contents.itemErrors[0].rfind("Entry 1", 0), 0u) << contents.itemErrors[0];
        }
        // A note too long says how long it is and what a kundli holds.
        KundliProfile longNotes = sampleProfile("n", "N");
        longNotes.notes = std::string(1'048'576, 'n');
        // Both numbers are grouped by thousands in the message, and the length given is the actual
        // one.
        EXPECT_EQ(profileFieldProblem(longNotes),
            "notes is 1,048,576 characters long; a kundli holds at most 100,000");
        expectSavedIntact();
    }

    // Two entries with one id, and a birthDateTime that tells another birth
    // than the birth fields, are imported as the fields say and told.
    TEST_F(KundliImportTest, RepeatedIdsAndDisagreeingBirthTextsAreToldInTheSummary)
    {
        Json first = sampleProfile("same", "First").toJson();
        Json second = sampleProfile("same", "Second").toJson();
        Json third = sampleProfile("other", "Third").toJson();
        // The text now says 1991 while the separate fields still say 17 May 1990, 06:30:15. The
        // fields must win.
        third["birthDateTime"] = "1991-01-01T00:00:00";
        const BundleContents contents
            = readKundliBundleContents(Json::array({ first, second, third }).dump());
        // The reader keeps both entries with the same id and only adds a notice. What becomes of
        // the second is left to the import and its policy.
        ASSERT_EQ(contents.profiles.size(), 3u);
        EXPECT_EQ(contents.profiles[2].birthDateTime,
            (engine::CivilDateTime { 1990, 5, 17, 6, 30, 15, 0 }));
        EXPECT_EQ(contents.notices,
            (std::vector<std::string> { "Entry 2, Second: has the same id as entry 1 (same)",
                "Entry 3, Third: birthDateTime 1991-01-01T00:00:00 disagrees with the birth "
                "fields (1990-05-17T06:30:15); the birth fields are used" }));
        ImportResult result
            = m_controller->importProfiles(contents.profiles, ImportConflictPolicy::skip);
        // importProfiles receives just the profiles, so the caller has to hand on the reader's
        // notices for the summary to show them.
        result.notices = contents.notices;
        const ImportSummary summary = importSummary(result);
        // First and Third are added, and Second is skipped for its repeated id. Notices appear in
        // the details but are not counted as failures.
        EXPECT_EQ(summary.text, "2 added, 1 skipped");
        EXPECT_EQ(summary.details, contents.notices);
    }

    // Names lose what a name cannot show; one of nothing visible is refused.
    TEST(KundliProfileName, ControlAndBidiCharactersAreDroppedAndInvisibleNamesRefused)
    {
        struct Case {
            const char* given;
            const char* kept;
        };
        // Only the invisible character goes: after the escape character is dropped, "[31m" remains
        // as ordinary letters. One literal is split in two because the b after it is a hex digit
        // and would otherwise be read as part of the \xA6 escape.
        const Case cases[] = {
            { "Ra\x07vi", "Ravi" },
            { "Ra\x1B[31mvi", "Ra[31mvi" },
            { "\xE2\x80\xAEivaR", "ivaR" }, // right-to-left override
            { "A\xE2\x81\xA6"
              "b\xE2\x81\xA9",
                "Ab" }, // an isolate and its end
            { "Asha\xC2\x85", "Asha" }, // a C1 control
            { "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE", "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE" },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kept);
            EXPECT_EQ(cleanProfileName(c.given), c.kept);
        }
        std::string withNul = "Ra";
        // The zero byte is added by itself, since a name built from a plain literal would end
        // there.
        withNul.push_back('\0');
        withNul += "vi";
        EXPECT_EQ(cleanProfileName(withNul), "Ravi");

        // Zero-width space, word joiner, a byte-order mark, bidi marks, blanks.
        for (const char* invisible : { "", "   ", "\xE2\x80\x8B", "\xE2\x81\xA0\xEF\xBB\xBF",
                 "\xE2\x80\x8E\xE2\x80\x8F", "\x07\x1B", "\xE2\x80\xAE" }) {
            SCOPED_TRACE(invisible);
            // A name counts as blank when nothing visible is left in it, not merely when it is
            // empty or made of spaces.
            EXPECT_TRUE(isBlankProfileName(invisible));
            Json map = testing::sampleProfile("i", "x").toJson();
            // The same name inside a file must lead to the refusal of that entry, with the text
            // used for a missing name, while the entry beside it is kept.
            map["name"] = invisible;
            const BundleContents contents = readKundliBundleContents(
                Json::array({ map, testing::sampleProfile("ok", "Ok").toJson() }).dump());
            EXPECT_EQ(contents.itemErrors,
                std::vector<std::string> { std::string("Entry 1: ") + EmptyProfileNameText });
        }
        Json map = testing::sampleProfile("c", "x").toJson();
        map["name"] = "\xE2\x80\xAE"
                      "Ravi\x07";
        // Visible letters are left, so the entry is accepted. The reader hands out the cleaned
        // name, not the one in the file.
        EXPECT_EQ(readKundliBundle(map.dump()).at(0).name, "Ravi");
    }

} // namespace
} // namespace velari::app
