#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velari::app {

// Where the boot log goes: "Velari/boot.log" under LOCALAPPDATA; else
// "boot.log" in the application's data folder (beside the kundlis); else
// "Velari/boot.log" under HOME, else under the temporary directory. Tests
// build one by hand; the program reads the process environment.
struct BootLogEnvironment {
    std::optional<std::string> localAppData;
    std::optional<std::string> home;
    std::filesystem::path tempDir;
    // VELARI_APP_SUPPORT_DIR when set, else the platform's application data
    // folder (~/.local/share/Velari on Linux); read after the application
    // has its name.
    std::optional<std::filesystem::path> appDataDir {};

    [[nodiscard]] static BootLogEnvironment fromProcess();
};

// The folder that holds boot.log. A variable that is set but empty counts as
// unset: an empty base would put the log in whatever the current folder is.
[[nodiscard]] std::filesystem::path bootLogFolder(const BootLogEnvironment& env);

// The start-up record: one line per event, "<local ISO time> <message>",
// appended to boot.log and echoed to the debug console as "[boot] <message>".
// Nothing here throws; a log that cannot be opened only loses the file copy.
// Every line is written and flushed before write() returns, so a crash right
// after a step still leaves that step in the file.
class BootLog {
public:
    // Past this size boot.log is kept as boot.log.1 (the one before that goes)
    // and a new boot.log begins, at start-up or after a line.
    static constexpr std::uintmax_t MaxFileBytes = 1024u * 1024u;

    // Opens (appending) the file and writes the session line with the process
    // id. On failure the console gets "BootstrapLog init failed: <error>" and
    // the sink that was open before, if any, stays open.
    static void init(const BootLogEnvironment& env = BootLogEnvironment::fromProcess());
    static void write(const std::string& message);
    // Flushes and closes the file; safe without a prior init.
    static void close();

    // The file currently written, or none.
    [[nodiscard]] static std::optional<std::filesystem::path> currentFile();
};

} // namespace velari::app
