#pragma once

#include <filesystem>
#include <optional>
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

// The store stayed locked for the whole time-out while it was opened: by
// another Velari on the same data folder (its process id known), or by some
// other program.
class StoreInUseError : public StorageTimeoutError {
public:
    StoreInUseError(const std::string& message, std::optional<long long> velariProcess)
        : StorageTimeoutError(message)
        , m_velariProcess(velariProcess)
    {
    }
    [[nodiscard]] const std::optional<long long>& velariProcess() const { return m_velariProcess; }

private:
    std::optional<long long> m_velariProcess;
};

// The disk (or the user's quota) has no room left for a write.
class StorageFullError : public StorageError {
public:
    explicit StorageFullError(const std::string& message, int sqliteCode = 0)
        : StorageError(message, sqliteCode)
    {
    }
    StorageFullError(const std::string& message, std::filesystem::path folder, int sqliteCode)
        : StorageError(message, sqliteCode)
        , m_folder(std::move(folder))
    {
    }
    // The folder of the store that could not grow (empty when not known).
    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

// The store is open for reading only, because the disk was full when it was
// opened: nothing is written until it is opened for writing again.
class StorageSavingOffError : public StorageFullError {
public:
    explicit StorageSavingOffError(const std::string& message)
        : StorageFullError(message)
    {
    }
};

// The data folder or the store file cannot be written or created: a read-only
// folder or medium, or missing permissions.
class StorageReadOnlyError : public StorageError {
public:
    StorageReadOnlyError(
        const std::string& message, std::filesystem::path folder, int sqliteCode = 0)
        : StorageError(message, sqliteCode)
        , m_folder(std::move(folder))
    {
    }
    // The folder that could not be written.
    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace velari::app
