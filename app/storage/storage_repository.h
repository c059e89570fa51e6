#pragma once

#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"
#include "app/settings/app_settings.h"
#include "app/settings/chart_preferences.h"
#include "app/storage/box_store.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QLockFile;

namespace velari::app {

// What start-up did with a damaged store: where the damaged file was kept,
// how many kundlis could be read back from it and how many it is known to
// have held that could not.
struct StoreRecoveryReport {
    std::filesystem::path keptAs;
    std::size_t recoveredKundlis = 0;
    std::string reason;
    std::size_t unreadableKundlis = 0;
    // Pages the damaged file had lost at its end; then unreadableKundlis is
    // counted from them and told as "about".
    std::size_t pagesLost = 0;
    friend bool operator==(const StoreRecoveryReport&, const StoreRecoveryReport&) = default;
};

// "Your saved data was damaged. Velari recovered N kundlis; M could not be
// read. The damaged file was kept as <full path>." (or that none could be);
// for a file cut short "about M could not be read (P pages of the file were
// lost)".
[[nodiscard]] std::string storeRecoveryBannerText(const StoreRecoveryReport& report);

// The application-support directory of the platform (QStandardPaths).
[[nodiscard]] std::filesystem::path platformAppSupportDirectory();

// The only code that touches persistent storage for profiles and settings:
// the boxes "profiles" (id -> profile map) and "settings" (displaySettings,
// chartPreferences, chartStyle, defaultCity, guruRemedyLogs) of one box store
// in the "storage" sub-folder of the application-support directory.
//
// Safe for two threads: every operation holds the repository's one lock
// while it uses the store (the file lane reads the kundlis while the UI
// thread may write a setting); a read of the kundlis holds it only while it
// reads their rows, not while it parses them.
//
// Writes are synchronous and durable when they return; a failed write throws
// StorageError and changes nothing. Reads never fail on a bad record: it is
// skipped (or read as absent), named once in the boot log and left in the
// store untouched, so the user keeps it and start-up goes on.
class StorageRepository {
public:
    using DirectoryProvider = std::function<std::filesystem::path()>;

    explicit StorageRepository(DirectoryProvider appSupportDirectory = platformAppSupportDirectory,
        std::chrono::milliseconds busyTimeout = StorageTimeout);
    ~StorageRepository();
    StorageRepository(const StorageRepository&) = delete;
    StorageRepository& operator=(const StorageRepository&) = delete;

    // Resolves the folder, creates it, opens the store and both boxes, logging
    // each step. A damaged store is recovered (see recovery()). Throws
    // StorageError: StorageTimeoutError when the store stays locked for the
    // 12-second limit, StorageReadOnlyError or StorageFullError naming the
    // folder when it cannot be written. On a full disk an existing store is
    // opened for reading only instead (see savingOff()); a store that cannot
    // be read that way either fails with the full disk's StorageFullError.
    void initStorage();
    // True while the store is open for reading only because the disk was full
    // when it was opened: every write fails with StorageSavingOffError, before
    // the store is touched.
    [[nodiscard]] bool savingOff() const;
    // Opens the store for writing in place of the read-only one (a damaged
    // file is recovered then, see recovery()). Throws as initStorage does,
    // StorageFullError while the disk is still full; saving stays off then and
    // the store is open for reading again. Does nothing while saving is on.
    // Holds the repository's lock throughout: reads wait for it.
    void resumeSaving();
    // Set when initStorage found the store damaged and recovered what it could.
    [[nodiscard]] const std::optional<StoreRecoveryReport>& recovery() const { return m_recovery; }
    // The last recovery, kept in the store until the user has dismissed its
    // notice, so that a restart before that still tells it.
    [[nodiscard]] std::optional<StoreRecoveryReport> readRecoveryNotice() const;
    void dismissRecoveryNotice();
    [[nodiscard]] bool isOpen() const { return m_store != nullptr; }
    // The database file, once initStorage has resolved it.
    [[nodiscard]] const std::filesystem::path& storeFile() const { return m_storeFile; }

    // Every readable profile, newest createdAt first (equal times keep the
    // store's order).
    [[nodiscard]] std::vector<KundliProfile> loadProfiles() const;
    // Stores under the profile's id, replacing a stored profile of that id.
    // A profile with a blank name is refused (ProfileReadError).
    void putProfile(const KundliProfile& profile);
    // Stores them all in one transaction: every one is kept, or none is.
    void putProfiles(const std::vector<KundliProfile>& profiles);
    void removeProfile(std::string_view id);

    [[nodiscard]] AppSettings readDisplaySettings() const;
    void saveDisplaySettings(const AppSettings& settings);
    void clearDisplaySettings();

    [[nodiscard]] ChartPreferences readChartPreferences() const;
    void saveChartPreferences(const ChartPreferences& preferences);
    void clearChartPreferences();

    [[nodiscard]] ChartStyle readChartStyle() const;
    void saveChartStyle(ChartStyle style);

    [[nodiscard]] std::optional<std::string> readDefaultCity() const;
    void saveDefaultCity(const std::optional<std::string>& city);

    // Any other value of the "settings" box (the remedy logs under
    // guruRemedyLogs): none when absent or unreadable.
    [[nodiscard]] std::optional<nlohmann::ordered_json> readSettingsValue(
        std::string_view key) const;
    void saveSettingsValue(std::string_view key, const nlohmann::ordered_json& value);

private:
    // The store and its boxes, ready to take the repository's place.
    struct OpenedStore {
        std::unique_ptr<BoxStore> store;
        std::optional<Box> profiles;
        std::optional<Box> settings;
    };
    [[nodiscard]] OpenedStore openStore(StoreAccess access) const;
    // The store opened for reading after a full disk refused it for writing;
    // rethrows that refusal when there is nothing to read or it cannot be read.
    [[nodiscard]] OpenedStore openForReadingOnly(const std::exception_ptr& fullDisk) const;
    void adopt(OpenedStore opened);
    // Tells (and keeps, for a restart) what the opening of a damaged store recovered.
    void reportRecovery();
    void refuseWhileSavingOff() const;
    const Box& box(const std::optional<Box>& handle, const char* name) const;
    Box& box(std::optional<Box>& handle, const char* name);
    void reportOnce(const std::string& line) const;

    // The process of another Velari that holds this data folder, if one does.
    [[nodiscard]] std::optional<long long> otherVelariProcess() const;

    DirectoryProvider m_appSupportDirectory;
    // Held while this program uses the data folder, so that another Velari
    // kept waiting for the store can name the process that holds it.
    std::unique_ptr<QLockFile> m_folderOwner;
    std::chrono::milliseconds m_busyTimeout;
    std::filesystem::path m_storeFile;
    std::unique_ptr<BoxStore> m_store;
    // Read without the lock, so that a write refused while saving is off
    // never waits for a reopening that holds it.
    std::atomic<bool> m_savingOff = false;
    std::optional<Box> m_profiles;
    std::optional<Box> m_settings;
    std::optional<StoreRecoveryReport> m_recovery;
    // Boot-log lines already written, so a reload after every profile write
    // does not repeat them.
    mutable std::set<std::string> m_reported;
    // Held by every public operation while it uses the store or m_reported;
    // recursive, as some of them call others.
    mutable std::recursive_mutex m_mutex;
};

} // namespace velari::app
