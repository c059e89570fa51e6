#pragma once

#include "app/errors/storage_error.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace velari::app {

// True for a failure caused by a damaged database file rather than by a
// lock or the file system.
[[nodiscard]] bool isDamagedStore(const StorageError& error);

// How long a statement waits for a lock held by another connection before it
// fails with StorageTimeoutError.
inline constexpr std::chrono::milliseconds StorageTimeout { 12'000 };

// Throws the storage error that says what happened to a failed SQLite call
// (sqliteCode with the operating system's errno behind it): a lock held for
// the whole time-out, a full disk, a folder or file that cannot be written
// (SQLITE_READONLY, SQLITE_CANTOPEN, SQLITE_PERM, EACCES, EROFS), else a
// plain StorageError. Writes the message to the boot log first.
[[noreturn]] void throwStoreFailure(int sqliteCode, int systemErrno, const std::string& message,
    const std::filesystem::path& folder, std::chrono::milliseconds timeout = StorageTimeout);

// One stored record as it lies on disk: the value is JSON text that the caller
// parses, so that a record that cannot be read can be skipped and kept.
struct BoxEntry {
    std::string key;
    std::string valueJson;
    friend bool operator==(const BoxEntry&, const BoxEntry&) = default;
};

class BoxStore;

// What the store did at open with a damaged file: the damaged file (and its
// log) kept under a new name beside the store, never deleted, and the rows
// that could still be read copied into a fresh store in its place.
struct StoreRecovery {
    std::filesystem::path keptAs;
    std::string reason;
    std::map<std::string, std::size_t> recoveredRows; // by box name
    // Rows the damaged file is known to have held that could not be read back:
    // keys its key index still names, and values that were no whole JSON text.
    std::map<std::string, std::size_t> lostRows; // by box name
    // Pages the damaged file had lost (cut short); its rows there are
    // counted in lostRows by the share of the pages they filled.
    std::size_t pagesLost = 0;
};

// A named box: one table of the store, key TEXT PRIMARY KEY, value JSON text.
// Every write is one transaction, durable when it returns. Reads never change
// the store. A handle is valid while its BoxStore lives.
class Box {
public:
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] std::optional<std::string> get(std::string_view key) const;
    // In insertion order (a replaced key keeps its place).
    [[nodiscard]] std::vector<BoxEntry> entries() const;
    // As entries(), but a damaged database file ends the scan instead of
    // failing it: the records read so far are returned and the damage is
    // described in `damage`. Other failures (a time-out) still throw.
    [[nodiscard]] std::vector<BoxEntry> readableEntries(std::optional<std::string>& damage) const;
    [[nodiscard]] std::size_t size() const;
    void put(std::string_view key, std::string_view valueJson);
    // Each entry as put() does, with one prepared statement; outside a
    // BoxStore::transaction every entry is its own transaction.
    void putMany(const std::vector<BoxEntry>& entries);
    // The same for count entries made one at a time by row(i) (its key and
    // value JSON), so that a long batch is never held in memory whole.
    using RowMaker = std::function<std::pair<std::string_view, std::string>(std::size_t)>;
    void putEach(std::size_t count, const RowMaker& row);
    // Nothing happens when the key is absent.
    void remove(std::string_view key);

private:
    friend class BoxStore;
    [[nodiscard]] std::string upsertSql() const;

    Box(sqlite3* db, std::string name, std::chrono::milliseconds timeout, bool readOnly)
        : m_db(db)
        , m_name(std::move(name))
        , m_timeout(timeout)
        , m_readOnly(readOnly)
    {
    }
    // Every write of a store open for reading only is refused before SQLite
    // is asked.
    void refuseWhileReadOnly() const;

    sqlite3* m_db;
    std::string m_name;
    std::chrono::milliseconds m_timeout;
    bool m_readOnly;
    // A box a read-only store does not hold reads as empty: it cannot be
    // created there.
    bool m_missing = false;
};

// How a BoxStore opens its file. readOnly never writes a byte of the store:
// no check, no recovery, and every write fails with StorageSavingOffError.
enum class StoreAccess { readWrite, readOnly };

// The key-value box store: one SQLite database file in WAL mode with
// synchronous=FULL. At open the file is checked (SQLite's quick_check); a
// damaged file, a file that is not a database and an empty file where a
// store had been are moved aside (renamed, never deleted) and whatever rows
// of them can still be read start a fresh store in their place.
//
// A folder or file that cannot be written fails with StorageReadOnlyError, a
// full disk with StorageFullError, a lock held too long with
// StorageTimeoutError.
//
// Opened with StoreAccess::readOnly (for a disk with no room left), it reads
// an existing file as it stands, the writes committed to its log included.
class BoxStore {
public:
    explicit BoxStore(std::filesystem::path file,
        std::chrono::milliseconds busyTimeout = StorageTimeout,
        StoreAccess access = StoreAccess::readWrite);
    ~BoxStore();
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    // Creates the box when missing. Names are letters, digits and underscores.
    [[nodiscard]] Box openBox(std::string_view name);

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }
    [[nodiscard]] bool readOnly() const { return m_readOnly; }
    // Where a damaged file found at open was moved, if one was.
    [[nodiscard]] std::optional<std::filesystem::path> setAsideFile() const
    {
        if (!m_recovery) return std::nullopt;
        return m_recovery->keptAs;
    }
    [[nodiscard]] const std::optional<StoreRecovery>& recovery() const { return m_recovery; }

    // Runs work as one transaction: every write in it is kept, or (when work
    // throws or the commit fails) none is. Rethrows the failure.
    void transaction(const std::function<void()>& work);

private:
    void open();
    void openReadOnly();
    void configure();
    // The damage SQLite's quick_check reports, none for a sound file.
    [[nodiscard]] std::optional<std::string> quickCheck();
    void recover(const std::string& reason);
    void close();

    std::filesystem::path m_file;
    std::chrono::milliseconds m_busyTimeout;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    std::optional<StoreRecovery> m_recovery;
};

// The rows of every box of a damaged store file that can still be read,
// opened read-only so that the file stays as it is. Rows on damaged pages are
// skipped; a file that is not a database gives nothing. lost, when given,
// receives per box how many rows the file held that could not be read.
// pagesLost, when given, receives how many pages the file lost at its end.
[[nodiscard]] std::map<std::string, std::vector<BoxEntry>> salvageBoxes(
    const std::filesystem::path& file, std::map<std::string, std::size_t>* lost = nullptr,
    std::size_t* pagesLost = nullptr);

} // namespace velari::app
