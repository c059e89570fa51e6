#include "app/bundle/kundli_import.h"

#include "app/bootlog/boot_log.h"
#include "app/bundle/kundli_bundle.h"
#include "app/controller/app_controller.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/store_lock.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>
#include <set>

namespace velari::app {
namespace {

    using testing::sampleProfile;
    using testing::TempFolder;
    using Json = nlohmann::ordered_json;

    class KundliImportTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            BootLog::init({ std::nullopt, m_logHome.path().string(), "/nonexistent" });
            auto storage = std::make_unique<StorageRepository>(
                [this] { return m_appSupport.path(); }, std::chrono::milliseconds(200));
            storage->initStorage();
            m_storeFile = storage->storeFile();
            m_controller = std::make_unique<AppController>(std::move(storage));
            for (const KundliProfile& p : m_saved)
                m_controller->saveProfile(p);
        }
        void TearDown() override { BootLog::close(); }
        // The saved profiles are all still there, unchanged.
        void expectSavedIntact()
        {
            const auto profiles = m_controller->storage().loadProfiles();
            for (const KundliProfile& saved : m_saved) {
                const auto found = std::find(profiles.begin(), profiles.end(), saved);
                EXPECT_NE(found, profiles.end()) << "lost or changed " << saved.id;
            }
        }

        TempFolder m_appSupport;
        TempFolder m_logHome;
        std::filesystem::path m_storeFile;
        std::unique_ptr<AppController> m_controller;
        const std::vector<KundliProfile> m_saved { sampleProfile("s1", "Asha", 9),
            sampleProfile("s2", "Bhanu", 10), sampleProfile("s3", "Chetan", 11) };
    };

    TEST_F(KundliImportTest, EachPolicyTreatsAlreadySavedProfilesItsWay)
    {
        std::vector<KundliProfile> incoming;
        for (KundliProfile p : m_saved) {
            p.notes = "from the file";
            incoming.push_back(p);
        }

        ImportResult skipped = m_controller->importProfiles(incoming, ImportConflictPolicy::skip);
        EXPECT_EQ(importSummaryText(skipped), "3 skipped");
        expectSavedIntact();

        ImportResult asNew
            = m_controller->importProfiles(incoming, ImportConflictPolicy::importAsNew);
        EXPECT_EQ(importSummaryText(asNew), "3 added");
        ASSERT_EQ(m_controller->profiles().size(), 6u);
        const std::regex uuidV4(
            "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        std::set<std::string> ids;
        for (const KundliProfile& p : m_controller->profiles()) {
            ids.insert(p.id);
            if (p.notes == "from the file") {
                EXPECT_TRUE(std::regex_match(p.id, uuidV4)) << p.id;
            }
        }
        EXPECT_EQ(ids.size(), 6u);
        expectSavedIntact();

        ImportResult replaced
            = m_controller->importProfiles(incoming, ImportConflictPolicy::replace);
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
        EXPECT_EQ(importSummaryText(
                      m_controller->importProfiles({ first, again }, ImportConflictPolicy::skip)),
            "1 added, 1 skipped");
        EXPECT_EQ(importSummaryText(m_controller->importProfiles(
                      { again, first }, ImportConflictPolicy::replace)),
            "2 replaced");
        EXPECT_EQ(m_controller->profiles().size(), 4u);
    }

    // A store locked by another writer: the import fails as a whole, and
    // neither the store nor the controller's profiles change.
    TEST_F(KundliImportTest, AFailedCommitChangesNothingInStoreOrMemory)
    {
        KundliProfile changed = m_saved[0];
        changed.name = "Changed";
        const std::vector<KundliProfile> before = m_controller->profiles();
        int notified = 0;
        QObject::connect(m_controller.get(), &AppController::changed, [&] { ++notified; });
        {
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
        std::vector<KundliProfile> incoming { sampleProfile("x1", "Early", 8),
            sampleProfile("x2", "Late", 23), sampleProfile("x3", "Same", 10) };
        KundliProfile replaced = m_saved[1];
        replaced.notes = "replaced";
        incoming.push_back(replaced);
        const ImportResult result
            = m_controller->importProfiles(incoming, ImportConflictPolicy::replace);
        EXPECT_EQ(importSummaryText(result), "3 added, 1 replaced");
        EXPECT_EQ(m_controller->profiles(), m_controller->storage().loadProfiles());
    }

    TEST_F(KundliImportTest, AProfileWithABlankNameIsRefusedWithTheNameText)
    {
        KundliProfile blank = sampleProfile("b1", " \t\u00a0");
        blank.name = " \t\xc2\xa0"; // blanks and a no-break space
        const ImportResult result = m_controller->importProfiles(
            { blank, sampleProfile("g1", "Good") }, ImportConflictPolicy::skip);
        EXPECT_EQ(importSummaryText(result), "1 added, 1 failed");
        EXPECT_EQ(
            result.errors, std::vector<std::string> { "(no name): Enter a name for this kundli." });
        // Storing one is refused as well, with the same text.
        try {
            m_controller->storage().putProfile(blank);
            ADD_FAILURE() << "stored a profile without a name";
        } catch (const ProfileReadError& e) {
            EXPECT_STREQ(e.what(), EmptyProfileNameText);
        }
        // And in a file, the item is named.
        Json list
            = Json::array({ sampleProfile("f1", "").toJson(), sampleProfile("f2", "Ok").toJson() });
        const BundleContents contents = readKundliBundleContents(list.dump());
        EXPECT_EQ(contents.itemErrors,
            std::vector<std::string> { "Entry 1: Enter a name for this kundli." });
    }

    TEST(ImportSummary, NamesEveryFailedItemWithItsReason)
    {
        ImportResult result;
        result.imported = 2;
        addUnreadableItems(result, { "Item 2: not an object", "Item 5: latitude is missing" });
        result.failed += 1;
        result.errors.push_back("Ravi: the birth date 1990-2-30 is not a calendar date");
        const ImportSummary summary = importSummary(result);
        EXPECT_EQ(summary.text, "2 added, 3 failed");
        EXPECT_EQ(summary.details,
            (std::vector<std::string> { "Item 2: not an object", "Item 5: latitude is missing",
                "Ravi: the birth date 1990-2-30 is not a calendar date" }));
    }

    TEST_F(KundliImportTest, ABadProfileFailsAloneAndIsNamed)
    {
        KundliProfile bad = m_saved[1];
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
        addUnreadableItems(result, { "Item 2: not an object" });
        EXPECT_EQ(importSummaryText(result), "1 added, 1 failed");
        EXPECT_EQ(result.errors, std::vector<std::string> { "Item 2: not an object" });
    }

    TEST(CountExistingProfiles, CountsIncomingIdsThatAreSaved)
    {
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
        Json sameIdBadValues = m_saved[0].toJson();
        sameIdBadValues["latitude"] = 1e300;
        Json sameIdStringLatitude = m_saved[1].toJson();
        sameIdStringLatitude["latitude"] = "NaN";
        Json hugeYear = sampleProfile("f2", "Huge").toJson();
        hugeYear["birthYear"] = 1e308;
        Json huge = sampleProfile("f3", "Huge number").toJson();
        huge["utcOffsetMinutes"] = 123456789012345678.0;
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');

        struct Case {
            std::string label;
            std::string text;
        };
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
                for (const auto policy : enumValues<ImportConflictPolicy>()) {
                    const ImportResult result
                        = m_controller->importProfiles(contents.profiles, policy);
                    EXPECT_EQ(result.failed, static_cast<int>(result.errors.size()));
                    EXPECT_FALSE(importSummaryText(result).empty());
                    if (policy != ImportConflictPolicy::replace) expectSavedIntact();
                }
            } catch (const BundleFormatError& e) {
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
        for (int i = 0; i < 10000; ++i)
            many.push_back(sampleProfile(
                "m" + std::to_string(i), "Person " + std::to_string(i), i % 24, i % 60));
        const auto file = m_appSupport.path() / "many.json";
        testing::writeFile(file, encodeKundliBundle(many, {}));
        const BundleContents contents = readKundliBundleFile(file);
        ASSERT_EQ(contents.profiles, many);
        const ImportResult result
            = m_controller->importProfiles(contents.profiles, ImportConflictPolicy::skip);
        EXPECT_EQ(importSummaryText(result), "10000 added");
        EXPECT_EQ(m_controller->profiles().size(), 10003u);
        expectSavedIntact();
    }

} // namespace
} // namespace velari::app
