/*
 * Finds and opens the native Swiss Ephemeris library at run time and passes the engine's calls to
 * its C functions. Construction only opens the library; each function is looked up by name when
 * first called, and its address is kept for later calls. The methods turn C buffers and result
 * codes into C++ values: a negative code from a calculation becomes an empty optional, while a
 * missing library or function throws. Neither the address slots nor the library's own settings are
 * locked here, so callers must not overlap.
 */
#include "engine/ephemeris/swiss_eph_bindings.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace velari::engine {

namespace {

    using VersionFn = char* (*)(char*);
    using SetEphePathFn = void (*)(const char*);
    using JuldayFn = double (*)(int, int, int, double, int);
    using SetSidModeFn = void (*)(int, double, double);
    using AyanamsaUtFn = double (*)(double);
    using CalcUtFn = int (*)(double, int, int, double*, char*);
    using HousesFn = int (*)(double, double, double, int, double*, double*);
    using RiseTransFn
        = int (*)(double, int, const char*, int, int, double*, double, double, double*, char*);

    constexpr int GregorianCalendar = 1;
    constexpr int SwissEphemerisFiles = 2;
    // Fixed air values for the refraction at the horizon, passed unchanged whatever the altitude
    // of the place.
    constexpr double StandardPressureHpa = 1013.25;
    constexpr double StandardTemperatureC = 10.0;

    // Nothing checks Fn against the real function: an alias that differs from the C signature
    // still compiles, and the call is then undefined.
    template <typename Fn> Fn as(void* p)
    {
        return reinterpret_cast<Fn>(p);
    }

    // The length is bounded by the buffer, so text that fills it without a terminator is not read
    // past its end.
    std::string zeroTerminated(const std::vector<char>& buffer)
    {
        return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
    }

} // namespace

const LibrarySearch& platformLibrarySearch()
{
#ifdef _WIN32
    static const LibrarySearch search { { "swisseph.dll", "swedll64.dll" }, "swisseph.dll" };
#else
    static const LibrarySearch search { { "libswe.so.2", "libswe.so" }, "libswe.so.2" };
#endif
    return search;
}

// A non-empty envPath is final: if it fails to open, the error reaches the caller and no other
// place is tried. Otherwise the names beside the executable are tried in order, and the bare name
// last, leaving the search to the system loader. Only that last failure is reported.
void* loadSwissEphLibrary(const LibraryOpener& open, const std::optional<std::string>& envPath,
    const std::filesystem::path& executableDir, const LibrarySearch& search)
{
    if (envPath && !envPath->empty()) return open(*envPath);
    for (const std::string& name : search.besideExecutable) {
        try {
            return open((executableDir / name).string());
        } catch (const std::exception&) {
            // Not beside the executable: try the next name.
        }
    }
    return open(search.bareName);
}

void* openNativeLibrary(const std::string& pathOrName)
{
#ifdef _WIN32
    // The length -1 makes the count include the terminator, so the second call writes a complete C
    // string.
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, pathOrName.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pathOrName.c_str(), -1, wide.data(), wideLength);
    // The default directories only: never the current directory.
    HMODULE module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module)
        throw std::runtime_error("Failed to load dynamic library '" + pathOrName + "': error code "
            + std::to_string(GetLastError()));
    return module;
#else
    // RTLD_NOW makes unresolved references fail here rather than in a later call; RTLD_LOCAL keeps
    // the library's symbols from resolving those of others.
    void* handle = dlopen(pathOrName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror clears it, so its text is taken once and kept.
        const char* reason = dlerror();
        throw std::runtime_error("Failed to load dynamic library '" + pathOrName
            + "': " + (reason ? reason : "unknown error"));
    }
    return handle;
#endif
}

std::filesystem::path executableDirectory()
{
#ifdef _WIN32
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return std::filesystem::path(path).parent_path();
#else
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
#endif
}

SwissEphBindings::SwissEphBindings()
    : SwissEphBindings(loadSwissEphLibrary(
        openNativeLibrary,
        [] {
            const char* value = std::getenv("SWISSEPH_LIB_PATH");
            // Building a std::string from a null pointer is undefined, so an unset variable
            // becomes nullopt.
            return value ? std::optional<std::string>(value) : std::nullopt;
        }(),
        executableDirectory(), platformLibrarySearch()))
{
}

SwissEphBindings::SwissEphBindings(void* libraryHandle)
    : m_library(libraryHandle)
{
}

// A failed lookup leaves the slot null, so the next call looks again. Each slot must serve a
// single name, since a filled one is returned without comparing names.
void* SwissEphBindings::symbol(const char* name, void*& slot)
{
    if (slot) return slot;
#ifdef _WIN32
    slot = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_library), name));
#else
    slot = dlsym(m_library, name);
#endif
    if (!slot) throw std::runtime_error(std::string("Failed to lookup symbol '") + name + "'");
    return slot;
}

std::string SwissEphBindings::libraryVersion()
{
    std::vector<char> buffer(256, '\0');
    as<VersionFn>(symbol("swe_version", m_version))(buffer.data());
    return zeroTerminated(buffer);
}

void SwissEphBindings::setEphePath(const std::string& folder)
{
    std::vector<char> path(folder.begin(), folder.end());
    path.push_back('\0');
    as<SetEphePathFn>(symbol("swe_set_ephe_path", m_setEphePath))(path.data());
}

double SwissEphBindings::julianDay(int year, int month, int day, double hour)
{
    return as<JuldayFn>(symbol("swe_julday", m_julday))(year, month, day, hour, GregorianCalendar);
}

void SwissEphBindings::setSiderealMode(int swissEphMode)
{
    // The two zeros are a reference date and its ayanamsa, which matter only for a user-defined
    // mode.
    as<SetSidModeFn>(symbol("swe_set_sid_mode", m_setSidMode))(swissEphMode, 0.0, 0.0);
}

double SwissEphBindings::ayanamsaUt(double julianDayUt)
{
    return as<AyanamsaUtFn>(symbol("swe_get_ayanamsa_ut", m_getAyanamsaUt))(julianDayUt);
}

std::optional<std::array<double, 6>> SwissEphBindings::calcUt(
    double julianDayUt, int body, int flags, std::string& errorText)
{
    auto fn = as<CalcUtFn>(symbol("swe_calc_ut", m_calcUt));
    std::array<double, 6> values {};
    // On the stack: this is the call every scan makes thousands of times.
    std::array<char, 256> error {};
    const int rc = fn(julianDayUt, body, flags, values.data(), error.data());
    // Only a negative code is a failure. With any other code, text the library left in the buffer
    // is dropped and errorText stays untouched.
    if (rc < 0) {
        errorText = std::string(error.data(), strnlen(error.data(), error.size()));
        return std::nullopt;
    }
    return values;
}

std::optional<HouseValues> SwissEphBindings::calcHouses(
    double julianDayUt, double latitude, double longitude, const std::string& houseSystem)
{
    // Checked first because front() on an empty string is undefined.
    if (houseSystem.empty()) throw std::out_of_range("House system code is empty");
    auto fn = as<HousesFn>(symbol("swe_houses", m_houses));
    // The library numbers the cusps from 1 and leaves index 0 unused, hence 13 places for 12
    // cusps.
    std::array<double, 13> cusps {};
    std::array<double, 10> ascmc {};
    const int rc = fn(julianDayUt, latitude, longitude,
        static_cast<unsigned char>(houseSystem.front()), cusps.data(), ascmc.data());
    if (rc < 0) return std::nullopt;
    HouseValues result;
    // Shifts down by one: the library's cusps[1] becomes result.cusps[0], and cusps[12] becomes
    // result.cusps[11].
    std::copy(cusps.begin() + 1, cusps.end(), result.cusps.begin());
    result.ascmc = ascmc;
    return result;
}

std::optional<double> SwissEphBindings::riseTrans(
    double julianDayUt, int selector, double longitude, double latitude, double altitude)
{
    // Body 0 is the Sun, so both searches share one native call.
    return riseTransOf(0, julianDayUt, selector, longitude, latitude, altitude);
}

std::optional<double> SwissEphBindings::riseTransOf(
    int body, double julianDayUt, int selector, double longitude, double latitude, double altitude)
{
    auto fn = as<RiseTransFn>(symbol("swe_rise_trans", m_riseTrans));
    // Longitude comes first here, while calcHouses passes latitude first; swapped values would
    // still compile.
    std::array<double, 3> position { longitude, latitude, altitude };
    std::array<double, 10> results {};
    std::vector<char> error(256, '\0');
    const char starName[1] = { '\0' };
    const int rc = fn(julianDayUt, body, starName, SwissEphemerisFiles, selector, position.data(),
        StandardPressureHpa, StandardTemperatureC, results.data(), error.data());
    // -2: the body neither rises nor sets here that day (polar day or night).
    if (rc < 0) return std::nullopt;
    return results[0];
}

} // namespace velari::engine
