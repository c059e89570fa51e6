#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace velari::app::testing {

// Holds the write lock of a store from a second connection, as another
// process would, so that writes through the store time out.
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& file)
    {
        sqlite3_open(file.c_str(), &m_db);
        m_held = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~StoreLock()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    [[nodiscard]] bool held() const { return m_held; }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

} // namespace velari::app::testing
