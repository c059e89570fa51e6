/*
 * Keeps kundli profiles and settings as JSON text in two boxes of one SQLite-backed store, and
 * handles a store that is damaged, locked or on a full disk. initStorage must succeed before
 * anything is read or written: openStore builds a store with both boxes, adopt installs it, and
 * reportRecovery then records any repair. Writes pass the saving-off check, are turned into text
 * and go to a box, while reads parse that text and log what they have to skip. Public operations
 * that touch the boxes share one recursive mutex, so they can call each other while holding it.
 */
#include "app/storage/storage_repository.h"

#include "app/bootlog/boot_log.h"
#include "app/format/formatting.h"

#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace velari::app {

namespace {

    using Json = nlohmann::ordered_json;

    // These names locate data already on disk: the box names, the folder, the file and the
    // notice's key. Changing one makes existing data look absent instead of moving it.
    constexpr const char* ProfilesBox = "profiles";
    constexpr const char* SettingsBox = "settings";
    constexpr const char* StoreFolder = "storage";
    constexpr const char* StoreFileName = "velari_boxes.sqlite3";
    constexpr const char* FolderOwnerFileName = "velari.lock";
    constexpr const char* RecoveryNoticeKey = "storeRecoveryNotice";

    // A box without an entry in counts has no rows counted, so it reads as 0 and is not added to
    // the map.
    std::size_t rowsOf(const std::map<std::string, std::size_t>& counts, const char* box)
    {
        const auto it = counts.find(box);
        return it == counts.end() ? 0 : it->second;
    }

    // dump throws when a string in the value is not valid UTF-8. That becomes a StorageError
    // naming what was being stored, so callers of a save have one family of errors to handle.
    std::string toStoredText(const Json& value, const std::string& what)
    {
        try {
            return value.dump();
        } catch (const nlohmann::json::exception& e) {
            throw StorageError("Cannot store " + what + ": " + e.what());
        }
    }

    // The stored text of a profile whose fields were checked.
    std::string checkedProfileText(const KundliProfile& profile)
    {
        // Leaves the field check to the caller: profileText makes it just before, putProfiles
        // makes it for the whole batch before its transaction.
        try {
            return profile.toJson().dump();
        } catch (const nlohmann::json::exception& e) {
            throw StorageError("Cannot store the profile \"" + profile.name + "\": " + e.what());
        }
    }

    std::string profileText(const KundliProfile& profile)
    {
        // Only what a bundle of it imports back is stored (a blank name
        // among the rest).
        checkProfileFields(profile);
        return checkedProfileText(profile);
    }

    // The nearest folder that exists on the way to folder, which is the one
    // whose permissions decide whether folder can be made.
    std::filesystem::path existingAncestor(std::filesystem::path folder)
    {
        // The loop ends at the first folder that exists, at a root (which is its own parent) or at
        // an empty path once a relative one is used up. With only /a present, /a/b/storage gives
        // /a.
        std::error_code error;
        while (!folder.empty() && !std::filesystem::exists(folder, error)
            && folder != folder.parent_path())
            folder = folder.parent_path();
        return folder;
    }

    // The folder is passed along apart from path because the error names the data folder even when
    // the file inside it is what cannot be written.
    void requireWritable(const std::filesystem::path& path, const std::filesystem::path& folder)
    {
        if (::access(path.c_str(), W_OK) != 0)
            throwStoreFailure(0, errno, "Cannot write to " + path.string(), folder);
    }

} // namespace

// With 12 recovered, 3 unreadable and 2 pages lost, this gives "Velari recovered 12 kundlis; about
// 3 could not be read (2 pages of the file were lost)." and then the kept path. When some were
// recovered and none are known to be unreadable, the lost pages are not mentioned; when none were
// recovered, they are mentioned either way.
std::string storeRecoveryBannerText(const StoreRecoveryReport& report)
{
    const std::string kept = " The damaged file was kept as " + report.keptAs.string() + ".";
    const std::size_t lost = report.unreadableKundlis;
    // A count from lost pages is an estimate, and says so.
    const std::string about = report.pagesLost > 0 ? "about " : "";
    const std::string pages = report.pagesLost > 0 ? " (" + groupedCount(report.pagesLost)
            + (report.pagesLost == 1 ? " page of the file was lost)"
                                     : " pages of the file were lost)")
                                                   : std::string();
    const std::string lostText = about + groupedCount(lost) + (lost == 1 ? " kundli" : " kundlis");
    if (report.recoveredKundlis == 0)
        return "Your saved data was damaged. Velari could not recover any kundlis"
            + (lost > 0 ? " (" + lostText + " could not be read)" : std::string()) + pages + "."
            + kept;
    return "Your saved data was damaged. Velari recovered " + groupedCount(report.recoveredKundlis)
        + (report.recoveredKundlis == 1 ? " kundli" : " kundlis")
        + (lost > 0 ? "; " + about + groupedCount(lost) + " could not be read" + pages + "."
                    : std::string("."))
        + kept;
}

std::filesystem::path platformAppSupportDirectory()
{
    // Qt returns an empty string when it cannot determine the location. The folder it names need
    // not exist yet; initStorage creates it.
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (location.isEmpty())
        throw StorageError("The application-support directory is not available");
    return std::filesystem::path(location.toStdString());
}

StorageRepository::StorageRepository(
    DirectoryProvider appSupportDirectory, std::chrono::milliseconds busyTimeout)
    : m_appSupportDirectory(std::move(appSupportDirectory))
    , m_busyTimeout(busyTimeout)
{
}

// Defined here because the header only forward-declares QLockFile, and unique_ptr needs the
// complete type to destroy it. Members go in reverse order of declaration: the box handles first,
// then the store, and the folder lock after them, so the lock is held until the store is closed.
StorageRepository::~StorageRepository() = default;

void StorageRepository::initStorage()
{
    const std::lock_guard lock(m_mutex);
    BootLog::write("storage: resolving directory");
    std::filesystem::path base;
    // A StorageError from the provider passes through with its own type; any other standard
    // exception is wrapped, so a caller of initStorage sees the failure as a StorageError too.
    try {
        base = m_appSupportDirectory();
    } catch (const StorageError&) {
        throw;
    } catch (const std::exception& e) {
        throw StorageError(
            std::string("The application-support directory is not available: ") + e.what());
    }
    const std::filesystem::path folder = base / StoreFolder;
    std::error_code error;
    // A folder that already exists is no error here. When creation fails, the error names the
    // nearest existing ancestor, since the storage folder itself may not be there to look at.
    std::filesystem::create_directories(folder, error);
    if (error)
        throwStoreFailure(0, error.value(),
            "Cannot create the storage folder " + folder.string() + ": " + error.message(),
            existingAncestor(folder));
    m_storeFile = folder / StoreFileName;
    // SQLite opens a file it cannot write read-only without a word; the
    // failure would only come with the first save.
    requireWritable(folder, folder);
    // On a first start there is no file yet, and the folder check above is enough for SQLite to
    // create one.
    if (std::filesystem::exists(m_storeFile, error)) requireWritable(m_storeFile, folder);
    BootLog::write("storage: initialising box store (" + folder.string() + ")");

    // A retry of a failed start opens everything afresh.
    m_profiles.reset();
    // The box handles are dropped before the store they were opened from. If the opening below
    // fails, isOpen() is false and box() throws instead of using what an earlier attempt left
    // behind.
    m_settings.reset();
    m_store.reset();
    m_savingOff = false;
    m_recovery.reset();
    // The lock object survives a retry, so a lock taken by an earlier attempt is kept and not
    // taken again. Failing to get it does not stop the start: tryLock(0) returns at once, and
    // access to the database is left to SQLite's own locking.
    if (!m_folderOwner) {
        m_folderOwner = std::make_unique<QLockFile>(
            QString::fromStdU16String((base / FolderOwnerFileName).u16string()));
        // Only a process that is gone leaves a stale lock, however old.
        m_folderOwner->setStaleLockTime(std::chrono::milliseconds::zero());
    }
    if (!m_folderOwner->isLocked() && !m_folderOwner->tryLock(0))
        BootLog::write("storage: another program holds " + std::string(FolderOwnerFileName));
    // Only a store that holds something is worth showing read-only: the
    // opening may leave an empty file behind on a full disk.
    const bool storeHeldData = std::filesystem::file_size(m_storeFile, error) > 0 && !error;
    // Holds the full-disk error past its handler, so that openForReadingOnly can rethrow that same
    // error if reading fails as well.
    std::exception_ptr fullDisk;
    try {
        adopt(openStore(StoreAccess::readWrite));
    } catch (const StorageFullError&) {
        // For a missing file, file_size returns its failure value, which is greater than 0, and
        // sets error; the !error test is what makes storeHeldData false then. A missing or empty
        // file therefore ends the start with the full-disk error.
        if (!storeHeldData) throw;
        fullDisk = std::current_exception();
    }
    if (fullDisk) adopt(openForReadingOnly(fullDisk));
    reportRecovery();
    BootLog::write("storage: ready");
}

StorageRepository::OpenedStore StorageRepository::openStore(StoreAccess access) const
{
    // Everything is built in a local value, so a failure at either box closes the new store again
    // and leaves the repository's members as they were.
    OpenedStore opened;
    try {
        opened.store = std::make_unique<BoxStore>(m_storeFile, m_busyTimeout, access);
        BootLog::write("storage: opening boxes");
        opened.profiles = opened.store->openBox(ProfilesBox);
        opened.settings = opened.store->openBox(SettingsBox);
    } catch (const StorageTimeoutError& e) {
        // The time-out only says that the store is locked; the folder lock file may tell by whom,
        // so the process is looked up here and goes along with the error.
        throw StoreInUseError(e.what(), otherVelariProcess());
    }
    return opened;
}

StorageRepository::OpenedStore StorageRepository::openForReadingOnly(
    const std::exception_ptr& fullDisk) const
{
    BootLog::write("storage: the disk is full; opening the store for reading only");
    try {
        OpenedStore opened = openStore(StoreAccess::readOnly);
        BootLog::write("storage: saving is off until the store can be opened for writing");
        // Only success returns from here. A failure to read is logged and control falls to the
        // rethrow below, because the full disk is the cause the user can act on.
        return opened;
    } catch (const std::exception& e) {
        BootLog::write(std::string("storage: the store cannot be read either (") + e.what() + ")");
    }
    std::rethrow_exception(fullDisk);
}

void StorageRepository::adopt(OpenedStore opened)
{
    const std::lock_guard lock(m_mutex);
    // Read before the store is moved from on the next line. Both callers have reset the old box
    // handles by now, so replacing m_store leaves no handle pointing into a closed store.
    m_savingOff = opened.store->readOnly();
    m_store = std::move(opened.store);
    m_profiles = opened.profiles;
    m_settings = opened.settings;
}

bool StorageRepository::savingOff() const
{
    return m_savingOff;
}

// Each write calls this before it asks for its box. After a resumeSaving that could reopen
// nothing, the flag is still set, so writes report that saving is off and not that the box is not
// open.
void StorageRepository::refuseWhileSavingOff() const
{
    if (savingOff())
        throw StorageSavingOffError(
            "Saving is off: the store " + m_storeFile.string() + " is open for reading only");
}

void StorageRepository::resumeSaving()
{
    const std::lock_guard lock(m_mutex);
    if (!savingOff()) return;
    BootLog::write("storage: opening the store for writing again");
    // The read-only store is closed first: SQLite shares one index of the
    // log among a process's connections to a file, and the read-only one's
    // would let the new connection open as if it could write.
    m_profiles.reset();
    m_settings.reset();
    m_store.reset();
    try {
        adopt(openStore(StoreAccess::readWrite));
    } catch (...) {
        // Rethrown unchanged, once the store is open for reading again.
        const std::exception_ptr failure = std::current_exception();
        // If this opening fails too, m_store stays empty and reads throw from box(). m_savingOff
        // is still true, so a later resumeSaving gets past its early return and tries again.
        try {
            adopt(openStore(StoreAccess::readOnly));
        } catch (const std::exception& e) {
            // Saving stays off; what is in memory is all the window has now.
            BootLog::write(
                std::string("storage: the store cannot be read again (") + e.what() + ")");
        }
        std::rethrow_exception(failure);
    }
    // Reached only with a writable store in place, which reportRecovery needs: it uses m_store
    // unchecked and writes the notice into the settings box.
    reportRecovery();
    BootLog::write("storage: saving is on again");
}

void StorageRepository::reportRecovery()
{
    const std::lock_guard lock(m_mutex);
    if (const auto& recovery = m_store->recovery()) {
        // Rows copied over that still do not read as a kundli count as lost too.
        const std::size_t readable = loadProfiles().size();
        const std::size_t copied = rowsOf(recovery->recoveredRows, ProfilesBox);
        // With 10 rows copied, 8 of them readable and 3 rows lost, the report says 8 recovered and
        // 3 + 2 = 5 unreadable. The comparison guards the unsigned subtraction, which would wrap
        // to a huge count if readable were the larger.
        StoreRecoveryReport report { recovery->keptAs, readable, recovery->reason,
            rowsOf(recovery->lostRows, ProfilesBox) + (copied > readable ? copied - readable : 0),
            recovery->pagesLost };
        BootLog::write("storage: recovered " + std::to_string(report.recoveredKundlis)
            + " kundlis from the damaged store, " + std::to_string(report.unreadableKundlis)
            + " could not be read");
        try {
            saveSettingsValue(RecoveryNoticeKey,
                Json { { "recoveredKundlis", report.recoveredKundlis },
                    { "unreadableKundlis", report.unreadableKundlis },
                    { "pagesLost", report.pagesLost }, { "keptAs", report.keptAs.string() },
                    { "reason", report.reason } });
        } catch (const std::exception& e) {
            // This start still shows the notice; only a restart would not.
            BootLog::write(
                std::string("storage: the recovery notice was not kept (") + e.what() + ")");
        }
        // Set whether or not the notice could be stored, and last, because the move empties the
        // report that the log line and the notice read from.
        m_recovery = std::move(report);
    }
}

std::optional<long long> StorageRepository::otherVelariProcess() const
{
    // When this process holds the lock, the file names this very process, so there is no other to
    // report.
    if (!m_folderOwner || m_folderOwner->isLocked()) return std::nullopt;
    qint64 process = 0;
    QString host;
    QString application;
    // The lock file may be gone or unreadable by now; without a positive process id the holder
    // counts as unknown.
    if (!m_folderOwner->getLockInfo(&process, &host, &application) || process <= 0)
        return std::nullopt;
    return process;
}

std::optional<StoreRecoveryReport> StorageRepository::readRecoveryNotice() const
{
    const std::lock_guard lock(m_mutex);
    const auto notice = readSettingsValue(RecoveryNoticeKey);
    if (!notice || !notice->is_object()) return std::nullopt;
    // A missing or mistyped field falls back to 0 or to an empty text, so a partly readable notice
    // is still shown. The parser marks 12 as unsigned, but not -1 or 12.0, which both read as 0.
    const auto count = [&](const char* key) -> std::size_t {
        const auto it = notice->find(key);
        return it != notice->end() && it->is_number_unsigned() ? it->get<std::size_t>() : 0;
    };
    const auto text = [&](const char* key) {
        const auto it = notice->find(key);
        return it != notice->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    return StoreRecoveryReport { std::filesystem::path(text("keptAs")), count("recoveredKundlis"),
        text("reason"), count("unreadableKundlis"), count("pagesLost") };
}

void StorageRepository::dismissRecoveryNotice()
{
    const std::lock_guard lock(m_mutex);
    refuseWhileSavingOff();
    // Removes the stored notice only. recovery() goes on returning this run's report until
    // initStorage runs again.
    box(m_settings, SettingsBox).remove(RecoveryNoticeKey);
}

const Box& StorageRepository::box(const std::optional<Box>& handle, const char* name) const
{
    // The handles are empty before initStorage, after a failed one and after a resumeSaving that
    // could reopen nothing; this turns such a use into an error that names the box.
    if (!handle) throw StorageError(std::string("Box \"") + name + "\" is not open");
    return *handle;
}

Box& StorageRepository::box(std::optional<Box>& handle, const char* name)
{
    if (!handle) throw StorageError(std::string("Box \"") + name + "\" is not open");
    return *handle;
}

void StorageRepository::reportOnce(const std::string& line) const
{
    const std::lock_guard lock(m_mutex);
    // The whole text is the key and is remembered for the repository's lifetime. The same problem
    // with a different record count in its message is therefore a new line and is logged again.
    if (m_reported.insert(line).second) BootLog::write(line);
}

namespace {

    // One stored record read as a profile, or why it cannot be: the reading
    // of records is split across threads and its notes kept for the log.
    struct ReadRecord {
        std::optional<KundliProfile> profile;
        std::optional<std::string> note;
    };

    // Runs on several threads at once, so it touches neither the store nor the log and hands its
    // note back instead. The result holds a profile, a note, or both when the id was replaced by
    // the key; one bad record does not stop the others.
    ReadRecord readProfileRecord(const BoxEntry& entry)
    {
        ReadRecord read;
        try {
            const Json map = Json::parse(entry.valueJson);
            if (!map.is_object()) throw ProfileReadError("the stored value is not a map");
            KundliProfile profile = KundliProfile::fromJson(map);
            // The key is the record's identity: edits and deletes address it,
            // so a record whose map names another id is read under its key.
            if (profile.id != entry.key) {
                read.note = "storage: profile \"" + entry.key + "\" holds the id \"" + profile.id
                    + "\", read under its key";
                profile.id = entry.key;
            }
            read.profile = std::move(profile);
        } catch (const std::exception& e) {
            read.note
                = "storage: skipped unreadable profile \"" + entry.key + "\" (" + e.what() + ")";
        }
        return read;
    }

    // A large store is parsed in a few slices at once (its records are
    // independent); a small one on the calling thread.
    constexpr std::size_t RecordsPerSlice = 2048;
    constexpr std::size_t MaxSlices = 4;

    std::vector<ReadRecord> readProfileRecords(const std::vector<BoxEntry>& entries)
    {
        // One slot per entry, sized up front: each thread writes only the slots of its own range,
        // so no lock is needed and the results keep the order of the entries.
        std::vector<ReadRecord> records(entries.size());
        const auto readRange = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i)
                records[i] = readProfileRecord(entries[i]);
        };
        // The division rounds down, so fewer than 4096 entries stay in one slice.
        // hardware_concurrency may return 0 when it does not know, and the inner max then keeps
        // the upper bound at 1, as clamp needs a bound no lower than 1.
        const std::size_t slices = std::clamp<std::size_t>(entries.size() / RecordsPerSlice, 1,
            std::min<std::size_t>(MaxSlices, std::max(1u, std::thread::hardware_concurrency())));
        // Rounded up so that the slices cover every entry: 7000 entries make 3 slices with a step
        // of 2334, starting at 0, 2334 and 4668, the last one holding 2332. With no entries the
        // step is 0, but the loop below does not run then.
        const std::size_t step = (entries.size() + slices - 1) / slices;
        std::vector<std::future<void>> others;
        for (std::size_t from = step; from < entries.size(); from += step)
            others.push_back(std::async(
                std::launch::async, readRange, from, std::min(entries.size(), from + step)));
        readRange(0, std::min(entries.size(), step));
        // get waits for each slice and rethrows what it threw. If an exception leaves earlier, the
        // futures from std::async still wait in their destructors, before the records they write
        // to are destroyed.
        for (auto& other : others)
            other.get();
        return records;
    }

} // namespace

std::vector<KundliProfile> StorageRepository::loadProfiles() const
{
    std::vector<KundliProfile> profiles;
    std::optional<std::string> damage;
    std::vector<BoxEntry> entries;
    {
        // Only the reading of the rows holds the store; their parsing, the
        // longer part, leaves it to a write of the UI thread meanwhile.
        const std::lock_guard lock(m_mutex);
        // Rows read before a damaged place are still returned, and damage is then set to the
        // reason; the log line below tells how many there were.
        entries = box(m_profiles, ProfilesBox).readableEntries(damage);
    }
    if (damage)
        reportOnce("storage: the profiles box is damaged after " + std::to_string(entries.size())
            + " records, the rest cannot be read (" + *damage + ")");
    profiles.reserve(entries.size());
    // Notes are logged here, on the calling thread and in the order of the entries, once the
    // slices are done.
    for (ReadRecord& record : readProfileRecords(entries)) {
        if (record.note) reportOnce(*record.note);
        if (record.profile) profiles.push_back(std::move(*record.profile));
    }
    std::stable_sort(profiles.begin(), profiles.end(),
        [](const KundliProfile& a, const KundliProfile& b) { return a.createdAt > b.createdAt; });
    return profiles;
}

void StorageRepository::putProfile(const KundliProfile& profile)
{
    const std::lock_guard lock(m_mutex);
    refuseWhileSavingOff();
    box(m_profiles, ProfilesBox).put(profile.id, profileText(profile));
}

void StorageRepository::putProfiles(const std::vector<KundliProfile>& profiles)
{
    const std::lock_guard lock(m_mutex);
    refuseWhileSavingOff();
    Box& profilesBox = box(m_profiles, ProfilesBox);
    // Checked before the transaction starts: a bad profile fails the batch
    // without taking the write lock. Each is then encoded as it is written,
    // so a long batch is never held twice in memory; a text that cannot be
    // encoded rolls the whole batch back.
    for (const KundliProfile& profile : profiles)
        checkProfileFields(profile);
    m_store->transaction([&] {
        // The key is a view into profiles, which outlives the transaction; the text is returned by
        // value because it is made afresh for each row.
        profilesBox.putEach(profiles.size(), [&profiles](std::size_t i) {
            return std::pair<std::string_view, std::string>(
                profiles[i].id, checkedProfileText(profiles[i]));
        });
    });
}

void StorageRepository::removeProfile(std::string_view id)
{
    const std::lock_guard lock(m_mutex);
    refuseWhileSavingOff();
    box(m_profiles, ProfilesBox).remove(id);
}

std::optional<nlohmann::ordered_json> StorageRepository::readSettingsValue(
    std::string_view key) const
{
    const std::lock_guard lock(m_mutex);
    std::optional<std::string> text;
    try {
        text = box(m_settings, SettingsBox).get(key);
    } catch (const StorageError& error) {
        // Only damage reads as an absent setting. Other failures, such as a lock time-out, go to
        // the caller, who would otherwise take defaults for a setting that is still stored.
        if (!isDamagedStore(error)) throw;
        reportOnce("storage: skipped unreadable setting \"" + std::string(key) + "\" ("
            + error.what() + ")");
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    try {
        // A stored JSON null comes back as a value holding null, which differs from the empty
        // optional for a missing or unreadable row.
        return Json::parse(*text);
    } catch (const std::exception& e) {
        reportOnce(
            "storage: skipped unreadable setting \"" + std::string(key) + "\" (" + e.what() + ")");
        return std::nullopt;
    }
}

void StorageRepository::saveSettingsValue(std::string_view key, const nlohmann::ordered_json& value)
{
    const std::lock_guard lock(m_mutex);
    refuseWhileSavingOff();
    // Encoded before the box is touched, so a value that cannot be stored leaves the old one in
    // place.
    const std::string text = toStoredText(value, "the setting \"" + std::string(key) + "\"");
    box(m_settings, SettingsBox).put(key, text);
}

AppSettings StorageRepository::readDisplaySettings() const
{
    const std::lock_guard lock(m_mutex);
    SettingsWarnings warnings;
    // The app:: is needed: inside the class, the plain name finds this member function and hides
    // the free function that interprets the stored value. The same holds for the other typed
    // readers below.
    const AppSettings settings
        = app::readDisplaySettings(readSettingsValue("displaySettings"), &warnings);
    for (const auto& line : warnings)
        reportOnce(line);
    return settings;
}

void StorageRepository::saveDisplaySettings(const AppSettings& settings)
{
    saveSettingsValue("displaySettings", settings.toJson());
}

void StorageRepository::clearDisplaySettings()
{
    const std::lock_guard lock(m_mutex);
    refuseWhileSavingOff();
    // Deletes the row instead of storing defaults, so the next read passes an absent value to
    // app::readDisplaySettings.
    box(m_settings, SettingsBox).remove("displaySettings");
}

ChartPreferences StorageRepository::readChartPreferences() const
{
    const std::lock_guard lock(m_mutex);
    SettingsWarnings warnings;
    const ChartPreferences preferences
        = app::readChartPreferences(readSettingsValue("chartPreferences"), &warnings);
    for (const auto& line : warnings)
        reportOnce(line);
    return preferences;
}

void StorageRepository::saveChartPreferences(const ChartPreferences& preferences)
{
    saveSettingsValue("chartPreferences", preferences.toJson());
}

void StorageRepository::clearChartPreferences()
{
    const std::lock_guard lock(m_mutex);
    refuseWhileSavingOff();
    box(m_settings, SettingsBox).remove("chartPreferences");
}

ChartStyle StorageRepository::readChartStyle() const
{
    const std::lock_guard lock(m_mutex);
    SettingsWarnings warnings;
    const ChartStyle style = app::readChartStyle(readSettingsValue("chartStyle"), &warnings);
    for (const auto& line : warnings)
        reportOnce(line);
    return style;
}

void StorageRepository::saveChartStyle(ChartStyle style)
{
    // Wrapped as JSON because readSettingsValue parses every row of this box; a bare name would
    // not parse and would be skipped as unreadable.
    saveSettingsValue("chartStyle", Json(chartStyleStoredName(style)));
}

std::optional<std::string> StorageRepository::readDefaultCity() const
{
    const std::lock_guard lock(m_mutex);
    SettingsWarnings warnings;
    auto city = app::readDefaultCity(readSettingsValue("defaultCity"), &warnings);
    for (const auto& line : warnings)
        reportOnce(line);
    return city;
}

void StorageRepository::saveDefaultCity(const std::optional<std::string>& city)
{
    // Having no city is stored as JSON null, so the row stays, unlike the two clear methods above,
    // which remove theirs.
    saveSettingsValue("defaultCity", city ? Json(*city) : Json(nullptr));
}

} // namespace velari::app
