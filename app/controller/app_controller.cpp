#include "app/controller/app_controller.h"

#include "app/bootlog/boot_log.h"
#include "app/bundle/kundli_import.h"
#include "app/errors/storage_error.h"
#include "app/executor/engine_executor.h"

#include <QPointer>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velari::app {

namespace {

    // The failure of a read of the saved kundlis in the user's words; the
    // reason itself goes to the boot log.
    std::string profilesReadFailureText(const std::exception_ptr& error)
    {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const StorageTimeoutError&) {
            return "Velari's data store did not respond in time while reading your saved "
                   "kundlis. Please try again.";
        } catch (...) {
            // An exception_ptr may hold any type: all but a time-out take the general text.
        }
        return "Velari could not read your saved kundlis. Please try again.";
    }

    std::string reasonOf(const std::exception_ptr& error)
    {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            // An exception_ptr may hold any type; one without a text has no reason to give.
        }
        return "unknown error";
    }

    // Profiles a list may hold and still be freed on the window's thread in
    // a few milliseconds.
    constexpr std::size_t ListFreedHere = 20'000;

    // Frees a long value on the lane (the window's thread would wait for
    // it); a short one is freed here.
    template <typename Value> void letGoOn(EngineExecutor& lane, Value&& value)
    {
        if (value.size() <= ListFreedHere) return;
        auto held = std::make_shared<std::decay_t<Value>>(std::forward<Value>(value));
        lane.run(
            nullptr, [held]() mutable { held.reset(); }, [] {}, {});
    }

    struct ImportedList {
        ImportResult result;
        MergedProfiles merged;
    };

} // namespace

AppController::AppController(
    std::unique_ptr<StorageRepository> storage, LocaleSink localeSink, QObject* parent)
    : QObject(parent)
    , m_storage(std::move(storage))
    , m_localeSink(std::move(localeSink))
    , m_newId(newProfileId)
{
}

AppController::~AppController() = default;

std::vector<KundliProfile> AppController::sortedProfiles() const
{
    return app::sortedProfiles(*m_profiles, m_settings.profileSort);
}

engine::InterpretationLocale AppController::interpretationLocale() const
{
    return interpretationLocaleOf(m_settings.interpretationLanguage);
}

void AppController::publishSettings(const AppSettings& settings)
{
    if (m_localeSink) m_localeSink(interpretationLocaleOf(settings.interpretationLanguage));
    emit settingsChanged(settings);
}

void AppController::loadAppState()
{
    // Everything is read before anything in memory changes, so a failing read
    // leaves the controller as it was.
    adoptAppState(readAppState(*m_storage));
}

StoredAppState AppController::readAppState(StorageRepository& storage)
{
    StoredAppState state = readAppStateWithoutProfiles(storage);
    state.profiles = storage.loadProfiles();
    return state;
}

StoredAppState AppController::readAppStateWithoutProfiles(StorageRepository& storage)
{
    StoredAppState state;
    state.chartStyle = storage.readChartStyle();
    state.chartPreferences = storage.readChartPreferences();
    state.settings = storage.readDisplaySettings();
    state.defaultCity = storage.readDefaultCity();
    state.recoveryNotice = storage.readRecoveryNotice();
    // A recovery at this start is told even when its notice could not be kept.
    if (!state.recoveryNotice) state.recoveryNotice = storage.recovery();
    return state;
}

void AppController::adoptSettingsState(StoredAppState& state)
{
    m_chartStyle = state.chartStyle;
    m_chartPreferences = state.chartPreferences;
    m_settings = state.settings;
    publishSettings(m_settings);
    m_defaultCity = std::move(state.defaultCity);
    m_recoveryNotice = std::move(state.recoveryNotice);
}

void AppController::adoptAppState(StoredAppState state)
{
    // Everything is read: a read of the kundlis still on its way is older.
    ++m_profilesRead;
    replaceProfiles(std::move(state.profiles));
    m_profilesLoaded = true;
    m_profilesLoadError.reset();
    m_editsBeforeArrival.clear();
    adoptSettingsState(state);
    emit profilesArrived();
    emit profilesReplaced();
    emit changed();
}

void AppController::adoptAppStateWithoutProfiles(StoredAppState state)
{
    ++m_profilesRead;
    replaceProfiles({});
    m_profilesLoaded = false;
    m_profilesLoadError.reset();
    m_editsBeforeArrival.clear();
    adoptSettingsState(state);
    emit profilesReplaced();
    emit changed();
}

void AppController::loadProfilesOn(EngineExecutor& lane, AdoptionGate gate)
{
    m_profilesLane = &lane;
    const bool wasLoadedOrFailed = m_profilesLoaded || m_profilesLoadError;
    m_profilesLoaded = false;
    m_profilesLoadError.reset();
    if (wasLoadedOrFailed) {
        emit profilesLoadStarted();
        emit changed();
    }
    const unsigned long long read = ++m_profilesRead;
    // The read and the gate may end in either order: the adoption runs once
    // both have, and only for the newest read.
    struct Pending {
        bool gateOpen = false;
        bool read = false;
        bool finished = false;
        std::vector<KundliProfile> profiles;
        std::exception_ptr error;
    };
    auto pending = std::make_shared<Pending>();
    QPointer<AppController> self(this);
    const auto finish = [self, pending, read] {
        if (!self || pending->finished || !pending->gateOpen || !pending->read) return;
        pending->finished = true;
        if (read != self->m_profilesRead) return;
        if (pending->error)
            self->failProfilesLoad(pending->error);
        else
            self->adoptProfiles(std::move(pending->profiles));
    };
    std::shared_ptr<StorageRepository> storage = m_storage;
    lane.run(
        this, [storage] { return storage->loadProfiles(); },
        [pending, finish](std::vector<KundliProfile>& profiles) {
            pending->profiles = std::move(profiles);
            pending->read = true;
            finish();
        },
        [pending, finish](const std::exception_ptr& error) {
            pending->error = error;
            pending->read = true;
            finish();
        });
    if (gate) {
        gate([pending, finish] {
            pending->gateOpen = true;
            finish();
        });
    } else {
        pending->gateOpen = true;
    }
}

void AppController::retryProfilesLoad()
{
    if (m_profilesLoaded) return;
    if (m_profilesLane != nullptr) {
        loadProfilesOn(*m_profilesLane);
        return;
    }
    ++m_profilesRead;
    std::vector<KundliProfile> profiles;
    try {
        profiles = m_storage->loadProfiles();
    } catch (...) {
        // Retry's boundary: any failure goes to the one handler of a failed read.
        failProfilesLoad(std::current_exception());
        return;
    }
    adoptProfiles(std::move(profiles));
}

void AppController::adoptProfiles(std::vector<KundliProfile> profiles)
{
    ++m_profilesRead;
    replaceProfiles(std::move(profiles));
    // The read may have been made before or after each of these writes; the
    // store holds them all, so memory takes them again on top.
    for (ProfileEdit& edit : m_editsBeforeArrival) {
        if (edit.stored)
            placeStored(std::move(*edit.stored));
        else
            std::erase_if(
                editableProfiles(), [&](const KundliProfile& p) { return p.id == edit.id; });
    }
    m_editsBeforeArrival.clear();
    m_profilesLoaded = true;
    m_profilesLoadError.reset();
    emit profilesArrived();
    emit profilesReplaced();
    emit changed();
}

void AppController::failProfilesLoad(const std::exception_ptr& error)
{
    BootLog::write("storage: the saved kundlis could not be read (" + reasonOf(error) + ")");
    m_profilesLoaded = false;
    m_profilesLoadError = profilesReadFailureText(error);
    emit profilesLoadFailed();
    emit changed();
}

void AppController::refuseWhileSavingOff() const
{
    if (savingOff())
        throw StorageSavingOffError("Saving is off: the store is open for reading only");
}

void AppController::resumeSavingOn(EngineExecutor& lane, std::function<void()> onDone,
    std::function<void(const std::exception_ptr&)> onFailed)
{
    lane.run(
        this, [storage = m_storage] { storage->resumeSaving(); },
        [this, onDone = std::move(onDone)] {
            // A damaged file is recovered when it opens for writing: the
            // list then reads what the fresh store holds, and says so.
            if (const auto& recovery = m_storage->recovery()) {
                m_recoveryNotice = recovery;
                if (m_profilesLoaded && m_profilesLane != nullptr) loadProfilesOn(*m_profilesLane);
            }
            if (onDone) onDone();
            emit savingResumed();
            emit changed();
        },
        std::move(onFailed));
}

void AppController::dismissRecoveryNotice()
{
    m_storage->dismissRecoveryNotice();
    m_recoveryNotice.reset();
    emit recoveryNoticeDismissed();
}

void AppController::setChartStyle(ChartStyle style)
{
    m_storage->saveChartStyle(style);
    m_chartStyle = style;
    emit changed();
}

void AppController::setChartPreferences(const ChartPreferences& preferences)
{
    m_storage->saveChartPreferences(preferences);
    m_chartPreferences = preferences;
    emit changed();
}

void AppController::resetChartPreferences()
{
    m_storage->clearChartPreferences();
    m_chartPreferences = DefaultChartPreferences;
    emit changed();
}

void AppController::setDisplaySettings(const AppSettings& settings)
{
    m_storage->saveDisplaySettings(settings);
    m_settings = settings;
    publishSettings(m_settings);
    emit changed();
}

void AppController::resetDisplaySettings()
{
    m_storage->clearDisplaySettings();
    m_settings = DefaultAppSettings;
    publishSettings(m_settings);
    emit changed();
}

void AppController::setDefaultCity(const std::optional<std::string>& city)
{
    m_storage->saveDefaultCity(city);
    m_defaultCity = city;
    emit changed();
}

void AppController::saveProfile(const KundliProfile& profile)
{
    m_storage->putProfile(profile);
    // The stored form, so memory holds exactly what a later start reads.
    KundliProfile stored = KundliProfile::fromJson(profile.toJson());
    if (!m_profilesLoaded) m_editsBeforeArrival.push_back({ stored.id, stored });
    placeStored(std::move(stored));
    const auto written = std::find_if(m_profiles->begin(), m_profiles->end(),
        [&](const KundliProfile& p) { return p.id == profile.id; });
    const KundliProfile notice = *written; // a listener may change the list
    emit profileStored(notice);
    emit changed();
}

std::vector<KundliProfile>& AppController::editableProfiles()
{
    ++m_profileChanges;
    // A worker reading the list keeps the one it was given.
    if (m_profiles.use_count() > 1)
        m_profiles = std::make_shared<std::vector<KundliProfile>>(*m_profiles);
    return *m_profiles;
}

void AppController::replaceProfiles(std::vector<KundliProfile> profiles)
{
    ++m_profileChanges;
    m_profiles = std::make_shared<std::vector<KundliProfile>>(std::move(profiles));
}

void AppController::placeStored(KundliProfile stored)
{
    std::vector<KundliProfile>& profiles = editableProfiles();
    const auto same = std::find_if(profiles.begin(), profiles.end(),
        [&](const KundliProfile& p) { return p.id == stored.id; });
    if (same != profiles.end() && same->createdAt == stored.createdAt) {
        *same = std::move(stored);
    } else {
        if (same != profiles.end()) profiles.erase(same);
        // Newest first; a new one comes after those of its time.
        const auto at = std::upper_bound(profiles.begin(), profiles.end(), stored,
            [](const KundliProfile& a, const KundliProfile& b) {
                return a.createdAt > b.createdAt;
            });
        profiles.insert(at, std::move(stored));
    }
}

void AppController::deleteProfile(const std::string& id)
{
    m_storage->removeProfile(id);
    if (!m_profilesLoaded) m_editsBeforeArrival.push_back({ id, std::nullopt });
    std::erase_if(editableProfiles(), [&](const KundliProfile& p) { return p.id == id; });
    emit profileRemoved(id);
    emit changed();
}

ImportResult AppController::importProfiles(
    const std::vector<KundliProfile>& incoming, ImportConflictPolicy policy)
{
    refuseWhileSavingOff();
    if (!m_profilesLoaded) throw ProfilesNotLoadedError();
    std::vector<KundliProfile> written;
    ImportResult result
        = importProfilesInto(*m_storage, *m_profiles, incoming, policy, m_newId, &written);
    adoptImported(std::move(written));
    return result;
}

void AppController::importProfilesOn(EngineExecutor& lane, std::vector<KundliProfile> incoming,
    ImportConflictPolicy policy, std::function<void(const ImportResult&)> onDone,
    std::function<void(const std::exception_ptr&)> onFailed)
{
    refuseWhileSavingOff();
    if (!m_profilesLoaded) throw ProfilesNotLoadedError();
    // The worker reads the saved list as it is now, without a copy; the
    // window keeps its own if it changes meanwhile.
    std::shared_ptr<const std::vector<KundliProfile>> saved = m_profiles;
    lane.run(
        this,
        [storage = m_storage.get(), saved = std::move(saved), incoming = std::move(incoming),
            policy, newId = m_newId]() mutable {
            std::unordered_set<std::string> savedIds;
            savedIds.reserve(saved->size());
            for (const KundliProfile& profile : *saved)
                savedIds.insert(profile.id);
            ImportPlan plan = planImport(std::move(savedIds), std::move(incoming), policy, newId);
            // The repository's lock keeps the transaction whole against a
            // setting written meanwhile from the window.
            if (!plan.toStore.empty()) storage->putProfiles(plan.toStore);
            return ImportedList { std::move(plan.result),
                mergeImported(*saved, std::move(plan.toStore)) };
        },
        [this, &lane, changes = m_profileChanges, onDone = std::move(onDone)](
            ImportedList& imported) {
            adoptImportedList(lane, imported.merged, changes == m_profileChanges);
            // Freed here, a list of a million places would wait for the
            // lane's own allocations (one memory map for the process).
            letGoOn(lane, std::move(imported.merged.writtenAt));
            if (onDone) onDone(imported.result);
        },
        std::move(onFailed));
}

void AppController::adoptImportedList(EngineExecutor& lane, MergedProfiles& merged, bool current)
{
    if (!current) {
        // The list changed while the import ran: the written profiles are
        // placed over it here, as a synchronous import places them.
        std::vector<KundliProfile> written;
        written.reserve(merged.writtenAt.size());
        for (const std::size_t at : merged.writtenAt)
            written.push_back(std::move(merged.profiles[at]));
        adoptImported(std::move(written));
        return;
    }
    auto old = std::exchange(
        m_profiles, std::make_shared<std::vector<KundliProfile>>(std::move(merged.profiles)));
    ++m_profileChanges;
    // A long list is let go of on the worker: freeing it would hold the window.
    if (old.use_count() == 1) letGoOn(lane, std::move(*old));
    emit profilesReplaced();
    emit changed();
}

void AppController::adoptImported(std::vector<KundliProfile> written)
{
    // Committed: memory takes the profiles written, in the order a reload
    // would give (newest first; a replaced profile keeps its place, a new one
    // comes after those of its time), without reading the store again.
    std::vector<KundliProfile>& profiles = editableProfiles();
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < profiles.size(); ++i)
        at.emplace(profiles[i].id, i);
    for (KundliProfile& profile : written) {
        if (const auto found = at.find(profile.id); found != at.end())
            profiles[found->second] = std::move(profile);
        else
            profiles.push_back(std::move(profile));
    }
    std::stable_sort(profiles.begin(), profiles.end(),
        [](const KundliProfile& a, const KundliProfile& b) { return a.createdAt > b.createdAt; });
    emit profilesReplaced();
    emit changed();
}

void AppController::setPendingPanchangTab(int index)
{
    m_pendingPanchangTab = index;
    emit changed();
}

void AppController::setPendingMatchPartner(const KundliProfile& profile)
{
    m_pendingMatchPartnerA = profile;
    emit changed();
}

void AppController::setPendingMatchPair(const KundliProfile& a, const KundliProfile& b)
{
    m_pendingMatchPartnerA = a;
    m_pendingMatchPartnerB = b;
    emit changed();
}

void AppController::setPendingPrashnaQuestion(const std::string& question)
{
    m_pendingPrashnaQuestion = question;
    emit changed();
}

void AppController::setPendingGuruQuestion(const std::string& question)
{
    m_pendingGuruQuestion = question;
    emit changed();
}

void AppController::clearPendingMatch()
{
    m_pendingMatchPartnerA.reset();
    m_pendingMatchPartnerB.reset();
}

} // namespace velari::app

#include "moc_app_controller.cpp"
