#include "app/bootlog/boot_log.h"

#include "engine/common/time.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStandardPaths>
#include <QString>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace velari::app {

namespace {

    // The sink is process-wide by design: the bootstrap, storage, the font
    // preload and the engine start all write to the same file. The engine start
    // may log from its worker, so the sink is guarded.
    struct Sink {
        std::mutex mutex;
        std::FILE* file = nullptr;
        std::filesystem::path path;
    };

    Sink& sink()
    {
        static Sink instance;
        return instance;
    }

    std::optional<std::string> environmentValue(const char* name)
    {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }

    bool isSet(const std::optional<std::string>& value)
    {
        return value && !value->empty();
    }

    // Local wall clock with microseconds, e.g. 2025-03-14T09:05:07.123456.
    std::string localTimestamp()
    {
        using namespace std::chrono;
        const auto now = time_point_cast<microseconds>(system_clock::now());
        const auto ms = floor<milliseconds>(now);
        const auto micros = (now - ms).count();
        const engine::CivilDateTime local
            = engine::civilLocalOf(engine::Instant(ms.time_since_epoch()));
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%03d", local.year,
            local.month, local.day, local.hour, local.minute, local.second, local.millisecond,
            static_cast<int>(micros));
        return text;
    }

    std::filesystem::path previousFile(const std::filesystem::path& file)
    {
        std::filesystem::path previous = file;
        previous += ".1";
        return previous;
    }

    // Past the limit the file becomes boot.log.1 (replacing the one before)
    // and a new boot.log starts. Caller holds the sink's lock.
    void rotateIfFull(Sink& s)
    {
        if (s.file == nullptr) return;
        const long size = std::ftell(s.file);
        if (size < 0 || static_cast<std::uintmax_t>(size) <= BootLog::MaxFileBytes) return;
        std::fclose(s.file);
        std::error_code error;
        std::filesystem::rename(s.path, previousFile(s.path), error);
        s.file = std::fopen(s.path.c_str(), "ab");
        if (s.file == nullptr) s.path.clear();
    }

    void printToConsole(const std::string& text)
    {
        qDebug().noquote() << QString::fromStdString(text);
    }

} // namespace

BootLogEnvironment BootLogEnvironment::fromProcess()
{
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) temp = "/tmp";
    std::optional<std::filesystem::path> data;
    if (const auto support = environmentValue("VELARI_APP_SUPPORT_DIR"); isSet(support)) {
        data = std::filesystem::path(*support);
    } else {
        const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!location.isEmpty()) data = std::filesystem::path(location.toStdString());
    }
    return { environmentValue("LOCALAPPDATA"), environmentValue("HOME"), temp, data };
}

std::filesystem::path bootLogFolder(const BootLogEnvironment& env)
{
    if (isSet(env.localAppData)) return std::filesystem::path(*env.localAppData) / "Velari";
    // Not a visible folder in the home directory: the data folder, which is
    // already the application's own.
    if (env.appDataDir && !env.appDataDir->empty()) return *env.appDataDir;
    return (isSet(env.home) ? std::filesystem::path(*env.home) : env.tempDir) / "Velari";
}

void BootLog::init(const BootLogEnvironment& env)
{
    try {
        const std::filesystem::path folder = bootLogFolder(env);
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "boot.log";
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(file, sizeError);
        if (!sizeError && size > MaxFileBytes) {
            std::error_code renameError;
            std::filesystem::rename(file, previousFile(file), renameError);
        }
        std::FILE* opened = std::fopen(file.c_str(), "ab");
        if (opened == nullptr) throw std::runtime_error("cannot open " + file.string());
        {
            Sink& s = sink();
            std::lock_guard lock(s.mutex);
            if (s.file != nullptr) std::fclose(s.file);
            s.file = opened;
            s.path = file;
        }
        write("session start (pid " + std::to_string(QCoreApplication::applicationPid()) + ")");
    } catch (const std::exception& e) {
        printToConsole(std::string("BootstrapLog init failed: ") + e.what());
    }
}

void BootLog::write(const std::string& message)
{
    try {
        const std::string line = localTimestamp() + " " + message + "\n";
        printToConsole("[boot] " + message);
        Sink& s = sink();
        std::lock_guard lock(s.mutex);
        if (s.file == nullptr) return;
        // A short write or a failed flush drops this line from the file only.
        if (std::fwrite(line.data(), 1, line.size(), s.file) == line.size()) std::fflush(s.file);
        rotateIfFull(s);
    } catch (...) {
        // The boot log never takes start-up down with it.
    }
}

void BootLog::close()
{
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file == nullptr) return;
    std::fflush(s.file);
    std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
}

std::optional<std::filesystem::path> BootLog::currentFile()
{
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file == nullptr) return std::nullopt;
    return s.path;
}

} // namespace velari::app
