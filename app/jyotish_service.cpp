#include "app/jyotish_service.h"

#include "app/errors/error_chain.h"
#include "app/paths/executable_dir.h"
#include "app/profile/cast_kundli.h"
#include "app/profile/kundli_profile.h"
#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/jyotish.h"

#include <QStandardPaths>
#include <QString>

#include <atomic>
#include <chrono>
#include <system_error>

namespace velari::app {

namespace fs = std::filesystem;
using engine::JyotishException;

namespace {

    constexpr const char* NotInitializedText
        = "Jyotish is not initialized. Call initialize() first.";

    bool isRegularFile(const fs::path& path)
    {
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    }

    bool holdsAllFiles(const fs::path& folder)
    {
        for (std::string_view name : EphemerisFileNames)
            if (!isRegularFile(folder / name)) return false;
        return true;
    }

    std::string quoted(const fs::path& path)
    {
        return "\"" + path.string() + "\"";
    }

    // Copies through a temporary name and renames, so an interrupted copy never
    // leaves a truncated data file that the next start would take as present.
    void copyDataFile(const fs::path& from, const fs::path& folder, std::string_view name)
    {
        const fs::path target = folder / name;
        const fs::path partial = folder / (std::string(name) + ".part");
        auto fail = [&](const std::string& reason) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            throw engine::EphemerisInitException("Could not copy the ephemeris file "
                + std::string(name) + " into " + quoted(folder) + ": " + reason);
        };
        if (!isRegularFile(from)) fail("the asset " + quoted(from) + " is missing");
        std::error_code ec;
        fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
        if (ec) fail(ec.message());
        fs::rename(partial, target, ec);
        if (ec) fail(ec.message());
    }

} // namespace

// ---- the ephemeris data folder ---------------------------------------------

EphemerisFolders EphemerisFolders::platform()
{
    EphemerisFolders folders;
    folders.executableDir = executableDirectory();
    folders.documentsDir = [] {
        const QString documents
            = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty())
            throw std::runtime_error("The documents directory could not be found");
        return fs::path(documents.toStdString());
    };
    return folders;
}

fs::path installedEphemerisPath(const fs::path& executableDir)
{
    return executableDir / "assets" / "ephe";
}

fs::path resolveEphemerisPath(const EphemerisFolders& folders)
{
    const fs::path installed = installedEphemerisPath(folders.executableDir);
    if (holdsAllFiles(installed)) return installed;

    if (!folders.documentsDir)
        throw std::runtime_error("The documents directory could not be found");
    const fs::path target = folders.documentsDir() / "ephe";
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec)
        throw engine::EphemerisInitException(
            "Could not create the ephemeris folder " + quoted(target) + ": " + ec.message());
    const fs::path assets = folders.assetDir.empty() ? installed : folders.assetDir;
    for (std::string_view name : EphemerisFileNames)
        if (!isRegularFile(target / name)) copyDataFile(assets / name, target, name);
    return target;
}

// ---- the service -------------------------------------------------------------

JyotishService::JyotishService()
    : JyotishService(std::make_unique<engine::Jyotish>(), EphemerisFolders::platform())
{
}

JyotishService::JyotishService(std::unique_ptr<engine::Jyotish> engine, EphemerisFolders folders)
    : m_engine(std::move(engine))
    , m_folders(std::move(folders))
{
}

JyotishService::~JyotishService() = default;

JyotishService& JyotishService::instance()
{
    static JyotishService service;
    return service;
}

void JyotishService::ensureInitialized()
{
    std::promise<void> outcome;
    std::shared_future<void> start;
    bool starter = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_state == JyotishInitState::ready) return;
        if (m_state != JyotishInitState::loading) {
            m_state = JyotishInitState::loading;
            m_lastError.reset();
            m_lastErrorReason.reset();
            m_start = outcome.get_future().share();
            starter = true;
        } else {
            ++m_startWaiters;
        }
        start = m_start;
    }
    if (starter) {
        runStart(outcome);
        start.get();
        return;
    }
    const auto leave = [this] {
        std::lock_guard lock(m_mutex);
        --m_startWaiters;
    };
    try {
        start.get(); // every caller of this start sees its outcome
    } catch (...) {
        // Rethrown unchanged: whatever the start failed with, this caller stops waiting.
        leave();
        throw;
    }
    leave();
}

void JyotishService::runStart(std::promise<void>& outcome)
{
    try {
        const fs::path folder = resolveEphemerisPath(m_folders);
        m_engine->initialize(folder.string());
        {
            std::lock_guard lock(m_mutex);
            m_state = JyotishInitState::ready;
        }
        outcome.set_value();
    } catch (...) {
        // Every failure must reach the promise: the other callers of this start wait on it.
        std::exception_ptr error = std::current_exception();
        {
            std::lock_guard lock(m_mutex);
            m_state = JyotishInitState::error;
            m_lastError = engine::errorText(error);
            m_lastErrorReason = innermostReason(error);
        }
        // Callers tell a failed start by its type: a failure from outside the
        // engine (the platform had no documents folder) is wrapped, keeping
        // its text and itself as the cause.
        try {
            std::rethrow_exception(error);
        } catch (const JyotishException&) {
        } catch (...) {
            // Anything from outside the engine, of any type, is wrapped for the promise.
            error = std::make_exception_ptr(
                engine::EngineStartException(engine::errorText(error), error));
        }
        outcome.set_exception(error);
    }
}

void JyotishService::ensureReady() const
{
    std::lock_guard lock(m_mutex);
    if (m_state != JyotishInitState::ready)
        throw EngineStateError(m_lastError.value_or(NotInitializedText));
}

JyotishInitState JyotishService::state() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

int JyotishService::startWaiters() const
{
    std::lock_guard lock(m_mutex);
    return m_startWaiters;
}

std::optional<std::string> JyotishService::lastError() const
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

std::optional<std::string> JyotishService::lastErrorReason() const
{
    std::lock_guard lock(m_mutex);
    return m_lastErrorReason;
}

engine::VedicChart JyotishService::chartForProfile(
    const PlaceZones& zones, const KundliProfile& profile, const ChartPreferences& chosen) const
{
    ensureReady();
    EngineArguments arguments = engineArguments(chosen);
    const int offsetMinutes = effectiveUtcOffsetMinutes(zones, profile);
    const engine::Instant birth = birthInstantUtc(profile.birthDateTime, offsetMinutes);
    try {
        return m_engine->calculateVedicChart(birth, arguments.flags, locationOfProfile(profile),
            offsetMinutes, arguments.chartOptions);
    } catch (const engine::CalculationException&) {
        // Beyond the polar circles Placidus cusps do not exist: the chart is
        // cast on whole signs (the chart says so in its house mode), and
        // only the pages that need the cusps say they cannot be shown.
        if (arguments.chartOptions.houseMode == engine::VedicHouseMode::wholeSign
            || !isPolarHousesFailure(std::current_exception()))
            throw;
    }
    arguments.chartOptions.houseMode = engine::VedicHouseMode::wholeSign;
    return m_engine->calculateVedicChart(
        birth, arguments.flags, locationOfProfile(profile), offsetMinutes, arguments.chartOptions);
}

CastKundli JyotishService::castKundli(const PlaceZones& zones, const KundliProfile& profile,
    const ChartPreferences& preferences) const
{
    return castKundliOf(zones, profile, chartForProfile(zones, profile, preferences), preferences);
}

std::vector<engine::ChalitHouse> JyotishService::bhavaChalitHouses(
    const engine::VedicChart& chart, const KundliProfile& profile) const
{
    ensureReady();
    return m_engine->bhavaChalitCalculator().chalitHouses(chart, locationOfProfile(profile));
}

std::string userMessageForError(const std::exception_ptr& error, const JyotishService& service)
{
    return userMessageForError(error,
        EngineStartStatus {
            service.state() == JyotishInitState::error, service.lastErrorReason() });
}

} // namespace velari::app
