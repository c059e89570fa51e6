#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/common/time.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velari::app {

// An export that cannot start, such as one with nothing to export.
class BundleExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A written bundle file and what to share it with.
struct BundleShare {
    std::filesystem::path file;
    std::string subject;
    std::string text;
    friend bool operator==(const BundleShare&, const BundleShare&) = default;
};

// The platform's temporary directory, where exports are written.
[[nodiscard]] std::filesystem::path exportDirectory();

// The file-name part of a one-kundli export: the name without characters
// other than A-Z, a-z, 0-9, "_", "-" and white space, trimmed, each run of
// white space made one "_"; "kundli" when nothing is left.
[[nodiscard]] std::string exportFileStem(std::string_view name);

// Writes "velari_kundlis_<epoch ms>.json" with all the profiles. Throws
// BundleExportError "No kundlis to export" for an empty list, and
// std::runtime_error when the file cannot be written.
[[nodiscard]] BundleShare exportAllProfiles(const std::vector<KundliProfile>& profiles,
    const std::filesystem::path& directory, engine::Instant now);
// The suggested name of an "Export all" file: "velari_kundlis_<epoch ms>.json".
[[nodiscard]] std::string exportAllFileName(engine::Instant now);

// Why a file could not be written, from the system's error number, in the
// words a user reads: "No space left on device", "The folder is read-only".
[[nodiscard]] std::string fileWriteFailureReason(int errorNumber);

// Writes the bundle of all the profiles to the file the user chose, through a
// temporary file beside it that replaces it only once complete. Throws
// BundleExportError "No kundlis to export" for an empty list, and
// UserFacingError "Could not write <file name>: <reason>" when the file cannot
// be written (nothing is replaced then).
void writeAllProfiles(const std::vector<KundliProfile>& profiles, const std::filesystem::path& file,
    engine::Instant now);

// Writes "velari_<stem>.json" with the one profile.
[[nodiscard]] BundleShare exportProfile(
    const KundliProfile& profile, const std::filesystem::path& directory, engine::Instant now);

} // namespace velari::app
