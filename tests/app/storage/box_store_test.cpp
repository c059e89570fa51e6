/*
 * Exercises the SQLite store that keeps keyed text values in named boxes: ordinary use, read-only
 * opening, a damaged file, a held lock, a killed writer and the mapping of failures to error
 * types. A BoxStore opens the file and openBox hands out a Box through which entries are read and
 * written. Tests that need a reopen end the first store's scope and open the same path again.
 * RawConnection goes round the store, to hold a lock against it or to ask SQLite directly about
 * the file.
 */
#include "app/storage/box_store.h"

#include "app/bootlog/boot_log.h"
#include "tests/app/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace velari::app {
namespace {

    using testing::readFile;
    using testing::TempFolder;
    using testing::writeFile;

    // A second, raw connection, as another process would hold it.
    class RawConnection {
    public:
        explicit RawConnection(const std::filesystem::path& file)
        {
            sqlite3_open(file.c_str(), &m_db);
        }
        // Closing rolls back a transaction still open, so a test that ends early does not leave
        // the lock held.
        ~RawConnection() { sqlite3_close(m_db); }
        int exec(const std::string& sql)
        {
            return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        // Gives the first column of the first row, or an empty string without one. SQL that fails
        // to prepare leaves st null; stepping that is an error and finalizing it does nothing, so
        // this too gives an empty string. The text is copied before finalize, which ends the life
        // of SQLite's buffer.
        std::string scalar(const std::string& sql)
        {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr);
            std::string value;
            if (sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            return value;
        }

    private:
        sqlite3* m_db = nullptr;
    };

    // GoogleTest builds a new fixture for each test, so the store file is shared by the stores
    // within one test but not between tests.
    class BoxStoreTest : public ::testing::Test {
    protected:
        std::filesystem::path file() const { return m_dir.path() / "store.sqlite3"; }
        TempFolder m_dir;
    };

    // Opened for reading only, a store reads as it stands wherever its folder
    // is (the name goes into an SQLite URI), reads a box it lacks as empty, and
    // refuses every write before SQLite is asked, leaving the file unchanged.
    TEST_F(BoxStoreTest, AReadOnlyStoreReadsAnyFolderAndRefusesEveryWrite)
    {
        // Left unescaped in a URI, "?" would start the query, "#" the fragment, and "%20" would
        // turn into a space, so the third name would lead to another path.
        const char* folders[] = { "plain", "a b", "odd?name#1%20", "कुंडली" };
        for (const char* folder : folders) {
            SCOPED_TRACE(folder);
            const std::filesystem::path dir = m_dir.path() / folder;
            std::filesystem::create_directories(dir);
            const std::filesystem::path store = dir / "store.sqlite3";
            {
                // The block closes this store before the bytes are read below. Closing the last
                // connection folds the write-ahead log into the main file, so the snapshot holds
                // both rows.
                BoxStore writable(store);
                writable.openBox("profiles").putMany({ { "a", "1" }, { "b", "2" } });
            }
            const std::string before = readFile(store);
            BoxStore reading(store, StorageTimeout, StoreAccess::readOnly);
            EXPECT_TRUE(reading.readOnly());
            Box profiles = reading.openBox("profiles");
            EXPECT_EQ(profiles.entries(), (std::vector<BoxEntry> { { "a", "1" }, { "b", "2" } }));
            Box absent = reading.openBox("settings");
            EXPECT_TRUE(absent.entries().empty());
            EXPECT_EQ(absent.get("x"), std::nullopt);
            EXPECT_EQ(absent.size(), 0u);
            EXPECT_THROW(profiles.put("c", "3"), StorageSavingOffError);
            EXPECT_THROW(profiles.remove("a"), StorageSavingOffError);
            EXPECT_THROW(absent.put("x", "1"), StorageSavingOffError);
            // The body writes nothing, so what is refused here is the transaction itself.
            EXPECT_THROW(reading.transaction([] {}), StorageSavingOffError);
            EXPECT_EQ(profiles.size(), 2u);
            EXPECT_EQ(readFile(store), before);
            // Nothing is made beside a store whose log holds nothing.
            EXPECT_FALSE(std::filesystem::exists(store.string() + "-wal"));
        }
    }

    TEST_F(BoxStoreTest, AReadOnlyStoreIsNoneWhereThereIsNoFile)
    {
        EXPECT_THROW(BoxStore(file(), StorageTimeout, StoreAccess::readOnly), StorageError);
        EXPECT_FALSE(std::filesystem::exists(file()));
    }

    TEST_F(BoxStoreTest, PutGetRemoveAndReplaceKeepOneEntryPerKeyInInsertionOrder)
    {
        BoxStore store(file());
        Box box = store.openBox("profiles");
        EXPECT_TRUE(box.entries().empty());
        EXPECT_EQ(box.get("a"), std::nullopt);

        box.put("a", R"({"n":1})");
        box.put("b", R"({"n":2})");
        // Replacing a value keeps the entry's place: "a" gets its new value but still comes ahead
        // of "b", and the size stays 2.
        box.put("a", R"({"n":3})");
        EXPECT_EQ(box.size(), 2u);
        EXPECT_EQ(box.entries(),
            (std::vector<BoxEntry> { { "a", R"({"n":3})" }, { "b", R"({"n":2})" } }));

        box.remove("a");
        EXPECT_NO_THROW(box.remove("never stored"));
        EXPECT_EQ(box.entries(), (std::vector<BoxEntry> { { "b", R"({"n":2})" } }));
    }

    TEST_F(BoxStoreTest, BoxesAreSeparateAndSurviveAReopen)
    {
        {
            BoxStore store(file());
            store.openBox("profiles").put("k", "\"profile\"");
            store.openBox("settings").put("k", "\"setting\"");
        }
        BoxStore store(file());
        EXPECT_EQ(store.openBox("profiles").get("k"), "\"profile\"");
        EXPECT_EQ(store.openBox("settings").get("k"), "\"setting\"");
        // WAL mode is recorded in the database file, so a connection that never set it reads it
        // back.
        RawConnection raw(file());
        EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
    }

    TEST_F(BoxStoreTest, KeysAndValuesAreBoundNotSpliced)
    {
        BoxStore store(file());
        Box box = store.openBox("profiles");
        // Spliced into the statement, this key would close the literal and drop the table; bound,
        // it is plain text and comes back unchanged.
        const std::string hostile = "x'); DROP TABLE profiles; --";
        box.put(hostile, "\"it's\"");
        EXPECT_EQ(box.get(hostile), "\"it's\"");
        EXPECT_EQ(box.size(), 1u);
    }

    TEST_F(BoxStoreTest, BoxNamesOtherThanPlainIdentifiersAreRefused)
    {
        BoxStore store(file());
        // A box name stands in the SQL as a table name, which cannot be bound as a value, so
        // openBox has to turn bad ones away. The cases are an empty name, a leading digit, a
        // space, a closing quote and a leading underscore.
        for (const char* name : { "", "1abc", "a b", "x\"; DROP TABLE y; --", "_x" }) {
            SCOPED_TRACE(name);
            EXPECT_THROW((void)store.openBox(name), StorageError);
        }
    }

    TEST_F(BoxStoreTest, AGarbageFileIsKeptAsideAndAFreshStoreStarts)
    {
        std::string garbage(8192, '\0');
        // A repeatable pattern that starts 0, 138, 25 and so does not begin with the header text
        // of an SQLite file.
        for (std::size_t i = 0; i < garbage.size(); ++i)
            garbage[i] = static_cast<char>((i * 7919) % 251);
        writeFile(file(), garbage);
        TempFolder logHome;
        // The log has to be open before the store is, because the damage is reported while the
        // constructor runs; it is closed before its file is read.
        BootLog::init({ std::nullopt, logHome.path().string(), "/nonexistent" });

        BoxStore store(file());
        BootLog::close();
        ASSERT_TRUE(store.setAsideFile().has_value());
        EXPECT_EQ(readFile(*store.setAsideFile()), garbage);
        Box box = store.openBox("profiles");
        box.put("k", "1");
        EXPECT_EQ(box.get("k"), "1");
        const std::string log = readFile(logHome.path() / "Velari" / "boot.log");
        // Two searches leave out the text between the brackets, which gives the cause of the
        // damage and is not pinned here.
        EXPECT_NE(log.find("storage: the store file is damaged ("), std::string::npos);
        EXPECT_NE(log.find("), kept as " + store.setAsideFile()->string()), std::string::npos);
    }

    TEST_F(BoxStoreTest, AFolderThatDoesNotExistFailsWithAStorageError)
    {
        EXPECT_THROW(BoxStore(m_dir.path() / "missing" / "store.sqlite3"), StorageError);
    }

    TEST_F(BoxStoreTest, AStoreLockedByAnotherWriterTimesOutWithTheLimitInTheText)
    {
        // The limit of 1000 ms must show up in the error text as "1 second".
        BoxStore store(file(), std::chrono::milliseconds(1000));
        Box box = store.openBox("profiles");
        box.put("k", "1");
        RawConnection other(file());
        // Held by another connection, this lock keeps writers out until the rollback, so the put
        // below waits out its whole limit.
        ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        try {
            box.put("k", "2");
            FAIL() << "the write went through a held lock";
        } catch (const StorageTimeoutError& e) {
            EXPECT_NE(std::string(e.what()).find("Timed out after 1 second"), std::string::npos)
                << e.what();
        }
        other.exec("ROLLBACK");
        EXPECT_EQ(box.get("k"), "1");
    }

    // A writer killed at an arbitrary moment: every put that returned is on disk
    // and the database is intact.
    TEST_F(BoxStoreTest, WritesThatReturnedSurviveAKilledWriter)
    {
        // Carries the index of each finished put from child to parent. The child sends it after
        // put returns, so a number that arrives stands for a write that must survive.
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        // The parent opens its own store after the child is dead: an SQLite connection must not be
        // carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ack[0]);
            try {
                BoxStore store(file());
                Box box = store.openBox("profiles");
                for (int i = 0;; ++i) {
                    const std::string value = R"({"id":")" + std::to_string(i) + R"(","name":")"
                        + std::string(200, 'x') + "\"}";
                    box.put("p" + std::to_string(i), value);
                    // A write this small to a pipe is atomic, so the kill cannot leave half a
                    // number. The child leaves through _exit, which skips the test runner's own
                    // exit work in the copied process.
                    if (write(ack[1], &i, sizeof i) != sizeof i) _exit(2);
                }
            } catch (...) {
                _exit(3);
            }
        }
        // The parent must give up its write end, or the draining loop below would never see the
        // end of the pipe and would block.
        close(ack[1]);
        int last = -1;
        for (int received = 0; received < 150;) {
            int i = 0;
            // If the child ends early the pipe closes and read returns 0, which fails the test
            // here instead of leaving it waiting.
            ASSERT_EQ(read(ack[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
            last = i;
            ++received;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Acknowledgements still in the pipe were returned puts too.
        for (int i = 0; read(ack[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);)
            last = i;
        close(ack[0]);
        // Shows that the signal ended the child, not one of its own exits with 2 or 3.
        ASSERT_TRUE(WIFSIGNALED(status));

        BoxStore store(file());
        Box box = store.openBox("profiles");
        // Counting starts at 0, so 150 acknowledgements make last at least 149 and p0 to p149 are
        // looked up at the least.
        for (int i = 0; i <= last; ++i) {
            const auto value = box.get("p" + std::to_string(i));
            ASSERT_TRUE(value.has_value()) << "lost write " << i;
            EXPECT_EQ(*value,
                R"({"id":")" + std::to_string(i) + R"(","name":")" + std::string(200, 'x') + "\"}");
        }
        RawConnection raw(file());
        EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    }

    // Each failure becomes the type whose text tells the user what to do; a
    // refusal by the operating system counts whatever SQLite called it.
    TEST(StoreFailure, TheTypeFollowsTheSqliteCodeAndTheSystemError)
    {
        enum class Kind { timeout, full, readOnly, other };
        struct Case {
            int sqliteCode;
            int systemErrno;
            Kind kind;
        };
        // The system error can decide over the SQLite code: SQLITE_IOERR_WRITE is full with ENOSPC
        // but readOnly with EACCES. SQLITE_BUSY_SNAPSHOT and SQLITE_READONLY_DIRECTORY are
        // extended codes and land with their primary codes.
        const Case cases[] = {
            { SQLITE_BUSY, 0, Kind::timeout },
            { SQLITE_BUSY_SNAPSHOT, 0, Kind::timeout },
            { SQLITE_LOCKED, 0, Kind::timeout },
            { SQLITE_FULL, 0, Kind::full },
            { SQLITE_IOERR_WRITE, ENOSPC, Kind::full },
            { SQLITE_READONLY, 0, Kind::readOnly },
            { SQLITE_READONLY_DIRECTORY, 0, Kind::readOnly },
            { SQLITE_CANTOPEN, ENOENT, Kind::readOnly },
            { SQLITE_IOERR_WRITE, EACCES, Kind::readOnly },
            { SQLITE_IOERR_FSYNC, EROFS, Kind::readOnly },
            { SQLITE_IOERR_READ, EIO, Kind::other },
            { SQLITE_CORRUPT, 0, Kind::other },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sqliteCode);
            Kind kind = Kind::other;
            // The specific types are caught ahead of StorageError, so the last handler sees just
            // the failures that are none of them and checks that the SQLite code is carried along.
            try {
                throwStoreFailure(c.sqliteCode, c.systemErrno, "boom", "/data/storage",
                    std::chrono::milliseconds(1000));
            } catch (const StorageTimeoutError&) {
                kind = Kind::timeout;
            } catch (const StorageFullError&) {
                kind = Kind::full;
            } catch (const StorageReadOnlyError& e) {
                kind = Kind::readOnly;
                EXPECT_EQ(e.folder(), std::filesystem::path("/data/storage"));
            } catch (const StorageError& e) {
                EXPECT_EQ(e.sqliteCode(), c.sqliteCode);
            }
            EXPECT_EQ(kind, c.kind);
        }
    }

    TEST(StoreFailure, AStoreThatCannotBeCreatedNamesItsFolder)
    {
        TempFolder home;
        // The error must name the folder, not the store file, hence the comparison with
        // parent_path. This is the live counterpart of the SQLITE_CANTOPEN with ENOENT row above.
        const auto missing = home.path() / "no" / "such" / "folder" / "store.sqlite3";
        try {
            BoxStore store(missing);
            ADD_FAILURE() << "opened";
        } catch (const StorageReadOnlyError& e) {
            EXPECT_EQ(e.folder(), missing.parent_path());
        }
    }

} // namespace
} // namespace velari::app
