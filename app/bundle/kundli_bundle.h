#pragma once

#include "app/errors/bundle_errors.h"
#include "app/profile/kundli_profile.h"
#include "engine/common/time.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace velari::app {

inline constexpr std::string_view BundleFormatName = "velari-kundli-bundle";
// Far above any export of a real collection (100,000 kundlis take about
// 55 MiB), low enough that a wrong file cannot exhaust memory: the reader
// holds the file's bytes and the profiles read so far, never a JSON document
// of the whole list.
inline constexpr std::size_t MaxBundleFileBytes = 512u * 1024u * 1024u;

// The bundle's JSON text: format, version 1, app, exportedAt (UTC ISO 8601
// with milliseconds and Z) and the profile maps in the given order, indented
// by two spaces.
[[nodiscard]] std::string encodeKundliBundle(
    const std::vector<KundliProfile>& profiles, engine::Instant exportedAt);
// The same text in pieces, so a long list is never held whole: the head, each
// profile's entry and the tail go to out in turn, with the count of profiles
// written so far.
void encodeKundliBundleInto(const std::vector<KundliProfile>& profiles, engine::Instant exportedAt,
    const std::function<void(std::string_view piece, std::size_t written)>& out);

// A read that was asked to stop: nothing was read into the store.
class BundleReadCancelled : public std::runtime_error {
public:
    BundleReadCancelled();
};

// How a long read is watched: it stops (throwing BundleReadCancelled) once
// stop is requested, and reports the share of the file read, 0..1.
struct BundleReadControl {
    std::stop_token stop;
    std::function<void(double fraction)> progress;
};

// The profiles of a bundle, together with the texts of the items that could
// not be read ("Item 2: ..."), which a caller may show beside the result.
struct BundleContents {
    std::vector<KundliProfile> profiles;
    std::vector<std::string> itemErrors;
    // Entries read, with something the user should hear of ("Entry 5, Ravi:
    // has the same id as entry 2 (...)").
    std::vector<std::string> notices;
};

// Accepts a bundle object, a bare list of profile maps or one profile map.
// Throws BundleFormatError for text that is none of these, and for a list in
// which no item could be read (the item errors joined by new lines); a single
// profile map that cannot be read throws its ProfileReadError unchanged.
[[nodiscard]] BundleContents readKundliBundleContents(
    std::string_view text, const BundleReadControl* control = nullptr);
[[nodiscard]] std::vector<KundliProfile> readKundliBundle(std::string_view text);
[[nodiscard]] BundleContents parseProfileListContents(const nlohmann::ordered_json& list);
[[nodiscard]] std::vector<KundliProfile> parseProfileList(const nlohmann::ordered_json& list);

// Reads a chosen file: at most maxBytes, UTF-8, then as above. The read is
// linear in the file's length; control, when given, can stop it and hears
// its progress.
[[nodiscard]] BundleContents readKundliBundleFile(const std::filesystem::path& file,
    std::size_t maxBytes = MaxBundleFileBytes, const BundleReadControl* control = nullptr);

// Checks that an incoming profile is plausible before it is stored: an id,
// finite coordinates in range, an altitude and UTC offset a place can have and
// a real calendar date and clock time of birth. Throws ProfileReadError.
void checkIncomingProfile(const KundliProfile& profile);
// The profile reader and the check in one step.
[[nodiscard]] KundliProfile readIncomingProfile(const nlohmann::ordered_json& map);

} // namespace velari::app
