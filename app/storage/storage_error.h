#pragma once

#include <stdexcept>
#include <string>

namespace velari::app {

// A failure of the box store: the database cannot be opened, read or written.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message, int sqliteCode = 0)
        : std::runtime_error(message)
        , m_sqliteCode(sqliteCode)
    {
    }
    // The SQLite result code behind the failure, 0 when there is none.
    [[nodiscard]] int sqliteCode() const { return m_sqliteCode; }

private:
    int m_sqliteCode;
};

// The store stayed locked by another connection for the whole time-out.
class StorageTimeoutError : public StorageError {
public:
    explicit StorageTimeoutError(const std::string& message, int sqliteCode = 0)
        : StorageError(message, sqliteCode)
    {
    }
};

} // namespace velari::app
