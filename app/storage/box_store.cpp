#include "app/storage/box_store.h"

#include "app/bootlog/boot_log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velari::app {

namespace {

    std::string timeoutText(std::chrono::milliseconds timeout)
    {
        const auto ms = timeout.count();
        const std::string amount = ms == 1000 ? std::string("1 second")
            : ms % 1000 == 0                  ? std::to_string(ms / 1000) + " seconds"
                                              : std::to_string(ms) + " milliseconds";
        return "Timed out after " + amount + ": the box store is locked by another process";
    }

    // The folder of the database file, for a text that names where writing failed.
    std::filesystem::path folderOf(sqlite3* db)
    {
        const char* file = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
        if (file != nullptr && *file != '\0') return std::filesystem::path(file).parent_path();
        return {};
    }

    [[noreturn]] void fail(
        sqlite3* db, int rc, const std::string& what, std::chrono::milliseconds timeout)
    {
        const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        throwStoreFailure(rc, db != nullptr ? sqlite3_system_errno(db) : 0,
            "Box store error while " + what + ": " + message, folderOf(db), timeout);
    }

    void execute(
        sqlite3* db, const char* sql, const std::string& what, std::chrono::milliseconds timeout)
    {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(db, rc, what, timeout);
    }

    bool isEmptyFile(const std::filesystem::path& file)
    {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error)
            && std::filesystem::file_size(file, error) == 0 && !error;
    }

    std::filesystem::path withSuffix(std::filesystem::path file, const char* suffix)
    {
        file += suffix;
        return file;
    }

    // The file as an SQLite URI, so that open parameters can follow it: every
    // byte outside the unreserved set is percent-encoded, "/" kept.
    std::string fileUri(const std::filesystem::path& file)
    {
        static constexpr char Hex[] = "0123456789ABCDEF";
        std::string uri = "file:";
        for (const char c : std::filesystem::absolute(file).string()) {
            const auto byte = static_cast<unsigned char>(c);
            const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
                || (byte >= '0' && byte <= '9') || byte == '/' || byte == '-' || byte == '.'
                || byte == '_' || byte == '~';
            if (plain) {
                uri += c;
            } else {
                uri += '%';
                uri += Hex[byte >> 4];
                uri += Hex[byte & 0xf];
            }
        }
        return uri;
    }

    // SQLite reads a log without writing its index file only when that file
    // exists; an empty one takes no room, and a failure to make it shows as
    // the open's own failure.
    void makeLogIndexFile(const std::filesystem::path& store)
    {
        struct stat storeStat { };
        const mode_t mode
            = ::stat(store.c_str(), &storeStat) == 0 ? (storeStat.st_mode & 0777) : 0644;
        const int fd
            = ::open(withSuffix(store, "-shm").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, mode);
        if (fd >= 0) ::close(fd);
    }

    // "velari_boxes.sqlite3" -> "velari_boxes.damaged-20250314-090507.sqlite3",
    // with a number added should that name be taken.
    std::filesystem::path asideName(const std::filesystem::path& file)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        for (int n = 1;; ++n) {
            std::string name = file.stem().string() + ".damaged-" + stamp;
            if (n > 1) name += "-" + std::to_string(n);
            const std::filesystem::path candidate
                = file.parent_path() / (name + file.extension().string());
            std::error_code error;
            if (!std::filesystem::exists(candidate, error)
                && !std::filesystem::exists(withSuffix(candidate, "-wal"), error))
                return candidate;
        }
    }

    // Moves the store file and its companions; a missing companion is fine.
    void moveStoreFiles(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (error)
            throwStoreFailure(0, error.value(),
                "Cannot move the store file " + from.string() + ": " + error.message(),
                from.parent_path());
        for (const char* companion : { "-wal", "-shm" }) {
            const auto source = withSuffix(from, companion);
            if (std::filesystem::exists(source, error))
                std::filesystem::rename(source, withSuffix(to, companion), error);
        }
    }

    class Statement {
    public:
        Statement(sqlite3* db, const std::string& sql, const std::string& what,
            std::chrono::milliseconds timeout)
            : m_db(db)
            , m_what(what)
            , m_timeout(timeout)
        {
            const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr);
            if (rc != SQLITE_OK) fail(db, rc, what, timeout);
        }
        ~Statement() { sqlite3_finalize(m_stmt); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        void bind(int index, std::string_view text)
        {
            const int rc = sqlite3_bind_text64(
                m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            if (rc != SQLITE_OK) fail(m_db, rc, m_what, m_timeout);
        }
        // True while a row is available.
        bool step()
        {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            fail(m_db, rc, m_what, m_timeout);
        }
        std::string text(int column) const
        {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
            const int size = sqlite3_column_bytes(m_stmt, column);
            return data != nullptr ? std::string(data, static_cast<std::size_t>(size))
                                   : std::string();
        }
        std::int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
        void reset() { sqlite3_reset(m_stmt); }

    private:
        sqlite3* m_db;
        std::string m_what;
        std::chrono::milliseconds m_timeout;
        sqlite3_stmt* m_stmt = nullptr;
    };

    bool isValidBoxName(std::string_view name)
    {
        if (name.empty() || name.size() > 64) return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            const bool digit = c >= '0' && c <= '9';
            if (!(letter || (i > 0 && (digit || c == '_')))) return false;
        }
        return true;
    }

    // Box names are checked above, so quoting them as identifiers is safe; table
    // names cannot be bound as statement parameters.
    std::string table(const std::string& box)
    {
        return "\"" + box + "\"";
    }

} // namespace

void Box::refuseWhileReadOnly() const
{
    if (m_readOnly)
        throw StorageSavingOffError(
            "The box store is open for reading only: box \"" + m_name + "\" is not written");
}

std::optional<std::string> Box::get(std::string_view key) const
{
    if (m_missing) return std::nullopt;
    Statement st(m_db, "SELECT value FROM " + table(m_name) + " WHERE key = ?1",
        "reading box \"" + m_name + "\"", m_timeout);
    st.bind(1, key);
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

bool isDamagedStore(const StorageError& error)
{
    const int primary = error.sqliteCode() & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::vector<BoxEntry> Box::readableEntries(std::optional<std::string>& damage) const
{
    damage.reset();
    if (m_missing) return {};
    Statement st(m_db, "SELECT key, value FROM " + table(m_name) + " ORDER BY rowid",
        "reading box \"" + m_name + "\"", m_timeout);
    std::vector<BoxEntry> result;
    try {
        while (st.step())
            result.push_back({ st.text(0), st.text(1) });
    } catch (const StorageError& error) {
        if (!isDamagedStore(error)) throw;
        damage = error.what();
    }
    return result;
}

std::vector<BoxEntry> Box::entries() const
{
    if (m_missing) return {};
    Statement st(m_db, "SELECT key, value FROM " + table(m_name) + " ORDER BY rowid",
        "reading box \"" + m_name + "\"", m_timeout);
    std::vector<BoxEntry> result;
    while (st.step())
        result.push_back({ st.text(0), st.text(1) });
    return result;
}

std::size_t Box::size() const
{
    if (m_missing) return 0;
    Statement st(
        m_db, "SELECT count(*) FROM " + table(m_name), "reading box \"" + m_name + "\"", m_timeout);
    st.step();
    return static_cast<std::size_t>(st.integer(0));
}

void Box::put(std::string_view key, std::string_view valueJson)
{
    putMany({ { std::string(key), std::string(valueJson) } });
}

std::string Box::upsertSql() const
{
    refuseWhileReadOnly();
    // An upsert rather than INSERT OR REPLACE: the row keeps its place, and the
    // old value is replaced in the same statement.
    return "INSERT INTO " + table(m_name)
        + " (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
}

void Box::putMany(const std::vector<BoxEntry>& entries)
{
    Statement st(m_db, upsertSql(), "writing box \"" + m_name + "\"", m_timeout);
    for (const BoxEntry& entry : entries) {
        st.reset();
        st.bind(1, entry.key);
        st.bind(2, entry.valueJson);
        st.step();
    }
}

void Box::putEach(std::size_t count, const RowMaker& row)
{
    Statement st(m_db, upsertSql(), "writing box \"" + m_name + "\"", m_timeout);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [key, valueJson] = row(i);
        st.reset();
        st.bind(1, key);
        st.bind(2, valueJson);
        st.step();
    }
}

void Box::remove(std::string_view key)
{
    refuseWhileReadOnly();
    Statement st(m_db, "DELETE FROM " + table(m_name) + " WHERE key = ?1",
        "writing box \"" + m_name + "\"", m_timeout);
    st.bind(1, key);
    st.step();
}

void throwStoreFailure(int sqliteCode, int systemErrno, const std::string& message,
    const std::filesystem::path& folder, std::chrono::milliseconds timeout)
{
    const int primary = sqliteCode & 0xff;
    const bool systemRefused
        = systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS;
    // The user sees only the short text of the type; the reason goes here.
    BootLog::write("storage: failed: " + message);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw StorageTimeoutError(timeoutText(timeout) + " (" + message + ")", sqliteCode);
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT
        || systemErrno == EFBIG)
        throw StorageFullError(message, folder, sqliteCode);
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM
        || systemRefused)
        throw StorageReadOnlyError(message, folder, sqliteCode);
    throw StorageError(message, sqliteCode);
}

BoxStore::BoxStore(
    std::filesystem::path file, std::chrono::milliseconds busyTimeout, StoreAccess access)
    : m_file(std::move(file))
    , m_busyTimeout(busyTimeout)
    , m_readOnly(access == StoreAccess::readOnly)
{
    if (m_readOnly) {
        openReadOnly();
        return;
    }
    // An empty file holds nothing to lose: it is a new, empty store (a
    // crash before the first write, or a file made by hand). Only a log
    // beside it could still hold rows, and then it is recovered as damaged.
    if (isEmptyFile(m_file)) {
        // Unless another connection is using it right now (it has just
        // created the file and holds its lock): then this waits for the lock
        // like any other open, and times out.
        open();
        try {
            execute(m_db, "BEGIN EXCLUSIVE", "opening " + m_file.string(), m_busyTimeout);
            execute(m_db, "ROLLBACK", "opening " + m_file.string(), m_busyTimeout);
        } catch (...) {
            // Rethrown unchanged: whatever failed, the connection is closed first.
            close();
            throw;
        }
        close();
        std::error_code error;
        const auto log = withSuffix(m_file, "-wal");
        if (std::filesystem::exists(log, error) && !isEmptyFile(log)) {
            recover("the store file is empty (0 bytes) beside a write-ahead log");
        } else {
            BootLog::write("storage: the store file is empty (0 bytes); it becomes a new, empty "
                           "store");
        }
    } else {
        open();
        std::optional<std::string> damage;
        try {
            configure();
            damage = quickCheck();
        } catch (const StorageError& failure) {
            close();
            if (!isDamagedStore(failure)) throw;
            damage = failure.what();
        }
        if (!damage) return;
        close();
        recover(*damage);
    }
    open();
    try {
        configure();
    } catch (...) {
        // Rethrown unchanged: whatever failed, the connection is closed first.
        close();
        throw;
    }
}

std::optional<std::string> BoxStore::quickCheck()
{
    // The check reads every page once, and start-up waits for it. Through a
    // memory map it reads them in place instead of copying each one out of
    // the page cache, in about a third of the time for 10,000 kundlis. The
    // map is for the check only: the store's reads and writes stay on plain
    // file calls. Where no map can be made the pragma changes nothing.
    sqlite3_exec(m_db, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
    struct UnmapAfter {
        sqlite3* db;
        ~UnmapAfter() { sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr); }
    } unmapAfter { m_db };
    std::vector<std::string> findings;
    {
        Statement st(m_db, "PRAGMA quick_check", "checking " + m_file.string(), m_busyTimeout);
        while (st.step()) {
            const std::string text = st.text(0);
            if (text == "ok") continue;
            // One row may hold many findings, one per line.
            std::size_t from = 0;
            while (from < text.size()) {
                const std::size_t end = std::min(text.find('\n', from), text.size());
                if (end > from) findings.push_back(text.substr(from, end - from));
                from = end + 1;
            }
        }
    }
    if (findings.empty()) return std::nullopt;
    // The first findings say enough for the log.
    std::string summary = "quick_check: " + findings.front();
    if (findings.size() > 1)
        summary += " and " + std::to_string(findings.size() - 1) + " more findings";
    return summary;
}

// The damaged file goes aside first and stays there untouched; the rows read
// from it make a fresh store. Should the fresh store not be written (a full
// disk), the damaged file comes back in place so nothing is lost and a later
// start tries again.
void BoxStore::recover(const std::string& reason)
{
    const std::filesystem::path aside = asideName(m_file);
    moveStoreFiles(m_file, aside);
    BootLog::write(
        "storage: the store file is damaged (" + reason + "), kept as " + aside.string());
    StoreRecovery recovery { aside, reason, {}, {} };
    const auto boxes = salvageBoxes(aside, &recovery.lostRows, &recovery.pagesLost);

    try {
        open();
        configure();
        transaction([&] {
            for (const auto& [name, rows] : boxes) {
                openBox(name).putMany(rows);
                recovery.recoveredRows[name] = rows.size();
            }
        });
        close();
    } catch (...) {
        // Rethrown unchanged: whatever failed, the damaged file is put back first.
        close();
        std::error_code error;
        for (const char* suffix : { "", "-wal", "-shm" })
            std::filesystem::remove(withSuffix(m_file, suffix), error);
        moveStoreFiles(aside, m_file);
        BootLog::write(
            "storage: the recovered store could not be written, the damaged file is back "
            "in place");
        throw;
    }
    std::string counts;
    for (const auto& [name, count] : recovery.recoveredRows)
        counts += (counts.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::string lost;
    for (const auto& [name, count] : recovery.lostRows)
        if (count > 0) lost += (lost.empty() ? "" : ", ") + name + " " + std::to_string(count);
    BootLog::write("storage: recovered the readable records ("
        + (counts.empty() ? std::string("none") : counts) + ")"
        + (lost.empty() ? std::string() : "; could not read " + lost));
    m_recovery = std::move(recovery);
}

void BoxStore::transaction(const std::function<void()>& work)
{
    if (m_readOnly)
        throw StorageSavingOffError(
            "The box store " + m_file.string() + " is open for reading only");
    execute(m_db, "BEGIN IMMEDIATE", "starting a transaction on " + m_file.string(), m_busyTimeout);
    try {
        work();
        execute(m_db, "COMMIT", "committing to " + m_file.string(), m_busyTimeout);
    } catch (...) {
        // Rethrown unchanged: whatever the work threw, the transaction is rolled back first.
        // A failed COMMIT may already have rolled back; a second rollback is
        // then refused and changes nothing.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

BoxStore::~BoxStore()
{
    close();
}

void BoxStore::open()
{
    const int rc = sqlite3_open_v2(m_file.c_str(), &m_db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        const int systemCode = m_db != nullptr ? sqlite3_system_errno(m_db) : 0;
        close();
        throwStoreFailure(rc, systemCode,
            "Cannot open the box store " + m_file.string() + ": " + message, m_file.parent_path(),
            m_busyTimeout);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, static_cast<int>(m_busyTimeout.count()));
}

// A log with content may hold commits the file does not have yet: then
// SQLite reads it into its own memory (readonly_shm), as it does for a log
// whose index it may not write. Without one the file holds everything, and
// is read as it stands (immutable), with no log or index file made beside it.
void BoxStore::openReadOnly()
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(m_file, error))
        throw StorageError("There is no box store at " + m_file.string() + " to read");
    const auto log = withSuffix(m_file, "-wal");
    const bool logHoldsCommits = std::filesystem::exists(log, error) && !isEmptyFile(log);
    if (logHoldsCommits) makeLogIndexFile(m_file);
    const std::string uri
        = fileUri(m_file) + (logHoldsCommits ? "?mode=ro&readonly_shm=1" : "?immutable=1");
    const int rc = sqlite3_open_v2(uri.c_str(), &m_db,
        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        const int systemCode = m_db != nullptr ? sqlite3_system_errno(m_db) : 0;
        close();
        throwStoreFailure(rc, systemCode,
            "Cannot open the box store " + m_file.string() + " to read: " + message,
            m_file.parent_path(), m_busyTimeout);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, static_cast<int>(m_busyTimeout.count()));
    try {
        // SQLite opens lazily: the first read is where a file that cannot be
        // read this way says so.
        Statement(
            m_db, "SELECT count(*) FROM sqlite_master", "reading " + m_file.string(), m_busyTimeout)
            .step();
    } catch (...) {
        // Rethrown unchanged: whatever failed, the connection is closed first.
        close();
        throw;
    }
    BootLog::write("storage: opened " + m_file.string() + " for reading only"
        + (logHoldsCommits ? " (with its write-ahead log)" : ""));
}

void BoxStore::configure()
{
    {
        Statement st(m_db, "PRAGMA journal_mode=WAL", "opening " + m_file.string(), m_busyTimeout);
        st.step();
        if (st.text(0) != "wal")
            throw StorageError(
                "The box store " + m_file.string() + " cannot use write-ahead logging");
    }
    // FULL: each commit syncs the log, so a write that returned survives a
    // crash or power loss.
    Statement(m_db, "PRAGMA synchronous=FULL", "opening " + m_file.string(), m_busyTimeout).step();
}

void BoxStore::close()
{
    if (m_db != nullptr) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

Box BoxStore::openBox(std::string_view name)
{
    if (!isValidBoxName(name)) throw StorageError("Invalid box name: " + std::string(name));
    Box box(m_db, std::string(name), m_busyTimeout, m_readOnly);
    if (m_readOnly) {
        Statement st(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
            "opening box \"" + box.m_name + "\"", m_busyTimeout);
        st.bind(1, box.m_name);
        box.m_missing = !st.step();
        return box;
    }
    Statement(m_db,
        "CREATE TABLE IF NOT EXISTS " + table(box.m_name)
            + " (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "opening box \"" + box.m_name + "\"", m_busyTimeout)
        .step();
    return box;
}

} // namespace velari::app
