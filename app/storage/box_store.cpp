#include "app/storage/box_store.h"

#include "app/bootlog/boot_log.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <utility>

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

std::optional<std::string> Box::get(std::string_view key) const
{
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
    Statement st(m_db, "SELECT key, value FROM " + table(m_name) + " ORDER BY rowid",
        "reading box \"" + m_name + "\"", m_timeout);
    std::vector<BoxEntry> result;
    while (st.step())
        result.push_back({ st.text(0), st.text(1) });
    return result;
}

std::size_t Box::size() const
{
    Statement st(
        m_db, "SELECT count(*) FROM " + table(m_name), "reading box \"" + m_name + "\"", m_timeout);
    st.step();
    return static_cast<std::size_t>(st.integer(0));
}

void Box::put(std::string_view key, std::string_view valueJson)
{
    // An upsert rather than INSERT OR REPLACE: the row keeps its place, and the
    // old value is replaced in the same single-statement transaction.
    Statement st(m_db,
        "INSERT INTO " + table(m_name)
            + " (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        "writing box \"" + m_name + "\"", m_timeout);
    st.bind(1, key);
    st.bind(2, valueJson);
    st.step();
}

void Box::remove(std::string_view key)
{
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
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        throw StorageFullError(message, sqliteCode);
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM
        || systemRefused)
        throw StorageReadOnlyError(message, folder, sqliteCode);
    throw StorageError(message, sqliteCode);
}

BoxStore::BoxStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : m_file(std::move(file))
    , m_busyTimeout(busyTimeout)
{
    open();
    bool notADatabase = false;
    try {
        configure();
    } catch (const StorageError& failure) {
        close();
        if ((failure.sqliteCode() & 0xff) != SQLITE_NOTADB) throw;
        notADatabase = true;
    }
    if (!notADatabase) return;

    setAsideUnreadableFile();
    open();
    try {
        configure();
    } catch (...) {
        close();
        throw;
    }
}

// A file that is not a database at all: keep its bytes under another name so
// nothing the user had is destroyed, and let an empty store start in its place.
void BoxStore::setAsideUnreadableFile()
{
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside = m_file;
    aside += ".unreadable-" + std::to_string(stamp);
    std::error_code error;
    std::filesystem::rename(m_file, aside, error);
    if (error)
        throw StorageError("The box store file " + m_file.string()
            + " is not a database and could not be moved aside: " + error.message());
    for (const char* companion : { "-wal", "-shm" }) {
        std::filesystem::path from = m_file;
        from += companion;
        std::filesystem::path to = aside;
        to += companion;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
    }
    m_setAside = aside;
    BootLog::write("storage: store file was not a database, kept as " + aside.string());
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
    Box box(m_db, std::string(name), m_busyTimeout);
    Statement(m_db,
        "CREATE TABLE IF NOT EXISTS " + table(box.m_name)
            + " (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "opening box \"" + box.m_name + "\"", m_busyTimeout)
        .step();
    return box;
}

} // namespace velari::app
