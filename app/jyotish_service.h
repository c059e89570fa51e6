#pragma once

#include "app/errors/engine_state_error.h"
#include "app/errors/user_message.h"
#include "app/settings/app_enums.h"
#include "app/settings/chart_preferences.h"

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {
class Jyotish;
struct VedicChart;
struct ChalitHouse;
} // namespace velari::engine

namespace velari::app {

struct KundliProfile;
struct CastKundli;
class PlaceZones;

// The Swiss Ephemeris data files, always handled in this order.
inline constexpr std::array<std::string_view, 3> EphemerisFileNames { "seas_18.se1", "semo_18.se1",
    "sepl_18.se1" };

// Where the ephemeris data folder is looked for. Tests point these at
// temporary folders.
struct EphemerisFolders {
    std::filesystem::path executableDir;
    // The user's documents directory; throws when the platform has none.
    std::function<std::filesystem::path()> documentsDir;
    // Where missing files are copied from; empty means the installed folder.
    std::filesystem::path assetDir;

    // The running executable's folder and the platform's documents folder.
    static EphemerisFolders platform();
};

// "assets/ephe" beside the executable.
[[nodiscard]] std::filesystem::path installedEphemerisPath(
    const std::filesystem::path& executableDir);

// The installed folder when it holds all three files; else "ephe" in the
// documents directory, created when absent, into which each missing file is
// copied from the assets. A file that cannot be copied throws
// EphemerisInitException with the file, the folder and the reason; a copy
// never leaves a partial file under the final name.
[[nodiscard]] std::filesystem::path resolveEphemerisPath(const EphemerisFolders& folders);

// The process-wide holder of the engine facade: its start-up state and the
// last start error. Every consumer reaches the
// engine through it. All operations are synchronous and thread-safe; the
// app's engine executor calls them on its worker thread.
class JyotishService {
public:
    // Over the real library and the platform's folders.
    JyotishService();
    JyotishService(std::unique_ptr<engine::Jyotish> engine, EphemerisFolders folders);
    ~JyotishService();
    JyotishService(const JyotishService&) = delete;
    JyotishService& operator=(const JyotishService&) = delete;

    // The one instance of the process, created on first use.
    static JyotishService& instance();

    // Starts the engine unless it is ready. A call made while another start
    // is under way waits for that start and sees its outcome; from error the
    // next call starts afresh. Rethrows the start's failure.
    void ensureInitialized();
    // Throws EngineStateError unless the state is ready.
    void ensureReady() const;

    [[nodiscard]] JyotishInitState state() const;
    // The failed start's error text, none before a failure and after a success.
    [[nodiscard]] std::optional<std::string> lastError() const;
    // The innermost reason of the failed start, for people to read.
    [[nodiscard]] std::optional<std::string> lastErrorReason() const;
    // How many callers wait for the start under way, besides the one running it.
    [[nodiscard]] int startWaiters() const;

    // The facade. Its operations check the initialisation themselves.
    [[nodiscard]] const engine::Jyotish& engine() const { return *m_engine; }

    // The kundli cast from a profile under the caller's preferences (a screen
    // passes its controller's): the chart at its UTC birth moment and place,
    // with the preferences and birth offset it was cast with. The zones give
    // the birth offset of a profile that records none.
    [[nodiscard]] CastKundli castKundli(const PlaceZones& zones, const KundliProfile& profile,
        const ChartPreferences& preferences) const;
    // The natal chart alone, as castKundli casts it.
    [[nodiscard]] engine::VedicChart chartForProfile(const PlaceZones& zones,
        const KundliProfile& profile, const ChartPreferences& preferences) const;
    // Each body's Bhava Chalit house at the profile's place.
    [[nodiscard]] std::vector<engine::ChalitHouse> bhavaChalitHouses(
        const engine::VedicChart& chart, const KundliProfile& profile) const;

private:
    void runStart(std::promise<void>& outcome);

    std::unique_ptr<engine::Jyotish> m_engine;
    EphemerisFolders m_folders;
    mutable std::mutex m_mutex;
    JyotishInitState m_state = JyotishInitState::idle;
    std::optional<std::string> m_lastError;
    std::optional<std::string> m_lastErrorReason;
    std::shared_future<void> m_start; // the start under way or last finished
    int m_startWaiters = 0;
};

// The text people see for a failure (see the overload over the start's
// status), read against this engine's start.
[[nodiscard]] std::string userMessageForError(
    const std::exception_ptr& error, const JyotishService& service);

} // namespace velari::app
