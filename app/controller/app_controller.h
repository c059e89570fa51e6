#pragma once

#include "app/bundle/import_result.h"
#include "app/errors/profiles_not_loaded.h"
#include "app/profile/kundli_profile.h"
#include "app/settings/app_enums.h"
#include "app/settings/app_settings.h"
#include "app/settings/chart_preferences.h"
#include "app/storage/storage_repository.h"
#include "engine/ephemeris/enums.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velari::app {

class EngineExecutor;
struct MergedProfiles;

// Everything the controller reads from the store at start-up.
struct StoredAppState {
    std::vector<KundliProfile> profiles; // newest first; empty when not read
    ChartStyle chartStyle = ChartStyle::northIndian;
    ChartPreferences chartPreferences;
    AppSettings settings;
    std::optional<std::string> defaultCity;
    // A recovery of a damaged store the user has not yet dismissed.
    std::optional<StoreRecoveryReport> recoveryNotice;
};

// The app-wide change notifier every screen observes. It owns the storage
// repository and holds what the screens share: the profiles (newest first),
// the chart style, the chart preferences, the app settings, the default city,
// and the pending hand-offs by which one screen asks another for work.
//
// Every setter of a persisted value writes first; only after the write has
// succeeded does it change memory and emit changed(). A failed write throws
// (StorageError) and leaves memory and store as they were. Lives on the UI
// thread; changed() reaches its listeners synchronously.
class AppController : public QObject {
    Q_OBJECT

public:
    // Receives the interpretation locale whenever the display settings set it
    // (load, set, reset); none by default.
    using LocaleSink = std::function<void(engine::InterpretationLocale)>;
    // Makes the id of a profile imported as new (a UUID v4 without braces).
    using IdGenerator = std::function<std::string()>;

    explicit AppController(std::unique_ptr<StorageRepository> storage, LocaleSink localeSink = {},
        QObject* parent = nullptr);
    ~AppController() override;

    [[nodiscard]] StorageRepository& storage() { return *m_storage; }
    // A damaged store recovered at this start or an earlier one whose notice
    // the user has not dismissed: the first screen shown tells it.
    [[nodiscard]] const std::optional<StoreRecoveryReport>& recoveryNotice() const
    {
        return m_recoveryNotice;
    }
    // The user has read it: it is not shown again, after a restart either.
    // Throws StorageError when the store cannot be written (it stays).
    void dismissRecoveryNotice();
    // True while the store is open for reading only because the disk was
    // full: every setter of a persisted value, save, delete and import throws
    // StorageSavingOffError at once and changes nothing.
    [[nodiscard]] bool savingOff() const { return m_storage->savingOff(); }
    // Opens the store for writing again on lane (the file lane), then runs
    // onDone here and emits savingResumed() and changed(). A failure (a disk
    // still full: StorageFullError) goes to onFailed and saving stays off.
    void resumeSavingOn(EngineExecutor& lane, std::function<void()> onDone,
        std::function<void(const std::exception_ptr&)> onFailed);
    // The saved kundlis in memory. Only complete once profilesLoaded(): a
    // screen that shows or acts on the list waits for that.
    [[nodiscard]] const std::vector<KundliProfile>& profiles() const { return *m_profiles; }
    // The same list, shared without a copy, for a worker that reads it while
    // the window goes on: a change made meanwhile copies the list first, so
    // the worker's stays as it was.
    [[nodiscard]] std::shared_ptr<const std::vector<KundliProfile>> sharedProfiles() const
    {
        return m_profiles;
    }
    // Whether the saved kundlis have been read into memory. A new controller
    // holds an empty list that counts as read; start-up's split
    // (adoptAppStateWithoutProfiles) makes it wait for loadProfilesOn.
    [[nodiscard]] bool profilesLoaded() const { return m_profilesLoaded; }
    // Why the last read of the kundlis failed, in the user's words, while
    // they are not loaded; none while the read runs or once they are.
    [[nodiscard]] const std::optional<std::string>& profilesLoadError() const
    {
        return m_profilesLoadError;
    }
    // The profiles in the order of the profileSort setting.
    [[nodiscard]] std::vector<KundliProfile> sortedProfiles() const;
    [[nodiscard]] ChartStyle chartStyle() const { return m_chartStyle; }
    [[nodiscard]] const ChartPreferences& chartPreferences() const { return m_chartPreferences; }
    // The current settings: the one place that holds them. Formatting and
    // painting read them from here and get them as arguments.
    [[nodiscard]] const AppSettings& settings() const { return m_settings; }
    // The language of interpretive texts the settings choose, for the engine
    // operations that take one.
    [[nodiscard]] engine::InterpretationLocale interpretationLocale() const;
    [[nodiscard]] const std::optional<std::string>& defaultCity() const { return m_defaultCity; }

    // Reads everything from storage, then replaces memory at once and
    // notifies; announces the settings with settingsChanged().
    void loadAppState();
    // The reading half of loadAppState, on its own so that start-up can run it
    // on a worker before the controller exists (nothing else uses the store
    // then); adoptAppState is the other half, on the UI thread.
    [[nodiscard]] static StoredAppState readAppState(StorageRepository& storage);
    void adoptAppState(StoredAppState state);

    // Start-up's split, so that the first frame never waits for the saved
    // kundlis: everything but the kundlis is read (on the storage worker) and
    // adopted, leaving profilesLoaded() false; loadProfilesOn then reads the
    // kundlis and adoptProfiles takes them.
    [[nodiscard]] static StoredAppState readAppStateWithoutProfiles(StorageRepository& storage);
    void adoptAppStateWithoutProfiles(StoredAppState state);
    // Decides when a read list may be adopted: it is given the adoption and
    // runs it once (start-up: after the shell's first frame is painted).
    using AdoptionGate = std::function<void(std::function<void()> adopt)>;
    // Reads the saved kundlis on lane (the file lane) and adopts them on this
    // thread once the gate lets it (at once without one). A failed read
    // leaves them not loaded with profilesLoadError() set; the adoption of
    // an older read is dropped once a newer one runs.
    void loadProfilesOn(EngineExecutor& lane, AdoptionGate gate = {});
    // Reads them again after a failure (the list screens' "Retry"): on the
    // lane of the last loadProfilesOn, else here and now.
    void retryProfilesLoad();
    // Takes the kundlis read since the split (newest first): the saves and
    // deletes made meanwhile are applied on top, so that store and memory
    // agree; then profilesLoaded() is true and profilesArrived(),
    // profilesReplaced() and changed() are emitted, in that order.
    void adoptProfiles(std::vector<KundliProfile> profiles);
    // The read of the kundlis failed: they stay not loaded, the failure is
    // told in the user's words (profilesLoadError) and profilesLoadFailed()
    // then changed() are emitted.
    void failProfilesLoad(const std::exception_ptr& error);

    void setChartStyle(ChartStyle style);
    void setChartPreferences(const ChartPreferences& preferences);
    void resetChartPreferences();
    void setDisplaySettings(const AppSettings& settings);
    void resetDisplaySettings();
    void setDefaultCity(const std::optional<std::string>& city);
    // Stores or replaces by id; after the write, memory takes the profile as
    // a reload would read it (a replaced one keeps its place, a new one goes
    // among those of its creation time) without reading the store again.
    void saveProfile(const KundliProfile& profile);
    // Removes by id from the store, then from memory.
    void deleteProfile(const std::string& id);
    // Checks the incoming profiles, stores those that pass (by the policy for
    // ids already saved) in one transaction, then takes them into memory and
    // notifies. Profiles that fail their check are counted and named in the
    // result. A failed commit throws and changes neither store nor memory.
    // Before the saved kundlis are loaded it throws ProfilesNotLoadedError and
    // changes nothing: the conflict policy needs every existing id.
    ImportResult importProfiles(
        const std::vector<KundliProfile>& incoming, ImportConflictPolicy policy);
    // The same import with the checks and the one transaction on lane, so a
    // long file never holds the window: memory takes the written profiles
    // when the commit is in, then onDone runs here. The new list is put in
    // its order on the lane too; the window only swaps it in (unless the
    // list changed meanwhile: then the written profiles are placed here). A
    // failed commit calls onFailed and changes neither store nor memory. Before the saved
    // kundlis are loaded it throws ProfilesNotLoadedError and sends nothing.
    void importProfilesOn(EngineExecutor& lane, std::vector<KundliProfile> incoming,
        ImportConflictPolicy policy, std::function<void(const ImportResult&)> onDone,
        std::function<void(const std::exception_ptr&)> onFailed);
    void setIdGenerator(IdGenerator generator) { m_newId = std::move(generator); }

    // Hand-offs between screens: set with a notification, cleared by their
    // consumer without one.
    [[nodiscard]] std::optional<int> pendingPanchangTab() const { return m_pendingPanchangTab; }
    [[nodiscard]] const std::optional<KundliProfile>& pendingMatchPartnerA() const
    {
        return m_pendingMatchPartnerA;
    }
    [[nodiscard]] const std::optional<KundliProfile>& pendingMatchPartnerB() const
    {
        return m_pendingMatchPartnerB;
    }
    [[nodiscard]] const std::optional<std::string>& pendingPrashnaQuestion() const
    {
        return m_pendingPrashnaQuestion;
    }
    [[nodiscard]] const std::optional<std::string>& pendingGuruQuestion() const
    {
        return m_pendingGuruQuestion;
    }

    void setPendingPanchangTab(int index);
    // Leaves the second partner as it was.
    void setPendingMatchPartner(const KundliProfile& profile);
    void setPendingMatchPair(const KundliProfile& a, const KundliProfile& b);
    void setPendingPrashnaQuestion(const std::string& question);
    void setPendingGuruQuestion(const std::string& question);
    void clearPendingPanchangTab() { m_pendingPanchangTab.reset(); }
    void clearPendingMatch();
    void clearPendingPrashnaQuestion() { m_pendingPrashnaQuestion.reset(); }
    void clearPendingGuruQuestion() { m_pendingGuruQuestion.reset(); }

signals:
    void changed();
    // Finer notices of the profiles in memory, each emitted before changed():
    // one profile stored (new or replaced), one removed, or the whole list
    // replaced (a load or an import). Lists that show profiles follow these
    // instead of rebuilding on every changed().
    void profileStored(const velari::app::KundliProfile& profile);
    void profileRemoved(const std::string& id);
    void profilesReplaced();
    // The saved kundlis are in memory now (profilesLoaded()): emitted before
    // profilesReplaced() and changed().
    void profilesArrived();
    // Their read failed (profilesLoadError()), or a retry began: the
    // screens that wait for them show the failure, or loading again.
    void profilesLoadFailed();
    void profilesLoadStarted();
    // The display settings were loaded, set or reset (emitted before changed()).
    void settingsChanged(const velari::app::AppSettings& settings);
    void recoveryNoticeDismissed();
    // The store is open for writing again (resumeSavingOn).
    void savingResumed();

private:
    void refuseWhileSavingOff() const;
    void publishSettings(const AppSettings& settings);
    void adoptSettingsState(StoredAppState& state);
    // The saved profile placed in m_profiles as a reload would read it.
    void placeStored(KundliProfile stored);
    // The list to change in place: copied first while a worker shares it.
    std::vector<KundliProfile>& editableProfiles();
    void replaceProfiles(std::vector<KundliProfile> profiles);

    // Shared with a read of the kundlis on the file lane, which may still run
    // when the controller is destroyed.
    std::shared_ptr<StorageRepository> m_storage;
    LocaleSink m_localeSink;
    IdGenerator m_newId;
    // Never null. Shared with workers that read it (sharedProfiles).
    std::shared_ptr<std::vector<KundliProfile>> m_profiles
        = std::make_shared<std::vector<KundliProfile>>();
    // Counts every change of m_profiles: an import's list, put in order on a
    // worker, is swapped in only over the list it was made from.
    unsigned long long m_profileChanges = 0;
    bool m_profilesLoaded = true;
    std::optional<std::string> m_profilesLoadError;
    // The saves (a profile) and deletes (an id only) made while the kundlis
    // were not loaded, in order: applied again on the list that arrives.
    struct ProfileEdit {
        std::string id;
        std::optional<KundliProfile> stored; // none: deleted
    };
    std::vector<ProfileEdit> m_editsBeforeArrival;
    EngineExecutor* m_profilesLane = nullptr;
    // Takes the profiles an import has written into memory, in the order a
    // reload would give, and notifies.
    void adoptImported(std::vector<KundliProfile> written);
    // Swaps in an import's list put in order on the worker, when it was made
    // from the list in memory (current); else places its written profiles.
    void adoptImportedList(EngineExecutor& lane, MergedProfiles& merged, bool current);
    unsigned long long m_profilesRead = 0; // the newest read's number
    ChartStyle m_chartStyle = ChartStyle::northIndian;
    ChartPreferences m_chartPreferences = DefaultChartPreferences;
    AppSettings m_settings = DefaultAppSettings;
    std::optional<std::string> m_defaultCity;
    std::optional<StoreRecoveryReport> m_recoveryNotice;
    std::optional<int> m_pendingPanchangTab;
    std::optional<KundliProfile> m_pendingMatchPartnerA;
    std::optional<KundliProfile> m_pendingMatchPartnerB;
    std::optional<std::string> m_pendingPrashnaQuestion;
    std::optional<std::string> m_pendingGuruQuestion;
};

} // namespace velari::app
