#include "app/controller/app_controller.h"

#include "app/bundle/kundli_import.h"

#include <algorithm>
#include <unordered_map>

namespace velari::app {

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
    return app::sortedProfiles(m_profiles, m_settings.profileSort);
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
    StoredAppState state;
    state.profiles = storage.loadProfiles();
    state.chartStyle = storage.readChartStyle();
    state.chartPreferences = storage.readChartPreferences();
    state.settings = storage.readDisplaySettings();
    state.defaultCity = storage.readDefaultCity();
    state.recoveryNotice = storage.readRecoveryNotice();
    // A recovery at this start is told even when its notice could not be kept.
    if (!state.recoveryNotice) state.recoveryNotice = storage.recovery();
    return state;
}

void AppController::adoptAppState(StoredAppState state)
{
    m_profiles = std::move(state.profiles);
    m_chartStyle = state.chartStyle;
    m_chartPreferences = state.chartPreferences;
    m_settings = state.settings;
    publishSettings(m_settings);
    m_defaultCity = std::move(state.defaultCity);
    m_recoveryNotice = std::move(state.recoveryNotice);
    emit profilesReplaced();
    emit changed();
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
    const auto same = std::find_if(m_profiles.begin(), m_profiles.end(),
        [&](const KundliProfile& p) { return p.id == stored.id; });
    if (same != m_profiles.end() && same->createdAt == stored.createdAt) {
        *same = std::move(stored);
    } else {
        if (same != m_profiles.end()) m_profiles.erase(same);
        // Newest first; a new one comes after those of its time.
        const auto at = std::upper_bound(m_profiles.begin(), m_profiles.end(), stored,
            [](const KundliProfile& a, const KundliProfile& b) {
                return a.createdAt > b.createdAt;
            });
        m_profiles.insert(at, std::move(stored));
    }
    const auto written = std::find_if(m_profiles.begin(), m_profiles.end(),
        [&](const KundliProfile& p) { return p.id == profile.id; });
    const KundliProfile notice = *written; // a listener may change the list
    emit profileStored(notice);
    emit changed();
}

void AppController::deleteProfile(const std::string& id)
{
    m_storage->removeProfile(id);
    std::erase_if(m_profiles, [&](const KundliProfile& p) { return p.id == id; });
    emit profileRemoved(id);
    emit changed();
}

ImportResult AppController::importProfiles(
    const std::vector<KundliProfile>& incoming, ImportConflictPolicy policy)
{
    std::vector<KundliProfile> written;
    ImportResult result
        = importProfilesInto(*m_storage, m_profiles, incoming, policy, m_newId, &written);
    // Committed: memory takes the profiles written, in the order a reload
    // would give (newest first; a replaced profile keeps its place, a new one
    // comes after those of its time), without reading the store again.
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < m_profiles.size(); ++i)
        at.emplace(m_profiles[i].id, i);
    for (KundliProfile& profile : written) {
        if (const auto found = at.find(profile.id); found != at.end())
            m_profiles[found->second] = std::move(profile);
        else
            m_profiles.push_back(std::move(profile));
    }
    std::stable_sort(m_profiles.begin(), m_profiles.end(),
        [](const KundliProfile& a, const KundliProfile& b) { return a.createdAt > b.createdAt; });
    emit profilesReplaced();
    emit changed();
    return result;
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
