#pragma once

#include <string>
#include <vector>

namespace velari::app {

// What an import did, profile by profile.
struct ImportResult {
    int imported = 0;
    int replaced = 0;
    int skipped = 0;
    int failed = 0;
    std::vector<std::string> errors;
    // What the user should hear of about profiles that were imported.
    std::vector<std::string> notices;
    friend bool operator==(const ImportResult&, const ImportResult&) = default;
};

} // namespace velari::app
