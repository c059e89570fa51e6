#pragma once

#include "engine/ephemeris/swiss_eph_api.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

// Opens a native library by path or bare name; returns a handle or throws
// std::runtime_error with the loader's text.
using LibraryOpener = std::function<void*(const std::string& pathOrName)>;

// The library's file names tried beside the executable, in order, and the
// bare name handed to the system loader when none of them opens.
struct LibrarySearch {
    std::vector<std::string> besideExecutable;
    std::string bareName;
};
[[nodiscard]] const LibrarySearch& platformLibrarySearch();

// SWISSEPH_LIB_PATH, when set and not empty, is opened exactly and nothing else
// is tried; otherwise the names beside the executable, then the bare name.
void* loadSwissEphLibrary(const LibraryOpener& open, const std::optional<std::string>& envPath,
    const std::filesystem::path& executableDir, const LibrarySearch& search);

// The system loader (dlopen / LoadLibraryExW without the current directory).
void* openNativeLibrary(const std::string& pathOrName);
[[nodiscard]] std::filesystem::path executableDirectory();

// The Swiss Ephemeris C library opened at run time. Each function is looked
// up by name on its first use; a missing name throws std::runtime_error then.
class SwissEphBindings final : public SwissEphApi {
public:
    // Loads the library as loadSwissEphLibrary describes, from the real
    // environment and executable folder.
    SwissEphBindings();
    explicit SwissEphBindings(void* libraryHandle);

    std::string libraryVersion() override;
    void setEphePath(const std::string& folder) override;
    double julianDay(int year, int month, int day, double hour) override;
    void setSiderealMode(int swissEphMode) override;
    double ayanamsaUt(double julianDayUt) override;
    std::optional<std::array<double, 6>> calcUt(
        double julianDayUt, int body, int flags, std::string& errorText) override;
    std::optional<HouseValues> calcHouses(double julianDayUt, double latitude, double longitude,
        const std::string& houseSystem) override;
    std::optional<double> riseTrans(double julianDayUt, int selector, double longitude,
        double latitude, double altitude) override;
    std::optional<double> riseTransOf(int body, double julianDayUt, int selector, double longitude,
        double latitude, double altitude) override;

private:
    void* symbol(const char* name, void*& slot);

    void* m_library;
    void* m_version = nullptr;
    void* m_setEphePath = nullptr;
    void* m_julday = nullptr;
    void* m_setSidMode = nullptr;
    void* m_getAyanamsaUt = nullptr;
    void* m_calcUt = nullptr;
    void* m_houses = nullptr;
    void* m_riseTrans = nullptr;
};

} // namespace velari::engine
