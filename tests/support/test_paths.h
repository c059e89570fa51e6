#pragma once

// Where the test runners, snapshot programs and benchmarks find the build's
// assets and the source tree, looked up when they run. Every such program sits
// in <build>/bin with the assets in <build>/bin/assets, so no folder is
// compiled in: a compile line that names no folder of this checkout is the
// same in every checkout, and a second clone reuses what the compiler cache
// holds from the first.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace velari::test {

// The folder of the running program.
[[nodiscard]] inline const std::filesystem::path& programDir()
{
    static const std::filesystem::path dir = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) {
            throw std::runtime_error(
                "cannot tell where the running program is (/proc/self/exe): " + error.message());
        }
        return self.parent_path();
    }();
    return dir;
}

// The build's assets folder beside the program: ephemeris files, places,
// fonts and report pictures.
[[nodiscard]] inline const char* testAssetsDir()
{
    static const std::string dir = (programDir() / "assets").string();
    return dir.c_str();
}

// A file or folder in the assets folder ("ephe", "fonts", "places.json").
[[nodiscard]] inline std::string testAssetsPath(std::string_view name)
{
    return (std::filesystem::path(testAssetsDir()) / name).string();
}

// Another program of the build, beside this one.
[[nodiscard]] inline std::string buildProgram(std::string_view name)
{
    return (programDir() / name).string();
}

// The source tree this build was configured from, which CMake writes to
// source-dir.txt beside the programs.
[[nodiscard]] inline const std::filesystem::path& sourceDir()
{
    static const std::filesystem::path dir = [] {
        const std::filesystem::path note = programDir() / "source-dir.txt";
        std::ifstream in(note);
        std::string line;
        if (!std::getline(in, line) || line.empty()) {
            throw std::runtime_error(
                "no source folder in " + note.string() + "; configure the build again");
        }
        return std::filesystem::path(line);
    }();
    return dir;
}

} // namespace velari::test
