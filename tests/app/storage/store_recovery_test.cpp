// A damaged store at start-up: the readable rows are copied into a fresh
// store, the damaged file is kept beside it, and the recovery is reported.
// The damage is made the way disks make it: whole pages of a real store
// overwritten.
#include "app/storage/storage_repository.h"

#include "app/bootlog/boot_log.h"
#include "app/errors/user_message.h"
#include "app/format/formatting.h"
#include "app/jyotish_service.h"
#include "engine/jyotish.h"
#include "tests/app/sample_profiles.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velari::app {
namespace {

    using testing::readFile;
    using testing::sampleProfile;
    using testing::TempFolder;

    constexpr std::size_t PageSize = 4096; // SQLite's default page size
    constexpr int StoredKundlis = 400;

    class StoreRecoveryTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            BootLog::init({ std::nullopt, m_logHome.path().string(), "/nonexistent" });
        }
        void TearDown() override { BootLog::close(); }

        std::unique_ptr<StorageRepository> openRepository()
        {
            auto repository
                = std::make_unique<StorageRepository>([this] { return m_appSupport.path(); });
            repository->initStorage();
            return repository;
        }
        std::filesystem::path storeFile() const
        {
            return m_appSupport.path() / "storage" / "velari_boxes.sqlite3";
        }
        std::string bootLog() const { return readFile(m_logHome.path() / "Velari" / "boot.log"); }

        // A real store of StoredKundlis profiles and a saved setting, its log
        // folded into the file.
        void makeStore(int kundlis = StoredKundlis)
        {
            auto repository = openRepository();
            std::vector<KundliProfile> profiles;
            for (int i = 0; i < kundlis; ++i) {
                KundliProfile p
                    = sampleProfile("id-" + std::to_string(i), "Person " + std::to_string(i));
                p.notes = std::string(200, 'n');
                profiles.push_back(p);
            }
            repository->putProfiles(profiles);
            repository->saveDefaultCity("Pune");
            repository.reset();
            sqlite3* db = nullptr;
            sqlite3_open(storeFile().c_str(), &db);
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }

        // The profiles SQLite itself places on the leaf pages that lie
        // wholly before byte `end` of the file: those a cut there leaves.
        std::size_t profilesBefore(std::size_t end) const
        {
            sqlite3* db = nullptr;
            sqlite3_open_v2(storeFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db,
                "SELECT sum(ncell) FROM dbstat WHERE name = 'profiles' AND pagetype = 'leaf' "
                "AND pageno * ?1 <= ?2",
                -1, &st, nullptr);
            sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(PageSize));
            sqlite3_bind_int64(st, 2, static_cast<sqlite3_int64>(end));
            std::size_t count = 0;
            if (sqlite3_step(st) == SQLITE_ROW)
                count = static_cast<std::size_t>(sqlite3_column_int64(st, 0));
            sqlite3_finalize(st);
            sqlite3_close(db);
            return count;
        }

        void overwritePages(std::size_t first, std::size_t count)
        {
            std::string bytes = readFile(storeFile());
            ASSERT_GT(bytes.size(), (first + count) * PageSize);
            for (std::size_t i = first * PageSize; i < (first + count) * PageSize; ++i)
                bytes[i] = static_cast<char>((i * 131) % 251);
            testing::writeFile(storeFile(), bytes);
        }

        TempFolder m_appSupport;
        TempFolder m_logHome;
    };

    TEST_F(StoreRecoveryTest, OverwrittenPagesAreRecoveredAroundAndTheDamagedFileIsKept)
    {
        makeStore();
        const std::size_t pages = readFile(storeFile()).size() / PageSize;
        // Three pages in the middle of the profiles' pages.
        overwritePages(pages / 2, 3);
        const std::string damaged = readFile(storeFile());

        auto repository = openRepository();
        ASSERT_TRUE(repository->recovery().has_value());
        const StoreRecoveryReport report = *repository->recovery();
        const auto profiles = repository->loadProfiles();
        EXPECT_EQ(report.recoveredKundlis, profiles.size());
        // Rows on the damaged pages are gone, the rows after them are not:
        // about six rows live on a page.
        EXPECT_LT(profiles.size(), static_cast<std::size_t>(StoredKundlis));
        EXPECT_GE(profiles.size(), static_cast<std::size_t>(StoredKundlis - 40));
        std::set<std::string> ids;
        for (const auto& p : profiles)
            ids.insert(p.id);
        EXPECT_TRUE(ids.contains("id-0"));
        EXPECT_TRUE(ids.contains("id-" + std::to_string(StoredKundlis - 1)));
        EXPECT_EQ(repository->readDefaultCity(), "Pune");

        // The damaged file is beside the store, byte for byte as it was.
        EXPECT_EQ(report.keptAs.parent_path(), storeFile().parent_path());
        EXPECT_EQ(readFile(report.keptAs), damaged);
        EXPECT_NE(report.keptAs.filename().string().find(".damaged-"), std::string::npos);
        // The rows on the damaged pages are still named by the key index: each
        // of the 400 is either recovered or counted as unreadable.
        EXPECT_EQ(report.recoveredKundlis + report.unreadableKundlis,
            static_cast<std::size_t>(StoredKundlis));
        EXPECT_EQ(storeRecoveryBannerText(report),
            "Your saved data was damaged. Velari recovered " + std::to_string(profiles.size())
                + " kundlis; " + std::to_string(report.unreadableKundlis)
                + " could not be read. The damaged file was kept as " + report.keptAs.string()
                + ".");
        EXPECT_EQ(repository->readRecoveryNotice(), report);
        EXPECT_NE(bootLog().find("storage: the store file is damaged ("), std::string::npos);

        // The fresh store is sound and writable, and the next start finds
        // nothing to recover.
        repository->putProfile(sampleProfile("after", "After"));
        repository.reset();
        auto again = openRepository();
        EXPECT_FALSE(again->recovery().has_value());
        EXPECT_EQ(again->loadProfiles().size(), profiles.size() + 1);
        EXPECT_TRUE(std::filesystem::exists(report.keptAs));
        // Its notice is kept until the user dismisses it, across restarts.
        EXPECT_EQ(again->readRecoveryNotice(), report);
        again->dismissRecoveryNotice();
        again.reset();
        EXPECT_FALSE(openRepository()->readRecoveryNotice().has_value());
    }

    // A store that SQLite refuses (its header overwritten) or that lost its
    // second half still gives back every kundli its pages hold.
    TEST_F(StoreRecoveryTest, AStoreWithoutItsHeaderOrItsEndGivesBackWhatItsPagesHold)
    {
        constexpr int Kundlis = 2000;
        struct Case {
            const char* what;
            bool truncate;
        };
        for (const Case c :
            { Case { "header overwritten", false }, Case { "cut in half", true } }) {
            SCOPED_TRACE(c.what);
            std::filesystem::remove_all(m_appSupport.path() / "storage");
            makeStore(Kundlis);
            std::string bytes = readFile(storeFile());
            std::size_t expected = Kundlis;
            std::size_t pagesCut = 0;
            if (c.truncate) {
                const std::size_t half = bytes.size() / 2;
                pagesCut = bytes.size() / PageSize - half / PageSize;
                expected = profilesBefore(half);
                ASSERT_GT(expected, 0u);
                ASSERT_LT(expected, static_cast<std::size_t>(Kundlis));
                bytes.resize(half);
            } else {
                for (std::size_t i = 0; i < 100; ++i)
                    bytes[i] = static_cast<char>(0xA5);
            }
            testing::writeFile(storeFile(), bytes);

            auto repository = openRepository();
            ASSERT_TRUE(repository->recovery().has_value());
            const StoreRecoveryReport report = *repository->recovery();
            const auto profiles = repository->loadProfiles();
            EXPECT_EQ(profiles.size(), expected);
            EXPECT_EQ(report.recoveredKundlis, expected);
            for (const KundliProfile& p : profiles)
                EXPECT_EQ(p.notes, std::string(200, 'n')) << p.id;
            if (c.truncate) {
                // What is gone is counted from what the file held: the pages
                // cut off carried the rest of the kundlis, and the banner
                // says it is a count from pages.
                const std::size_t gone = Kundlis - expected;
                EXPECT_EQ(report.pagesLost, pagesCut);
                EXPECT_NEAR(static_cast<double>(report.unreadableKundlis),
                    static_cast<double>(gone), 0.1 * static_cast<double>(gone));
                EXPECT_NE(storeRecoveryBannerText(report).find("; about "
                              + groupedCount(report.unreadableKundlis) + " could not be read ("
                              + groupedCount(pagesCut) + " pages of the file were lost)."),
                    std::string::npos)
                    << storeRecoveryBannerText(report);
                EXPECT_EQ(repository->readRecoveryNotice(), report);
            } else {
                EXPECT_EQ(report.unreadableKundlis, 0u);
                EXPECT_EQ(repository->readDefaultCity(), "Pune");
                EXPECT_EQ(storeRecoveryBannerText(report).rfind(
                              "Your saved data was damaged. Velari recovered 2,000 kundlis.", 0),
                    0u)
                    << storeRecoveryBannerText(report);
            }
        }
    }

    TEST_F(StoreRecoveryTest, AnEmptyFileWhereTheStoreWasIsANewEmptyStore)
    {
        makeStore();
        testing::writeFile(storeFile(), "");
        std::filesystem::remove(std::filesystem::path(storeFile().string() + "-wal"));

        auto repository = openRepository();
        EXPECT_FALSE(repository->recovery().has_value());
        EXPECT_TRUE(repository->loadProfiles().empty());
        EXPECT_NE(bootLog().find("storage: the store file is empty (0 bytes); it becomes a new, "
                                 "empty store"),
            std::string::npos);
        EXPECT_EQ(bootLog().find("damaged"), std::string::npos);
        repository->putProfile(sampleProfile("a", "After"));
        EXPECT_EQ(repository->loadProfiles().size(), 1u);
        repository.reset();
        EXPECT_EQ(openRepository()->loadProfiles().size(), 1u);
    }

    TEST_F(StoreRecoveryTest, ASoundStoreIsCheckedAndLeftAlone)
    {
        makeStore();
        auto repository = openRepository();
        EXPECT_FALSE(repository->recovery().has_value());
        EXPECT_EQ(repository->loadProfiles().size(), static_cast<std::size_t>(StoredKundlis));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry :
            std::filesystem::directory_iterator(storeFile().parent_path()))
            ++files;
        EXPECT_LE(files, 3u); // the store, its log and its index only
    }

    // Runs check in a child process; its exit status is the answer.
    int inChild(const std::function<int()>& check, bool unprivileged = false)
    {
        const pid_t child = fork();
        if (child == 0) {
            // Without root's right to write anywhere, a folder's permissions
            // apply as they do for a user.
            if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(90);
            _exit(check());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    }

    TEST_F(StoreRecoveryTest, AFolderThatCannotBeWrittenFailsNamingTheFolder)
    {
        makeStore();
        const std::filesystem::path folder = storeFile().parent_path();
        namespace fs = std::filesystem;
        for (fs::path p = folder; p != m_appSupport.path().parent_path(); p = p.parent_path())
            fs::permissions(p,
                fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                    | fs::perms::others_read | fs::perms::others_exec,
                fs::perm_options::replace);
        fs::permissions(storeFile(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                | fs::perms::others_read,
            fs::perm_options::replace);
        const fs::path support = m_appSupport.path();
        const int result = inChild(
            [support, folder] {
                try {
                    StorageRepository repository([support] { return support; });
                    repository.initStorage();
                    return 1;
                } catch (const StorageReadOnlyError& e) {
                    const JyotishService idle(
                        std::make_unique<engine::Jyotish>(), EphemerisFolders {});
                    return e.folder() == folder
                            && userMessageForError(std::current_exception(), idle)
                                == "Velari cannot write to its data folder (" + folder.string()
                                    + ")."
                        ? 0
                        : 2;
                } catch (...) {
                    return 3;
                }
            },
            true);
        EXPECT_EQ(result, 0);
        // Nothing was moved or changed.
        EXPECT_EQ(openRepository()->loadProfiles().size(), static_cast<std::size_t>(StoredKundlis));
    }

    TEST(StorageErrorMapping, FullDisksAndUnwritableFoldersGetTheirOwnErrors)
    {
        const std::filesystem::path folder = "/data/Velari/storage";
        const auto kind = [&](int rc, int systemErrno) -> std::string {
            try {
                throwStoreFailure(rc, systemErrno, "raw", folder);
            } catch (const StorageFullError& e) {
                return e.folder() == folder ? "full" : "full, wrong folder";
            } catch (const StorageReadOnlyError& e) {
                return e.folder() == folder ? "read-only" : "read-only, wrong folder";
            } catch (const StorageError& e) {
                return e.what();
            }
            return "nothing";
        };
        EXPECT_EQ(kind(SQLITE_FULL, 0), "full");
        EXPECT_EQ(kind(SQLITE_IOERR_WRITE, ENOSPC), "full");
        EXPECT_EQ(kind(0, ENOSPC), "full");
        EXPECT_EQ(kind(SQLITE_READONLY, 0), "read-only");
        EXPECT_EQ(kind(SQLITE_CANTOPEN, EACCES), "read-only");
        EXPECT_EQ(kind(0, EROFS), "read-only");
        // A store file that cannot be created at all names its folder too.
        EXPECT_EQ(kind(SQLITE_CANTOPEN, ENOENT), "read-only");
        EXPECT_EQ(kind(SQLITE_CORRUPT, 0), "raw");
    }

    // A real write that meets the end of the disk: the file-size limit stands
    // in for a full disk, in a child so that the limit binds nothing else.
    TEST_F(StoreRecoveryTest, AWriteThatMeetsAFullDiskFailsAsFullAndKeepsNothing)
    {
        makeStore();
        const std::filesystem::path support = m_appSupport.path();
        const int result = inChild([support] {
            signal(SIGXFSZ, SIG_IGN);
            try {
                StorageRepository repository([support] { return support; });
                repository.initStorage();
                const auto size = std::filesystem::file_size(repository.storeFile());
                rlimit limit { static_cast<rlim_t>(size + 64 * 1024), RLIM_INFINITY };
                setrlimit(RLIMIT_FSIZE, &limit);
                std::vector<KundliProfile> many;
                for (int i = 0; i < 3000; ++i) {
                    KundliProfile p = sampleProfile("big-" + std::to_string(i), "Big");
                    p.notes = std::string(2000, 'x');
                    many.push_back(p);
                }
                repository.putProfiles(many);
                return 1;
            } catch (const StorageFullError&) {
                return 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 2;
            }
        });
        EXPECT_EQ(result, 0);
        const auto profiles = openRepository()->loadProfiles();
        EXPECT_EQ(profiles.size(), static_cast<std::size_t>(StoredKundlis));
    }

} // namespace
} // namespace velari::app
