#pragma once

#include <filesystem>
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

// The disk that holds the store is full; nothing of the failed write was kept.
class StorageFullError : public StorageError {
public:
    explicit StorageFullError(std::filesystem::path folder, int sqliteCode = 0)
        : StorageError("There is not enough disk space to save in Velari's data folder ("
                + folder.string() + "). Free some space and try again.",
            sqliteCode)
        , m_folder(std::move(folder))
    {
    }
    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

// The store's folder (or its file) cannot be written: a read-only folder, a
// read-only file system or missing permissions.
class StorageReadOnlyError : public StorageError {
public:
    explicit StorageReadOnlyError(std::filesystem::path folder, int sqliteCode = 0)
        : StorageError(
            "Velari cannot write to its data folder (" + folder.string() + ").", sqliteCode)
        , m_folder(std::move(folder))
    {
    }
    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace velari::app
